#pragma once
// The two-digit top sets of the Stock page: fixed lists of numbers bet with one amount, the runs of one digit and
// the Win pairs of a key.
#include "writers/plan.h"

#include <QStringList>

namespace writers {

// The fixed lists, in the order they are written.
const QStringList& doublesList();      // 00 11 .. 99
const QStringList& sumTenList();       // 01 10 19 28 37 46 55 64 73 82 91
const QStringList& siblingPairsList(); // 01 10 12 21 .. 89 98 90 09
const QStringList& oddPairsList();     // 13 31 15 51 .. 79 97
const QStringList& evenPairsList();    // 02 20 04 40 .. 68 86

// The Win pairs of a key c1 .. cn: ci followed by cj for every ordered pair of different positions, i ascending
// and j ascending within each i (for n = 3: 12 13 23 21 31 32 by positions).
QStringList winPairsOf(const QString& key);

// Mode 8 (Doubles), Enter in num: the amount typed in num on the ten doubles.
Plan WriteDoubles(const EntryInput& in);
// Mode 9 (DigitRun), Enter in n2: the one digit d keyed; d0 .. d9 with n1 and 0d .. 9d with n2, a list whose
// amount is "0" left out.
Plan WriteDigitRun(const EntryInput& in);
// Mode 10 (OddEvenPairs), Enter in n1: the twenty odd pairs with the amount typed in num, the twenty even pairs
// with n1; an empty or "0" amount leaves its list out.
Plan WriteOddEvenPairs(const EntryInput& in);
// Mode 39 (SiblingPairs), Enter in num: the amount typed in num on the twenty sibling pairs.
Plan WriteSiblingPairs(const EntryInput& in);
// Mode 61 (SumTen), Enter in num: the amount typed in num on the eleven numbers whose digits sum to ten.
Plan WriteSumTen(const EntryInput& in);
// Mode 62 (WinPairs), Enter in n1: a key of 3 to 8 digits as its Win pairs with n1.
Plan WriteWinPairs(const EntryInput& in);

} // namespace writers
