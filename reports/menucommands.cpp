// The report items of the main menu.
#include "reports/cutreports.h"
#include "reports/reportwindow.h"
#include "reports/totalsreports.h"
#include "shell/appstate.h"
#include "shell/tmain.h"

namespace reports {

using shell::app;

void menuCommand(const char* name, std::function<void()> run)
{
    shell::Tmain::setMenuCommand(name, [run = std::move(run)](shell::Tmain*) { run(); });
}

void registerReports()
{
    registerCutReports();
    // "1.ยอดปัจจุบันเรียงตามเลข"
    menuCommand("N37", [] { openTotals(Totals::Tshowht3); });
    menuCommand("N310", [] { app().ReportMode = 0; openTotals(Totals::Tshowh3); });
    menuCommand("tt1", [] { app().ReportMode = 0; openTotals(Totals::Tt3t); });
    menuCommand("N31", [] { app().ReportMode = 0; openTotals(Totals::Tl3); });
    menuCommand("N210", [] { app().ReportMode = 0; openTotals(Totals::Th2re); });
    menuCommand("N22", [] { app().ReportMode = 0; openTotals(Totals::Tl2re); });
    menuCommand("N21", [] { app().ReportMode = 0; openTotals(Totals::Tre2t); });
    menuCommand("N45", [] { openTotals(Totals::Th1re); });
    menuCommand("N47", [] { openTotals(Totals::Trel1); });
    menuCommand("N49", [] { openTotals(Totals::Th4re); });
    menuCommand("N53", [] { app().Group5ReportAsHead3 = 0; openTotals(Totals::Th5re); });
    // "2.ยอดปัจจุบันเรียงตามจำนวน"
    menuCommand("N39", [] { openTotals(Totals::Tshowh3h); });
    menuCommand("N311", [] { openTotals(Totals::Tt3th); });
    menuCommand("N312", [] { openTotals(Totals::Tl3h); });
    menuCommand("N211", [] { openTotals(Totals::Th2h); });
    menuCommand("N40", [] { openTotals(Totals::Tl2h); });
    menuCommand("N212", [] { openTotals(Totals::Tre2th); });
    menuCommand("N314", [] { app().Group5ReportAsHead3 = 1; openTotals(Totals::Th5re); });
    // "17.แสดงยอดเลขอั้นปัจจุบัน" (ReportMode 1) and "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด" (ReportMode 2)
    const struct {
        const char* current;
        const char* sent;
        Totals which;
    } limited[] = {{"N61", "N65", Totals::Tshowh3},  {"N62", "N66", Totals::Tt3t},   {"N313", "N67", Totals::Tl3},
                   {"N213", "N215", Totals::Th2re}, {"N214", "N216", Totals::Tl2re}, {"N63", "N217", Totals::Tre2t}};
    for (const auto& l : limited) {
        const Totals which = l.which;
        menuCommand(l.current, [which] { app().ReportMode = 1; openTotals(which); });
        menuCommand(l.sent, [which] { app().ReportMode = 2; openTotals(which); });
    }
}

} // namespace reports
