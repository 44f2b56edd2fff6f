// The report items of the main menu.
#include "reports/cutreports.h"
#include "reports/reportwindow.h"
#include "reports/totalsreports.h"
#include "shell/appstate.h"
#include "shell/tmain.h"

namespace reports {

namespace {

// An item that sets the selectors its report reads and opens it.
void item(const char* name, Totals which, std::function<void()> selectors = {})
{
    shell::Tmain::setMenuCommand(name, [which, selectors](shell::Tmain*) {
        if (selectors)
            selectors();
        openTotals(which);
    });
}

std::function<void()> reportMode(int mode)
{
    return [mode] { shell::app().ReportMode = mode; };
}

std::function<void()> group5ByAmount(int on)
{
    return [on] { shell::app().Group5ReportAsHead3 = on; };
}

} // namespace

void registerReports()
{
    registerCutReports();
    // "1.ยอดปัจจุบันเรียงตามเลข"
    item("N37", Totals::Tshowht3);
    item("N310", Totals::Tshowh3, reportMode(0));
    item("tt1", Totals::Tt3t, reportMode(0));
    item("N31", Totals::Tl3, reportMode(0));
    item("N210", Totals::Th2re, reportMode(0));
    item("N22", Totals::Tl2re, reportMode(0));
    item("N21", Totals::Tre2t, reportMode(0));
    item("N45", Totals::Th1re);
    item("N47", Totals::Trel1);
    item("N49", Totals::Th4re);
    item("N53", Totals::Th5re, group5ByAmount(0));
    // "2.ยอดปัจจุบันเรียงตามจำนวน"
    item("N39", Totals::Tshowh3h);
    item("N311", Totals::Tt3th);
    item("N312", Totals::Tl3h);
    item("N211", Totals::Th2h);
    item("N40", Totals::Tl2h);
    item("N212", Totals::Tre2th);
    item("N314", Totals::Th5re, group5ByAmount(1));
    // "17.แสดงยอดเลขอั้นปัจจุบัน" and "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด"
    const std::pair<const char*, const char*> limited[] = {{"N61", "N65"},  {"N62", "N66"},  {"N313", "N67"},
                                                           {"N213", "N215"}, {"N214", "N216"}, {"N63", "N217"}};
    const Totals modeAware[] = {Totals::Tshowh3, Totals::Tt3t, Totals::Tl3, Totals::Th2re, Totals::Tl2re, Totals::Tre2t};
    for (int i = 0; i < 6; ++i) {
        item(limited[i].first, modeAware[i], reportMode(1));
        item(limited[i].second, modeAware[i], reportMode(2));
    }
}

} // namespace reports
