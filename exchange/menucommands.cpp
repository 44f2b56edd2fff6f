/*
 * Connects main-menu items to this library's windows. registerExchange gives each item name a
 * handler that runs when the item is chosen: it takes what the window needs from the main window's
 * context, either the local connection string or the session itself, and has the single window of
 * that type shown. It also adds a reset step that forgets those windows.
 */
#include "exchange/menucommands.h"

#include "exchange/spreadwindows.h"
#include "exchange/taddaccess.h"
#include "exchange/tinvert6tot.h"
#include "exchange/tsentdb.h"
#include "ui/onewindow.h"
#include "shell/programstate.h"
#include "shell/tmain.h"

namespace exchange {

namespace {

// The item opens the one window W made of what; a new window's changes of the book refresh the entry form. The
// windows make their safety copy themselves, just before they write.
template <class W, class What>
void windowItem(const char* item, What what)
{
    shell::Tmain::setMenuCommand(item, [what](shell::Tmain* main) {
        // Asked before the window is shown, since afterwards an instance exists either way.
        // Connecting on each choice would make one bookChanged refresh the totals several times.
        const bool fresh = !ui::SingleInstance<W>::instance();
        W* w = ui::showOneWindow<W>(what(main), nullptr);
        if (fresh)
            QObject::connect(w, &W::bookChanged, main, &shell::Tmain::refreshEntryTotals);
    });
}

QString localFile(shell::Tmain* main) { return main->context().localConnectionString(); }
db::SessionContext& session(shell::Tmain* main) { return main->context(); }

} // namespace

void registerExchange()
{
    windowItem<Tinverttot>("iv31", localFile);
    windowItem<Th1toh3>("N58", localFile);
    windowItem<Tinvert2h>("h2inn1", localFile);
    windowItem<Tinvert4h23t>("h4tot31", localFile);
    windowItem<Tinvert5h>("N5hc1", localFile);
    windowItem<Tl1tol2>("l1t2ll1", localFile);
    windowItem<Tinvert6tot>("inv6tot", localFile);
    windowItem<Tsentdb>("ac21", session);
    windowItem<Taddaccess>("addacces1", session);
    // A window type registered above needs its line here too, or its instance would outlast a
    // reset.
    shell::addProgramStateReset(QStringLiteral("exchange"), [] {
        ui::SingleInstance<Tinverttot>::forget();
        ui::SingleInstance<Th1toh3>::forget();
        ui::SingleInstance<Tinvert2h>::forget();
        ui::SingleInstance<Tinvert4h23t>::forget();
        ui::SingleInstance<Tinvert5h>::forget();
        ui::SingleInstance<Tl1tol2>::forget();
        ui::SingleInstance<Tinvert6tot>::forget();
        ui::SingleInstance<Tsentdb>::forget();
        ui::SingleInstance<Taddaccess>::forget();
    });
}

} // namespace exchange
