#pragma once
#include "writers/plan.h"

namespace writers {

// Mode 7 (Combined), Enter in n2: a one-digit number as running top n1 and running bottom n2; a two-digit number,
// while f7c2 is ticked, as two-digit top n1 and bottom n2. Both rows whatever their amounts.
Plan WriteCombined(const EntryInput& in);

// Mode 70 (CombinedThree), Enter in nu3: a three-digit number as top, tod (under its TodKey) and bottom; a
// two-digit number, while f7c2 is unticked, as top, pair tod (as keyed) and bottom. n1 is the top amount; n2 the
// tod and nu3 the bottom amount, or the other way round while f7c is ticked. An amount of exactly "0" leaves its
// row out; the log row counts the rows written, "0" included.
Plan WriteCombinedThree(const EntryInput& in);

} // namespace writers
