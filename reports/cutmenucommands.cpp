// The menu items and hooks of the kept, sent and round reports.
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

namespace reports {

using db::BetKind;

void registerCutReports()
{
    // "6.ยอดตัดเก็บล่าสุด" and "7.ยอดส่งออกล่าสุด": the side-by-side items, then the kinds in menu order.
    menuCommand("c21", [] { openSideBySideCut(false, false); });
    menuCommand("cut2h2l1", [] { openSideBySideCut(false, true); });
    menuCommand("SetupFont1", [] { openSideBySideCut(true, false); });
    menuCommand("sent2hl1", [] { openSideBySideCut(true, true); });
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
        menuCommand(k.kept, [kind] { openCutReport(kind, CutSide::Kept); });
        menuCommand(k.sent, [kind] { openCutReport(kind, CutSide::Sent); });
    }
    menuCommand("N28", [] { openAccumulatedSent(true); });
    menuCommand("N4561", [] { OpenReportWindow([] { return std::make_unique<Ttb3all>(); }); });
    menuCommand("allsent1", [] {
        OpenReportWindow([] { return std::make_unique<Tserverall>(); }, OpenOptions{.minimiseMain = false});
    });

    layoff::Tcutend::setRoundReport(startLatestRoundReport);
    shell::setLatestRoundReport([] { openLatestRoundReport(); });
    shell::addProgramStateReset(QStringLiteral("cut-reports"), [] {
        Tfmshowcut::release();
        // A report still waiting for its timer would preview into the next case.
        delete Tresentall2::instance();
        layoff::Tcutend::setRoundReport({});
        shell::setLatestRoundReport({});
    });
}

} // namespace reports
