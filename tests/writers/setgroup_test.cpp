#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "writers/numbers.h"
#include "writers/plan.h"
#include "writers/setgroup.h"

#include <gtest/gtest.h>

using testsupport::ProgramFolder;
using testsupport::readText;
using namespace writers;

namespace {

// Rows of a bet table in id order: "num codeins h t l cus".
QStringList betRows(db::Connection& c, const QString& table)
{
    db::Dataset d(c.connectionString());
    d.open(QStringLiteral("SELECT num, codeins, h, t, l, cus FROM %1 ORDER BY id").arg(table));
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << QStringList{d.text(0), d.text(1), d.text(2), d.text(3), d.text(4), d.text(5)}.join(QLatin1Char(' '));
    return out;
}

QStringList logRows(db::Connection& c, int afterId)
{
    db::Dataset d(c.connectionString());
    d.add(afterId);
    d.open(QStringLiteral("SELECT s FROM tblog WHERE id > ? ORDER BY id"));
    QStringList out;
    for (d.first(); !d.eof(); d.next())
        out << d.text(0);
    return out;
}

int lastLogId(db::Connection& c)
{
    return db::scalar(c, QStringLiteral("SELECT coalesce(max(id), 0) FROM tblog")).toInt();
}

EntryInput input(const QString& num, const QString& amount, const QString& split = QStringLiteral("0"))
{
    EntryInput in;
    in.num = num;
    in.n1 = amount;
    in.customerName = QStringLiteral("สมชาย");
    in.customerIndex = 1;
    in.todGroupSplit = split;
    in.maxAmountPerEntry = 1000;
    return in;
}

// Expected rows: one kind and amount column for all the numbers of the case.
QStringList expected(const QStringList& nums, const char* kind, const char* amounts)
{
    QStringList out;
    for (const QString& n : nums)
        out << n + QLatin1Char(' ') + QLatin1String(kind) + QLatin1Char(' ') + QLatin1String(amounts) +
                   QStringLiteral(" สมชาย");
    return out;
}

struct SetCase {
    const char* num;
    const char* split;
    QStringList rows;       // tball and tballcus, in id order
    QStringList log;
    bool written;
};

class SetGroupCase : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetGroupCase, WritesTheRowsMirrorsAndLogOfTheNumber)
{
    const SetCase& c = GetParam();
    ProgramFolder pf;
    auto book = pf.connect();
    const int before = lastLogId(*book);

    const Plan plan = WriteSetGroup(input(QString::fromUtf8(c.num), QStringLiteral("50"), QString::fromUtf8(c.split)));
    EXPECT_FALSE(plan.refused()) << plan.refusal.toStdString();
    const int written = execute(plan, *book, *book);

    EXPECT_EQ(betRows(*book, QStringLiteral("tball")), c.rows);
    EXPECT_EQ(betRows(*book, QStringLiteral("tballcus")), c.rows);
    EXPECT_EQ(logRows(*book, before), c.log);
    EXPECT_EQ(written, c.rows.size());
    EXPECT_EQ(plan.status, c.written ? QStringLiteral("ป้อน") + QString::fromUtf8(c.num) + QStringLiteral("สำเร็จ")
                                     : QStringLiteral("ไม่มีการบันทึกข้อมูล"));
}

INSTANTIATE_TEST_SUITE_P(
    Mode1, SetGroupCase,
    ::testing::Values(
        SetCase{"123", "0", expected({"123", "132", "213", "231", "312", "321"}, "h3", "50 0 0"), {"6"}, true},
        SetCase{"122", "0", expected({"122", "212", "221"}, "h3", "50 0 0"), {"3"}, true},
        SetCase{"121", "0", expected({"121", "112", "211"}, "h3", "50 0 0"), {"3"}, true},
        SetCase{"112", "0", expected({"112", "121", "211"}, "h3", "50 0 0"), {"3"}, true},
        SetCase{"777", "0", {}, {}, false},
        SetCase{"1X2", "0", expected({"1X2", "12X", "X12", "X21", "21X", "2X1"}, "t2", "0 50 0"), {"6"}, true},
        SetCase{"1X2", "1", expected({"1X2", "12X", "X12", "X21", "21X", "2X1"}, "t2", "0 50 0"), {"6"}, true},
        SetCase{"XX5", "0", expected({"XX5", "X5X", "5XX"}, "t2", "0 50 0"), {"3"}, true},
        SetCase{"XX5", "1", expected({"XX5", "X5X", "5XX"}, "t2", "0 50 0"), {"3"}, true},
        SetCase{"XXX", "0", {}, {}, false},
        SetCase{"XXX", "1", {}, {}, false},
        SetCase{"9527", "0", expected({"2579"}, "h4", "50 0 0"), {"1"}, true},
        SetCase{"9527", "1", expected({"9527"}, "h4", "50 0 0"), {"1"}, true},
        SetCase{"98765", "0", expected({"56789"}, "h5", "50 0 0"), {"1"}, true},
        SetCase{"98765", "1", expected({"98765"}, "h5", "50 0 0"), {"1"}, true},
        SetCase{"0075", "0", expected({"0057"}, "h4", "50 0 0"), {"1"}, true},
        SetCase{"12", "0", {}, {}, false},
        SetCase{"", "0", {}, {}, false},
        SetCase{"123456", "0", {}, {}, false}));

