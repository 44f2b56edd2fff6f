// The choosers of totals by number.
#include "accounts/choosers.h"

#include "accounts/accountreports.h"
#include "accounts/windowkit.h"
#include "ui/centre.h"
#include "platform/platform.h"
#include "reports/reportwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <tuple>

namespace accounts {

// Turns a choice of customer, kind or group into totals by number and hands them to a report
// window. A choice reads the totals at once into m_totals and restarts the FillPause, which holds
// the show button disabled for five one-second ticks; Button1Click then passes on the stored
// totals and reads nothing itself. In Tselectcus the customer pick starts the read, with the kind
// and sheet choice as they stand; in Tallinput the group pick does. A failed read empties the
// totals and does not restart the pause.
FillPause::FillPause(QPushButton* show, QProgressBar* bar, QObject* parent)
    : QObject(parent), m_show(show), m_bar(bar), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &FillPause::tick);
}

void FillPause::restart()
{
    m_count = 0;
    m_bar->setValue(0);
    m_show->setEnabled(false);
    // Starting a running QTimer begins its interval again, so a choice made in mid-pause gets the
    // full five seconds.
    m_timer->start();
}

void FillPause::tick()
{
    m_show->setEnabled(false);
    m_bar->setValue(++m_count);
    // Ticks 1 to 4 end here with the button disabled; the fifth fills the bar (5 of 5), enables
    // the button and stops the timer.
    if (m_count < 5)
        return;
    m_show->setEnabled(true);
    m_timer->stop();
    m_count = 0;
    // Emitted last, when the timer is stopped and the count cleared, so a slot may call restart().
    emit done();
}

// ---- Tselectcus ---------------------------------------------------------------------------------------------------

