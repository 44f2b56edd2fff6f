// The totals model on real program folders, without any widget: each kind's total, the grand total and the row
// count are the sums over tball; a kind is marked exactly when one of its numbers sums above its keep limit; the
// 100-number panel reads this PC's file while the totals come from the server's for a LAN client that keys into it,
// whether that file keeps the bet summary or not.
#include "db/dataset.h"
#include "entry/totalsmodel.h"
#include "tests/support/fixture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using db::BetKind;
using entry::TotalsModel;
using testsupport::ProgramFolder;

namespace {

constexpr entry::KindSet kAll = 0x3ff;

void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) { db::execute(c, sql, params); }

QString read(const ProgramFolder& f, const QString& sql) { return testsupport::readText(*f.connect(), sql); }

// Bets of every kind but h4, amounts in the kind's own column: h3 123 twice (70 in all), t3, l3, h2 07 and 45, t2,
// l2, h1, l1, h5.
void fillBook(db::Connection& c)
{
    run(c, "insert into tball (num, h, t, l, cus, codeins) values "
           "('123', 30, 0, 0, 'a', 'h3'), ('123', 40, 0, 0, 'a', 'h3'), ('456', 0, 25, 0, 'a', 't3'), "
           "('789', 0, 0, 15, 'a', 'l3'), ('07', 90, 0, 0, 'a', 'h2'), ('45', 12, 0, 0, 'a', 'h2'), "
           "('12', 0, 8, 0, 'a', 't2'), ('33', 0, 0, 55, 'a', 'l2'), ('1', 6, 0, 0, 'a', 'h1'), "
           "('2', 0, 0, 4, 'a', 'l1'), ('12345', 3, 0, 0, 'a', 'h5')");
}

// The book's summary dropped, as in a server's file of an older release.
void dropSummary(db::Connection& c)
{
    for (const char* drop : {"drop trigger tball_sum_insert", "drop trigger tball_sum_delete",
                             "drop trigger tball_sum_update", "drop table tballsum", "drop table tballkind"})
        run(c, QString::fromLatin1(drop));
}

db::FileRef fileOf(const ProgramFolder& f) { return db::File::make(f.connectionString()); }

// A program folder holding the book of fillBook (with or without its summary) and a model totalling it.
struct FilledBook {
    explicit FilledBook(bool summary = true)
    {
        fillBook(*folder.connect());
        if (!summary)
            dropSummary(*folder.connect());
        model.setTotalsFile(fileOf(folder));
    }
    ProgramFolder folder;
    TotalsModel model;
};

// Each kind's total and mark against tball itself, and the grand total and row count.
void expectTheBook(const ProgramFolder& book, const TotalsModel& m)
{
    double grand = 0;
    for (const db::KindInfo& k : db::kinds()) {
        const QString code = QString::fromLatin1(k.code), column = QString(QLatin1Char(k.amount));
        const QString sum = read(book, QStringLiteral("select coalesce(cast(cast(sum(%1) as int) as text), '') from "
                                                      "tball where codeins = '%2'")
                                           .arg(column, code));
        EXPECT_EQ(m.totalText(k.kind), sum) << k.code;
        EXPECT_EQ(m.total(k.kind).has_value(), !sum.isEmpty()) << k.code;
        grand += sum.toDouble();
    }
    EXPECT_EQ(m.grandTotal(), grand);
    EXPECT_EQ(m.rowCountText(), read(book, "select count(*) from tball"));
}

class TotalsModelBook : public ::testing::TestWithParam<bool> {};

TEST_P(TotalsModelBook, ReadsEachKindsTotalTheGrandTotalAndTheRowCount)
{
    FilledBook b(GetParam());
    const ProgramFolder& book = b.folder;
    TotalsModel& m = b.model;
    EXPECT_EQ(m.fromSummary(), GetParam());
    QSignalSpy changed(&m, &TotalsModel::totalsChanged);
    QList<int> progress;
    m.readTotals(kAll, [&](int read) { progress << read; });
    m.readRowCount();
    expectTheBook(book, m);
    EXPECT_EQ(progress, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<entry::KindSet>(), kAll);

    // One kind read again: only its total follows the book.
    run(*book.connect(), "insert into tball (num, h, cus, codeins) values ('123', 5, 'a', 'h3'), "
                         "('1', 1, 'a', 'h1')");
    m.readTotals(entry::kindBit(BetKind::H3));
    EXPECT_EQ(m.totalText(BetKind::H3), "75");
    EXPECT_EQ(m.totalText(BetKind::H1), "6");
    m.readTotals(kAll);
    m.readRowCount();
    expectTheBook(book, m);
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutItsSummary, TotalsModelBook, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "summary" : "storedQueries"; });

struct MarkCase {
    const char* name;
    const char* h3Limit; // the book's h3 number 123 sums to 70
    bool marked;
};

class TotalsModelMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(TotalsModelMarks, AKindIsMarkedWhenANumberSumsAboveItsKeepLimit)
{
    FilledBook b;
    TotalsModel& m = b.model;
    QStringList limits(10, QStringLiteral("1000"));
    limits[static_cast<int>(BetKind::H3)] = QString::fromUtf8(GetParam().h3Limit);
    m.setKeepLimits(limits);
    QSignalSpy marks(&m, &TotalsModel::marksChanged);
    m.readMarks();
    EXPECT_EQ(m.marked(BetKind::H3), GetParam().marked);
    EXPECT_FALSE(m.marked(BetKind::H2));
    EXPECT_EQ(marks.count(), 10);
}

INSTANTIATE_TEST_SUITE_P(Limits, TotalsModelMarks,
                         ::testing::Values(MarkCase{"below", "69", true}, MarkCase{"at", "70", false},
                                           MarkCase{"fraction", "69.5", true}, MarkCase{"spaces", " 69 ", true},
                                           MarkCase{"zero", "0", true}, MarkCase{"noLimit", "ไม่อั้น", false},
                                           MarkCase{"empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TotalsModelMarks, ALimitThatIsNoNumberIsNoLimitAndTheKindsAfterItAreStillMarked)
{
    FilledBook b;
    TotalsModel& m = b.model;
    QStringList limits(10, QStringLiteral("5"));
    m.setKeepLimits(limits);
    m.readMarks();
    ASSERT_TRUE(m.marked(BetKind::T2));
    ASSERT_TRUE(m.marked(BetKind::H2));
    // Marks are read h3, t3, l3, h5, h4, t2, h2, ...: t2's text no longer stops them before h2.
    limits[static_cast<int>(BetKind::T2)] = QStringLiteral("abc");
    m.setKeepLimits(limits);
    EXPECT_NO_THROW(m.readMarks());
    EXPECT_FALSE(m.marked(BetKind::T2));
    EXPECT_TRUE(m.marked(BetKind::H2));
}

// The panel's rows as "num amount", " red" on a marked amount, for the numbers with a total.
QString panelWithTotals(const TotalsModel& m)
{
    QStringList out;
    for (int page = 0; page < TotalsModel::HundredPages; ++page)
        for (const TotalsModel::HundredRow& r : m.hundredPage(page))
            if (r.amount != QLatin1String("0"))
                out << r.num + QLatin1Char(' ') + r.amount + (r.over ? QStringLiteral(" red") : QString());
    return out.join(QStringLiteral(", "));
}

TEST(TotalsModelHundred, APanelOfTheHundredNumbersMarkedAgainstAWholeH2Limit)
{
    ProgramFolder book;
    fillBook(*book.connect());
    TotalsModel m;
    m.setHundredPanelFile(fileOf(book));
    QStringList limits(10, QStringLiteral("0"));
    const struct {
        const char* h2Limit;
        const char* panel;
    } cases[] = {{"50", "07 90 red, 45 12"}, {"10", "07 90 red, 45 12 red"}, {"50.5", "07 90, 45 12"},
                 {"x", "07 90, 45 12"}};
    for (const auto& c : cases) {
        limits[static_cast<int>(BetKind::H2)] = QString::fromLatin1(c.h2Limit);
        m.setKeepLimits(limits);
        m.readHundredPanel();
        EXPECT_EQ(panelWithTotals(m), c.panel) << c.h2Limit;
    }
    int rows = 0;
    for (int page = 0; page < TotalsModel::HundredPages; ++page)
        rows += m.hundredPage(page).size();
    EXPECT_EQ(rows, 100);
    EXPECT_EQ(m.hundredPage(0).first().num, "00");
    EXPECT_EQ(m.hundredPage(6).last().num, "99");
}

class TotalsModelLanClient : public ::testing::TestWithParam<bool> {};

TEST_P(TotalsModelLanClient, KeyingIntoTheServersFileTotalsThatFileAndThePanelStaysLocal)
{
    ProgramFolder client, server;
    run(*client.connect(), "insert into tball (num, h, cus, codeins) values ('07', 4, 'a', 'h2')");
    fillBook(*server.connect());
    if (!GetParam())
        dropSummary(*server.connect());
    TotalsModel m;
    m.setTotalsFile(fileOf(server));
    m.setHundredPanelFile(fileOf(client));
    m.setKeepLimits(QStringList(10, QStringLiteral("60")));
    m.readTotals(kAll);
    m.readRowCount();
    m.readMarks();
    m.readHundredPanel();
    expectTheBook(server, m);
    EXPECT_TRUE(m.marked(BetKind::H3));  // 123 sums to 70
    EXPECT_TRUE(m.marked(BetKind::H2));  // 07: 90
    EXPECT_FALSE(m.marked(BetKind::L2)); // 33: 55
    EXPECT_EQ(panelWithTotals(m), "07 4");
}

INSTANTIATE_TEST_SUITE_P(ServerWithAndWithoutItsSummary, TotalsModelLanClient, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "summary" : "storedQueries"; });

} // namespace
