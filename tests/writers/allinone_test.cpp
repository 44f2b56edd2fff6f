/*
 * These cases run a number and an amount text through WriteAllInOne and compare the returned Plan
 * with the expected rows, log counts, status, refusal and form effects. The planning cases need no
 * database: book settings and closed numbers are placed in the EntryInput by hand, the latter
 * built from a short text by closedOf. A separate case fills numlimit2 in a local file and shows
 * that readClosedNumbers yields the same ClosedNumberList type from real rows. Settings must be in
 * the input before the writer is called, since the plan is computed from that one argument.
 */
#include "db/dataset.h"
#include "tests/support/fixture.h"
#include "tests/writers/rowtext_support.h"
#include "writers/allinone.h"
#include "writers/closedstore.h"
#include "writers/numbers.h"
#include "writers/planengine.h"
#include "writers/singlekind.h"

#include <gtest/gtest.h>

using namespace writers;
using testsupport::rowText;
using testsupport::sameRows;

namespace {

const QString kCus = QStringLiteral("สมชาย");
namespace msg = messages;
using K = AllInOneKind;

// "h3:123 l2:21": the numbers closed in numlimit2.
ClosedNumberList closedOf(const char* spaced)
{
    // Each blank-separated item is cut at its colon, the kind code before it and the number after
    // it, so "h3:123 l2:21" closes 123 for h3 and 21 for l2. An empty text gives a list with
    // nothing closed. The code has to be one kindFromCode knows, because its result is
    // dereferenced at once.
    ClosedNumberList list;
    for (const QString& item : QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list.close(*db::kindFromCode(item.section(QLatin1Char(':'), 0, 0)), item.section(QLatin1Char(':'), 1));
    return list;
}

// Rows are filled by position, so the order of the members matters, and a row that sets a late
// member must spell out those before it. A sorted tod case therefore ends in {}, "", true, "0" to
// reach split.
struct AllInOneCase {
    const char* num;
    const char* amount;  // the text of n1
    QString rows;        // tball in order; tballcus mirrors it
    QStringList log;
    const char* status;
    const char* label1 = nullptr; // captions set; nullptr: left as they were
    const char* l1 = nullptr;
    std::optional<K> marker = {}; // LastAllInOneKind set by the entry
    // Stays empty for a form that no case covers as well: 12 with "50*20" writes nothing and shows
    // the nothing-saved status, yet is not refused.
    QString refusal = {};
    // No row of the table closes a number, so the check is on throughout without a hit. Refusals
    // for closed numbers are tested separately below.
    const char* closed = "";      // closed numbers, looked up while the check is on
    bool check = true;            // ClosedNumberCheck
    // "1" keeps the digits as keyed, while "0" sorts them for storage: 321 becomes the t3 number
    // 123 and the group 9527 becomes 2579.
    const char* split = "1";      // TodGroupSplit
};

// The operator and its place in the amount choose the case, and the length of the number chooses
// the kinds. With "50*20", 122 has the arrangements 122, 212 and 221; the keyed one gets 50, the
// other two 20, and the log holds "3". A pair is not reduced in this way: 22 with "50+20" still
// gives two rows for 22.
TEST(AllInOne, EachFormOfTheAmountWritesItsCaseWithItsCaptionsAndMarker)
{
    const char* none = "ไม่มีการบันทึกข้อมูล";
    // The cap applies to each operand of a capped bet, not just to the first: 12 with "50+5000" is
    // refused although 50 alone would pass.
    const QString bad = msg::kBadAmount, over = msg::amountOverCap(1000);
    // Captions and marker are part of the expectation even for refused entries, because some cases
    // set them before the operands are judged. 123 with "50+" is refused but still carries the top
    // and tod caption and TopTod3, whereas 123 with "-" leaves both alone.
    const AllInOneCase cases[] = {
        // No operator: the straight bet of the length.
        {"123", "50", "h3 123 50", {"1"}, "ป้อน123สำเร็จ", "3ตัวบน", nullptr, K::Top3},
        {"12", "50", "h2 12 50", {"1"}, "ป้อน12สำเร็จ", "2ตัวบน"},
        {"5", "10", "h1 5 10", {"1"}, "ป้อน5สำเร็จ", "วิ่งบน", nullptr, K::RunTop},
        // Groups take the whole text, stored sorted when TodGroupSplit is "0"; the status shows the stored form.
        {"9527", "50", "h4 2579 50", {"1"}, "ป้อน2579สำเร็จ", "กลุ่ม4ตัว", nullptr, K::Group4, {}, "", true, "0"},
        {"98765", "50", "h5 98765 50", {"1"}, "ป้อน98765สำเร็จ", "กลุ่ม5ตัว", nullptr, K::Group5},
        {"9527", "50+30", "", {}, none, nullptr, nullptr, {}, bad},
        {"9527", "+50", "", {}, none, nullptr, nullptr, {}, bad},
        {"9527", "5000", "", {}, none, nullptr, nullptr, {}, over},
        // A+B: top and tod, or the pair and its reversal.
        {"123", "50+20", "h3 123 50, t3 123 20", {"2"}, "ป้อน123สำเร็จ", "3ตัวบน+โต๊ด", nullptr, K::TopTod3},
        {"321", "50+20", "h3 321 50, t3 123 20", {"2"}, "ป้อน321สำเร็จ", "3ตัวบน+โต๊ด", nullptr, K::TopTod3, {}, "",
         true, "0"},
        {"12", "50+20", "h2 12 50, h2 21 20", {"2"}, "ป้อน12สำเร็จ", "2ตัวบน+กลับ"},
        {"22", "50+20", "h2 22 50, h2 22 20", {"2"}, "ป้อน22สำเร็จ", "2ตัวบน+กลับ"},
        // A-B, A/B.
        {"12", "50-20", "l2 12 50, l2 21 20", {"2"}, "ป้อน12สำเร็จ", "2ตัวล่าง+กลับ"},
        {"12", "50/20", "h2 12 50, l2 12 20", {"2"}, "ป้อน12สำเร็จ", "2ตัวบน+ล่าง", "บน+ล่าง"},
        {"123", "50/20", "h3 123 50, l3 123 20", {"2"}, "ป้อน123สำเร็จ", "3ตัวบน+ล่าง", "บน+ล่าง", K::TopBottom3},
        // Sets: +B every row B; A*B the number itself A, the rest B.
        {"123", "+20", sameRows("h3", {"123", "132", "213", "231", "312", "321"}, 20), {"6"}, "ป้อน123สำเร็จ",
         "3ตัวชุด", nullptr, K::Top3},
        {"123", "50*20", "h3 123 50, h3 132 20, h3 213 20, h3 231 20, h3 312 20, h3 321 20", {"6"}, "ป้อน123สำเร็จ",
         "3ตัวชุด", nullptr, K::Top3},
        {"122", "50*20", "h3 122 50, h3 212 20, h3 221 20", {"3"}, "ป้อน122สำเร็จ", "3ตัวชุด", nullptr, K::Top3},
        {"123", "/20", sameRows("l3", {"123", "132", "213", "231", "312", "321"}, 20), {"6"}, "ป้อน123สำเร็จ",
         "3ตัวล่างชุด", "3ตัวล่างชุด", K::Bottom3},
        // 777 has no set: nothing is written, yet the caption and the marker are those of the set.
        {"777", "+20", "", {}, none, "3ตัวชุด", nullptr, K::Top3},
        {"777", "/20", "", {}, none, "3ตัวล่างชุด", "3ตัวล่างชุด", K::Bottom3},
        // *B: tod; on one digit its nineteen doors as 2 bottom, capped as two-digit bets.
        {"123", "*20", "t3 123 20", {"1"}, "ป้อน123สำเร็จ", "3ตัวโต๊ด", "โต๊ด", K::Tod3},
        {"321", "*20", "t3 123 20", {"1"}, "ป้อน321สำเร็จ", "3ตัวโต๊ด", "โต๊ด", K::Tod3, {}, "", true, "0"},
        {"12", "*20", "t2 12 20", {"1"}, "ป้อน12สำเร็จ", "2ตัวโต๊ด", "โต๊ด"},
        {"5", "*10", sameRows("l2", NineteenDoorList(5), 10), {"19"}, "ป้อน5สำเร็จ"},
        {"0", "*5000", "", {}, none, nullptr, nullptr, {}, over},
        // -B: bottom.
        {"123", "-20", "l3 123 20", {"1"}, "ป้อน123สำเร็จ", "3ตัวล่าง", "เงิน", K::Bottom3},
        {"12", "-20", "l2 12 20", {"1"}, "ป้อน12สำเร็จ", "2ตัวล่าง", "เงิน"},
        {"5", "-10", "l1 5 10", {"1"}, "ป้อน5สำเร็จ", "วิ่งล่าง", "เงิน"},
        // A negative operand after a leading operator.
        {"123", "+-20", sameRows("h3", {"123", "132", "213", "231", "312", "321"}, -20), {"6"}, "ป้อน123สำเร็จ",
         "3ตัวชุด", nullptr, K::Top3},
        // Forms no case covers write nothing and leave captions and marker.
        {"12", "50*20", "", {}, none},
        {"5", "5+3", "", {}, none},
        {"123", "50-20", "", {}, none},
        {"123456", "50", "", {}, none},
        {"", "50", "", {}, none},
        // Bad operands refuse the entry before any row.
        {"123", "50+", "", {}, none, "3ตัวบน+โต๊ด", nullptr, K::TopTod3, bad},
        {"12", "50+20*3", "", {}, none, nullptr, nullptr, {}, bad},
        {"123", "-", "", {}, none, nullptr, nullptr, {}, bad},
        {"12", "5000", "", {}, none, nullptr, nullptr, {}, over},
        {"5", "5000", "h1 5 5000", {"1"}, "ป้อน5สำเร็จ", "วิ่งบน", nullptr, K::RunTop}, // running digits: no cap
        {"12", "50+5000", "", {}, none, nullptr, nullptr, {}, over},
        {"123", "50*5000", "", {}, none, "3ตัวชุด", nullptr, K::Top3, over},
        {"1X2", "50", "", {}, none, nullptr, nullptr, {}, msg::kAllInOneDigitsOnly},
    };
    for (const AllInOneCase& c : cases) {
        EntryInput in = testsupport::entryOf(QString::fromUtf8(c.num), QString::fromUtf8(c.amount), kCus);
        in.book.todGroupSplit = QString::fromLatin1(c.split);
        // Derived from the number and the split, so it has to come after both are in place. A
        // stale key would put the wrong number in the tod row, for example 321 where 123 is
        // expected.
        in.book.todKey = todKeyOf(in.fields.num, in.book.todGroupSplit);
        in.book.closedNumberCheck = c.check;
        in.book.closed = closedOf(c.closed);
        // The starting marker is a real value, so an entry that sets none can be told from one
        // that sets its own. 12 with "50" must leave the effect unset rather than echo Group5,
        // while 98765 must set Group5 although it is already the last kind.
        in.lastAllInOne = K::Group5;
        SCOPED_TRACE(std::string(c.num) + " / " + c.amount + " closed " + c.closed);
        const Plan plan = WriteAllInOne(in);
        // Comparing one joined text checks the order of the rows along with their content: 12 with
        // "50/20" must give the h2 row before the l2 row.
        EXPECT_EQ(rowText(plan.tball), c.rows);
        testsupport::expectOutcome(plan, kCus, c.log, QString::fromUtf8(c.status), c.refusal);
        // The expectation starts from default effects and takes in only what the row names, so a
        // caption or marker the entry should not have set fails the comparison.
        FormEffects effects;
        effects.lastAllInOne = c.marker;
        if (c.label1)
            effects.label1 = QString::fromUtf8(c.label1);
        if (c.l1)
            effects.l1 = QString::fromUtf8(c.l1);
        EXPECT_EQ(plan.effects, effects);
    }
}

// Each entry is planned twice from the same input, first with the closed check on and then with it
// off. A refusal stops the case partway, so effects set before the lookup remain: 123 with "50"
// and h3:123 closed keeps its caption but sets no marker, though the unrefused entry sets Top3.
TEST(AllInOne, AClosedNumberRefusesItsCaseNamingTheNumberAndEmptiesTheField)
{
    const char* none = "ไม่มีการบันทึกข้อมูล";
    const QList<writers::Field> num{writers::Field::Num};
    struct ClosedCase {
        const char* num;
        const char* amount;
        const char* closed;
        QString refusal;       // empty: written
        const char* label1;    // the caption left by the entry
        std::optional<K> marker;
    };
    // The message helpers differ by case, so each row names the one its form produces. When
    // "50/20" meets both h3:123 and l3:123, the bottom text is expected, which means a bottom hit
    // replaces the top one.
    const ClosedCase cases[] = {
        {"123", "50", "h3:123", msg::closedTop("123"), "3ตัวบน", {}},
        {"123", "50+20", "h3:123", msg::closedTopSpaced("123"), "3ตัวบน+โต๊ด", K::TopTod3},
        {"123", "+20", "h3:123", msg::closedTop("123"), "3ตัวชุด", K::Top3},
        {"123", "50*20", "h3:123", msg::closedTop("123"), "3ตัวชุด", K::Top3},
        {"123", "-20", "l3:123", msg::closedBottom("123"), nullptr, {}},
        {"123", "50/20", "h3:123", msg::closedTop("123"), nullptr, {}},
        {"123", "50/20", "l3:123", msg::closedBottom("123"), nullptr, {}},
        {"123", "50/20", "h3:123 l3:123", msg::closedBottom("123"), nullptr, {}},
        {"12", "50", "h2:12", msg::closedTop("12"), nullptr, {}},
        {"12", "-20", "l2:12", msg::closedBottomSpaced("12"), nullptr, {}},
        // The pair cases name the keyed number also when its reversal is the closed one.
        {"12", "50+20", "h2:21", msg::closedTopTrailing("12"), nullptr, {}},
        {"12", "50-20", "l2:21", msg::closedBottom("12"), nullptr, {}},
        {"12", "50/20", "h2:12", msg::closedTop("12"), nullptr, {}},
        {"12", "50/20", "l2:12", msg::closedBottom("12"), nullptr, {}},
        // Only the numbers and kinds each case names are looked up.
        {"123", "50+20", "t3:123", {}, "3ตัวบน+โต๊ด", K::TopTod3},
        {"123", "+20", "h3:213", {}, "3ตัวชุด", K::Top3},
        {"123", "/20", "l3:123", {}, "3ตัวล่างชุด", K::Bottom3},
        {"123", "*20", "t3:123", {}, "3ตัวโต๊ด", K::Tod3},
        {"12", "50", "l2:12 h2:21 h3:12", {}, "2ตัวบน", {}},
        {"9527", "50", "h4:9527", {}, "กลุ่ม4ตัว", K::Group4},
        // Numbers compare as text.
        {"07", "50", "h2:7", {}, "2ตัวบน", {}},
    };
    for (const ClosedCase& c : cases) {
        SCOPED_TRACE(std::string(c.num) + " / " + c.amount + " closed " + c.closed);
        EntryInput in = testsupport::entryOf(QString::fromUtf8(c.num), QString::fromUtf8(c.amount), kCus);
        // The tod number equals the keyed one here, so the rows closing t3:123 would be refused if
        // their case looked that kind up. Their being written shows that no such lookup takes
        // place.
        in.book.todKey = in.fields.num;
        in.book.closedNumberCheck = true;
        in.book.closed = closedOf(c.closed);
        const Plan refused = WriteAllInOne(in);
        EXPECT_EQ(refused.refusal, c.refusal);
        // A null caption has to compare as an unset optional. Turned into an empty string, it
        // would demand that the entry had set a blank caption.
        EXPECT_EQ(refused.effects.label1, c.label1 ? std::optional(QString::fromUtf8(c.label1)) : std::nullopt);
        EXPECT_EQ(refused.effects.lastAllInOne, c.marker);
        // A closed number must leave no trace in the book, neither bet rows nor a log count, and
        // must ask the form to empty Num. An accepted entry must not clear the field.
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(refused.writesRows());
            EXPECT_TRUE(refused.logCounts.isEmpty());
            EXPECT_EQ(refused.status, QString::fromUtf8(none));
            EXPECT_EQ(refused.effects.cleared, num);
        } else {
            EXPECT_TRUE(refused.writesRows());
            EXPECT_TRUE(refused.effects.cleared.isEmpty());
        }
        // With the check off the same entry is written.
        in.book.closedNumberCheck = false;
        // Only the flag has changed since the first run, so rows appearing now tie the refusal to
        // the closed list and to nothing else in the entry.
        const Plan written = WriteAllInOne(in);
        EXPECT_FALSE(written.refused());
        EXPECT_TRUE(written.writesRows());
    }
}

// A list that failed to load carries its error text instead of numbers, and a case that looks a
// number up returns that text as its refusal. Unlike a closed number, this does not clear the
// field, since the number itself is not at fault.
TEST(AllInOne, ClosedNumbersThatCouldNotBeReadRefuseOnlyTheCasesThatLookUp)
{
    EntryInput in = testsupport::entryOf(QStringLiteral("12"), QStringLiteral("50"), kCus);
    in.book.closedNumberCheck = true;
    in.book.closed = ClosedNumberList::unreadable(QStringLiteral("no such table: numlimit2"));
    const Plan refused = WriteAllInOne(in);
    EXPECT_EQ(refused.refusal, "no such table: numlimit2");
    EXPECT_FALSE(refused.writesRows());
    EXPECT_TRUE(refused.effects.cleared.isEmpty()) << "the number is kept";
    // The list is still unreadable and only the number has changed. A single digit is planned
    // without consulting the list, so its h1 row appears in spite of the read error.
    in.fields.num = QStringLiteral("5");
    EXPECT_EQ(rowText(WriteAllInOne(in).tball), "h1 5 50");
}

TEST(AllInOne, TheClosedNumbersAreReadFromTheLocalFile)
{
    testsupport::ProgramFolder pf;
    auto c = pf.connect();
    // The row with code "zz" stands between usable ones: reading must report no error, and 321 for
    // t3, inserted after it, must still be found.
    for (const auto& [num, code] : {std::pair{"123", "h3"}, {"07", "l2"}, {"55", "zz"}, {"321", "t3"}})
        db::execute(*c, QStringLiteral("insert into numlimit2 (num, h, codeins) values (?, 0, ?)"),
                    {QString::fromLatin1(num), QString::fromLatin1(code)});
    const ClosedNumberList list = readClosedNumbers(*c);
    EXPECT_TRUE(list.readError().isEmpty());
    EXPECT_TRUE(list.isClosed(db::BetKind::H3, QStringLiteral("123")));
    // A number is closed per kind, so 123 under h3 says nothing about l3.
    EXPECT_FALSE(list.isClosed(db::BetKind::L3, QStringLiteral("123")));
    // The leading zero has to survive the read, because 07 and 7 are different numbers to the
    // lookup.
    EXPECT_TRUE(list.isClosed(db::BetKind::L2, QStringLiteral("07")));
    EXPECT_FALSE(list.isClosed(db::BetKind::L2, QStringLiteral("7")));
    EXPECT_TRUE(list.isClosed(db::BetKind::T3, QStringLiteral("321")));
    db::execute(*c, QStringLiteral("drop table numlimit2"));
    // A missing table makes the read throw; it does not come back as a list holding a read error.
    EXPECT_THROW(readClosedNumbers(*c), db::DbError);
}

} // namespace
