/*
 * Holds the bet entry modes as a fixed table and answers lookups over it: a code leads to its row,
 * the row to the bet kinds whose totals an entry can change, to its half modes and, through a
 * separate map, to the writer that plans the bets. One lazily built registry keeps the table, a
 * code-to-position index and the registered writers. Writers have to be registered before
 * writerFor can find them; the rest is ready on first use. The key and menu lookups use small
 * tables of their own whose codes must exist in the main table.
 */
#include "entry/modes.h"

#include <QHash>

namespace entry {

namespace {

using db::BetKind;
// A set with one bit for each kind, so sets join with | and 0 stands for no kind. H3 | T3, for
// example, names two kinds to re-read in one value.
constexpr KindSet H3 = kindBit(BetKind::H3), T3 = kindBit(BetKind::T3), L3 = kindBit(BetKind::L3),
                  H2 = kindBit(BetKind::H2), T2 = kindBit(BetKind::T2), L2 = kindBit(BetKind::L2),
                  H1 = kindBit(BetKind::H1), L1 = kindBit(BetKind::L1), H4 = kindBit(BetKind::H4),
                  H5 = kindBit(BetKind::H5);

// Totals re-read after an entry, by mode group: [0] any length, [1] .. [5] by the length of num.
constexpr std::array<KindSet, 6> kSetGroup{0, 0, T2, H3 | H5 | T2, H4, H5};        // modes 1, 32, 91, 93, 94, 96
// The five modes share this row, so a kind taken out for one of them is lost to the other four as
// well. The position is the length of num: a four-character number in mode 97 reads [4] and gives
// H5.
constexpr std::array<KindSet, 6> kTopTod{0, 0, H2 | T2, H3 | T3 | H4 | H5, H5, 0}; // modes 2, 26, 92, 95, 97
// touchedKinds gets a length but not the number itself, so [3] has to cover a plain three-digit
// number and one with an X alike. Two characters lead to T2 here, not to L2.
constexpr std::array<KindSet, 6> kBottomRun{0, L1, T2, L3 | T2, 0, 0};             // modes 3, 14
constexpr std::array<KindSet, 6> kTopReverse{0, H1, H2, H3, 0, 0};                 // modes 4, 34
// A set in [0] answers for any length, and touchedKinds returns it before it looks at [1] .. [5].
// Leave those at 0 in such a row, since a value there would not be read.
constexpr std::array<KindSet, 6> kBottomTwo{L2 | L1, 0, 0, 0, 0, 0};               // modes 5, 35
// The half modes 36 and 46 keep the full row of mode 6 although they show a single amount: one
// digit in mode 36 still gives H1 | L1.
constexpr std::array<KindSet, 6> kTopBottom{0, H1 | L1, H2 | L2, H3 | L3, H4, H5}; // modes 6, 21, 25, 36, 46
constexpr std::array<KindSet, 6> kCombined{0, H1 | L1, H2 | L2 | T2, 0, 0, 0};     // mode 7
// The sets have to stand in [0]: modes 8, 39 and 61 take the amount in num, so there the length of
// num tells nothing about the numbers that were bet.
constexpr std::array<KindSet, 6> kTwoDigitSets{H2 | L2, 0, 0, 0, 0, 0};            // modes 8, 9, 10, 19, 39, 49, 59, 61, 62
// These modes turn 2, 4, 5, 6 or 7 digits into three-digit bets, so the kind doesn't follow the
// length typed. Lengths 6 and 7 also lie beyond [5], which leaves [0] as the one place that can
// serve them.
constexpr std::array<KindSet, 6> kTopSets{H3, 0, 0, 0, 0, 0};                      // modes 13, 15 .. 18
constexpr std::array<KindSet, 6> kTod{0, 0, T2, T3, 0, 0};                         // modes 22, 42
constexpr std::array<KindSet, 6> kBottom{0, L1, L2, L3, 0, 0};                     // mode 23
// One digit with "*B" bets its nineteen doors as 2 bottom.
constexpr std::array<KindSet, 6> kAllInOne{0, H1 | L1 | L2, H2 | L2 | T2, 0, H4, H5}; // mode 24 (3 digits by kind)
// A chat line leaves LastAllInOneKind alone: its three-digit kinds are all read again.
constexpr std::array<KindSet, 6> kLineInput{0, H1 | L1, H2 | L2 | T2, H3 | T3 | L3, H4, H5}; // mode 244
// Both modes accept three digits alone, so one set in [0] is enough and the length need not be
// looked at.
constexpr std::array<KindSet, 6> kThreeAmounts{H3 | L3 | T3, 0, 0, 0, 0, 0};       // modes 27, 28
constexpr std::array<KindSet, 6> kCombinedThree{0, 0, H2 | T2 | L2, H3 | L3 | T3, 0, 0}; // mode 70
// Mode 204 stays four digits long, unlike mode 13, which takes four digits as well but touches H3.
// That is why the two modes have separate rows.
constexpr std::array<KindSet, 6> kFourSets{H4, 0, 0, 0, 0, 0};                     // mode 204

namespace msg = writers::messages;
// These take the address of a message and don't read its text, so the table can point to it
// without a copy. The rows store the pointer in digitMessage; a row that checks no length leaves
// it at nullptr.
const QString* const m345 = &msg::kDigits345;
const QString* const m3 = &msg::kDigits3;
const QString* const m23 = &msg::kDigits23;
// The message of mode 4, whose digits are 1, 2 and 3. Don't mix it up with m4, which goes with the
// modes that want a number of four digits.
const QString* const m4mode = &msg::kDigits1c23;
const QString* const m2 = &msg::kDigits2;
const QString* const m1 = &msg::kDigits1;
const QString* const m123 = &msg::kDigits123;
const QString* const m12 = &msg::kDigits12;
const QString* const m4 = &msg::kDigits4;
const QString* const m5 = &msg::kDigits5;
const QString* const m6 = &msg::kDigits6;
const QString* const m7 = &msg::kDigits7;

using X = LengthStep::X;
using P = MenuPage;
using B = BoxRule;
using F = Field;

// Builds the rows in rising code order, which allModes promises to its callers. A code may appear
// once, because the index keeps one position for a code. The numbers in withoutSecond and
// withoutFirst have to be codes of other rows: mode 2 names 32 and 42, and both are below. The
// fields of a row must also agree with each other: writesOn names a field the row shows, so mode
// 42, which has n2 but no n1, writes on N2.
QList<ModeInfo> buildTable()
{
    // Designated initialisers must follow the order in which ModeInfo declares its members, or the
    // row doesn't compile. A member left out keeps its default: mode 22 names no button, so button
    // is nullptr and page stays Normal. Two steps may share a length when their X rule differs, as
    // in mode 1, where three characters give one hint without an X and another with it.
    return {
        {.code = 0, .member = "None"},
        {.code = 1, .member = "SetGroup", .page = P::Normal, .button = "f1", .caption = "3ตัวชุด-กลุ่ม(F1)",
         .n1 = true, .l1 = "เงิน", .digits = {3, 4, 5}, .digitMessage = m345, .writesOn = F::N1, .kinds = kSetGroup,
         .lengthSteps = {{3, X::Without, "ป้อนชุด3ตัว", F::N1}, {3, X::With, "ป้อนเลข 2X ชุด ", F::N1},
                         {4, X::Any, "ป้อนกลุ่ม4ตัว"}, {5, X::Any, "ป้อนกลุ่ม5ตัว"}}},
        {.code = 2, .member = "TopTod", .page = P::Normal, .button = "f2", .caption = "3ตัวบน+โต๊ด(F2)", .n1 = true,
         .n2 = true, .l1 = "เงินบน", .l2 = "เงินโต๊ด", .cb1 = B::ShowTicked, .cb2 = B::ShowTicked, .digits = {3},
         .digitMessage = m3, .writesOn = F::N2, .kinds = kTopTod,
         .keepsTodKey = true, .withoutSecond = 32, .withoutFirst = 42},
        {.code = 3, .member = "BottomRunPair", .page = P::Normal, .button = "f3", .caption = "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)",
         .n1 = true, .l1 = "เงิน", .digits = {1, 2, 3}, .digitMessage = m123, .writesOn = F::N1, .kinds = kBottomRun,
         .lengthSteps = {{1, X::Without, "ป้อนวิ่งล่าง"}, {2, X::Without, "ป้อนคู่โต๊ด"},
                         {3, X::Without, "ป้อน3ตัวล่าง", F::N1}, {3, X::With, "ป้อนเลข2X"}},
         .autorunAfter = F::N1},
        {.code = 4, .member = "TopReverseSet", .page = P::Normal, .button = "f4", .caption = "2บนกลับ-3ตรงชุด(F4)",
         .n1 = true, .n2 = true, .l1 = "ตรง", .l2 = "กลับ", .cb2 = B::ShowTicked, .digits = {1, 2, 3},
         .digitMessage = m4mode, .writesOn = F::N2, .oneDigitWritesOnN1 = true, .kinds = kTopReverse,
         .lengthSteps = {{1, X::Any, "ป้อนวิ่งบน", F::None, 0, "เงิน"},
                         {2, X::Any, "ป้อน2ตัวบน+กลับ", F::N1, 1, "ตรง", "กลับ"},
                         {3, X::Any, "ป้อน3ตัวตรง+ชุดกลับ", F::N1, 1, "ตรง", "กลับ"}},
         .autorunAfter = F::N2, .withoutSecond = 34},
        {.code = 5, .member = "RunBottomReversed", .page = P::Normal, .button = "f5", .caption = "วิ่ง-2ตัวล่าง+กลับ(F5)",
         .n1 = true, .n2 = true, .l1 = "ตรง", .l2 = "กลับ", .cb2 = B::ShowTicked, .digits = {1, 2},
         .digitMessage = m12, .writesOn = F::N2, .oneDigitWritesOnN1 = true, .kinds = kBottomTwo,
         .lengthSteps = {{1, X::Any, "ป้อนวิ่งล่าง", F::None, 0, "เงิน"},
                         {2, X::Any, "ป้อน2ตัวล่าง+กลับ", F::N1, 1, "ตรง", "กลับ"}},
         .autorunAfter = F::N2, .withoutSecond = 35},
        {.code = 6, .member = "TopBottom", .page = P::Normal, .button = "f6", .caption = "2ตัวบน+ล่าง(F6)", .n1 = true,
         .n2 = true, .l1 = "บน", .l2 = "ล่าง", .cb1 = B::ShowTicked, .cb2 = B::ShowTicked, .digits = {1, 2, 3},
         .digitMessage = m123, .writesOn = F::N2, .kinds = kTopBottom,
         .lengthSteps = {{1, X::Any, "ป้อนเลขวิ่ง"}, {2, X::Any, "ป้อนเลข2ตัวบน-ล่าง", F::N1},
                         {3, X::Any, "ป้อนเลข3ตัวบน-ล่าง"}},
         .withoutSecond = 36, .withoutFirst = 46},
        // The second caption and Label1 of mode 7 follow the box f7c; the form sets them.
        {.code = 7, .member = "Combined", .page = P::Normal, .button = "f7", .caption = "รวม(F7)", .n1 = true,
         .n2 = true, .nu3 = true, .l1 = "บน", .l2 = "โต๊ด+ล่าง", .n2Width = 109, .digits = {1, 2, 3},
         .digitMessage = m123, .writesOn = F::N2, .kinds = kCombined},
        {.code = 8, .member = "Doubles", .page = P::Stock, .button = "f8", .caption = "รูดคู่(F1)",
         .label2 = "เงินรูดคู่", .amountInNum = true, .writesOn = F::Num, .kinds = kTwoDigitSets},
        {.code = 9, .member = "DigitRun", .page = P::Stock, .button = "f9", .caption = "รูดหน้า+หลัง(F2)", .n1 = true,
         .n2 = true, .l1 = "เงินหน้า", .l2 = "เงินหลัง", .digits = {1}, .digitMessage = m1, .writesOn = F::N2,
         .kinds = kTwoDigitSets},
        {.code = 10, .member = "OddEvenPairs", .page = P::Stock, .button = "f10", .caption = "เลขคี่+เลขคู่(F3)",
         .n1 = true, .l1 = "เงินคู่", .label2 = "เงินคี่", .cb1 = B::Keep, .writesOn = F::N1, .kinds = kTwoDigitSets},
        {.code = 13, .member = "FourToTopSets", .page = P::Sets, .button = "f13", .caption = "4ตัว=>3ตัวบน24ชุด",
         .n1 = true, .l1 = "เงิน", .label2 = "เลข4ตัว", .digits = {4}, .digitMessage = m4, .writesOn = F::N1,
         .kinds = kTopSets},
        {.code = 14, .member = "BottomSet", .page = P::Sets, .button = "f14", .caption = "3ตัวล่างชุด", .n1 = true,
         .l1 = "เงิน", .label2 = "เลข3ตัวล่าง", .digits = {3}, .digitMessage = m3, .writesOn = F::N1,
         .kinds = kBottomRun},
        {.code = 15, .member = "TwoToTopSets", .page = P::Sets, .button = "f15", .caption = "2ตัว=>3ตัวบน54ชุด",
         .n1 = true, .l1 = "เงิน", .label2 = "ป้อนเลข2ตัว", .digits = {2}, .digitMessage = m2, .writesOn = F::N1,
         .kinds = kTopSets},
        {.code = 16, .member = "FiveToTopSets", .page = P::Sets, .button = "f16", .caption = "5ตัว=>3ตัวบน60ชุด",
         .n1 = true, .l1 = "เงิน", .label2 = "ป้อนเลข5ตัว", .digits = {5}, .digitMessage = m5, .writesOn = F::N1,
         .kinds = kTopSets},
        {.code = 17, .member = "SixToTopSets", .page = P::Sets, .button = "f17", .caption = "6ตัว=>3ตัวบน120ชุด",
         .n1 = true, .l1 = "เงิน", .label2 = "ป้อนเลข6ตัว", .digits = {6}, .digitMessage = m6, .writesOn = F::N1,
         .kinds = kTopSets},
        {.code = 18, .member = "SevenToTopSets", .page = P::Sets, .button = "f18", .caption = "7ตัว=>3ตัวบน210ชุด",
         .n1 = true, .l1 = "เงิน", .label2 = "ป้อนเลข7ตัว", .digits = {7}, .digitMessage = m7, .writesOn = F::N1,
         .kinds = kTopSets},
        {.code = 19, .member = "NineteenDoors", .page = P::Sets, .button = "f19", .caption = "19ประตูบน+ล่าง",
         .n1 = true, .n2 = true, .l1 = "บน", .l2 = "ล่าง", .cb1 = B::ShowTicked, .cb2 = B::ShowTicked,
         .digits = {1}, .digitMessage = m1, .writesOn = F::N2, .kinds = kTwoDigitSets,
         .withoutSecond = 49, .withoutFirst = 59},
        // No half-mode box here: 21 + 30 would be a code without a writer.
        {.code = 21, .member = "TopBottomReversed", .page = P::Normal, .button = "f81",
         .caption = "2ตัวบน-ล่าง/กลับ(F8)", .n1 = true, .n2 = true, .l1 = "ตรง", .l2 = "กลับ",
         .ownLabel1 = "ป้อนเลข2ตัวบน+กลับ-ล่าง+กลับ(F8)", .digits = {2}, .digitMessage = m2, .writesOn = F::N2,
         .kinds = kTopBottom,
         .lengthSteps = {{2, X::Any, nullptr, F::N1}}},
        {.code = 22, .member = "TodOnly", .n1 = true, .l1 = "โต๊ด", .digits = {2, 3}, .digitMessage = m23,
         .writesOn = F::N1, .kinds = kTod,
         .keepsTodKey = true},
        {.code = 23, .member = "BottomByLength", .page = P::Normal, .button = "f100", .caption = "รวมล่าง (F10)",
         .n1 = true, .l1 = "ล่าง", .ownLabel1 = " รวมล่าง(F10)", .digits = {1, 2, 3}, .digitMessage = m123,
         .writesOn = F::N1, .kinds = kBottom,
         .lengthSteps = {{1, X::Any, "ป้อนเลขวิ่งล่าง"}, {2, X::Any, "ป้อนเลข2ตัวล่าง"}, {3, X::Any, "ป้อนเลข3ตัวล่าง"}},
         .startupLabel1 = "รวมล่าง(F10)", .startupKeepsLayout = true},
        {.code = 24, .member = "AllInOne", .page = P::Normal, .button = "f91", .caption = "All in One(F9)",
         .n1 = true, .l1 = "เงิน", .n1Width = 425, .ownLabel1 = "All In One(F9)", .writesOn = F::N1,
         .kinds = kAllInOne, .threeDigitsByAllInOneKind = true,
         .keepsTodKey = true, .amountExpression = true, .liveCapWarning = false,
         .startupLabel1 = "(เมนู3)All In One(F9)", .startupL1 = "บน"},
        {.code = 25, .member = "TopBottomByLength", .n1 = true, .n2 = true, .l1 = "บน", .l2 = "ล่าง",
         .digits = {1, 2, 3}, .digitMessage = m123, .writesOn = F::N2, .kinds = kTopBottom},
        {.code = 26, .member = "TopTodByLength", .n1 = true, .n2 = true, .l1 = "บน", .l2 = "โต๊ด", .digits = {2, 3},
         .digitMessage = m23, .writesOn = F::N2, .kinds = kTopTod,
         .keepsTodKey = true},
        {.code = 27, .member = "TopTodBottom", .n1 = true, .n2 = true, .nu3 = true, .l1 = "บน", .l2 = "โต๊ด+ล่าง",
         .n2Width = 109, .digits = {3}, .digitMessage = m3, .writesOn = F::Nu3, .kinds = kThreeAmounts,
         .keepsTodKey = true},
        {.code = 28, .member = "TopBottomTod", .n1 = true, .n2 = true, .nu3 = true, .l1 = "บน", .l2 = "ล่าง+โต๊ด",
         .n2Width = 109, .digits = {3}, .digitMessage = m3, .writesOn = F::Nu3, .kinds = kThreeAmounts,
         .keepsTodKey = true},
        {.code = 32, .member = "TopThreeOnly", .n1 = true, .halfLabel1 = "ป้อน3ตัวบน", .digits = {3},
         .digitMessage = m3, .writesOn = F::N1, .kinds = kSetGroup,
         .lengthSteps = {{3, X::Any, nullptr, F::N1}}, .namedOnDoubleClick = true},
        {.code = 34, .member = "TopTwoOnly", .n1 = true, .halfLabel1 = "2ตัวบน", .digits = {2}, .digitMessage = m2,
         .writesOn = F::N1, .kinds = kTopReverse,
         .lengthSteps = {{2, X::Any, nullptr, F::N1}}, .autorunAfter = F::N1,
         .namedOnDoubleClick = true},
        {.code = 35, .member = "BottomTwoOnly", .n1 = true, .halfLabel1 = "2ตัวล่าง", .digits = {2},
         .digitMessage = m2, .writesOn = F::N1, .kinds = kBottomTwo,
         .lengthSteps = {{2, X::Any, nullptr, F::N1}}, .autorunAfter = F::N1,
         .namedOnDoubleClick = true},
        {.code = 36, .member = "RunTopOnly", .n1 = true, .halfLabel1 = "วิ่งบน", .digits = {1}, .digitMessage = m1,
         .writesOn = F::N1, .kinds = kTopBottom},
        {.code = 39, .member = "SiblingPairs", .page = P::Stock, .button = "f112", .caption = "เลขพี่น้อง(F6)",
         .label2 = "เงิน", .amountInNum = true, .writesOn = F::Num, .kinds = kTwoDigitSets},
        {.code = 42, .member = "TodThreeOnly", .n2 = true, .halfLabel1 = "ป้อน3ตัวโต๊ด", .digits = {3},
         .digitMessage = m3, .writesOn = F::N2, .kinds = kTod,
         .lengthSteps = {{3, X::Any, nullptr, F::N2}}, .keepsTodKey = true},
        {.code = 46, .member = "RunBottomOnly", .n2 = true, .halfLabel1 = "ป้อนวิ่งล่าง", .digits = {1},
         .digitMessage = m1, .writesOn = F::N2, .kinds = kTopBottom},
        {.code = 49, .member = "NineteenDoorsTop", .page = P::Stock, .button = "f113", .caption = "19ประตู(F5)",
         .n1 = true, .l1 = "เงิน", .cb1 = B::Keep, .halfLabel1 = "19ประตูบน", .digits = {1}, .digitMessage = m1,
         .writesOn = F::N1, .kinds = kTwoDigitSets},
        {.code = 59, .member = "NineteenDoorsBottom", .n2 = true, .halfLabel1 = "19ประตูล่าง", .digits = {1},
         .digitMessage = m1, .writesOn = F::N2, .kinds = kTwoDigitSets},
        {.code = 61, .member = "SumTen", .page = P::Stock, .button = "ft10", .caption = "เลขรวม10(F7)",
         .label2 = "เงิน", .amountInNum = true, .writesOn = F::Num, .kinds = kTwoDigitSets},
        {.code = 62, .member = "WinPairs", .page = P::Stock, .button = "ft11", .caption = "เลขWin3-8 ตัว(F8)",
         .n1 = true, .l1 = "เงิน", .cb1 = B::Keep, .writesOn = F::N1, .kinds = kTwoDigitSets,
         .typingHint = "ป้อนเลข Win 3-8 ตัว",
         .lengthSteps = {{3, X::Any, "ป้อนเลข Win 3 ตัว"}, {4, X::Any, "ป้อนเลข Win 4 ตัว"},
                         {5, X::Any, "ป้อนเลข Win 5 ตัว"}, {6, X::Any, "ป้อนเลข Win 6 ตัว"},
                         {7, X::Any, "ป้อนเลข Win 7 ตัว"}, {8, X::Any, "ป้อนเลข Win 8 ตัว"}}},
        {.code = 70, .member = "CombinedThree", .page = P::Normal, .n1 = true, .n2 = true, .nu3 = true, .l1 = "บน",
         .l2 = "โต๊ด+ล่าง", .n2Width = 109, .digits = {1, 2, 3}, .digitMessage = m123, .writesOn = F::Nu3,
         .kinds = kCombinedThree,
         .keepsTodKey = true},
        {.code = 91, .member = "HeadSet", .page = P::Head, .button = "hn1", .caption = "2ตัวหัว-3ตัวชุด(F1)",
         .n1 = true, .l1 = "เงิน", .writesOn = F::N1, .kinds = kSetGroup},
        {.code = 92, .member = "HeadTod", .page = P::Head, .button = "hn2", .caption = "3ตัวหัว+หัวโต๊ด(F2)",
         .n1 = true, .n2 = true, .l1 = "เงินตรง", .l2 = "เงินโต๊ด", .writesOn = F::N2, .kinds = kTopTod,
         .keepsTodKey = true},
        {.code = 93, .member = "HeadTail", .page = P::Head, .button = "hn3", .caption = "3ตัวหัว+3ตัวท้าย(F3)",
         .n1 = true, .n2 = true, .l1 = "เงินหัว", .l2 = "เงินท้าย", .cb1 = B::Keep, .cb2 = B::Keep,
         .writesOn = F::N2, .kinds = kSetGroup},
        {.code = 94, .member = "HeadReversed", .page = P::Head, .button = "hn4", .caption = "2ตัวหัว+กลับ(F6)",
         .n1 = true, .n2 = true, .l1 = "ตรง", .l2 = "กลับ", .cb2 = B::Keep, .writesOn = F::N2, .kinds = kSetGroup},
        {.code = 95, .member = "HeadTailTod", .page = P::Head, .button = "hn5", .caption = "3ตัวหัว+ท้าย+โต๊ด(F4)",
         .n1 = true, .n2 = true, .l1 = "เงินตรงหัว+ท้าย", .l2 = "เงินโต๊ดหัว+ท้าย", .writesOn = F::N2,
         .kinds = kTopTod,
         .keepsTodKey = true},
        {.code = 96, .member = "HeadTailSets", .page = P::Head, .button = "hn6", .caption = "3ตัวชุดหัว+ชุดท้าย(F5)",
         .n1 = true, .n2 = true, .l1 = "เงินชุดหัว", .l2 = "เงินชุดท้าย", .writesOn = F::N2, .kinds = kSetGroup},
        {.code = 97, .member = "HeadFromFour", .page = P::Head, .button = "hn7", .caption = "4ตัว=>หัว24ชุด(F7)",
         .n1 = true, .l1 = "เงิน", .label2 = "เลข4ตัว", .writesOn = F::N1, .kinds = kTopTod},
        {.code = 204, .member = "FourToFourSets", .page = P::Sets, .button = "f204", .caption = "4ตัว=>4ตัว24ชุด",
         .n1 = true, .l1 = "เงิน", .label2 = "เลข4ตัว", .digits = {4}, .digitMessage = m4, .writesOn = F::N1,
         .kinds = kFourSets},
        {.code = 244, .member = "LineInput", .page = P::Normal, .button = "f91", .caption = "All in One(F9)",
         .n1 = true, .l1 = "เงิน", .n1Width = 425, .ownLabel1 = "Line Input ", .writesOn = F::N1,
         .kinds = kLineInput,
         .keepsTodKey = true, .liveCapWarning = false, .slashedAmounts = true},
    };
}

// Members are initialised in the order they are declared, so modes is filled before the
// constructor body walks through it. The table isn't extended afterwards; writers is the part that
// changes while the program runs.
struct Registry {
    QList<ModeInfo> modes = buildTable();
    // One slot for each value a quint8 code can take, holding the position of its row in modes.
    // With 256 slots a code can index the array without a further check.
    std::array<int, 256> index{};
    // Starts empty and is filled by registerWriter, so a mode can have a row here and still no
    // writer.
    QHash<quint8, writers::Writer> writers;

