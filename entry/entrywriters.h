#pragma once
// The writers of the writer core as the entry form's mode writers.
namespace entry {

// Registers every writer of the writer core with its mode (mode 1: WriteSetGroup).
void registerCoreWriters();

} // namespace entry