Tselectcus::Tselectcus(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_work(session.workingFile())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tselectcus"));
    setWindowTitle(QStringLiteral("แสดงยอดแยกตามชื่อ"));
    auto* layout = new QGridLayout(this);
    // The helper hands back the customer box first, then the kind box. Both have the same type, so
    // swapping them would compile unnoticed.
    std::tie(dbc1, c1) = addCustomerAndKindRows(layout, session.settings().lotteryVariant);
    cb1 = new QCheckBox(QStringLiteral("รวมทุกแผ่น"), this);
    cb1->setObjectName(QStringLiteral("cb1"));
    layout->addWidget(cb1, 2, 1);
    Button1 = new QPushButton(QStringLiteral("แสดงผล"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    BitBtn1 = new QPushButton(QStringLiteral("เริ่มต้นใหม่"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(Button1, 3, 0);
    layout->addWidget(BitBtn1, 3, 1);
    pg = new QProgressBar(this);
    // The range matches the five ticks of FillPause::tick; change both together.
    pg->setRange(0, 5);
    pg->setValue(0);
    layout->addWidget(pg, 4, 0, 1, 2);
    m_pause = new FillPause(Button1, pg, this);
    fillCustomerBox(dbc1, session, db::SessionContext::Sheets::Listed, QStringLiteral("เลือกชื่อ"));
    ui::centreOnScreen(this);

    // QComboBox::activated and QCheckBox::clicked report user actions only, so the boxes can be
    // cleared from code without starting a read.
    connect(c1, &QComboBox::activated, this, &Tselectcus::c1Change);
    connect(cb1, &QCheckBox::clicked, this, &Tselectcus::cb1Click);
    connect(dbc1, &QComboBox::activated, this, [this](int index) { dbc1Click(dbc1->itemText(index)); });
    connect(Button1, &QPushButton::clicked, this, &Tselectcus::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tselectcus::BitBtn1Click);
}

void Tselectcus::c1Change(int index)
{
    // Kinds count from 1, as 0 stands for all kinds together: the first entry gives 1, and
    // BitBtn1Click goes back to 0.
    m_kind = index + 1;
    m_oneKind = true;
    // The totals depend on the kind but are read on a customer pick, so the name is cleared to
    // call for a new pick.
    dbc1->setCurrentIndex(-1);
    dbc1->setEditText(QString());
}

void Tselectcus::cb1Click(bool checked)
{
    // With all sheets the sheet customers are not listed on their own: each comes with its customer.
    fillCustomerBox(dbc1, m_session,
                    checked ? db::SessionContext::Sheets::LeftOut : db::SessionContext::Sheets::Listed,
                    QStringLiteral("เลือกชื่อ"));
}

void Tselectcus::dbc1Click(const QString& name)
{
    // An empty entry is ignored; the customer and totals of the last pick stay.
    if (name.isEmpty())
        return;
    m_customer = name;
    try {
        m_totals = customerTotals(m_work->currentConnection(), {name, cb1->isChecked()}, m_kind);
    } catch (const db::DbError& e) {
        // Emptied so that the former customer's totals cannot appear under the name just stored.
        m_totals = {};
        showDbError(e);
        return;
    }
    m_pause->restart();
}

void Tselectcus::Button1Click()
{
    CustomerReportRequest request;
    request.customerText = m_customer;
    // Without a kind picked the index is -1 and the report is headed "รวม".
    request.kindText = c1->currentIndex() >= 0 ? c1->currentText() : QStringLiteral("รวม");
    request.allSheets = cb1->isChecked();
    request.oneKind = m_oneKind;
    request.kindChoice = m_kind;
    request.lotteryVariant = m_session.settings().lotteryVariant;
    // The lambda holds the local request by reference, so it must not be kept beyond this call.
    reports::OpenReportWindow([&] { return std::make_unique<Trebycuss>(m_work, m_totals, request); },
                              {.minimiseMain = false});
    showNormal();
}

void Tselectcus::BitBtn1Click()
{
    m_kind = 0;
    m_oneKind = false;
    c1->setCurrentIndex(-1);
    dbc1->setCurrentIndex(-1);
    dbc1->setEditText(QStringLiteral("แบบรวม"));
}

void Tselectcus::closeEvent(QCloseEvent* e)
{
    // The menu command minimised the main window when it opened this one; closing brings it back.
    reports::maximiseMainWindow();
    QDialog::closeEvent(e);
}

// ---- Tallinput ----------------------------------------------------------------------------------------------------

Tallinput::Tallinput(const db::SessionContext& session, Book book, QWidget* parent)
    : QDialog(parent), m_work(session.workingFile()), m_book(book)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tallinput"));
    // One class serves both books; the title and colour tell them apart, and the book stays fixed
    // for the window's life.
    const bool entered = book == Book::Entered;
    setWindowTitle(entered ? QStringLiteral("แสดงยอดทั้งหมดที่ป้อน") : QStringLiteral("แสดงยอดคงเหลือปัจจุบัน"));
    QPalette p = palette();
    p.setColor(QPalette::Window, entered ? QColor(0, 128, 128) : QColor(192, 220, 192));
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("เลือกชนิดเลข"), this), 0, 0);
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->addItems({QStringLiteral("ทั้งหมด"), QStringLiteral("เลข3ตัว"), QStringLiteral("เลข2ตัว"),
                  QStringLiteral("เลขวิ่ง"), QStringLiteral("เลขกลุ่ม4ตัว"), QStringLiteral("เลขกลุ่ม5ตัว")});
    c1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    // No entry is preselected, so a read starts only from the user's own pick.
    c1->setCurrentIndex(-1);
    layout->addWidget(c1, 0, 1);
    Button1 = new QPushButton(QStringLiteral("แสดงผล"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setEnabled(false);
    layout->addWidget(Button1, 1, 1);
    pg = new QProgressBar(this);
    pg->setRange(0, 5);
    pg->setValue(0);
    layout->addWidget(pg, 2, 0, 1, 2);
    m_pause = new FillPause(Button1, pg, this);
    connect(m_pause, &FillPause::done, this, [] { platform::dialogs().beep(); });
    ui::centreOnScreen(this);

    connect(c1, &QComboBox::activated, this, &Tallinput::c1Change);
    connect(Button1, &QPushButton::clicked, this, &Tallinput::Button1Click);
}

void Tallinput::c1Change(int index)
{
    // The group is the list position plus 1: "ทั้งหมด" gives 1, "เลข2ตัว" at index 2 gives 3.
    // Reordering the entries changes what bookTotals is asked for.
    m_group = index + 1;
    try {
        m_totals = bookTotals(m_work->currentConnection(), m_book, m_group);
    } catch (const db::DbError& e) {
        // Keeps the totals of the former group from being printed with the new group number.
        m_totals = {};
        showDbError(e);
        return;
    }
    m_pause->restart();
}

void Tallinput::Button1Click()
{
    reports::OpenReportWindow([&] { return std::make_unique<Trebycussall>(m_work, m_totals, m_book, m_group); },
                              {.minimiseMain = false});
}

void Tallinput::closeEvent(QCloseEvent* e)
{
    reports::maximiseMainWindow();
    QDialog::closeEvent(e);
}

} // namespace accounts
