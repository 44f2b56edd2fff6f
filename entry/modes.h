#pragma once
// The entry modes of the bet entry form as data: for every EntryMode code what the form shows, which number
// lengths Enter in num accepts, which Enter writes, which writer it calls and which kinds' totals it can touch.
// The form, the keying and the refresh all read this one table; the writers plug into it by registerWriter.
#include "db/kinds.h"
#include "writers/plan.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace entry {

// The one-byte code of the bet pattern (CurrentEntryMode). Code + 30 drops the second amount, + 40 the first.
enum class EntryMode : quint8 {
    None = 0,
    SetGroup = 1,
    TopTod = 2,
    BottomRunPair = 3,
    TopReverseSet = 4,
    RunBottomReversed = 5,
    TopBottom = 6,
    Combined = 7,
    Doubles = 8,
    DigitRun = 9,
    OddEvenPairs = 10,
    FourToTopSets = 13,
    BottomSet = 14,
    TwoToTopSets = 15,
    FiveToTopSets = 16,
    SixToTopSets = 17,
    SevenToTopSets = 18,
    NineteenDoors = 19,
    TopBottomReversed = 21,
    TodOnly = 22,
    BottomByLength = 23,
    AllInOne = 24,
    TopBottomByLength = 25,
    TopTodByLength = 26,
    TopTodBottom = 27,
    TopBottomTod = 28,
    TopThreeOnly = 32,
    TopTwoOnly = 34,
    BottomTwoOnly = 35,
    RunTopOnly = 36,
    SiblingPairs = 39,
    TodThreeOnly = 42,
    RunBottomOnly = 46,
    NineteenDoorsTop = 49,
    NineteenDoorsBottom = 59,
    SumTen = 61,
    WinPairs = 62,
    CombinedThree = 70,
    HeadSet = 91,
    HeadTod = 92,
    HeadTail = 93,
    HeadReversed = 94,
    HeadTailTod = 95,
    HeadTailSets = 96,
    HeadFromFour = 97,
    FourToFourSets = 204,
    LineInput = 244,
};

constexpr quint8 code(EntryMode m) { return static_cast<quint8>(m); }

// The shown page of the mode pages.
enum class MenuPage : quint8 { Normal = 0, Stock = 1, Head = 2, Sets = 3 };

using writers::AllInOneKind;
using writers::Field;
using writers::KindSet;
using writers::kindBit;
using writers::kindsOf;

// What choosing a mode does with a half-mode box.
enum class BoxRule : quint8 { Hide, ShowTicked, Keep };

// What typing a number of one length shows and where Autoinput jumps.
struct LengthStep {
    int length = 0;
    enum class X : quint8 { Any, Without, With } x = X::Any; // an X among the first three characters
    const char* hint = nullptr;    // Label1
    Field jump = Field::None;      // with Autoinput ticked, the field that takes the focus
    int secondAmount = -1;         // -1 leaves n2 as it is; 0 hides n2, l2 and cb2; 1 shows them
    const char* l1 = nullptr;      // captions of the amount fields
    const char* l2 = nullptr;
};

struct ModeInfo {
    quint8 code = 0;
    const char* member = "";       // the EntryMode member name
    MenuPage page = MenuPage::Normal; // page of the button that chooses it
    const char* button = nullptr;  // object name of that button; nullptr when no button chooses it
    const char* caption = nullptr; // design caption of that button

    // Layout when the mode is chosen by its button, F-key or start-up setting. A caption nullptr leaves the
    // label's text as it is.
    bool n1 = false, n2 = false, nu3 = false;
    const char* l1 = nullptr;
    const char* l2 = nullptr;
    const char* label2 = "เลข";
    int n1Width = 0;               // 0: as ResetEntryLayout leaves it
    int n2Width = 0;
    BoxRule cb1 = BoxRule::Hide, cb2 = BoxRule::Hide;
    const char* ownLabel1 = nullptr; // Label1 when chosen by its button or F-key; nullptr: the button's caption
    const char* halfLabel1 = nullptr; // Label1 when reached from its base mode by a half-mode box or double-click
    bool amountInNum = false;      // the amount is typed in num (num painted yellow)

