// The report items of the main menu: each builds the request of its report and opens it on the main window's
// session context.
#include "reports/cutreports.h"
#include "reports/reportwindow.h"
#include "reports/totalsreports.h"
#include "shell/kindmenus.h"
#include "shell/tmain.h"

namespace reports {

using shell::KindMenu;

void menuCommand(const QString& name, std::function<void(db::SessionContext&)> run)
{
    shell::Tmain::setMenuCommand(name, [run = std::move(run)](shell::Tmain* m) { run(m->context()); });
}

namespace {

// An item whose command opens one totals report.
void totalsItem(const QString& name, TotalsRequest request)
{
    menuCommand(name, [request](db::SessionContext& session) { openTotals(session, request); });
}

} // namespace

void registerReports()
{
    registerCutReports();
    registerLayoffWindows();
    // "1.ยอดปัจจุบันเรียงตามเลข" and "2.ยอดปัจจุบันเรียงตามจำนวน"; "17.แสดงยอดเลขอั้นปัจจุบัน" and
    // "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด" for the kinds whose reports show the numbers that have their own limit.
    totalsItem("N37", {.which = Totals::Tshowht3});
    for (const db::KindInfo& k : db::kinds()) {
        const Totals byNumber = totalsByNumber(k.kind);
        totalsItem(shell::kindCommand(KindMenu::TotalsByNumber, k.kind), {.which = byNumber});
        if (const std::optional<TotalsRequest> byAmount = totalsByAmount(k.kind))
            totalsItem(shell::kindCommand(KindMenu::TotalsByAmount, k.kind), *byAmount);
        if (totalsDesign(byNumber).mark == LimitMark::Gated) {
            totalsItem(shell::kindCommand(KindMenu::OwnLimits, k.kind),
                       {.which = byNumber, .mode = ReportMode::OwnLimits});
            totalsItem(shell::kindCommand(KindMenu::OwnLimitsSent, k.kind),
                       {.which = byNumber, .mode = ReportMode::LatestSent});
        }
    }
}

} // namespace reports
