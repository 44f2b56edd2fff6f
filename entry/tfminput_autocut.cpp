// The automatic cut during entry: every interval the kinds with a number over their keep limit are cut through the
// lay-off data module on the local file; a countdown shows the seconds to the next cut.
#include "entry/booktotals.h"
#include "entry/entrystate.h"
#include "entry/formutil.h"
#include "entry/tfminput.h"

#include "db/settings.h"
#include "lan/transfercontroller.h"
#include "layoff/cutengine.h"
#include "layoff/dm2code.h"
#include "platform/platform.h"
#include "reports/tresentall.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <algorithm>
#include <functional>

namespace entry {

namespace {

EntryState& st() { return state(); }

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
    connect(Timer6, &QTimer::timeout, this, &Tfminput::Timer6Timer);
    connect(Timer7, &QTimer::timeout, this, &Tfminput::Timer7Timer);
    Label21->setToolTip(QStringLiteral("ตัดยอดทันที"));
    Label21->setCursor(Qt::PointingHandCursor);
    Label21->setEnabled(false); // the show handler enables it while the automatic cut is on
    Label21->installEventFilter(new ClickFilter(Label21, [this] { Label21Click(); }));
    pg2->setRange(0, 100);
    pg2->setValue(0);
    pg2->installEventFilter(new ClickFilter(pg2, [this] { pg2MouseDown(); }, QEvent::MouseButtonPress));
}

// The main window stays as it is while the report is looked at.
void Tfminput::pg2MouseDown() { reports::openAccumulatedSent(*mainForm, false); }

bool Tfminput::CutOverLimitKind(int k)
{
    layoff::Tdm2c* module = layoff::dm2c();
    if (!module) {
        // The program makes the data module at start; without it nothing is cut.
        qWarning("entry form: no lay-off data module, kind %d is not cut", k);
        return false;
    }
    const db::BetKind kind = layoff::kAutomaticOrder[k - 1];
    QLabel* total = totalLabel(kind);
    m_transfer->setPollEnabled(false);
    Label4->setText(QStringLiteral("กำลังตัดยอดเกินอั้น"));
    paintOverLimit(total, true);
    try {
        module->CutOverLimitKind(k, layoff::automaticRound(st().AutoCutCount));
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    paintOverLimit(total, false);
    m_transfer->setPollEnabled(true);
    // Only the kind the cut changed.
    m_entryKinds = kindBit(kind);
    RefreshAfterEntry();
    return true;
}

void Tfminput::Timer6Timer()
{
    if (m_autoCutting)
        return;
    const QScopedValueRollback<bool> running(m_autoCutting, true);
    EntryState& s = st();
    platform::sounds().play(QStringLiteral("sound\\sound.wav"));
    s.AutoCutElapsed = -1000;
    s.AutoCutCount += 1;
    ignoringErrors("the count of automatic cuts is stored with the next one",
                   [&] { db::Settings(qmenu.file()).setAutoCutCount(s.AutoCutCount); });
    try {
        // Counted on the file the totals show, which on a PC that cuts automatically is the local one.
        db::Dataset q(asum1.file());
        for (int k = 1; k <= int(layoff::kAutomaticOrder.size()); ++k) {
            const db::BetKind kind = layoff::kAutomaticOrder[k - 1];
            QLabel* total = totalLabel(kind);
            if (!totals::overLimit(q, kind, keepLimitOf(kind), m_totalsFromSummary)) {
                paintOverLimit(total, false);
                continue;
            }
            paintOverLimit(total, true);
            total->setCursor(Qt::PointingHandCursor);
            // A failed cut ends this tick; the kinds not yet visited wait for the next one.
            if (!CutOverLimitKind(k))
                break;
        }
    } catch (const db::DbError& e) {
        showError(e);
    }
    setBarValue(pg1, 0);
}

void Tfminput::Label21Click()
{
    if (!Label21->isEnabled() || m_autoCutting)
        return;
    const QScopedValueRollback<bool> running(m_autoCutting, true);
    for (int k = 1; k <= int(layoff::kAutomaticOrder.size()); ++k)
        if (!CutOverLimitKind(k))
            break;
}

void Tfminput::Timer7Timer()
{
    EntryState& s = st();
    if (s.AutoCutInterval < MinAutoCutInterval)
        return;
    const float seconds = float(s.AutoCutInterval) / 1000.0f;
    const int shown = std::max(pg2->value(), 0);
    Label21->setText(QString::number(int(seconds - seconds * float(shown) / 100.0f)));
    s.AutoCutElapsed += 1000;
    const int position = int(double(qint64(s.AutoCutElapsed) * 100) / double(s.AutoCutInterval));
    setBarValue(pg2, std::clamp(position, 0, 100));
    paintLabel(Label21, position <= 80 ? QColor(Qt::yellow) : QColor(Qt::red));
    if (s.AutoCutElapsed > s.AutoCutInterval)
        s.AutoCutElapsed = 0;
    const quint8 due = position >= 95 ? 1 : 0;
    if (due != s.AutoCutDue) {
        s.AutoCutDue = due;
        gridModel1->repaint();
    }
}

} // namespace entry