    Registry()
    {
        // This must come before the loop: the {} above leaves zeros, and 0 is a real position,
        // that of mode None. Without the -1 an unknown code such as 51 would be taken for None.
        index.fill(-1);
        // Positions and codes drift apart where codes are skipped: code 13 sits at position 11,
        // because 11 and 12 have no row. Lookups therefore have to go through index and can't use
        // the code as a position.
        for (int i = 0; i < modes.size(); ++i)
            index[modes[i].code] = i;
    }
};

// Access goes through a function so that the registry is built at the first call. A writer
// registered during the start-up of another source file thus finds it ready, whatever order those
// files are initialised in.
Registry& registry()
{
    // The language builds a local static once, even when threads meet here. That covers the
    // construction alone: later changes to writers take no lock.
    static Registry r;
    return r;
}

} // namespace

// Finds the row of a code in two steps, the index and then the table, without a search. Callers
// must expect nullptr, both for a number outside 0 .. 255 and for a code between the modes, such
// as 11.
const ModeInfo* modeInfo(int c)
{
    // The argument is an int so that a number outside the byte range is caught here instead of
    // being cut down to some other mode's code; index has no slot for it.
    if (c < 0 || c > 255)
        return nullptr;
    const int i = registry().index[c];
    return i < 0 ? nullptr : &registry().modes[i];
}

// Hands out the registry's own list by reference, with the None row in first place. Code that
// walks over it to build buttons meets rows whose button is nullptr.
const QList<ModeInfo>& allModes() { return registry().modes; }

// Goes from the general to the particular: the set for any length first, then the last all-in-one
// kind for three digits, then the set by length. Mode 5 gives L2 | L1 whatever the length; mode 1
// with three characters gives H3 | H5 | T2. The answer 0 covers an unknown code as well as a
// length with no set.
KindSet touchedKinds(int c, int numLength, AllInOneKind lastAllInOne)
{
    const ModeInfo* m = modeInfo(c);
    if (!m)
        return 0;
    // A zero in [0] doesn't mean that nothing is touched; it sends the search on to the sets by
    // length.
    if (m->kinds[0])
        return m->kinds[0];
    // Three digits in mode 24 can be bet in several ways, so its row has 0 in [3] and the kind
    // used last decides. Mode 244 doesn't carry the flag and takes [3] of its own row.
    if (numLength == 3 && m->threeDigitsByAllInOneKind) {
        // With TopTod3 as the last kind, a three-digit entry gives H3 | T3. The caller has to pass
        // the value as it stands after the entry, or the totals of the previous kind are re-read.
        switch (lastAllInOne) {
        case AllInOneKind::Tod3: return T3;
        case AllInOneKind::Top3: return H3;
        case AllInOneKind::TopTod3: return H3 | T3;
        case AllInOneKind::TopBottom3: return H3 | L3;
        case AllInOneKind::Bottom3: return L3;
        // Reached by a kind without a three-digit meaning in this list; no total is named then,
        // and the search doesn't fall back to [3].
        default: return 0;
        }
    }
    // The range check keeps the index inside the six elements. Length 0 and lengths above 5 give 0
    // here, so a mode with longer numbers needs its set in [0].
    return numLength >= 1 && numLength <= 5 ? m->kinds[numLength] : 0;
}

// A second call for the same mode replaces the earlier writer. The mode needn't have a row in the
// table, as no check is made against it.
void registerWriter(EntryMode mode, writers::Writer writer)
{
    // An empty writer removes the entry instead of being stored, so what writerFor finds in the
    // map can be called.
    if (writer)
        registry().writers.insert(code(mode), writer);
    else
        registry().writers.remove(code(mode));
}

writers::Writer writerFor(int c)
{
    // The check has to come before the cast to quint8: 257 would turn into 1 and return the writer
    // of mode 1.
    if (c < 0 || c > 255)
        return nullptr;
    // value() leaves the map as it is when the code is absent, whereas operator[] would add an
    // empty writer for it.
    return registry().writers.value(quint8(c), nullptr);
}

// The key number is a position in the table of its page, so the order of the entries is the key
// assignment. The button goes along with the code because one mode can be chosen from buttons on
// different pages.
std::optional<KeyChoice> fKeyChoice(MenuPage page, int fKey)
{
    // From F8 on the codes no longer follow the keys: F8 gives 21, F9 gives 24 and F10 gives 23.
    static const KeyChoice normal[10] = {{1, "f1"}, {2, "f2"},  {3, "f3"},  {4, "f4"},   {5, "f5"},
                                         {6, "f6"}, {7, "f7"}, {21, "f81"}, {24, "f91"}, {23, "f100"}};
    // F4 chooses mode 4 as on the Normal page, but with the button f111 and not the f4 of the
    // table row. F5 is 49 and F6 is 39, in line with the keys named in their captions.
    static const KeyChoice stock[8] = {{8, "f8"},    {9, "f9"},     {10, "f10"},  {4, "f111"},
                                       {49, "f113"}, {39, "f112"}, {61, "ft10"}, {62, "ft11"}};
    // The order is that of the keys, not of the codes or button names: F4 gives 95, F5 gives 96
    // and F6 gives 94.
    static const KeyChoice head[7] = {{91, "hn1"}, {92, "hn2"}, {93, "hn3"}, {95, "hn5"},
                                      {96, "hn6"}, {94, "hn4"}, {97, "hn7"}};
    // The lower bound is shared by the pages and must be tested before the switch, where fKey - 1
    // becomes an index. The upper bound differs by page and is tested there.
    if (fKey < 1)
        return std::nullopt;
    switch (page) {
    case MenuPage::Normal:
        if (fKey <= 10)
            return normal[fKey - 1];
        break;
    case MenuPage::Stock:
        if (fKey <= 8)
            return stock[fKey - 1];
        break;
    case MenuPage::Head:
        if (fKey <= 7)
            return head[fKey - 1];
        break;
    // The modes of this page have no F-keys, so a key pressed there gives no choice.
    case MenuPage::Sets:
        break;
    }
    return std::nullopt;
}

// Returns a pointer into a static table, which stays valid until the program ends; nullptr stands
// for an item outside the menu.
const ArrowItem* arrowItem(int item)
{
    // Entries have to stay in item order without gaps, because the lookup subtracts 22 and doesn't
    // compare the item field. Item and mode code are the same number up to 28; item 29 leads to
    // mode 1.
    static const ArrowItem items[8] = {
        {22, 22, "(เมนู1)โต๊ด", "โต๊ด", nullptr, false},
        {23, 23, "(เมนู2)ล่าง(F10)", "ล่าง", nullptr, false},
        {24, 24, "(เมนู3)All In One(F9)", "บน", nullptr, false},
        {25, 25, "(เมนู4)บน+ล่าง", "บน", "ล่าง", false},
        {26, 26, "(เมนู5)บน+โต๊ด", "บน", "โต๊ด", false},
        {27, 27, "(เมนู6)ป้อนเลขบน+โต๊ด+ล่าง", "บน", "โต๊ด+ล่าง", true},
        {28, 28, "(เมนู7)ป้อนเลขบน+ล่าง+โต๊ด", "บน", "ล่าง+โต๊ด", true},
        {29, 1, "(เมนู8)", "เงิน", nullptr, false},
    };
    // This keeps the index below within 0 .. 7: item 22 reads the first entry and item 29 the
    // last.
    if (item < 22 || item > 29)
        return nullptr;
    return &items[item - 22];
}

// Takes its answer from the F-key table of the Normal page, so a change there changes the start-up
// menu too. The value 8 gives mode 21.
std::optional<quint8> startupMode(int back10)
{
    if (back10 < 1 || back10 > 10)
        return std::nullopt;
    // The optional is read without a test, which relies on that page having a choice for each key
    // from 1 to 10. If its table gets shorter, the range above must shrink with it.
    return fKeyChoice(MenuPage::Normal, back10)->code;
}

// Looks the target up in the row of the base mode and doesn't add delta to the code. Mode 2 with
// 30 gives 32 and mode 19 with 40 gives 59, while mode 21 with 30 gives none, since 51 is no mode.
std::optional<quint8> halfMode(int c, int delta)
{
    const ModeInfo* m = modeInfo(c);
    // An unknown code, a delta other than 30 or 40 and a row without that half mode come out as 0
    // alike.
    const quint8 to = !m ? 0 : delta == 30 ? m->withoutSecond : delta == 40 ? m->withoutFirst : 0;
    // 0 can serve as the mark for none because it is the code of None, which no row names as its
    // half mode.
    return to ? std::optional<quint8>(to) : std::nullopt;
}

// Picks one of two fixed sets, so the three captions change together and show the same order of
// amounts. With false, l2 matches the caption in the row of mode 7.
const CombinedCaptions& combinedCaptions(bool bottomBeforeTod)
{
    static const CombinedCaptions bottomFirst{"ป้อนเลขบน+ล่าง+โต๊ด(F7)", "รวมบน+ล่าง+โต๊ด(F7)", "ล่าง+โต๊ด"};
    static const CombinedCaptions todFirst{"ป้อนเลขบน+โต๊ด+ล่าง(F7)", "รวมบน+โต๊ด+ล่าง(F7)", "โต๊ด+ล่าง"};
    return bottomBeforeTod ? bottomFirst : todFirst;
}

} // namespace entry
