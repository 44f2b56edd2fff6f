#pragma once
// How the backup restorer meets the main program: it lets in only who knows the program password, and it starts
// the main program again when it ends.
namespace restorer {

// Asks for the program password of the live file (table pass), as the login checks it. A file whose password
// cannot be read asks for the installation's confirmation code instead. False on a wrong answer (shown) or Cancel.
bool askProgramPassword();

// Starts the main program by its full path in the program folder; a failure is shown.
bool startMainProgram();

} // namespace restorer
