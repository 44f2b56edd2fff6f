#pragma once
// The automatic cut while bets are keyed, without widgets: every interval the kinds with a number over their keep
// limit are cut through the lay-off data module on this PC's file, and a countdown says how long until the next
// cut. It runs only where the data are (a server or a stand-alone PC), never on a LAN client. The entry form shows
// what the signals say.
#include "db/connection.h"
#include "db/kinds.h"
#include "db/settings.h"
#include "ui/enabledtimer.h"

#include <QObject>
#include <QString>

namespace entry {

class TotalsModel;
using ui::EnabledTimer;

class AutoCutController : public QObject {
    Q_OBJECT
public:
    // An interval below a second (or unreadable) would cut without pause: the automatic cut is then off.
    static constexpr int MinInterval = 1000;

    // The marks of the kinds it cuts go to totals.
    explicit AutoCutController(TotalsModel& totals, QObject* parent = nullptr);

    // What the form's show makes of autocut: switched on, off, or (another stored switch) left as it was.
    enum class Switch { On, Off, AsItWas };
    // autocut as read from settingsFile, where the count is stored back; an unreadable interval or count is 0.
    Switch configure(db::FileRef settingsFile, const db::AutoCut& stored, bool lanClient);

    // Every kind over its keep limit cut, in layoff::kAutomaticOrder; the count goes up and is stored. A tick that
    // comes while a cut runs (its box open) waits for the next one.
    void cutOverLimits();
    // Every kind cut now, whatever its totals ("ตัดยอดทันที"); the count stays.
    void cutNow();
    // One second of the countdown.
    void countDown();

    const ui::EnabledTimer& cutTimer() const { return m_cutTimer; }
    const ui::EnabledTimer& countdownTimer() const { return m_countdownTimer; }
    int count() const { return m_count; }
    // Milliseconds since the last automatic cut.
    int elapsed() const { return m_elapsed; }
    // Whether the cut is about to run.
    bool due() const { return m_due; }

signals:
    // The kind a tick found over its limit, about to be cut.
    void overLimitFound(db::BetKind kind);
    // A kind's cut starts: the poll stops meanwhile.
    void cutStarting(db::BetKind kind);
    // A kind was cut: its total is read again.
    void kindCut(db::BetKind kind);
    // A tick's cuts are over, done or not.
    void cutsDone();
    // The seconds left as shown, the bar's percent and whether the cut is near (over 80 %).
    void countdownChanged(int seconds, int percent, bool near);
    void dueChanged(bool due);

private:
    // The cut of kind k (1 .. 10, layoff::kAutomaticOrder); false when it failed (and said so): the kind stays
    // marked.
    bool cutKind(int k);

    TotalsModel& m_totals;
    db::FileRef m_settingsFile;
    ui::EnabledTimer m_cutTimer;
    ui::EnabledTimer m_countdownTimer;
    int m_interval = 0;
    int m_count = 0;
    int m_elapsed = 0;
    int m_percent = 0;
    bool m_due = false;
    bool m_cutting = false;
};

} // namespace entry
