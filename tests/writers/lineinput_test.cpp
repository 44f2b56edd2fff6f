// Chat lines: reading a line into bets, the Line-input writer (mode 244) that writes them, and the line of a bet
// row, read back into the same bet.
#include "tests/writers/rowtext_support.h"
#include "writers/chatline.h"
#include "writers/lineinput.h"

#include <gtest/gtest.h>

using namespace writers;
using chatline::AmountOrder;
using chatline::Refusal;
using testsupport::rowText;

namespace {

const QString kCus = QStringLiteral("สมชาย");

struct LineCase {
    const char* num;
    const char* amounts;   // the text of n1
    QString rows;          // tball in order; tballcus mirrors it
    Refusal refusal = Refusal::None;
    bool bottomFirst = false; // the box cbtl: three amounts top/bottom/tod
    const char* split = "1";  // TodGroupSplit
    const char* todKey = nullptr; // TodKey as the form keeps it; nullptr: the number's own
};

TEST(LineInput, EachShapeOfTheLineWritesTheBetsOfItsNumbersLength)
{
    const LineCase cases[] = {
        // Three digits: top/tod/bottom, each amount that is not zero.
        {"815", "150/600/200", "h3 815 150, t3 815 600, l3 815 200"},
        {"815", "150/600/200", "h3 815 150, t3 815 200, l3 815 600", Refusal::None, true},
        {"815", "150/600/200", "h3 815 150, t3 158 600, l3 815 200", Refusal::None, false, "0", "158"},
        {"256", "200/0/0", "h3 256 200"},
        {"635", "0/0/200", "l3 635 200"},
        {"635", "0/0/200", "t3 635 200", Refusal::None, true},
        {"576", "200/300", "h3 576 200, t3 576 300"},
        // With a top amount, the second amount is bet also when it is zero.
        {"576", "200/0", "h3 576 200, t3 576 0"},
        {"576", "00/300", "t3 576 300"},
        {"695", "0/500", "t3 569 500", Refusal::None, false, "0", "569"},
        // A TodKey left from another number is not used.
        {"695", "0/500", "t3 569 500", Refusal::None, false, "0", "123"},
        {"506", "500", "h3 506 500"},
        // Two digits: top/bottom; three amounts bet the pair tod alone.
        {"89", "500/600", "h2 89 500, l2 89 600"},
        {"89", "500/0", "h2 89 500, l2 89 0"},
        {"12", "0/400", "l2 12 400"},
        {"13", "300", "h2 13 300"},
        {"45", "0/300/0", "t2 45 300"},
        {"45", "0/0/300", "t2 45 300", Refusal::None, true},
        {"45", "0/0/300", "", Refusal::DropsAmount},
        {"45", "100/0/200", "", Refusal::DropsAmount},
        {"45", "100/300/0", "", Refusal::DropsAmount},
        // One digit: running top/bottom.
        {"1", "0/500", "l1 1 500"},
        {"2", "500/900", "h1 2 500, l1 2 900"},
        {"5", "100", "h1 5 100"},
        {"1", "1/2/3", "", Refusal::BadShape},
        // Groups: one amount, stored as modes 1 and 24 store them.
        {"7391", "50", "h4 1379 50", Refusal::None, false, "0"},
        {"7391", "50", "h4 7391 50"},
        {"98765", "20", "h5 56789 20", Refusal::None, false, "0"},
        {"98765", "20", "h5 98765 20"},
        {"7391", "50/20", "", Refusal::BadShape},
        {"98765", "0/20", "", Refusal::BadShape},
        // Blanks around the parts are no part of them.
        {" 815 ", " 150 / 600 /200 ", "h3 815 150, t3 815 600, l3 815 200"},
        // Refused numbers and amounts.
        {"123456", "50", "", Refusal::BadNumber},
        {"12X", "50", "", Refusal::BadNumber},
        {"", "50", "", Refusal::BadNumber},
        {"815", "", "", Refusal::BadAmount},
        {"815", "50/", "", Refusal::BadAmount},
        {"815", "50.5", "", Refusal::BadAmount},
        {"815", "-50", "", Refusal::BadAmount},
        {"815", "50-30", "", Refusal::BadAmount},
        {"815", "9999999999", "", Refusal::BadAmount},
        {"815", "1/2/3/4", "", Refusal::BadShape},
        {"256", "0/0/0", "", Refusal::NothingToBet},
        {"13", "0", "", Refusal::NothingToBet},
    };
    for (const LineCase& c : cases) {
        EntryInput in = testsupport::entryOf(QString::fromUtf8(c.num), QString::fromUtf8(c.amounts), kCus);
        in.boxes.cbtl = c.bottomFirst;
        in.book.todGroupSplit = QString::fromLatin1(c.split);
        in.book.todKey = c.todKey ? QString::fromLatin1(c.todKey) : QString::fromUtf8(c.num).trimmed();
        in.book.maxAmountPerEntry = 10; // lines pass no cap
        in.lastAllInOne = AllInOneKind::Bottom3;
        const Plan plan = WriteLineInput(in);
        const std::string name = std::string(c.num) + "-" + c.amounts + (c.bottomFirst ? " ticked" : "");
        EXPECT_EQ(rowText(plan.tball), c.rows) << name;
        const bool refused = c.refusal != Refusal::None;
        const QString refusal =
            refused ? chatline::refusalText(c.refusal) + QStringLiteral(" ไม่มีการบันทึกข้อมูล") : QString();
        const QStringList log = refused ? QStringList() : QStringList{QString::number(plan.tball.size())};
        testsupport::expectOutcome(plan, kCus, log, refused ? messages::kNothingWritten : QString(), refusal);
        EXPECT_FALSE(plan.effects.lastAllInOne) << name;
    }
}

TEST(ChatLine, ALineIsSplitAtItsFirstHyphenAndShownAsItsNumbersPatternReadsIt)
{
    struct Case {
        const char* line;
        AmountOrder order;
        const char* number;
        const char* top;
        const char* tod;
        const char* bottom;
        Refusal refusal;
    };
    const auto tt = AmountOrder::TopTodBottom, tb = AmountOrder::TopBottomTod;
    const Case cases[] = {
        {"815-150/600/200", tt, "815", "150", "600", "200", Refusal::None},
        {"815-150/600/200", tb, "815", "150", "200", "600", Refusal::None},
        {"576-200/300", tt, "576", "200", "300", "0", Refusal::None},
        {"89-500/600", tt, "89", "500", "0", "600", Refusal::None},
        {"45-0/300/0", tt, "45", "0", "300", "0", Refusal::None},
        {"2345-600", tb, "2345", "600", "0", "0", Refusal::None},
        // The second hyphen belongs to the amounts, which are then no number.
        {"12-50-30", tt, "12", "50-30", "0", "0", Refusal::BadAmount},
        {"ลูกค้า สมชาย", tt, "ลูกค้า สมชาย", "0", "0", "0", Refusal::NoHyphen},
        {"-500", tt, "", "500", "0", "0", Refusal::BadNumber},
    };
    for (const Case& c : cases) {
        const chatline::Reading r = chatline::readLine(QString::fromUtf8(c.line), c.order);
        EXPECT_EQ(r.number, QString::fromUtf8(c.number)) << c.line;
        EXPECT_EQ(r.top, QString::fromUtf8(c.top)) << c.line;
        EXPECT_EQ(r.tod, QString::fromUtf8(c.tod)) << c.line;
        EXPECT_EQ(r.bottom, QString::fromUtf8(c.bottom)) << c.line;
        EXPECT_EQ(r.refusal, c.refusal) << c.line;
    }
}

TEST(ChatLine, ABetRowHasTheLineFormOfItsNumbersLengthOrNone)
{
    struct Case {
        const char* num;
        double h, t, l;
        const char* line; // nullptr: no line
    };
    const Case cases[] = {
        {"123", 100, 0, 0, "123-100/0/0"},
        {"569", 0, 500, 0, "569-0/500/0"},
        {"123", 10, 20, 30, "123-10/20/30"},
        {"45", 50, 0, 0, "45-50/0"},
        {"45", 0, 0, 20, "45-0/20"},
        {"45", 50, 0, 20, "45-50/20"},
        {"45", 0, 30, 0, "45-0/30/0"},
        {"7", 10, 0, 0, "7-10/0"},
        {"7", 0, 0, 10, "7-0/10"},
        {"2345", 60, 0, 0, "2345-60"},
        {"12345", 60, 0, 0, "12345-60"},
        {"05", 50, 0, 0, "05-50/0"},
        // The import reads whole amounts only: a fraction, or more than an entry holds, has no line.
        {"45", 50.5, 0, 0, nullptr},
        {"123", 100, 0, 0.25, nullptr},
        {"45", 2147483647, 0, 0, "45-2147483647/0"},
        {"45", 2147483648.0, 0, 0, nullptr},
        {"45", 50, 30, 0, nullptr},
        {"45", 0, 30, 20, nullptr},
        {"7", 0, 10, 0, nullptr},
        {"2345", 0, 0, 60, nullptr},
        {"123456", 60, 0, 0, nullptr},
        {"12X", 60, 0, 0, nullptr},
        {"", 60, 0, 0, nullptr},
        {"123", 0, 0, 0, nullptr},
        {"123", -10, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        const auto line = chatline::lineOf(QString::fromLatin1(c.num), c.h, c.t, c.l);
        EXPECT_EQ(line.value_or(QStringLiteral("<none>")), c.line ? QString::fromLatin1(c.line) : "<none>") << c.num;
    }
}

TEST(ChatLine, TheLineOfEveryKindsRowIsReadBackIntoTheSameBet)
{
    struct Case {
        const char* num;
        db::BetKind kind;
        qint64 amount;
    };
    using K = db::BetKind;
    const Case cases[] = {{"123", K::H3, 100}, {"569", K::T3, 500}, {"815", K::L3, 200}, {"45", K::H2, 50},
                          {"45", K::T2, 30},   {"09", K::L2, 20},   {"7", K::H1, 10},    {"0", K::L1, 5},
                          {"2345", K::H4, 60}, {"12345", K::H5, 70}};
    for (const Case& c : cases) {
        const char column = db::info(c.kind).amount;
        const double a = double(c.amount);
        const auto line = chatline::lineOf(QString::fromLatin1(c.num), column == 'h' ? a : 0, column == 't' ? a : 0,
                                           column == 'l' ? a : 0);
        ASSERT_TRUE(line) << c.num;
        const chatline::Reading r = chatline::readLine(*line, AmountOrder::TopTodBottom);
        EXPECT_EQ(r.number, QString::fromLatin1(c.num));
        ASSERT_FALSE(r.bets.isEmpty()) << line->toStdString();
        EXPECT_EQ(r.bets[0], (chatline::Bet{c.kind, c.amount})) << line->toStdString();
        // "N-H/0" also bets the bottom's zero.
        for (qsizetype i = 1; i < r.bets.size(); ++i)
            EXPECT_EQ(r.bets[i].amount, 0) << line->toStdString();
    }
}

} // namespace
