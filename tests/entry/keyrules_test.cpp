// The keying rules over the mode table, without a form: hints and jumps by length, the Enter that writes, the
// accepted lengths, the cap, TodKey and the key filters.
#include "entry/keyrules.h"

#include <gtest/gtest.h>

using namespace entry;
namespace kr = entry::keyrules;

namespace {

QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

TEST(KeyRules, LengthStepsGiveTheHintTheJumpAndTheSecondAmount)
{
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
        if (!c.hint) {
            EXPECT_EQ(step, nullptr) << code(c.mode) << " " << c.num;
            continue;
        }
        ASSERT_NE(step, nullptr) << code(c.mode) << " " << c.num;
        EXPECT_EQ(text(step->hint), text(c.hint)) << code(c.mode) << " " << c.num;
        EXPECT_EQ(step->jump, c.jump) << code(c.mode) << " " << c.num;
        EXPECT_EQ(step->secondAmount, c.secondAmount) << code(c.mode) << " " << c.num;
    }
}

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
    const QString over = QStringLiteral("คุณป้อนข้อมูลเกิน500");
    struct Case {
        EntryMode mode;
        int numLength;
        QStringList amounts;
        bool refused;
    };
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
        if (refusal)
            EXPECT_EQ(*refusal, over);
    }
}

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
        if (key && c.key)
            EXPECT_EQ(*key, text(c.key));
    }
}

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
    const Case cases[] = {
        {EntryMode::TopTod, Field::N1, u'-', true},      {EntryMode::TopTod, Field::N1, u'+', false},
        {EntryMode::AllInOne, Field::N1, u'*', true},    {EntryMode::AllInOne, Field::N1, u'+', true},
        {EntryMode::AllInOne, Field::N2, u'*', false},   {EntryMode::LineInput, Field::N1, u'/', true},
        {EntryMode::LineInput, Field::N1, u'*', false},  {EntryMode::TopTod, Field::Nu3, u'5', true},
        {EntryMode::TopTod, Field::N2, u'a', false},     {EntryMode::TopTod, Field::N2, u'\b', true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!kr::amountKey(c.mode, c.field, QChar(c.key)).isNull(), c.passes)
            << code(c.mode) << " field " << int(c.field) << " key " << char(c.key);
}

} // namespace
