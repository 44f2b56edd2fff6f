/*
 * Ties entry modes to the functions that write an entry, through one call of registerWriter for
 * each pair of mode and function. Nothing is written to the book here: the functions are only
 * handed over, and the mode that is set when the key line submits an entry decides which of them
 * is wanted. The calls do not build on each other's results. They have to be made before the first
 * entry is submitted, because a mode without a writer ends in a status line saying that nothing
 * was written.
 */
#include "entry/entrywriters.h"

#include "entry/modes.h"
#include "writers/bottomset.h"
#include "writers/combined.h"
#include "writers/fixedsets.h"
#include "writers/head.h"
#include "writers/lineinput.h"
#include "writers/permsets.h"
#include "writers/allinone.h"
#include "writers/setgroup.h"
#include "writers/singlekind.h"
#include "writers/straight.h"

namespace entry {

// A new mode needs its own line here even when an existing function can serve it, since the
// pairing is by mode and not by function. EntryMode::None is left without a writer;
// KeyLine::numChange warns as soon as a number changes in that mode.
void registerCoreWriters()
{
    registerWriter(EntryMode::SetGroup, writers::WriteSetGroup);
    registerWriter(EntryMode::TopTod, writers::WriteTopTod);
    registerWriter(EntryMode::BottomRunPair, writers::WriteBottomRunPair);
    registerWriter(EntryMode::TopReverseSet, writers::WriteTopReverseSet);
    registerWriter(EntryMode::RunBottomReversed, writers::WriteRunBottomReversed);
    // Shares its function with TopBottomByLength further down, so a change to
    // WriteTopBottomByLength reaches both modes.
    registerWriter(EntryMode::TopBottom, writers::WriteTopBottomByLength);
    registerWriter(EntryMode::TopBottomReversed, writers::WriteTopBottomReversed);
    registerWriter(EntryMode::TodOnly, writers::WriteTodOnly);
    registerWriter(EntryMode::BottomByLength, writers::WriteBottomByLength);
    registerWriter(EntryMode::AllInOne, writers::WriteAllInOne);
    registerWriter(EntryMode::TopBottomByLength, writers::WriteTopBottomByLength);
    registerWriter(EntryMode::TopTodByLength, writers::WriteTopTodByLength);
    registerWriter(EntryMode::TopTodBottom, writers::WriteTopTodBottom);
    registerWriter(EntryMode::TopBottomTod, writers::WriteTopBottomTod);
    registerWriter(EntryMode::TopThreeOnly, writers::WriteTopThreeOnly);
    registerWriter(EntryMode::TopTwoOnly, writers::WriteTopTwoOnly);
    registerWriter(EntryMode::BottomTwoOnly, writers::WriteBottomTwoOnly);
    registerWriter(EntryMode::RunTopOnly, writers::WriteRunTopOnly);
    registerWriter(EntryMode::TodThreeOnly, writers::WriteTodThreeOnly);
    registerWriter(EntryMode::RunBottomOnly, writers::WriteRunBottomOnly);
    registerWriter(EntryMode::NineteenDoors, writers::WriteNineteenDoors);
    registerWriter(EntryMode::NineteenDoorsTop, writers::WriteNineteenDoorsTop);
    registerWriter(EntryMode::NineteenDoorsBottom, writers::WriteNineteenDoorsBottom);
    // Combined and CombinedThree both need a writer: KeyLine::combinedSwitch moves between them
    // while the number is typed, so Enter can find either one set.
    registerWriter(EntryMode::Combined, writers::WriteCombined);
    registerWriter(EntryMode::CombinedThree, writers::WriteCombinedThree);
    registerWriter(EntryMode::Doubles, writers::WriteDoubles);
    registerWriter(EntryMode::DigitRun, writers::WriteDigitRun);
    registerWriter(EntryMode::OddEvenPairs, writers::WriteOddEvenPairs);
    registerWriter(EntryMode::SiblingPairs, writers::WriteSiblingPairs);
    registerWriter(EntryMode::SumTen, writers::WriteSumTen);
    registerWriter(EntryMode::WinPairs, writers::WriteWinPairs);
    registerWriter(EntryMode::HeadSet, writers::WriteHeadSet);
    registerWriter(EntryMode::HeadTod, writers::WriteHeadTod);
    registerWriter(EntryMode::HeadTail, writers::WriteHeadTail);
    registerWriter(EntryMode::HeadReversed, writers::WriteHeadReversed);
    registerWriter(EntryMode::HeadTailTod, writers::WriteHeadTailTod);
    registerWriter(EntryMode::HeadTailSets, writers::WriteHeadTailSets);
    registerWriter(EntryMode::HeadFromFour, writers::WriteHeadFromFour);
    registerWriter(EntryMode::FourToTopSets, writers::WriteFourToTopSets);
    registerWriter(EntryMode::FourToFourSets, writers::WriteFourToFourSets);
    registerWriter(EntryMode::TwoToTopSets, writers::WriteTwoToTopSets);
    registerWriter(EntryMode::FiveToTopSets, writers::WriteFiveToTopSets);
    registerWriter(EntryMode::SixToTopSets, writers::WriteSixToTopSets);
    registerWriter(EntryMode::SevenToTopSets, writers::WriteSevenToTopSets);
    registerWriter(EntryMode::BottomSet, writers::WriteBottomSet);
    // For this mode KeyLine::submit also fills the cbtl box, from the session's local file; in
    // other modes that box stays false.
    registerWriter(EntryMode::LineInput, writers::WriteLineInput);
}

} // namespace entry
