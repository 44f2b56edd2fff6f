// The keying rules over the mode table, without a form: hints and jumps by length, the Enter that writes, the
// accepted lengths, the cap, TodKey and the key filters.
#include "entry/keyrules.h"

#include <gtest/gtest.h>

using namespace entry;
namespace kr = entry::keyrules;

namespace {

// A null pointer gives a null QString, which compares equal to an empty one. The tables can
// therefore hold nullptr for "nothing expected" and still be compared with a default QString.
// Decoding as UTF-8 lets the Thai hints stand as plain literals.
QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// lengthStep returns a pointer into the rules, or null when the length has no step. The content
// counts as well as the length: "123" and "1X3" are both three characters and both jump to N1, but
// they show different hints.
TEST(KeyRules, LengthStepsGiveTheHintTheJumpAndTheSecondAmount)
{
    // secondAmount follows the number's length only in TopReverseSet, 0 for one digit and 1 for
    // two. The other steps listed expect -1.
    struct Case {
        EntryMode mode;
        const char* num;
        const char* hint; // nullptr: no step
        Field jump;
        int secondAmount;
    };
    const Case cases[] = {
        {EntryMode::SetGroup, "123", "ป้อนชุด3ตัว", Field::N1, -1},
        {EntryMode::SetGroup, "1X3", "ป้อนเลข 2X ชุด ", Field::N1, -1},
        {EntryMode::SetGroup, "1234", "ป้อนกลุ่ม4ตัว", Field::None, -1},
        {EntryMode::SetGroup, "12", nullptr, Field::None, -1},
        {EntryMode::BottomRunPair, "1", "ป้อนวิ่งล่าง", Field::None, -1},
        {EntryMode::BottomRunPair, "X12", "ป้อนเลข2X", Field::None, -1},
        {EntryMode::TopReverseSet, "1", "ป้อนวิ่งบน", Field::None, 0},
        {EntryMode::TopReverseSet, "12", "ป้อน2ตัวบน+กลับ", Field::N1, 1},
        {EntryMode::RunBottomReversed, "123", nullptr, Field::None, -1},
        {EntryMode::TopTod, "123", nullptr, Field::None, -1}, // no steps at all
        {EntryMode::None, "12", nullptr, Field::None, -1},
    };
    for (const Case& c : cases) {
        const LengthStep* step = kr::lengthStep(c.mode, text(c.num));
        // A row without a hint expects no step at all, so it ends here, before anything reads
        // through the pointer.
        if (!c.hint) {
            EXPECT_EQ(step, nullptr) << code(c.mode) << " " << c.num;
            continue;
        }
        // The checks below dereference step, so a null here must end the test; the rows after it
        // are then not run.
        ASSERT_NE(step, nullptr) << code(c.mode) << " " << c.num;
        EXPECT_EQ(text(step->hint), text(c.hint)) << code(c.mode) << " " << c.num;
        EXPECT_EQ(step->jump, c.jump) << code(c.mode) << " " << c.num;
        EXPECT_EQ(step->secondAmount, c.secondAmount) << code(c.mode) << " " << c.num;
    }
}

// writesOn takes the number's length because the writing field can move with it. In TopReverseSet
// a one-digit number is written on the Enter in N1, a two-digit number on the Enter in N2.
TEST(KeyRules, TheEnterThatWritesFollowsTheModeAndOneDigitNumbers)
{
    struct Case {
        EntryMode mode;
        int numLength;
        Field writes;
    };
    const Case cases[] = {
        {EntryMode::SetGroup, 3, Field::N1},      {EntryMode::TopTod, 3, Field::N2},
        {EntryMode::TopReverseSet, 1, Field::N1}, {EntryMode::TopReverseSet, 2, Field::N2},
        {EntryMode::Doubles, 0, Field::Num},      {EntryMode::TopTodBottom, 3, Field::Nu3},
        {EntryMode::None, 2, Field::None},
    };
    // Each row asks about all four fields, so it proves that the named field writes and that the
    // other three do not. A row with Field::None demands false from all four.
    for (const Case& c : cases)
        for (Field f : {Field::Num, Field::N1, Field::N2, Field::Nu3})
            EXPECT_EQ(kr::writesOn(c.mode, f, c.numLength), f == c.writes)
                << code(c.mode) << " length " << c.numLength << " field " << int(f);
}

TEST(KeyRules, DigitCountsAcceptedOnEnter)
{
    struct Case {
        EntryMode mode;
        QList<int> accepted;
    };
    const Case cases[] = {
        {EntryMode::SetGroup, {3, 4, 5}}, {EntryMode::TopTod, {3}},     {EntryMode::RunBottomReversed, {1, 2}},
        {EntryMode::FourToFourSets, {4}}, {EntryMode::TopTodByLength, {2, 3}},
    };
    // Running from 0 to 6 tests the lengths just outside each accepted set as well as those
    // inside. For SetGroup 3, 4 and 5 must pass, while 0, 1, 2 and 6 must fail.
    for (const Case& c : cases)
        for (int length = 0; length <= 6; ++length)
            EXPECT_EQ(kr::digitsAccepted(c.mode, length), c.accepted.contains(length))
                << code(c.mode) << " length " << length;
    // Modes without a length check, and no mode, take any length.
    for (int length = 0; length <= 6; ++length) {
        EXPECT_TRUE(kr::digitsAccepted(EntryMode::Doubles, length));
        EXPECT_TRUE(kr::digitsAccepted(EntryMode::AllInOne, length));
        EXPECT_TRUE(kr::digitsAccepted(EntryMode::None, length));
    }
}

TEST(KeyRules, TheCapRefusesAnAmountAboveItOrTooLargeToRead)
{
    // The message ends in the cap itself, so this text matches only because 500 is also the cap
    // passed to capRefusal below.
    const QString over = QStringLiteral("คุณป้อนข้อมูลเกิน500");
    struct Case {
        EntryMode mode;
        int numLength;
        QStringList amounts;
        bool refused;
    };
    // The cap itself is still allowed: 500 passes and 501 is refused. One amount above it refuses
    // the whole list, as in "0", "501". In LineInput the slashed parts are judged one by one, so
    // "100/600/200" fails on its middle part, while "100/500/200" passes.
    const Case cases[] = {
        {EntryMode::TopTod, 3, {"500", "0"}, false},
        {EntryMode::TopTod, 3, {"0", "501"}, true},
        {EntryMode::TopTod, 3, {"99999999999"}, true}, // too large to read
        {EntryMode::TopTod, 3, {"abc"}, false},        // not a number: the writer refuses it
        {EntryMode::TopTod, 1, {"900"}, false},        // one digit: not capped here
        {EntryMode::AllInOne, 3, {"900"}, false},      // an expression: its writer caps each amount
        {EntryMode::LineInput, 3, {"100/600/200"}, true},
        {EntryMode::LineInput, 3, {"100/500/200"}, false},
        {EntryMode::SetGroup, 3, {"100/600"}, false},  // not slashed: a malformed amount, left to the writer
    };
    for (const Case& c : cases) {
        const auto refusal = kr::capRefusal(c.mode, c.numLength, c.amounts, 500);
        EXPECT_EQ(refusal.has_value(), c.refused) << code(c.mode) << " " << c.amounts.join(',').toStdString();
        // Reads the message only when there is one; a missing or unexpected refusal has already
        // been reported by the check above.
        if (refusal) {
            EXPECT_EQ(*refusal, over);
        }
    }
}

// liveCapWarning judges a single amount and is narrower than capRefusal: LineInput gives no
// warning for "900". One-digit numbers stay exempt as they do there, and with no mode chosen 501
// still warns.
TEST(KeyRules, TheLiveWarningWaitsForTheWriterInExpressionAndLineModes)
{
    struct Case {
        EntryMode mode;
        int numLength;
        const char* amount;
        bool warns;
    };
    const Case cases[] = {
        {EntryMode::TopTod, 3, "501", true},   {EntryMode::TopTod, 3, "500", false},
        {EntryMode::TopTod, 1, "501", false},  {EntryMode::AllInOne, 3, "501", false},
        {EntryMode::LineInput, 3, "900", false}, {EntryMode::None, 2, "501", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kr::liveCapWarning(c.mode, c.numLength, text(c.amount), 500).has_value(), c.warns)
            << code(c.mode) << " " << c.amount;
}

// With split "0" the key is the number's characters in ascending order, so "321" becomes "123";
// with split "1" the order typed is kept. The key is text, not a value, so "907" gives "079" with
// its leading zero.
TEST(KeyRules, TodKeyOfThreeCharactersInTheModesThatKeepIt)
{
    struct Case {
        EntryMode mode;
        const char* num;
        const char* split;
        const char* key; // nullptr: TodKey stays
    };
    const Case cases[] = {
        {EntryMode::TopTod, "321", "0", "123"},   {EntryMode::TopTod, "321", "1", "321"},
        {EntryMode::AllInOne, "907", "0", "079"}, {EntryMode::TopTod, "32", "0", nullptr},
        {EntryMode::SetGroup, "321", "0", nullptr},
    };
    for (const Case& c : cases) {
        const auto key = kr::todKeyFor(c.mode, text(c.num), text(c.split));
        EXPECT_EQ(key.has_value(), c.key != nullptr) << code(c.mode) << " " << c.num;
        // Both sides are tested because either can be absent when the expectation above fails, and
        // the comparison needs both.
        if (key && c.key) {
            EXPECT_EQ(*key, text(c.key));
        }
    }
}

// Both filters return the character to enter, or a null QChar to drop the key. numKey can also
// change it: a lower-case x comes back as X, while an X already in upper case is dropped. Enter
// must pass through as '\r'.
TEST(KeyRules, KeyFiltersOfTheNumberAndTheAmounts)
{
    EXPECT_EQ(kr::numKey(u'7'), QChar(u'7'));
    EXPECT_EQ(kr::numKey(u'x'), QChar(u'X'));
    EXPECT_TRUE(kr::numKey(u'X').isNull());
    EXPECT_TRUE(kr::numKey(u'-').isNull());
    EXPECT_EQ(kr::numKey(u'\r'), QChar(u'\r'));
    struct Case {
        EntryMode mode;
        Field field;
        char16_t key;
        bool passes;
    };
    // The operators let through depend on both mode and field. AllInOne takes '*' in N1 but not in
    // N2, LineInput takes '/' but not '*', and TopTod takes '-' but not '+'. Backspace has to
    // pass, since it arrives as a character too.
    const Case cases[] = {
        {EntryMode::TopTod, Field::N1, u'-', true},      {EntryMode::TopTod, Field::N1, u'+', false},
        {EntryMode::AllInOne, Field::N1, u'*', true},    {EntryMode::AllInOne, Field::N1, u'+', true},
        {EntryMode::AllInOne, Field::N2, u'*', false},   {EntryMode::LineInput, Field::N1, u'/', true},
        {EntryMode::LineInput, Field::N1, u'*', false},  {EntryMode::TopTod, Field::Nu3, u'5', true},
        {EntryMode::TopTod, Field::N2, u'a', false},     {EntryMode::TopTod, Field::N2, u'\b', true},
    };
    // Only whether the key passes is checked here, not which character comes back.
    for (const Case& c : cases)
        EXPECT_EQ(!kr::amountKey(c.mode, c.field, QChar(c.key)).isNull(), c.passes)
            << code(c.mode) << " field " << int(c.field) << " key " << char(c.key);
}

TEST(KeyRules, TheCharacterAKeyTypes)
{
    struct Case {
        int key;
        const char* text;
        char16_t typed; // 0: none, the key edits or moves as usual
    };
    // Delete, Escape and Tab carry a control character as their text and still must give none, so
    // the text alone cannot decide and the key code is needed. Backspace is the exception and
    // yields '\b'. Text of more than one character, such as "ab", also gives none.
    const Case cases[] = {
        {Qt::Key_Return, "\r", u'\r'}, {Qt::Key_Enter, "\r", u'\r'}, {Qt::Key_Backspace, "\b", u'\b'},
        {Qt::Key_Delete, "\x7f", 0},   {Qt::Key_Escape, "\x1b", 0},  {Qt::Key_Tab, "\t", 0},
        {Qt::Key_Backtab, "", 0},       {Qt::Key_Left, "", 0},         {Qt::Key_5, "5", u'5'},
        {Qt::Key_X, "x", u'x'},         {Qt::Key_Slash, "/", u'/'},    {Qt::Key_A, "ab", 0},
    };
    for (const Case& c : cases) {
        const QChar typed = kr::typedCharacter(c.key, text(c.text));
        EXPECT_EQ(typed, c.typed ? QChar(c.typed) : QChar()) << "key " << c.key;
    }
}

TEST(KeyRules, TheSoundOfAKey)
{
    struct Case {
        char16_t key;
        const char* file; // "": no sound
    };
    // A digit names its own file and the four operators and Enter have fixed ones. The doubled
    // backslash is one separator in the resulting path.
    const Case cases[] = {
        {u'\r', "sound\\enter.wav"}, {u'*', "sound\\mu.wav"}, {u'+', "sound\\pl.wav"}, {u'-', "sound\\su.wav"},
        {u'/', "sound\\de.wav"},     {u'0', "sound\\0.wav"},  {u'9', "sound\\9.wav"},  {u'x', ""},
        {u'\b', ""},                  {u'a', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kr::keySound(QChar(c.key)), text(c.file)) << char(c.key);
}

TEST(KeyRules, TheProgressBarByFieldAndLength)
{
    struct Case {
        Field changed;
        int numLength;
        int percent; // -1: the bar stays
    };
    // Neighbouring lengths may share a step: in Num both 3 and 4 give 30. The fields join up, with
    // Num ending at 40 and N1 starting there. Outside the steps, as with length 0 or with Nu3, no
    // value is returned, and value_or turns that into -1.
    const Case cases[] = {
        {Field::Num, 0, -1}, {Field::Num, 1, 10}, {Field::Num, 3, 30}, {Field::Num, 4, 30}, {Field::Num, 5, 40},
        {Field::Num, 6, -1}, {Field::N1, 1, 40},  {Field::N1, 2, 50},  {Field::N1, 5, 60},  {Field::N2, 1, 70},
        {Field::N2, 3, 90},  {Field::N2, 4, 100}, {Field::N2, 0, -1},  {Field::Nu3, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kr::progressOnChange(c.changed, c.numLength).value_or(-1), c.percent)
            << "field " << int(c.changed) << " length " << c.numLength;
}

TEST(KeyRules, AutorunStepsTheNumberOn)
{
    struct Case {
        const char* num;
        const char* next;
    };
    // The result has at least two digits, so "0" gives "01" and "08" gives "09". Longer numbers
    // simply grow, "999" to "1000", without wrapping. Empty text or text with an X cannot be
    // counted on and restarts at "0".
    const Case cases[] = {{"0", "01"}, {"08", "09"}, {"09", "10"}, {"123", "124"}, {"", "0"}, {"1X", "0"}, {"999", "1000"}};
    for (const Case& c : cases)
        EXPECT_EQ(kr::nextAutorunNumber(text(c.num)), text(c.next)) << c.num;
}

// writes and refusal are independent: an empty number in Doubles reports both, so a caller has to
// look at refusal before acting on writes.
TEST(KeyRules, EnterInTheNumberField)
{
    struct Case {
        EntryMode mode;
        const char* num;
        bool writes;
        const char* refusal; // nullptr: accepted
        int n1Width;
    };
    // The refusal for a wrong digit count is taken from numEnter itself, so the table does not fix
    // its wording, only that it exists. The byte array must outlive the table, because a row keeps
    // a pointer into it.
    const QByteArray m3 = kr::numEnter(EntryMode::TopTod, QStringLiteral("12")).refusal.value_or(QString()).toUtf8();
    const Case cases[] = {
        {EntryMode::Doubles, "", true, "คุณยังไม่ได้ป้อนข้อมูล", 0},
        {EntryMode::Doubles, "5", true, nullptr, 0},
        {EntryMode::TopTod, "123", false, nullptr, 185},
        {EntryMode::TopTod, "12", false, m3.constData(), 185},
        {EntryMode::AllInOne, "12", false, nullptr, 425},
        {EntryMode::None, "12", false, nullptr, 185},
    };
    // Without this an absent refusal would give an empty string here, and the TopTod "12" row
    // would then match itself.
    EXPECT_FALSE(m3.isEmpty());
    for (const Case& c : cases) {
        const kr::NumEnter step = kr::numEnter(c.mode, text(c.num));
        EXPECT_EQ(step.writes, c.writes) << code(c.mode) << " " << c.num;
        EXPECT_EQ(step.refusal.value_or(QString()), text(c.refusal)) << code(c.mode) << " " << c.num;
        // The width matters only when the entry goes on to N1. In rows that write from the number
        // field, the 0 in the table is a filler and is not compared.
        if (!c.writes) {
            EXPECT_EQ(step.n1Width, c.n1Width) << code(c.mode) << " " << c.num;
        }
    }
}

TEST(KeyRules, EnterInTheAmountFields)
{
    struct Case {
        EntryMode mode;
        Field field;
        int numLength;
        bool n2Shown, nu3Shown;
        Field next;
        bool completes, writes, autorun;
    };
    // completes and writes differ: TopTodBottom completes on N2 but writes only on Nu3, the field
    // it moves to, and with no mode an entry completes without writing. Autorun appears only where
    // the next field is Num, as for BottomRunPair on N1.
    const Case cases[] = {
        // n1 goes on to a shown n2 without writing.
        {EntryMode::TopTod, Field::N1, 3, true, false, Field::N2, false, false, false},
        {EntryMode::SetGroup, Field::N1, 3, false, false, Field::Num, true, true, false},
        {EntryMode::TopReverseSet, Field::N1, 1, false, false, Field::Num, true, true, false},
        {EntryMode::BottomRunPair, Field::N1, 2, false, false, Field::Num, true, true, true},
        {EntryMode::TopReverseSet, Field::N2, 2, true, false, Field::Num, true, true, true},
        {EntryMode::TopTod, Field::N2, 3, true, false, Field::Num, true, true, false},
        {EntryMode::TopTodBottom, Field::N2, 3, true, true, Field::Nu3, true, false, false},
        {EntryMode::TopTodBottom, Field::Nu3, 3, true, true, Field::Num, true, true, false},
        {EntryMode::None, Field::N2, 2, true, false, Field::Num, true, false, false},
    };
    for (const Case& c : cases) {
        const kr::AmountEnter step = kr::amountEnter(c.mode, c.field, c.numLength, c.n2Shown, c.nu3Shown);
        // A lambda, because gtest evaluates the streamed message only when a check fails; passing
        // rows build no string.
        const auto where = [&] { return std::to_string(code(c.mode)) + " field " + std::to_string(int(c.field)); };
        EXPECT_EQ(step.next, c.next) << where();
        EXPECT_EQ(step.completes, c.completes) << where();
        EXPECT_EQ(step.writes, c.writes) << where();
        EXPECT_EQ(step.autorun, c.autorun) << where();
    }
    // Autorun follows the Enter the mode names, and only where the entry ends in num.
    for (const ModeInfo& m : allModes()) {
        // The table stores the mode as its number, so it is cast back to the enum that amountEnter
        // takes.
        const auto mode = EntryMode(m.code);
        // N2 is hidden here so that the Enter in N1 ends the entry; the next line shows N2 but
        // hides Nu3 for the same reason.
        EXPECT_EQ(kr::amountEnter(mode, Field::N1, 3, false, false).autorun, m.autorunAfter == Field::N1) << m.code;
        EXPECT_EQ(kr::amountEnter(mode, Field::N2, 3, true, false).autorun, m.autorunAfter == Field::N2) << m.code;
        // With Nu3 shown, the Enter in N2 moves on to it instead of back to Num, so autorun must
        // stay off whatever the mode names.
        EXPECT_FALSE(kr::amountEnter(mode, Field::N2, 3, true, true).autorun) << m.code;
    }
}

} // namespace
