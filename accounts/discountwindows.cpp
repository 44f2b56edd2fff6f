// The discount statement windows.
#include "accounts/discountwindows.h"

#include "accounts/accountreports.h"
#include "accounts/windowkit.h"
#include "ui/centre.h"
#include "platform/platform.h"
#include "reports/reportwindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace accounts {

// ---- Tperst -------------------------------------------------------------------------------------------------------

Tperst::Tperst(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_work(session.workingFile()),
      m_variant(session.settings().lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tperst"));
    setWindowTitle(QStringLiteral("แสดงยอดหักเปอร์เซ็นต์"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::yellow);
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    pg = new QProgressBar(this);
    // Three steps, one for each tick that Timer1Timer counts.
    pg->setRange(0, 3);
    pg->setValue(0);
    layout->addWidget(pg);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Tperst::Timer1Timer);
    // Read before the window shows, so the countdown does not include the time of the read. After
    // an error m_statement keeps its empty initial value.
    try {
        m_statement = BuildCustomerStatement(m_work->currentConnection());
    } catch (const db::DbError& e) {
        showDbError(e);
    }
    platform::dialogs().beep();
    ui::centreOnScreen(this);
}

void Tperst::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Started here and not in the constructor, so the seconds count from when the window is shown.
    Timer1->start();
}

void Tperst::Timer1Timer()
{
    ++m_ticks;
    platform::dialogs().beep();
    pg->setValue(std::min(m_ticks, 3));
    // Ticks 1 and 2 only beep and move the bar; the third goes on to the report.
    if (m_ticks < 3)
        return;
    // Stopped before the report opens, so that no further tick can open a second one.
    Timer1->stop();
    reports::OpenReportWindow([this] { return std::make_unique<Tfmcutper>(m_work, m_statement, m_variant); },
                              {.minimiseMain = false});
    m_ticks = 0;
    // Emptied only after the report call, whose lambda reads m_statement through this.
    m_statement = {};
    // The title bar has no close button, so the window ends itself here, and WA_DeleteOnClose then
    // frees it.
    close();
}

// ---- Tperst2 ------------------------------------------------------------------------------------------------------

Tperst2::Tperst2(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent), m_work(session.workingFile()), m_variant(session.settings().lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tperst2"));
    setWindowTitle(QStringLiteral("แสดงยอดบัญชีรวมแบบแยกชื่อ"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("เลือกชื่อที่ต้องการ"), this));
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->setEditable(true);
    // A name typed and entered is not added to the list of customers.
    c1->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(c1);
    pg = new QProgressBar(this);
    pg->setRange(0, 100);
    // The bar does not measure progress: it stands at 1 until the statement is built, then jumps
    // to 100.
    pg->setValue(1);
    layout->addWidget(pg);
    fillCustomerBox(c1, session, db::SessionContext::Sheets::Listed, QStringLiteral("เลือกชื่อ"));
    // The names are listed at once but cannot be chosen until Timer2Timer has a statement to look
    // them up in.
    c1->setEnabled(false);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &Tperst2::Timer2Timer);
    // A chosen entry or Enter opens the account; typing alone does not.
    connect(c1, &QComboBox::activated, this, [this](int index) { c1Change(c1->itemText(index)); });
    ui::centreOnScreen(this);
}

void Tperst2::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once. An enabled box means the statement exists, so it is
    // not built again.
    if (!c1->isEnabled())
        Timer2->start();
}

void Tperst2::Timer2Timer()
{
    // Makes the repeating timer fire once per start. The read runs in the window's own thread and
    // blocks it, so the second's delay lets the window be drawn first.
    Timer2->stop();
    try {
        m_statement = BuildCustomerStatement(m_work->currentConnection());
    } catch (const db::DbError& e) {
        showDbError(e);
        // The box stays disabled after a failure, so the next show event starts another attempt.
        return;
    }
    platform::dialogs().beep();
    pg->setValue(100);
    c1->setEnabled(true);
}

void Tperst2::c1Change(const QString& text)
{
    // The lookup uses the statement already built, so choosing one customer after another does not
    // build it again.
    const StatementRow* row = m_statement.find(text);
    reports::OpenReportWindow([&] { return std::make_unique<Tcheckrebycus2>(m_work, row, m_variant); },
                              {.minimiseMain = false});
    showNormal();
}

void Tperst2::closeEvent(QCloseEvent* e)
{
    // Keeps a pending tick from building a statement for a window that is closing.
    Timer2->stop();
    m_statement = {};
    reports::maximiseMainWindow();
    QDialog::closeEvent(e);
}

} // namespace accounts
