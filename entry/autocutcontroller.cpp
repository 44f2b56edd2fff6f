/*
 * Runs a periodic cut of the kinds marked as over their limit, and a one-second countdown towards
 * it. configure sets both timers from the stored switch; the cut timer then drives cutOverLimits,
 * which walks the kinds in order and hands the marked ones to cutKind, while cutNow hands over
 * each kind without asking for its mark. Both share m_cutting, so neither starts a cut while the
 * other's is running. The countdown keeps its own elapsed time, which a timed cut sets back.
 */
#include "entry/autocutcontroller.h"

#include "db/settings.h"
#include "entry/formutil.h"
#include "entry/totalsmodel.h"
#include "layoff/cutengine.h"
#include "layoff/dm2code.h"
#include "platform/platform.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace entry {

AutoCutController::AutoCutController(TotalsModel& totals, QObject* parent)
    : QObject(parent), m_totals(totals), m_cutTimer(60000, false, this),
      m_countdownTimer(1000, false, this)
{
    connect(&m_cutTimer, &QTimer::timeout, this, &AutoCutController::cutOverLimits);
    connect(&m_countdownTimer, &QTimer::timeout, this, &AutoCutController::countDown);
}

AutoCutController::Switch AutoCutController::configure(db::FileRef settingsFile, const db::AutoCut& stored,
                                                       bool lanClient)
{
    m_settingsFile = std::move(settingsFile);
    const int intervalMs = stored.interval.value_or(0);
    m_interval = intervalMs;
    m_count = stored.count.value_or(0);
    const bool intervalUsable = intervalMs >= MinInterval;
    Switch result = Switch::AsItWas;
    // A stored switch that is neither true nor false, with a usable interval and off a LAN client,
    // meets neither branch: the timers keep their state.
    if (stored.on == true && !lanClient && intervalUsable) {
        m_cutTimer.setEnabled(true);
        m_countdownTimer.setEnabled(true);
        m_elapsed = 0;
        result = Switch::On;
    } else if (stored.on == false || lanClient || !intervalUsable) {
        m_cutTimer.setEnabled(false);
        m_countdownTimer.setEnabled(false);
        result = Switch::Off;
    }
    if (intervalUsable)
        m_cutTimer.setInterval(intervalMs);
    return result;
}

bool AutoCutController::cutKind(int k)
{
    layoff::Tdm2c* module = layoff::dm2c();
    if (!module) {
        // The program makes the data module at start; without it nothing is cut.
        qWarning("entry form: no lay-off data module, kind %d is not cut", k);
        return false;
    }
    const db::BetKind kind = layoff::kAutomaticOrder[k - 1];
    emit cutStarting(kind);
    // The mark goes on before the cut and off only after it succeeds, so a kind whose cut throws
    // stays marked.
    m_totals.setMark(kind, true);
    try {
        module->CutOverLimitKind(k, layoff::automaticRound(m_count));
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    m_totals.setMark(kind, false);
    emit kindCut(kind);
    return true;
}

void AutoCutController::cutOverLimits()
{
    if (m_cutting)
        return;
    const QScopedValueRollback<bool> running(m_cutting, true);
    platform::sounds().play(QStringLiteral("sound\\sound.wav"));
    // The next countDown adds 1000 and so starts at 0 %, which also ends the due state.
    m_elapsed = -1000;
    m_count += 1;
    ui::ignoreFailure("the count of automatic cuts is stored with the next one",
                   [&] { db::Settings(m_settingsFile).setAutoCutCount(m_count); });
    try {
        // Counted on the file the totals show, which on a PC that cuts automatically is the local one.
        for (int k = 1; k <= int(layoff::kAutomaticOrder.size()); ++k) {
            const db::BetKind kind = layoff::kAutomaticOrder[k - 1];
            if (!m_totals.readMark(kind))
                continue;
            emit overLimitFound(kind);
            // A failed cut ends this tick; the kinds not yet visited wait for the next one.
            if (!cutKind(k))
                break;
        }
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    emit cutsDone();
}

void AutoCutController::cutNow()
{
    if (m_cutting)
        return;
    const QScopedValueRollback<bool> running(m_cutting, true);
    for (int k = 1; k <= int(layoff::kAutomaticOrder.size()); ++k)
        if (!cutKind(k))
            break;
}

void AutoCutController::countDown()
{
    if (m_interval < MinInterval)
        return;
    const float seconds = float(m_interval) / 1000.0f;
    // The percent is still that of the tick before: with an interval of 60000 ms and 48 % this
    // gives 60 - 28.8, shown as 31, while the bar moves on to 50 %.
    const int shownSeconds = int(seconds - seconds * float(m_percent) / 100.0f);
    m_elapsed += 1000;
    // Multiplied in 64 bits, since the elapsed time times 100 outgrows an int after about six
    // hours.
    const int position = int(double(qint64(m_elapsed) * 100) / double(m_interval));
    m_percent = std::clamp(position, 0, 100);
    emit countdownChanged(shownSeconds, m_percent, position > 80);
    if (m_elapsed > m_interval)
        m_elapsed = 0;
    const bool due = position >= 95;
    // With 60000 ms the cut is due from 57000 ms on; listeners hear of the change, not of every
    // second after it.
    if (due != m_due) {
        m_due = due;
        emit dueChanged(due);
    }
}

} // namespace entry
