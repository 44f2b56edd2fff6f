#include "layoff/tcutend.h"

#include "db/settings.h"
#include "layoff/cutengine.h"
#include "platform/platform.h"
#include "ui/centre.h"
#include "ui/failures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace layoff {

using db::BetKind;

namespace {

void pauseOneSecond() { platform::clock().pause(1000); }
void beep() { platform::dialogs().beep(); }

// The progress bar after a kind's pass; h2 and t2 show a step of their own while they are cut.
int progressAfter(BetKind kind)
{
    switch (kind) {
    case BetKind::H3: return 20;
    case BetKind::T3: return 25;
    case BetKind::L3: return 30;
    case BetKind::H2: return 40;
    case BetKind::L2: return 50;
    case BetKind::T2: return 60;
    case BetKind::H1: return 70;
    case BetKind::L1: return 80;
    case BetKind::H4: return 90;
    case BetKind::H5: return 95;
    }
    return 0;
}

std::function<void()>& roundReport()
{
    static std::function<void()> open;
    return open;
}

} // namespace

Tcutend* Tcutend::instance() { return ui::SingleInstance<Tcutend>::instance(); }

void Tcutend::setRoundReport(std::function<void()> open) { roundReport() = std::move(open); }

Tcutend::Tcutend(const QString& workingConnectionString, int lotteryVariant, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_work(db::File::make(workingConnectionString)), m_variant(lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตัดยอดเกินตามค่าอั้น"));
    QPalette navy = palette();
    navy.setColor(QPalette::Window, QColor(0, 0, 128));
    setPalette(navy);
    setAutoFillBackground(true);

    St1 = new QLabel(QStringLiteral("การตัดยอดอาจใช้เวลาซักครู่"), this);
    St1->setObjectName(QStringLiteral("St1"));
    QPalette status = St1->palette();
    status.setColor(QPalette::Window, Qt::yellow);
    status.setColor(QPalette::WindowText, QColor(0, 0, 128));
    St1->setPalette(status);
    St1->setAutoFillBackground(true);
    QFont bold = St1->font();
    bold.setBold(true);
    St1->setFont(bold);
    pg1 = new QProgressBar(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(St1);
    layout->addWidget(pg1);
    setFixedSize(460, 110);

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &Tcutend::Timer1Timer);
    Timer3 = new QTimer(this);
    Timer3->setInterval(1000);
    connect(Timer3, &QTimer::timeout, this, &Tcutend::Timer3Timer);
    FormCreate();
}

void Tcutend::FormCreate()
{
    showProgress(30);
    try {
        // The half split lives in the working file, where the per-number limit window stores it.
        m_halfLimited = db::Settings(m_work).halfLimitedNumbers();
    } catch (const db::DbError& e) {
        // The cut then keeps the own limits whole.
        ui::showFailure(e);
    }
}

void Tcutend::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (ui::centredOnFirstShow(this, m_shown))
        FormShow();
}

void Tcutend::FormShow()
{
    showProgress(20);
    pauseOneSecond();
    Timer1->start();
}

void Tcutend::showStatus(const QString& text)
{
    St1->setText(text);
    // The run holds the thread between the steps: each one is painted as it comes.
    St1->repaint();
}

void Tcutend::showProgress(int percent)
{
    pg1->setValue(percent);
    pg1->repaint();
}

void Tcutend::Timer1Timer()
{
    // Once: a box of the run lets the loop run, and this must not start a second round.
    Timer1->stop();
    CutAllKindsOverLimit();
}

void Tcutend::CutAllKindsOverLimit()
{
    // The wait cursor while the run holds the program; the default again at its end, failed or not.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto cursorBack = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    showProgress(1);
    beep();
    bool changed = false;
    PeriodEndSteps steps;
    steps.beforeKind = [this](BetKind kind, int limit, bool hasBets) {
        if (!hasBets)
            return;
        showStatus(QStringLiteral("ตัดยอด") + kindCaption(kind, m_variant) + QLatin1Char('=') + QString::number(limit));
        if (kind == BetKind::H2)
            showProgress(35);
        else if (kind == BetKind::T2)
            showProgress(55);
    };
    steps.afterKind = [&](BetKind kind, bool hadBets) {
        changed = true;
        if (kind == BetKind::H5) {
            if (hadBets)
                showProgress(progressAfter(kind));
            return;
        }
        if (kind != BetKind::T3 || hadBets) {
            pauseOneSecond();
            beep();
        }
        showProgress(progressAfter(kind));
    };
    try {
        m_round = layoff::CutAllKindsOverLimit(m_work->connection(), m_halfLimited, steps, m_variant);
    } catch (const db::DbError& e) {
        // The window stays at its progress; the kinds cut before the failure stay cut.
        cursorBack.dismiss();
        QApplication::restoreOverrideCursor();
        ui::showFailure(e);
        if (changed)
            emit bookChanged();
        return;
    }
    beep();
    pauseOneSecond();
    showProgress(100);
    beep();
    showProgress(90);
    pauseOneSecond();
    if (roundReport())
        roundReport()();
    beep();
    showProgress(100);
    showStatus(QStringLiteral("ตัดยอดเรียบร้อย"));
    pauseOneSecond();
    showStatus(QStringLiteral("กำลังแสดงผล"));
    m_countdown = 6;
    Timer3->start();
    emit bookChanged();
}

void Tcutend::Timer3Timer()
{
    m_countdown -= 1;
    showStatus(QStringLiteral("กำลังแสดงผล ") + QString::number(m_countdown));
    if (m_countdown <= 0)
        Timer3->stop();
}

void Tcutend::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    Timer3->stop();
    m_instance.release();
    emit closed();
    QWidget::closeEvent(e);
}

} // namespace layoff
