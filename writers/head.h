#pragma once
// The writers of the Head page. Head bets are stored under the group kinds: the three-digit head as h5, its tod
// as h4 under the TodKey, the two-digit head as t2 as keyed; the tail bets are the usual h3 and t3.
#include "writers/plan.h"

namespace writers {

// Mode 91 (HeadSet), Enter in n1: a two-digit head, or the set of a three-digit head, with n1.
Plan WriteHeadSet(const EntryInput& in);
// Mode 92 (HeadTod), Enter in n2: the three-digit head with n1 and its head tod with n2 (left out when "0").
Plan WriteHeadTod(const EntryInput& in);
// Mode 93 (HeadTail), Enter in n2: the three-digit head with n1 and the tail with n2 (left out when "0").
Plan WriteHeadTail(const EntryInput& in);
// Mode 94 (HeadReversed), Enter in n2: the two-digit head with n1 and its reverse with n2.
Plan WriteHeadReversed(const EntryInput& in);
// Mode 95 (HeadTailTod), Enter in n2: n1 split over tail and head, n2 over tail tod and head tod; the odd baht of
// a split goes on its first row.
Plan WriteHeadTailTod(const EntryInput& in);
// Mode 96 (HeadTailSets), Enter in n2: the set of the number as heads with n1, then as tails with n2.
Plan WriteHeadTailSets(const EntryInput& in);

} // namespace writers
