#pragma once
// The half-mode writers, which bet one kind of one number, and the nineteen-door writers.
#include "writers/plan.h"

#include <QStringList>

namespace writers {

// The 19 two-digit numbers that hold the digit d (0-9): dd; d1 .. d9 with d0 in the place of dd; 1d .. 9d with
// 0d in the place of dd.
QStringList NineteenDoorList(int d);

Plan WriteTopThreeOnly(const EntryInput& in);   // mode 32, Enter in n1: 3 top [n1]
Plan WriteTopTwoOnly(const EntryInput& in);     // mode 34, Enter in n1: 2 top [n1]
Plan WriteBottomTwoOnly(const EntryInput& in);  // mode 35, Enter in n1: 2 bottom [n1]
Plan WriteRunTopOnly(const EntryInput& in);     // mode 36, Enter in n1: running top [n1]
Plan WriteTodThreeOnly(const EntryInput& in);   // mode 42, Enter in n2: 3 tod under TodKey [n2]
Plan WriteRunBottomOnly(const EntryInput& in);  // mode 46, Enter in n2: running bottom [n2]
// Mode 19, Enter in n2: the doors of a digit as 2 top [n1], then again as 2 bottom [n2].
Plan WriteNineteenDoors(const EntryInput& in);
Plan WriteNineteenDoorsTop(const EntryInput& in);    // mode 49, Enter in n1: the doors as 2 top [n1]
Plan WriteNineteenDoorsBottom(const EntryInput& in); // mode 59, Enter in n2: the doors as 2 bottom [n2]

} // namespace writers
