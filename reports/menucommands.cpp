// The report items of the main menu: each builds the request of its report and opens it on the main window's
// session context.
#include "reports/cutreports.h"
#include "reports/reportwindow.h"
#include "reports/totalsreports.h"
#include "shell/tmain.h"

namespace reports {

void menuCommand(const char* name, std::function<void(db::SessionContext&)> run)
{
    shell::Tmain::setMenuCommand(name, [run = std::move(run)](shell::Tmain* m) { run(m->context()); });
}

namespace {

// An item whose command opens one totals report.
void totalsItem(const char* name, TotalsRequest request)
{
    menuCommand(name, [request](db::SessionContext& session) { openTotals(session, request); });
}

} // namespace

void registerReports()
{
    registerCutReports();
    // "1.ยอดปัจจุบันเรียงตามเลข"
    totalsItem("N37", {.which = Totals::Tshowht3});
    totalsItem("N310", {.which = Totals::Tshowh3});
    totalsItem("tt1", {.which = Totals::Tt3t});
    totalsItem("N31", {.which = Totals::Tl3});
    totalsItem("N210", {.which = Totals::Th2re});
    totalsItem("N22", {.which = Totals::Tl2re});
    totalsItem("N21", {.which = Totals::Tre2t});
    totalsItem("N45", {.which = Totals::Th1re});
    totalsItem("N47", {.which = Totals::Trel1});
    totalsItem("N49", {.which = Totals::Th4re});
    totalsItem("N53", {.which = Totals::Th5re});
    // "2.ยอดปัจจุบันเรียงตามจำนวน"
    totalsItem("N39", {.which = Totals::Tshowh3h});
    totalsItem("N311", {.which = Totals::Tt3th});
    totalsItem("N312", {.which = Totals::Tl3h});
    totalsItem("N211", {.which = Totals::Th2h});
    totalsItem("N40", {.which = Totals::Tl2h});
    totalsItem("N212", {.which = Totals::Tre2th});
    totalsItem("N314", {.which = Totals::Th5re, .groupAsHead = true});
    // "17.แสดงยอดเลขอั้นปัจจุบัน" and "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด"
    const struct {
        const char* current;
        const char* sent;
        Totals which;
    } limited[] = {{"N61", "N65", Totals::Tshowh3},  {"N62", "N66", Totals::Tt3t},   {"N313", "N67", Totals::Tl3},
                   {"N213", "N215", Totals::Th2re}, {"N214", "N216", Totals::Tl2re}, {"N63", "N217", Totals::Tre2t}};
    for (const auto& l : limited) {
        totalsItem(l.current, {.which = l.which, .mode = ReportMode::OwnLimits});
        totalsItem(l.sent, {.which = l.which, .mode = ReportMode::LatestSent});
    }
}

} // namespace reports
