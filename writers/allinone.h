#pragma once
// Mode 24, All in One: one number and one amount expression with "+", "-", "*" or "/"; the operator and the length
// of the number choose the kinds.
#include "writers/plan.h"

namespace writers {

// Enter in n1. Runs the cases of the expression in order; a case that looks a number up in the closed numbers
// (book.closed, while closedNumberCheck is on) refuses the entry when one is closed. Sets LastAllInOneKind and
// the captions Label1 and l1 as the case says.
Plan WriteAllInOne(const EntryInput& in);

} // namespace writers
