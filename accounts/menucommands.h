#pragma once
// The menu items of the account windows, registered by name with the main window's menu-command registry: the
// search items of "(5)ค้นหา", the statements and totals by customer of "(3)แสดงยอด" and the live view.
namespace accounts {

// Registers find111, f121, N43, real1, N11, N12, summ1, allip and allip21, and the prize check's opener of the
// per-customer check; main() and the test fixtures call it before the main window is made.
void registerAccounts();

} // namespace accounts
