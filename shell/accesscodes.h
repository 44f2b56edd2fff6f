#pragma once
// The two access codes of the installation (table acode of the local file) that guard settings windows and
// destructive or system-changing commands. Each asks with an input box; a wrong answer or Cancel shows the
// refusal text and gives false, and the command then stops. A code that cannot be read is shown as the database's
// error, nothing is asked, and the result is false.
#include <QString>
#include <QStringList>

namespace shell {

// "ป้อนรหัสผ่านเพื่อตั้งค่า": the settings password, kept as a digest.
bool askSettingsPassword();
// "ป้อนรหัส" + the code: the confirmation code, shown in the prompt (a typed confirmation, not a secret).
bool askConfirmationCode();

// The installation's starting text of the login box; empty (the error shown) when it cannot be read.
QString loginDefaultText();

// For the programs beside the main one, started before anyone logged in: the program password of the book at
// databaseFile (table pass), as the login checks it. A book whose password cannot be read (damaged, missing) asks
// for the confirmation code instead, read from the first of codeFiles that gives one. False on a wrong answer
// (shown), on Cancel, and when no code can be read either (shown).
bool askProgramPassword(const QString& databaseFile, const QStringList& codeFiles);

} // namespace shell
