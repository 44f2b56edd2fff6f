/*
 * Shows the stored payout rates as captioned labels and stores a new whole number for the one
 * chosen in the combo. FormCreate opens the working file and fixes the lottery variant, which
 * selects the captions; refreshLabels rereads the rates at the start, after a store and on the
 * ticks of Timer1. Timer2 closes the window, but it can tick while a box of Button1Click is open,
 * so m_inHandler and m_closePending put that close off until the handler ends. The labels, the
 * combo items and the index given to setPayoutRate share one order.
 */
#include "shell/tchange.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/customerlist.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

// The ten kinds' label captions and combo items, by lottery variant.
struct RateText {
    // Indexed by m_variant, 0 to 2.
    const char* label[3];
    const char* item[3];
};

// A row's position is its kind: row 4 reads คู่โต๊ด, หัว2ตัว or 2ตัวX in variants 0, 1 and 2.
// Moving a row would show and store a rate under another kind's caption.
const RateText kTexts[10] = {
    {{"3ตัวบน=", "3ตัวบน=", "3ตัวบน="}, {"3ตัวบน", "3ตัวบน", "3ตัวบน"}},
    {{"3ตัวโต๊ด=", "3ตัวโต๊ด=", "3ตัวโต๊ด="}, {"3ตัวโต๊ด", "3ตัวโต๊ด", "3ตัวโต๊ด"}},
    {{"3ตัวล่าง=", "3ตัวล่าง=", "3ตัวล่าง="}, {"3ตัวล่าง", "3ตัวล่าง", "3ตัวล่าง"}},
    {{"2ตัวบน=", "2ตัวบน=", "2ตัวบน="}, {"2ตัวบน", "2ตัวบน", "2ตัวบน"}},
    {{"คู่โต๊ด=", "หัว2ตัว=", "2ตัวX="}, {"คู่โต๊ด", "หัว2ตัว", " 2ตัวX"}},
    {{"2ตัวล่าง=", "2ตัวล่าง=", "2ตัวล่าง="}, {"2ตัวล่าง", "2ตัวล่าง", "2ตัวล่าง"}},
    {{"วิ่งบน=", "วิ่งบน=", "วิ่งบน="}, {"วิ่งบน", "วิ่งบน", "วิ่งบน"}},
    {{"วิ่งล่าง=", "วิ่งล่าง=", "วิ่งล่าง="}, {"วิ่งล่าง", "วิ่งล่าง", "วิ่งล่าง"}},
    {{"กลุ่ม4ตัว=", "หัว3ตัวโต๊ด=", "กลุ่ม4ตัว="}, {"กลุ่ม4ตัว", "หัว3ตัวโต๊ด", "กลุ่ม4ตัว"}},
    {{"กลุ่ม5ตัว=", "หัว3ตัว=", "กลุ่ม5ตัว="}, {"กลุ่ม5ตัว", "หัว3ตัว", "กลุ่ม5ตัว"}},
};

} // namespace

Tchange* payoutRates() { return ui::SingleInstance<Tchange>::instance(); }

Tchange* Tchange::open(Tmain* main) { return ui::showOneWindow<Tchange>(main->context(), main); }

void showPayoutRates(Tmain* main) { Tchange::open(main); }

Tchange::Tchange(const db::SessionContext& session, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตั้งอัตราการจ่ายแบบรวม"));
    auto* labels = new QGridLayout;
    for (int i = 0; i < int(Label.size()); ++i) {
        Label[i] = new QLabel(this);
        // Fills down, then across, in five rows and two columns: label 7 goes to row 2 of column
        // 1.
        labels->addWidget(Label[i], i % 5, i / 5);
    }
    c1 = new QComboBox(this);
    c1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    for (const RateText& t : kTexts)
        c1->addItem(QString::fromUtf8(t.item[0]));
    // The sheet rates follow the ten kinds, so they are items 11 and 12 in m_chosen and rates 10
    // and 11 for setPayoutRate.
    c1->addItem(QStringLiteral("ใบ2ตัวบน"));
    c1->addItem(QStringLiteral("ใบ2ตัวล่าง"));
    c1->setCurrentIndex(-1);
    e1 = new QLineEdit(QStringLiteral("100"), this);
    // QLineEdit has no clicked signal, so the filter catches the mouse press for e1Click.
    e1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("บันทึกค่า"), this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    Timer2 = new QTimer(this);
    Timer2->setInterval(30000);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(labels);
    auto* edit = new QHBoxLayout;
    edit->addWidget(c1);
    edit->addWidget(e1);
    edit->addWidget(Button1);
    layout->addLayout(edit);

    // The refill in FormCreate comes after this connection, but it ends at index -1 and so leaves
    // m_chosen at 0.
    connect(c1, &QComboBox::currentIndexChanged, this, &Tchange::c1Change);
    connect(Button1, &QPushButton::clicked, this, &Tchange::Button1Click);
    connect(Timer1, &QTimer::timeout, this, &Tchange::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tchange::Timer2Timer);
    FormCreate(session);
    // FormCreate may show a box; with the timers started after it, Timer2 cannot close the window
    // while it is still being constructed.
    Timer1->start();
    Timer2->start();
}

