// Pages laid out as they are asked for: the same pages as the whole layout, from only the rows up to the page asked
// for, and any page again from where it starts.
#include "report/report.h"

#include <gtest/gtest.h>

namespace {

using report::Item;

// Rows in memory that count how many were read.
class CountingRows : public db::MemoryRows {
public:
    using MemoryRows::MemoryRows;
    bool next(QVector<QVariant>& row) override
    {
        const bool got = MemoryRows::next(row);
        reads += got;
        return got;
    }
    int reads = 0;
};

report::Rows numbers(int n)
{
    report::Rows rows;
    rows.names = {QStringLiteral("num"), QStringLiteral("h")};
    for (int i = 0; i < n; ++i)
        rows.values.append({QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), double(i + 1)});
    return rows;
}

// Three columns, the title on the first page, running sums in the footer, a summary after the last row.
report::Report design(bool summary)
{
    report::Report r;
    r.title = QStringLiteral("สรุป");
    r.columns = 3;
    r.titleBand = {12, {Item::title()}};
    r.columnHeader = {8, {Item::label(QStringLiteral("เลข"), 1, 20)}};
    r.detail = {7, {Item::rowNumber(0, 10).named("n"), Item::field(QStringLiteral("num"), 11, 20).named("num")}};
    r.pageFooter = {9, {Item::sum({QStringLiteral("h")}, 120, 40).named("sum"), Item::pageNumber(250, 20).named("page")}};
    if (summary)
        r.summary = {30, {Item::sum({QStringLiteral("h")}, 0, 40).named("total")}};
    return r;
}

const QDateTime kAt(QDate(2024, 1, 16), QTime(10, 0));

std::unique_ptr<CountingRows> source(const report::Rows& rows, CountingRows** seen)
{
    auto s = std::make_unique<CountingRows>(rows.names, rows.values);
    *seen = s.get();
    return s;
}

QStringList textsOf(const report::Page& p)
{
    QStringList out;
    for (const report::TextItem& t : p.texts)
        out << QStringLiteral("%1@%2,%3").arg(t.text).arg(t.rect.x()).arg(t.rect.y());
    return out;
}

TEST(Pages, GiveThePagesOfTheWholeLayout)
{
    // Rows of one page's three columns: landscape A4 less margins, header and footer; the first has the title.
    const int perColumn = int((210 - 10 - 9 - (10 + 8)) / 7);
    const int firstPage = int((210 - 10 - 9 - (10 + 12 + 8)) / 7) * 3;
    for (const bool summary : {false, true})
        for (const int n : {0, 1, firstPage, firstPage + 1, firstPage + perColumn * 3, 2000}) {
            const report::Rows rows = numbers(n);
            const report::Document whole = report::layout(design(summary), rows, kAt);
            CountingRows* seen = nullptr;
            report::Pages pages(design(summary), source(rows, &seen), kAt);
            const report::Document streamed = pages.document();
            ASSERT_EQ(streamed.pages.size(), whole.pages.size()) << n << summary;
            for (int i = 0; i < whole.pages.size(); ++i)
                EXPECT_EQ(textsOf(streamed.pages[i]), textsOf(whole.pages[i])) << n << " page " << i;
            EXPECT_TRUE(pages.complete());
            EXPECT_EQ(pages.knownPages(), whole.pages.size());
            EXPECT_EQ(pages.page(int(whole.pages.size())), nullptr);
        }
}

TEST(Pages, ReadOnlyTheRowsUpToThePageAskedForAndGoBackFromWhereAPageStarts)
{
    const report::Rows rows = numbers(20000);
    const report::Document whole = report::layout(design(true), rows, kAt);
    CountingRows* seen = nullptr;
    report::Pages pages(design(true), source(rows, &seen), kAt);

    const report::Page* first = pages.page(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(textsOf(*first), textsOf(whole.pages[0]));
    const int onFirst = int(first->named("num").size());
    // The rows of the first page and the one read ahead to know whether there are more.
    EXPECT_EQ(seen->reads, onFirst + 1);
    EXPECT_FALSE(pages.complete());

    const report::Page* later = pages.page(40);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(textsOf(*later), textsOf(whole.pages[40]));
    EXPECT_LT(seen->reads, 20000 / 4);

    // Back to a page dropped meanwhile: read again from its start, its running sum as before.
    for (int i = 41; i < 60; ++i)
        pages.page(i);
    seen->reads = 0;
    const report::Page* again = pages.page(3);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(textsOf(*again), textsOf(whole.pages[3]));
    EXPECT_LE(seen->reads, int(whole.pages[3].named("num").size()) + 1);

    // Counted to the end without keeping them; the last page has the summary.
    while (!pages.countFor(1000)) {
    }
    EXPECT_EQ(pages.knownPages(), whole.pages.size());
    const report::Page* last = pages.page(pages.knownPages() - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(textsOf(*last), textsOf(whole.pages.last()));
}

} // namespace
