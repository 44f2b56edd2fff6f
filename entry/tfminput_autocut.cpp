// The automatic cut's part of the entry form: Label21 ("ตัดยอดทันที") and the countdown bar pg2 show what the
// controller says, and the kinds it cuts are refreshed.
#include "entry/autocutcontroller.h"
#include "entry/formutil.h"
#include "entry/tfminput.h"

#include "lan/transfercontroller.h"
#include "reports/tresentall.h"
#include "shell/tmain.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <functional>

namespace entry {

namespace {

// A click on a label (which has no click signal) reaches its handler; on a press when asked.
class ClickFilter : public QObject {
public:
    ClickFilter(QObject* parent, std::function<void()> click, QEvent::Type on = QEvent::MouseButtonRelease)
        : QObject(parent), m_click(std::move(click)), m_on(on)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != m_on)
            return QObject::eventFilter(watched, e);
        m_click();
        return true;
    }

private:
    std::function<void()> m_click;
    QEvent::Type m_on;
};

void paintLabel(QLabel* label, const QColor& c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, c);
    label->setAutoFillBackground(true);
    label->setPalette(p);
}

} // namespace

void Tfminput::connectAutoCutHandlers()
{
    Label21->setToolTip(QStringLiteral("ตัดยอดทันที"));
    Label21->setCursor(Qt::PointingHandCursor);
    Label21->setEnabled(false); // the show handler enables it while the automatic cut is on
    Label21->installEventFilter(new ClickFilter(Label21, [this] {
        if (Label21->isEnabled())
            autoCut->cutNow();
    }));
    pg2->setRange(0, 100);
    pg2->setValue(0);
    // The report of everything the cuts laid off; the main window stays as it is.
    pg2->installEventFilter(new ClickFilter(
        pg2, [this] { reports::openAccumulatedSent(mainForm->context(), false); }, QEvent::MouseButtonPress));

    connect(autoCut, &AutoCutController::overLimitFound, this,
            [this](db::BetKind kind) { m_totals->totalLabel(kind)->setCursor(Qt::PointingHandCursor); });
    connect(autoCut, &AutoCutController::cutStarting, this, [this] {
        m_transfer->setPollEnabled(false);
        Label4->setText(QStringLiteral("กำลังตัดยอดเกินอั้น"));
    });
    connect(autoCut, &AutoCutController::kindCut, this, [this](db::BetKind kind) {
        m_transfer->setPollEnabled(true);
        // Only the kind the cut changed.
        RefreshAfterEntry(kindBit(kind));
    });
    connect(autoCut, &AutoCutController::cutsDone, this, [this] { setBarValue(pg1, 0); });
    connect(autoCut, &AutoCutController::countdownChanged, this, [this](int seconds, int percent, bool near) {
        Label21->setText(QString::number(seconds));
        setBarValue(pg2, percent);
        paintLabel(Label21, near ? QColor(Qt::red) : QColor(Qt::yellow));
    });
    connect(autoCut, &AutoCutController::dueChanged, this, [this](bool due) {
        m_grids->setCutDue(due);
    });
}

} // namespace entry