void Tchange::FormCreate(const db::SessionContext& session)
{
    m_work = db::File::make(session.workingConnectionString());
    const int variant = session.settings().lotteryVariant;
    // Other values fall back to 0, which keeps the index inside the three captions: a stored 3
    // gives 0.
    m_variant = variant == 1 || variant == 2 ? variant : 0;
    // Only variant 0 offers the two sheet rates.
    if (m_variant != 0) {
        c1->clear();
        for (const RateText& t : kTexts)
            c1->addItem(QString::fromUtf8(t.item[m_variant]));
        c1->setCurrentIndex(-1);
    }
    QString problem;
    if (!ui::runStep([&] { problem = refreshLabels(); }))
        return;
    if (!problem.isEmpty())
        platform::dialogs().message(problem, platform::BoxKind::Error);
}

QString Tchange::refreshLabels()
{
    // The list needs at least ten entries in the order of kTexts, since the loop indexes it
    // without a check.
    const QVector<QString> texts = db::Settings(m_work).payoutRateTexts();
    QString problem;
    for (int i = 0; i < int(Label.size()); ++i) {
        const std::optional<int> rate = db::settingtext::wholeNumber(texts[i]);
        // A stored text that is no whole number is shown as it is.
        Label[i]->setText(QString::fromUtf8(kTexts[i].label[m_variant]) + (rate ? QString::number(*rate) : texts[i]));
        // The first bad text is kept for the report, and the loop goes on so that the remaining
        // labels are still set.
        if (!rate && problem.isEmpty())
            problem = notANumber(texts[i]);
    }
    return problem;
}

// No choice, index -1, becomes 0, and the first item becomes 1.
void Tchange::c1Change(int index) { m_chosen = index + 1; }

void Tchange::e1Click() { e1->clear(); }

void Tchange::Button1Click()
{
    // Set before a box can open: a close from Timer2 at that moment could delete the window under
    // this running handler.
    m_inHandler = true;
    const std::optional<int> rate = db::settingtext::wholeNumber(e1->text());
    // The choice is tested before the number, so when both are wrong the user hears about the
    // choice first.
    if (m_chosen < 1) {
        platform::dialogs().refuse(QStringLiteral("กรุณาเลือกข้อมูลก่อนบันทึกค่า"));
    } else if (!rate || *rate < 0) {
        platform::dialogs().refuse(QStringLiteral("อัตราการจ่ายต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป"));
    } else {
        QString problem;
        ui::runStep([&] {
            // m_chosen counts from 1 and the store from 0: the third item is rate 2.
            db::Settings(m_work).setPayoutRate(m_chosen - 1, *rate);
            // Rereading shows what the file now holds, not what was typed.
            problem = refreshLabels();
        });
        if (!problem.isEmpty())
            platform::dialogs().message(problem, platform::BoxKind::Error);
    }
    m_inHandler = false;
    // The time ran out while a box was open: the window goes now that the handler is done with it.
    if (m_closePending)
        close();
}

void Tchange::Timer1Timer()
{
    // A timer raises no box: a failure is logged when it first appears.
    QString problem;
    try {
        problem = refreshLabels();
    } catch (const db::DbError& e) {
        problem = e.text();
    }
    if (!problem.isEmpty() && problem != m_lastLogged)
        ui::logFailure(QStringLiteral("The payout rates could not be shown:"), problem);
    // A good read empties this, so the same failure is logged again when it comes back later.
    m_lastLogged = problem;
}

void Tchange::Timer2Timer()
{
    // With the timer stopped there is no second tick, and a close put off here is left to
    // Button1Click.
    Timer2->stop();
    if (m_inHandler) {
        m_closePending = true;
        return;
    }
    close();
}

bool Tchange::eventFilter(QObject* watched, QEvent* event)
{
    // The press is not consumed: the base class returns false, so the edit still takes the focus
    // and places its cursor.
    if (watched == e1 && event->type() == QEvent::MouseButtonPress)
        e1Click();
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
