/*
 * Follows a set-group entry from input to plan, and in one test on into a real book. Most tests
 * compare the plan in memory: its rows, mirror rows, log count, status, form effects and touched
 * kinds, or the refusal of bad input. The book test executes a plan and reads the tables back,
 * which shows the values the database adds by itself. Two short tests pin the amount reader and
 * the tod key at their limits.
 */
#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "tests/writers/plan_support.h"
#include "writers/numbers.h"
#include "writers/plan.h"
#include "writers/planengine.h"
#include "writers/setgroup.h"

#include <gtest/gtest.h>

using testsupport::ProgramFolder;
using testsupport::readText;
using namespace writers;

namespace {

using testsupport::entryOf;
const QString kCus = QStringLiteral("สมชาย");

// Rows of a bet table in id order: "num codeins h t l cus".
QStringList tableRows(db::Connection& c, const QString& table)
{
    // Reads through a second connection on the same connection string, so the rows have to be
    // visible outside the connection that wrote them.
    db::Dataset d(db::Connection::open(c.connectionString()));
    // The table name is placed in the SQL text because a name cannot be a bound parameter; the
    // caller passes a literal.
    d.open(QStringLiteral("SELECT num, codeins, h, t, l, cus FROM %1 ORDER BY id").arg(table));
    QStringList out;
    // An empty table gives an empty list, so a caller that takes first() needs at least one row.
    for (d.first(); !d.eof(); d.next())
        out << QStringList{d.text(0), d.text(1), d.text(2), d.text(3), d.text(4), d.text(5)}.join(QLatin1Char(' '));
    return out;
}

// The default split "0" sorts four- and five-digit groups; the entry carries the cap of 1000 from
// entryOf.
EntryInput input(const QString& num, const QString& amount, const QString& split = QStringLiteral("0"))
{
    EntryInput in = entryOf(num, amount, kCus);
    in.book.todGroupSplit = split;
    return in;
}

struct SetCase {
    const char* num;
    const char* split;
    // Plays no part when a case lists no numbers: the expected rows are then empty and no kind may
    // be touched.
    db::BetKind kind;
    QStringList nums;       // the rows' numbers in insert order; tballcus mirrors them
    QStringList log;
};

// Three digits become their distinct arrangements, starting with the number as typed, and an X
// among them turns the kind from H3 to T2. Four and five digits stay one row: 9527 is stored as
// 2579 with split "0" and as typed with "1", and 0075 keeps its zeros as 0057. Triples and other
// lengths plan nothing without being refused.
TEST(SetGroup, PlansTheRowsMirrorsAndLogOfTheNumber)
{
    using db::BetKind;
    const SetCase cases[] = {
        {"123", "0", BetKind::H3, {"123", "132", "213", "231", "312", "321"}, {"6"}},
        {"122", "0", BetKind::H3, {"122", "212", "221"}, {"3"}},
        {"121", "0", BetKind::H3, {"121", "112", "211"}, {"3"}},
        {"112", "0", BetKind::H3, {"112", "121", "211"}, {"3"}},
        {"777", "0", BetKind::H3, {}, {}},
        {"1X2", "0", BetKind::T2, {"1X2", "12X", "X12", "X21", "21X", "2X1"}, {"6"}},
        {"1X2", "1", BetKind::T2, {"1X2", "12X", "X12", "X21", "21X", "2X1"}, {"6"}},
        {"XX5", "0", BetKind::T2, {"XX5", "X5X", "5XX"}, {"3"}},
        {"XXX", "1", BetKind::T2, {}, {}},
        {"9527", "0", BetKind::H4, {"2579"}, {"1"}},
        {"9527", "1", BetKind::H4, {"9527"}, {"1"}},
        {"98765", "0", BetKind::H5, {"56789"}, {"1"}},
        {"98765", "1", BetKind::H5, {"98765"}, {"1"}},
        {"0075", "0", BetKind::H4, {"0057"}, {"1"}},
        {"12", "0", BetKind::H3, {}, {}},
        {"", "0", BetKind::H3, {}, {}},
        {"123456", "0", BetKind::H3, {}, {}},
    };
    for (const SetCase& c : cases) {
        const QString num = QString::fromUtf8(c.num);
        const Plan plan = WriteSetGroup(input(num, QStringLiteral("50"), QString::fromUtf8(c.split)));
        SCOPED_TRACE(std::string(c.num) + " split " + c.split);
        // Built as full rows rather than text, so the customer is part of both comparisons below.
        const auto rows = testsupport::betRows(c.kind, c.nums, 50, kCus);
        EXPECT_FALSE(plan.refused()) << plan.refusal.toStdString();
        EXPECT_EQ(plan.tball, rows);
        EXPECT_EQ(plan.tballcus, rows);
        EXPECT_EQ(plan.logCounts, c.log);
        EXPECT_EQ(plan.status, c.nums.isEmpty() ? messages::kNothingWritten : messages::entered(num));
        // A set group asks for no change to the form, whether or not it plans rows.
        EXPECT_EQ(plan.effects, FormEffects{});
        EXPECT_EQ(plan.kindsTouched(), c.nums.isEmpty() ? KindSet(0) : kindBit(c.kind));
    }
}

// A customer index of 0 leaves the mirror empty while the bet itself is still planned, here the
// single row for 5678.
TEST(SetGroup, WithoutACustomerIndexNothingIsMirrored)
{
    EntryInput in = input(QStringLiteral("5678"), QStringLiteral("10"));
    in.customer.index = 0;
    const Plan plan = WriteSetGroup(in);
    EXPECT_EQ(plan.tball.size(), 1);
    EXPECT_TRUE(plan.tballcus.isEmpty());
}

// One entry on a real file: the rows take the book's defaults and keep the texts as given.
TEST(SetGroup, RowsTakeTheDefaultsOfTheBook)
{
    // Declared before the connection, so it is destroyed after it and the folder outlives the open
    // book.
    ProgramFolder pf;
    auto book = pf.connect();
    EntryInput in = input(QStringLiteral("123"), QStringLiteral("-20"));
    // Both kinds of quotes and Thai letters have to come back unchanged, which would fail if the
    // name were pasted into the SQL text.
    in.customer.name = QStringLiteral("ลูกค้า \"ก\" 'ข'");
    // The result counts the six bets alone, although six mirror rows are inserted as well.
    EXPECT_EQ(execute(WriteSetGroup(in), *book, *book), 6);
    // An h3 row carries its amount in column h, sign included, and zeros in t and l.
    EXPECT_EQ(tableRows(*book, QStringLiteral("tball")).first(), QStringLiteral("123 h3 -20 0 0 ") + in.customer.name);
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT s FROM tblog ORDER BY id DESC")), "6");
    for (const char* table : {"tball", "tballcus"}) {
        const QString t = QLatin1String(table);
        // The planned rows carry number, kind, amount and customer only, so this value comes from
        // the table's default.
        EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM %1 WHERE ti2 = 'yy'").arg(t)), "6");
        // tim is the local time of the insert, in the book's one text form.
        EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM %1 WHERE tim = datetime(tim) AND "
                                                 "abs(julianday(tim) - julianday('now','localtime')) < 0.01")
                                      .arg(t)),
                  "6");
        // id follows the order of the inserts.
        EXPECT_EQ(readText(*book, QStringLiteral("SELECT group_concat(num) FROM (SELECT num FROM %1 ORDER BY id)")
                                      .arg(t)),
                  "123,132,213,231,312,321");
    }
}

