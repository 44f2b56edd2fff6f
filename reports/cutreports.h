#pragma once
// The parts of registerReports(). The kept, sent and round reports' part: their menu items, the end-of-period cut's
// hand-over to the latest-round report, the 50 % command's report and the entry form's sent-total gauge.
#include <functional>

namespace reports {

void registerCutReports();

// A main-menu item's command by its object name (shell::Tmain::setMenuCommand); run sets the selectors its report
// reads and opens it.
void menuCommand(const char* name, std::function<void()> run);

} // namespace reports
