#pragma once
// The parts of registerReports(). The kept, sent and round reports' part: their menu items, the end-of-period cut's
// hand-over to the latest-round report, the 50 % command's report and the entry form's sent-total gauge.
#include <QString>
#include <functional>

namespace db {
class SessionContext;
}

namespace reports {

void registerCutReports();
// The preview cut, the deduction cut and the undo of cut rounds: their menu items and their reports.
void registerCutWindows();

// A main-menu item's command (shell::Tmain::setMenuCommand) by its object name, or by its kind's name for an item of
// a kind submenu (shell::kindCommand()); run is given the main window's session context, builds its report's request
// and opens it.
void menuCommand(const QString& name, std::function<void(db::SessionContext&)> run);

} // namespace reports
