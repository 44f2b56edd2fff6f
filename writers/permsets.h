#pragma once
// The permutation set writers: one keyed number becomes every arrangement of three of its digits (or of all four),
// kept in the mode's staging table, and each distinct arrangement is bet once with the amount n1, in ascending
// order of the number. The log row counts the distinct numbers.
#include "writers/plan.h"

#include <QStringList>

namespace writers {

// The arrangements of a number, repeats included, in the order the staging table receives them.
QStringList threeOfFour(const QString& four);     // 24: abc acb abd adb acd adc bac ... dcb dba
QStringList allOfFour(const QString& four);       // 24: abcd abdc acbd ... dcba
QStringList twoWithEachDigit(const QString& two); // 60: for x = 0 .. 9: xab xba axb bxa abx bax
QStringList threeOfAny(const QString& number);    // every ordered choice of three positions: 60, 120, 210

// Enter in n1, each on a number of its length only.
Plan WriteHeadFromFour(const EntryInput& in);   // mode 97: 4 digits, h5, tball24
Plan WriteFourToTopSets(const EntryInput& in);  // mode 13: 4 digits, h3, tball24
Plan WriteFourToFourSets(const EntryInput& in); // mode 204: 4 digits, h4, tball24
Plan WriteTwoToTopSets(const EntryInput& in);   // mode 15: 2 digits, h3, tball64
Plan WriteFiveToTopSets(const EntryInput& in);  // mode 16: 5 digits, h3, tball60
Plan WriteSixToTopSets(const EntryInput& in);   // mode 17: 6 digits, h3, tball120
Plan WriteSevenToTopSets(const EntryInput& in); // mode 18: 7 digits, h3, tball220

} // namespace writers
