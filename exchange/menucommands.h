#pragma once
// The spreading, exchange and merge items of the main menu.

namespace exchange {

// Registers by item name the spreading windows (iv31, N58, h2inn1, h4tot31, N5hc1, l1t2ll1), the fold (inv6tot),
// the exchange window (ac21) and the merge (addacces1), and adds the library's windows to resetProgramState().
// Called before the main window builds its menus.
void registerExchange();

} // namespace exchange
