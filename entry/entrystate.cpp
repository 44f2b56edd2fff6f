#include "entry/entrystate.h"

namespace entry {

void EntryState::resetWindowValues()
{
    ArrowMenuItem = 0;
    ActiveMenuPage = 0;
}

EntryState& state()
{
    static EntryState s;
    return s;
}

} // namespace entry