TEST(SetGroup, RowsTakeTheDefaultsOfTheBook)
{
    ProgramFolder pf;
    auto book = pf.connect();
    execute(WriteSetGroup(input(QStringLiteral("123"), QStringLiteral("-20"))), *book, *book);
    EXPECT_EQ(betRows(*book, QStringLiteral("tball")).first(), QStringLiteral("123 h3 -20 0 0 สมชาย"));
    for (const char* table : {"tball", "tballcus"}) {
        const QString t = QLatin1String(table);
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

TEST(SetGroup, CustomerTextsAndTheMirrorSwitch)
{
    ProgramFolder pf;
    auto book = pf.connect();
    EntryInput in = input(QStringLiteral("5678"), QStringLiteral("10"));
    in.customerName = QStringLiteral("ลูกค้า \"ก\" 'ข'");
    execute(WriteSetGroup(in), *book, *book);
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT cus FROM tballcus")), in.customerName);

    in.customerIndex = 0;   // no customer picked: the rows stay out of tballcus
    const Plan plan = WriteSetGroup(in);
    EXPECT_TRUE(plan.tballcus.isEmpty());
    execute(plan, *book, *book);
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM tball")), "2");
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM tballcus")), "1");
}

TEST(SetGroup, PlanNamesTheKindsItTouches)
{
    EXPECT_EQ(WriteSetGroup(input(QStringLiteral("123"), QStringLiteral("5"))).kindsTouched(),
              QList<db::BetKind>{db::BetKind::H3});
    EXPECT_EQ(WriteSetGroup(input(QStringLiteral("X12"), QStringLiteral("5"))).kindsTouched(),
              QList<db::BetKind>{db::BetKind::T2});
    EXPECT_EQ(WriteSetGroup(input(QStringLiteral("12345"), QStringLiteral("5"))).kindsTouched(),
              QList<db::BetKind>{db::BetKind::H5});
    EXPECT_TRUE(WriteSetGroup(input(QStringLiteral("777"), QStringLiteral("5"))).kindsTouched().isEmpty());
}

struct BadCase {
    const char* num;
    const char* amount;
    QString customer;       // empty: the usual customer
    QString refusal;
};

class SetGroupRefusal : public ::testing::TestWithParam<BadCase> {};

TEST_P(SetGroupRefusal, WritesNothingAndSaysWhy)
{
    const BadCase& c = GetParam();
    ProgramFolder pf;
    auto book = pf.connect();
    const int before = lastLogId(*book);
    EntryInput in = input(QString::fromUtf8(c.num), QString::fromUtf8(c.amount));
    if (!c.customer.isEmpty())
        in.customerName = c.customer;

    const Plan plan = WriteSetGroup(in);
    EXPECT_EQ(plan.refusal, c.refusal);
    EXPECT_EQ(plan.status, QStringLiteral("ไม่มีการบันทึกข้อมูล"));
    EXPECT_EQ(execute(plan, *book, *book), 0);
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM tball")), "0");
    EXPECT_EQ(readText(*book, QStringLiteral("SELECT count(*) FROM tballcus")), "0");
    EXPECT_EQ(lastLogId(*book), before);
}

const QString kBad = QStringLiteral("คุณป้อนจำนวนเงินไม่ถูกต้อง ไม่มีการบันทึกข้อมูล");
const QString kOver = QStringLiteral("คุณป้อนข้อมูลเกิน1000");
const QString kLength = QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้องป้อนเลข 3,4,5ตัว เท่านั้น");

INSTANTIATE_TEST_SUITE_P(
    Mode1, SetGroupRefusal,
    ::testing::Values(BadCase{"123", "", QString(), kBad}, BadCase{"123", "-", QString(), kBad},
                      BadCase{"123", "5a", QString(), kBad}, BadCase{"122", "1.5", QString(), kBad},
                      BadCase{"123", " 5", QString(), kBad}, BadCase{"123", "+5", QString(), kBad},
                      BadCase{"123", "5-", QString(), kBad}, BadCase{"123", "๕๐", QString(), kBad},
                      BadCase{"123", "2147483648", QString(), kOver},
                      BadCase{"1234", "-2147483649", QString(), kOver},
                      BadCase{"12", "99999999999999999999", QString(), kOver},
                      BadCase{"12X4", "50", QString(), kLength}, BadCase{"1234X", "50", QString(), kLength},
                      BadCase{"1a3", "50", QString(), kLength},
                      BadCase{"123", "50", QString(51, QChar(0x0E01)),
                              QStringLiteral("ชื่อลูกค้ายาวเกิน 50 ตัวอักษร ไม่มีการบันทึกข้อมูล")}));

TEST(Amounts, AreAnOptionalMinusAndDigitsWithin32Bits)
{
    EXPECT_EQ(readAmount(QStringLiteral("2147483647")).value, 2147483647);
    EXPECT_EQ(readAmount(QStringLiteral("-2147483648")).value, -2147483648LL);
    EXPECT_EQ(readAmount(QStringLiteral("007")).value, 7);
    EXPECT_EQ(readAmount(QStringLiteral("0")).check, AmountCheck::Ok);
}

TEST(Numbers, TodKeyAndGroupsSortOnlyWhenSplitIsZero)
{
    EXPECT_EQ(todKeyOf(QStringLiteral("321"), QStringLiteral("0")), "123");
    EXPECT_EQ(todKeyOf(QStringLiteral("321"), QStringLiteral("1")), "321");
    EXPECT_EQ(todKeyOf(QStringLiteral("X21"), QStringLiteral("0")), "12X");
}

} // namespace
