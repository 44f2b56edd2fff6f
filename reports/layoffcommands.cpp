// The lay-off windows' items of "(2)ตั้งค่า" (the keep limits, the numbers' own limits, the closed numbers, the
// automatic-cut settings) and the cut of "ตัดยอดเกินตามค่าอั้น", on the main window and its session.
#include "db/sessioncontext.h"
#include "layoff/tautocut.h"
#include "layoff/tcu3.h"
#include "layoff/tcutend.h"
#include "layoff/tnumlimitf.h"
#include "reports/reportwindow.h"
#include "shell/accesscodes.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"
#include "ui/failures.h"

#include <QProgressBar>

namespace reports {

namespace {

// The limit windows: no safety copy before them; the program-wide values and the open entry form follow what they
// read and store through their signals, so a closed entry form is never reached.
void openKeepLimits(shell::Tmain* m)
{
    layoff::Tcu3* w = layoff::Tcu3::instance();
    if (!w) {
        w = new layoff::Tcu3(m->context().workingConnectionString(), m->context().settings().lotteryVariant);
        QObject::connect(w, &layoff::Tcu3::keepLimitsRead, m, &shell::Tmain::setEntryKeepLimits);
        QObject::connect(w, &layoff::Tcu3::highlightChanged, m, [m](bool on) {
            m->context().takeStored([on](db::SessionSettings& s) { s.highlightOverLimit = on; });
        });
    }
    w->show();
    w->raise();
}

// A number-list window (one at a time) on the session's files; the switch it stored is taken into the session's
// setting.
template <class W>
void showNumberList(db::SessionContext& session, bool db::SessionSettings::*setting)
{
    W* w = W::instance();
    if (!w) {
        w = new W(session.localConnectionString(), session.workingConnectionString(),
                  session.settings().lotteryVariant);
        QObject::connect(w, &layoff::NumberList::switchChanged, &session, [&session, setting](bool on) {
            session.takeStored([&](db::SessionSettings& s) { s.*setting = on; });
        });
    }
    w->show();
    w->raise();
}

void openAutoCutSettings(shell::Tmain* m)
{
    if (!shell::askSettingsPassword())
        return;
    layoff::Tautocut* w = layoff::Tautocut::instance();
    if (!w) {
        w = new layoff::Tautocut(m->context().localConnectionString());
        // The entry form reads the settings when it is shown: the program ends and starts again with them.
        QObject::connect(w, &layoff::Tautocut::closed, m, &shell::Tmain::closeQuietly);
    }
    w->show();
    w->raise();
}

void runCut(shell::Tmain* m)
{
    db::SessionContext& session = m->context();
    if (session.cutRunning()) {
        // Chosen again while the cut window is open: the window goes, as its own closing does.
        if (layoff::Tcutend* open = layoff::Tcutend::instance())
            open->close();
        session.setCutRunning(false);
        return;
    }
    m->showMinimized();
    // The copy is of the file the cut changes (on a LAN client the server's).
    QString cutFile;
    try {
        cutFile = db::filePathOf(session.workingConnectionString());
    } catch (const db::DbError& e) {
        m->showMaximized();
        ui::showFailure(e);
        return;
    }
    if (!shell::PreOperationCopy(QStringLiteral("N"), cutFile)) {
        m->showMaximized();
        return;
    }
    // A window of its own: the main window stays minimised while the cut runs.
    auto* w = new layoff::Tcutend(session.workingConnectionString(), session.settings().lotteryVariant);
    session.setCutRunning(true);
    session.takeStored([on = w->halfLimitedNumbers()](db::SessionSettings& s) { s.halfLimitedNumbers = on; });
    // The main window comes back with the cut window's end.
    QObject::connect(w, &layoff::Tcutend::closed, m, [m] {
        m->context().setCutRunning(false);
        m->showMaximized();
    });
    QObject::connect(w, &layoff::Tcutend::bookChanged, m, &shell::Tmain::refreshEntryTotals);
    w->show();
    // The kinds' kept and sent tables and sentall2 are emptied by the cut itself, on the file it changes.
    shell::PauseTwoSeconds();
    w->pg1->setValue(1);
}

} // namespace

void registerLayoffWindows()
{
    shell::Tmain::setMenuCommand("N18", openKeepLimits);
    shell::Tmain::setMenuCommand("lm21", [](shell::Tmain* m) {
        showNumberList<layoff::Tnumlimitf>(m->context(), &db::SessionSettings::halfLimitedNumbers);
    });
    // The entry form reads ClosedNumberCheck, and the list itself, at every entry.
    shell::Tmain::setMenuCommand("mess1", [](shell::Tmain* m) {
        showNumberList<layoff::Tnumlimitf2>(m->context(), &db::SessionSettings::closedNumberCheck);
    });
    shell::Tmain::setMenuCommand("autocut1", openAutoCutSettings);
    shell::Tmain::setMenuCommand("N54", runCut);
}

} // namespace reports