// The amount is judged even when the number could not give rows: 12 with a huge amount is refused
// as over the cap, though 12 alone plans nothing silently. Values beyond 32 bits on either side
// count as over the cap, not as malformed. A plus sign, a leading blank, a trailing minus and Thai
// digits are malformed.
TEST(SetGroup, BadInputIsRefusedWithItsReasonAndPlansNothing)
{
    // The 1000 has to match the cap that entryOf puts into the book.
    const QString bad = messages::kBadAmount, over = messages::amountOverCap(1000), length = messages::kDigits345;
    struct BadCase {
        const char* num;
        const char* amount;
        QString customer; // empty: the usual customer
        QString refusal;
    };
    const BadCase cases[] = {
        {"123", "", {}, bad},         {"123", "-", {}, bad},          {"123", "5a", {}, bad},
        {"122", "1.5", {}, bad},      {"123", " 5", {}, bad},         {"123", "+5", {}, bad},
        {"123", "5-", {}, bad},       {"123", "๕๐", {}, bad},         {"123", "2147483648", {}, over},
        {"1234", "-2147483649", {}, over}, {"12", "99999999999999999999", {}, over},
        {"12X4", "50", {}, length},   {"1234X", "50", {}, length},    {"1a3", "50", {}, length},
        {"123", "50", QString(51, QChar(0x0E01)), messages::kCustomerNameTooLong},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.amount);
        EntryInput in = input(QString::fromUtf8(c.num), QString::fromUtf8(c.amount));
        if (!c.customer.isEmpty())
            in.customer.name = c.customer;
        const Plan plan = WriteSetGroup(in);
        EXPECT_EQ(plan.refusal, c.refusal);
        EXPECT_EQ(plan.status, messages::kNothingWritten);
        EXPECT_FALSE(plan.writesRows());
        EXPECT_TRUE(plan.logCounts.isEmpty());
    }
}

// Both ends of the 32-bit range are still read, one step short of the values refused above, and
// leading zeros are dropped from the value.
TEST(Amounts, AreAnOptionalMinusAndDigitsWithin32Bits)
{
    EXPECT_EQ(readAmount(QStringLiteral("2147483647")).value, 2147483647);
    EXPECT_EQ(readAmount(QStringLiteral("-2147483648")).value, -2147483648LL);
    EXPECT_EQ(readAmount(QStringLiteral("007")).value, 7);
    EXPECT_EQ(readAmount(QStringLiteral("0")).check, AmountCheck::Ok);
}

// Sorting goes by character, which puts X behind the digits: X21 becomes 12X.
TEST(Numbers, TodKeyAndGroupsSortOnlyWhenSplitIsZero)
{
    EXPECT_EQ(todKeyOf(QStringLiteral("321"), QStringLiteral("0")), "123");
    EXPECT_EQ(todKeyOf(QStringLiteral("321"), QStringLiteral("1")), "321");
    EXPECT_EQ(todKeyOf(QStringLiteral("X21"), QStringLiteral("0")), "12X");
}

} // namespace
