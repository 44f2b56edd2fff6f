#pragma once
// The writers that bet a number straight with its reversal or the rest of its set, and those that pick the
// kinds by the length of the number.
#include "writers/plan.h"

namespace writers {

// Mode 2, Enter in n2: 3 top [n1] and 3 tod [n2]; the tod row is left out when n2 is exactly "0".
Plan WriteTopTod(const EntryInput& in);
// Mode 3, Enter in n1: 3 bottom, running bottom, or the pair tod (sorted, lottery variant 0 only) [n1]; a
// three-character number with X is a pair tod as keyed.
Plan WriteBottomRunPair(const EntryInput& in);
// Mode 4: running top [n1]; 2 top straight [n1] and reversed [n2]; a 3-top set, the number itself with the
// straight amount (n1, or n1 + n2 while f4c is ticked) and the rest of its set [n2].
Plan WriteTopReverseSet(const EntryInput& in);
// Mode 5: running bottom [n1]; 2 bottom straight [n1] and reversed [n2].
Plan WriteRunBottomReversed(const EntryInput& in);
// Modes 6 and 25, Enter in n2: top [n1] and bottom [n2] of the number's length.
Plan WriteTopBottomByLength(const EntryInput& in);
// Mode 21, Enter in n2: 2 top and 2 bottom, each straight [n1] and reversed [n2].
Plan WriteTopBottomReversed(const EntryInput& in);
// Mode 22, Enter in n1: pair tod as keyed, or 3 tod [n1].
Plan WriteTodOnly(const EntryInput& in);
// Mode 23, Enter in n1: the bottom kind of the number's length [n1].
Plan WriteBottomByLength(const EntryInput& in);
// Mode 26, Enter in n2: top [n1] and tod [n2] of a two- or three-digit number.
Plan WriteTopTodByLength(const EntryInput& in);
// Mode 27, Enter in nu3: 3 top [n1], 3 tod [n2], 3 bottom [nu3].
Plan WriteTopTodBottom(const EntryInput& in);
// Mode 28, Enter in nu3: 3 top [n1], 3 tod [nu3], 3 bottom [n2].
Plan WriteTopBottomTod(const EntryInput& in);

} // namespace writers
