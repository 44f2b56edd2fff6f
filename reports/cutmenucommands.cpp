// The menu items and hooks of the kept, sent and round reports.
#include "db/sessioncontext.h"
#include "layoff/tcutend.h"
#include "reports/cutreports.h"
#include "reports/tcut3ht.h"
#include "reports/tfmshowcut.h"
#include "reports/tresentall.h"
#include "reports/tresentall2.h"
#include "reports/tserverall.h"
#include "reports/ttb3all.h"
#include "shell/kindmenus.h"
#include "shell/maintenance.h"
#include "shell/programstate.h"
#include "shell/tmain.h"

namespace reports {

using db::BetKind;

// The commands are given their session when they run, so nothing registered here holds on to one.
// The reset added at the end empties the two round report hooks, so this has to run again before
// they lead to a report.
void registerCutReports()
{
    registerCutWindows();
    // "6.ยอดตัดเก็บล่าสุด" and "7.ยอดส่งออกล่าสุด": the side-by-side items, and one item per kind.
    const struct {
        const char* item;
        SideBySideCutRequest request;
    } sideBySide[] = {{"c21", {.sent = false, .twoDigit = false}},
                      {"cut2h2l1", {.sent = false, .twoDigit = true}},
                      {"SetupFont1", {.sent = true, .twoDigit = false}},
                      {"sent2hl1", {.sent = true, .twoDigit = true}}};
    for (const auto& s : sideBySide) {
        // The command keeps its own copy, because the table is a local array that is gone by the
        // time a menu item is chosen.
        const SideBySideCutRequest request = s.request;
        menuCommand(s.item, [request](db::SessionContext& session) { openSideBySideCut(session, request); });
    }
    for (const db::KindInfo& k : db::kinds()) {
        const BetKind kind = k.kind;
        menuCommand(shell::kindCommand(shell::KindMenu::Kept, kind), [kind](db::SessionContext& session) {
            openCutReport(session, {.kind = kind, .side = CutSide::Kept});
        });
        menuCommand(shell::kindCommand(shell::KindMenu::Sent, kind), [kind](db::SessionContext& session) {
            openCutReport(session, {.kind = kind, .side = CutSide::Sent});
        });
    }
    menuCommand("N28", [](db::SessionContext& session) { openAccumulatedSent(session, true); });
    menuCommand("N4561", [](db::SessionContext& session) {
        // The connection string is read when the command runs and copied into the lambda, so
        // building the window needs no reference to the session.
        OpenReportWindow([cs = session.localConnectionString()] { return std::make_unique<Ttb3all>(cs); });
    });
    menuCommand("allsent1", [](db::SessionContext& session) {
        OpenReportWindow([cs = session.localConnectionString()] { return std::make_unique<Tserverall>(cs); },
                         OpenOptions{.minimiseMain = false});
    });

    // The cut window runs under the main window, whose session it changes.
    layoff::Tcutend::setRoundReport([] {
        // This hook is given no session, so it looks up the main window at each call and uses that
        // window's; with no main window it does nothing.
        if (shell::Tmain* m = shell::mainWindow())
            startLatestRoundReport(m->context());
    });
    // This hook is handed its session, so it needs no main window and opens the report directly,
    // with halfMode on.
    shell::setLatestRoundReport([](db::SessionContext& session) { openLatestRoundReport(session, {.halfMode = true}); });
    shell::addProgramStateReset(QStringLiteral("cut-reports"), [] {
        Tfmshowcut::release();
        // A report still waiting for its timer would preview into the next case.
        delete Tresentall2::instance();
        layoff::Tcutend::setRoundReport({});
        shell::setLatestRoundReport({});
    });
}

} // namespace reports
