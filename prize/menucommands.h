#pragma once
// The main menu's items of the prize check and the workbooks: "6.ตรวจรางวัล" and the four items of
// "(4)แสดงยอดExcel".

namespace prize {

// Registers their commands by item name (shell::Tmain::setMenuCommand); called before the main window builds its
// menus.
void registerPrize();

} // namespace prize
