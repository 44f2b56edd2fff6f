/*
 * Ties menu item names to commands that open the prize check, the totals exports and the log
 * workbook. Windows are made when a command runs, not at registration, because they need the
 * context of the main window passed in.
 */
#include "prize/menucommands.h"

#include "prize/tcheck.h"
#include "prize/tlogexcel.h"
#include "prize/totalsexport.h"
#include "ui/onewindow.h"
#include "shell/tmain.h"

namespace prize {

namespace {

void totalsItem(const char* name, TotalsExport which)
{
    // which is captured by value, as the command runs after this function has returned. An
    // existing window for it is brought forward instead of making another.
    shell::Tmain::setMenuCommand(name, [which](shell::Tmain* m) {
        TotalsExportWindow* w = TotalsExportWindow::instance(which);
        if (!w)
            w = new TotalsExportWindow(m->context(), which);
        w->show();
        w->raise();
        w->activateWindow();
    });
}

} // namespace

void registerPrize()
{
    // The prize check is shown at once, maximised; the main window is left as it is.
    shell::Tmain::setMenuCommand("N10",
                                 [](shell::Tmain* m) { ui::showOneWindow<Tcheck>(m->context())->showMaximized(); });
    totalsItem("N4", TotalsExport::Texport2);
    totalsItem("N3", TotalsExport::Texcelnow);
    totalsItem("ex1", TotalsExport::Texportcut);
    shell::Tmain::setMenuCommand("logexce1",
                                 [](shell::Tmain* m) { ui::showOneWindow<Tlogexcel>(m->context()); });
}

} // namespace prize
