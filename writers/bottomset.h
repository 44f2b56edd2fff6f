#pragma once
#include "writers/plan.h"

namespace writers {

// Mode 14 (BottomSet), Enter in n1: the set of a three-digit number as 3-bottom bets with n1, in the order of
// the set of mode 1; the log row before the rows counts them.
Plan WriteBottomSet(const EntryInput& in);

} // namespace writers
