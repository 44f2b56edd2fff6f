/*
 * Holds the single EntryState, built on the first call and shared by reference.
 */
#include "entry/entrystate.h"

namespace entry {

EntryState& state()
{
    static EntryState s;
    return s;
}

} // namespace entry
