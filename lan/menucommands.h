#pragma once
// The LAN items of the main menu.

namespace lan {

// Registers the main menu's LAN commands by item name (the share, the role, the automatic sending, the echo test,
// "Restart_Server") and adds the library's state to resetProgramState(). Called before the main window builds its
// menus.
void registerLan();

} // namespace lan
