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
#include "shell/maintenance.h"
#include "shell/programstate.h"
#include "shell/tmain.h"

namespace reports {

using db::BetKind;

void registerCutReports()
{
    registerCutWindows();
    // "6.ยอดตัดเก็บล่าสุด" and "7.ยอดส่งออกล่าสุด": the side-by-side items, then the kinds in menu order.
    const struct {
        const char* item;
        SideBySideCutRequest request;
    } sideBySide[] = {{"c21", {.sent = false, .twoDigit = false}},
                      {"cut2h2l1", {.sent = false, .twoDigit = true}},
                      {"SetupFont1", {.sent = true, .twoDigit = false}},
                      {"sent2hl1", {.sent = true, .twoDigit = true}}};
    for (const auto& s : sideBySide) {
        const SideBySideCutRequest request = s.request;
        menuCommand(s.item, [request](db::SessionContext& session) { openSideBySideCut(session, request); });
    }
    const struct {
        const char* kept;
        const char* sent;
        BetKind kind;
    } perKind[] = {{"c31", "N32", BetKind::H3},  {"c41", "N35", BetKind::T3},  {"c51", "N36", BetKind::L3},
                   {"c61", "N23", BetKind::H2},  {"c71", "N24", BetKind::L2},  {"c81", "N25", BetKind::T2},
                   {"c91", "N26", BetKind::H1},  {"c101", "N27", BetKind::L1}, {"c111", "N42", BetKind::H4},
                   {"c121", "N52", BetKind::H5}};
    for (const auto& k : perKind) {
        const BetKind kind = k.kind;
        menuCommand(k.kept, [kind](db::SessionContext& session) {
            openCutReport(session, {.kind = kind, .side = CutSide::Kept});
        });
        menuCommand(k.sent, [kind](db::SessionContext& session) {
            openCutReport(session, {.kind = kind, .side = CutSide::Sent});
        });
    }
    menuCommand("N28", [](db::SessionContext& session) { openAccumulatedSent(session, true); });
    menuCommand("N4561", [](db::SessionContext& session) {
        OpenReportWindow([cs = session.localConnectionString()] { return std::make_unique<Ttb3all>(cs); });
    });
    menuCommand("allsent1", [](db::SessionContext& session) {
        OpenReportWindow([cs = session.localConnectionString()] { return std::make_unique<Tserverall>(cs); },
                         OpenOptions{.minimiseMain = false});
    });

    // The cut window runs under the main window, whose session it changes.
    layoff::Tcutend::setRoundReport([] {
        if (shell::Tmain* m = shell::mainWindow())
            startLatestRoundReport(m->context());
    });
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