    // Keying.
    QList<int> digits = {};        // lengths of num accepted on Enter in num; empty: no length check
    const QString* digitMessage = nullptr;
    Field writesOn = Field::None;  // the Enter that calls the writer
    bool oneDigitWritesOnN1 = false; // with a 1-digit number the second amount is hidden and Enter in n1 writes

    // Totals that an entry of this mode can change: [0] for any length of num, [1] .. [5] by length.
    std::array<KindSet, 6> kinds{};
    bool threeDigitsByAllInOneKind = false; // a 3-digit entry touches the kinds of LastAllInOneKind

    // What the form does for the mode while keying.
    const char* typingHint = nullptr; // Label1 while num changes, before the steps by length
    QList<LengthStep> lengthSteps = {};
    bool keepsTodKey = false;      // a 3-character number keeps TodKey current
    Field autorunAfter = Field::None; // the Enter after which Autorun steps num on
    bool amountExpression = false; // n1 takes "+", "*" and "/", is wide, and the cap waits for the writer
    bool liveCapWarning = true;    // typing an amount over the cap warns at once
    bool slashedAmounts = false;   // n1 takes "/" between one to three amounts, each capped on Enter
    // Half modes: the code reached by dropping the second amount (+ 30) or the first (+ 40); 0: none.
    quint8 withoutSecond = 0, withoutFirst = 0;
    bool namedOnDoubleClick = false; // reached by double-clicking n2, Label1 shows halfLabel1
    // Chosen by the start-up entry menu: Label1 and l1 (nullptr: as the F-key leaves them); keepsLayout chooses
    // it without resetting the widths and marks first.
    const char* startupLabel1 = nullptr;
    const char* startupL1 = nullptr;
    bool startupKeepsLayout = false;
};

// The entry of a code; nullptr for a code that is no mode of the form (51, 100, ...: such codes have no writer).
const ModeInfo* modeInfo(int code);
inline const ModeInfo* modeInfo(EntryMode m) { return modeInfo(code(m)); }
// Every mode of the table, in code order.
const QList<ModeInfo>& allModes();

// The totals an entry of the mode can have touched, for a number of numLength characters.
KindSet touchedKinds(int code, int numLength, AllInOneKind lastAllInOne);
inline KindSet touchedKinds(EntryMode m, int numLength, AllInOneKind lastAllInOne)
{
    return touchedKinds(code(m), numLength, lastAllInOne);
}

// Writers: one plan writer per mode that writes.
void registerWriter(EntryMode mode, writers::Writer writer);
// The writer of a code; nullptr when the code has none (yet).
writers::Writer writerFor(int code);
inline writers::Writer writerFor(EntryMode m) { return writerFor(code(m)); }

// An F-key of a page: the mode it selects and the button whose caption Label1 shows.
struct KeyChoice {
    quint8 code;
    const char* button;
};
std::optional<KeyChoice> fKeyChoice(MenuPage page, int fKey); // fKey 1 .. 10

// The arrow-key menu of the Normal page, items 22 .. 29.
struct ArrowItem {
    quint8 item;
    quint8 code;
    const char* label1;     // item 29: followed by the caption of f1
    const char* l1;
    const char* l2;         // nullptr: n2 hidden
    bool threeAmounts;      // n2 109 wide and nu3 shown
};
const ArrowItem* arrowItem(int item);

// The start-up entry menu (backc.back10): 1 .. 10 -> the mode of F1 .. F10 of the Normal page; else none.
std::optional<quint8> startupMode(int back10);

// The half modes: the code reached from code by + 30 (delta 30) or + 40 (delta 40); none when the result is not
// one of the derived modes of its base (a step that would lead to another writer's code, or to no writer).
std::optional<quint8> halfMode(int code, int delta);
inline std::optional<quint8> halfMode(EntryMode m, int delta) { return halfMode(code(m), delta); }

// The captions of the combined mode (F7) for the order of its second and third amounts: Label1, f7 and l2.
struct CombinedCaptions {
    const char* label1;
    const char* button;
    const char* l2;
};
const CombinedCaptions& combinedCaptions(bool bottomBeforeTod);

} // namespace entry
