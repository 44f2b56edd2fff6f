#pragma once
// The two access codes of the installation (table acode of the local file) that guard settings windows and
// destructive or system-changing commands. Each asks with an input box; a wrong answer or Cancel shows the
// refusal text and gives false, and the command then stops. A code that cannot be read is shown as the database's
// error, nothing is asked, and the result is false.
#include <QString>

namespace shell {

// "ป้อนรหัสผ่านเพื่อตั้งค่า": the settings password, kept as a digest.
bool askSettingsPassword();
// "ป้อนรหัส" + the code: the confirmation code, shown in the prompt (a typed confirmation, not a secret).
bool askConfirmationCode();

// The installation's starting text of the login box; empty (the error shown) when it cannot be read.
QString loginDefaultText();

} // namespace shell
