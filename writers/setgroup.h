#pragma once
#include "writers/plan.h"

namespace writers {

// Mode 1 (SetGroup), Enter in n1: a three-digit number as its set of 3-top bets, a three-character number with
// X as its set of pair-tod bets, a four- or five-digit number as one group bet; amount n1.
Plan WriteSetGroup(const EntryInput& in);

} // namespace writers
