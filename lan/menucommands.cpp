/*
 * Ties menu item names to the windows they open and hooks this library into the program-wide state
 * reset. The handlers are stored now and run at the click, so the connection string is taken from
 * the main window's context at that moment.
 */
#include "lan/menucommands.h"

#include "lan/tautosent.h"
#include "lan/tpingform.h"
#include "lan/transfer.h"
#include "lan/tsetip.h"
#include "lan/tsharef.h"
#include "shell/accesscodes.h"
#include "shell/maintenance.h"
#include "shell/programstate.h"
#include "shell/tmain.h"
#include "ui/onewindow.h"

namespace lan {

namespace {

// For windows that need nothing but a parent; those that take a connection string are registered
// with a handler of their own.
template <class W>
void openingCommand(const char* item)
{
    shell::Tmain::setMenuCommand(item, [](shell::Tmain*) { ui::showOneWindow<W>(nullptr); });
}

} // namespace

void registerLan()
{
    openingCommand<Tsharef>("s1");
    shell::Tmain::setMenuCommand("autosent1", [](shell::Tmain* main) {
        ui::showOneWindow<Tautosent>(main->context().localConnectionString(), nullptr);
    });
    openingCommand<TPingForm>("pingtest");
    // The role is the settings' own: behind their password.
    shell::Tmain::setMenuCommand("ipaddressserver1", [](shell::Tmain* main) {
        if (shell::askSettingsPassword())
            ui::showOneWindow<Tsetip>(main->context().localConnectionString(), nullptr);
    });
    shell::Tmain::setMenuCommand("N5", [](shell::Tmain* main) {
        ui::showOneWindow<Tsharef>(nullptr);
        shell::addServerRestartRows(*main);
    });
    // Each single-instance window opened above is forgotten here; a newly added one needs its line
    // too.
    shell::addProgramStateReset(QStringLiteral("lan"), [] {
        transfer::state() = transfer::State{};
        ui::SingleInstance<Tautosent>::forget();
        ui::SingleInstance<Tsetip>::forget();
        ui::SingleInstance<Tsharef>::forget();
        ui::SingleInstance<TPingForm>::forget();
    });
}

} // namespace lan
