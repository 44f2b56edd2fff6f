#pragma once
// Everything the running program keeps beyond one window, put back in one call: tests start each case from it.
#include <QString>
#include <functional>

namespace shell {

// Puts the program-wide state back as it is when the program starts: AppState, the entry-form factory, the one
// main, login, password and printer window and the lay-off data module (objects still alive are forgotten, not
// released), then runs the resets the libraries above shell have added.
void resetProgramState();

// Adds the reset of a library above shell (its own program-wide values, its registries) to resetProgramState().
// A name added again replaces its reset, so a registration that runs more than once stays one reset; the resets
// run in the order their names were first added.
void addProgramStateReset(const QString& name, std::function<void()> reset);

} // namespace shell
