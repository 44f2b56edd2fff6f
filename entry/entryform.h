#pragma once
// What the program needs of the entry library at start: the entry form registered with the main window.

namespace entry {

// Makes the main window create the entry form (RecreateEntryForm), with the core writers registered, and adds the
// entry library's state to resetProgramState().
void registerEntryForm();

} // namespace entry
