// The book's store on a real file: the backup pages by id, a backup row's edit and delete, tblog's last entry.
#include "entry/bookstore.h"

#include "db/dataset.h"
#include "tests/support/fixture.h"

#include <gtest/gtest.h>

namespace {

using entry::BookStore;
using Page = entry::BookStore::Page;
using testsupport::ProgramFolder;

void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) { db::execute(c, sql, params); }

// A store on a fresh book whose tballcus holds the ids 3, 6, .. 3 * rows.
struct Book {
    explicit Book(int rows)
    {
        auto c = folder.connect();
        run(*c, QStringLiteral("with recursive n(i) as (select 1 where ? > 0 union all select i + 1 from n where i < ?) "
                               "insert into tballcus (id, num, h, cus, codeins) select 3 * i, '12', i, 'a', 'h2' from n"),
            {rows, rows});
        const db::FileRef file = db::File::make(folder.connectionString());
        store.setLocalFile(file);
        store.setBetFile(file);
        store.setBackupFile(file);
    }
    ProgramFolder folder;
    BookStore store;
};

// Walking the pages from one end to the other meets every row once, in id order, and only the end pages say
// that nothing lies beyond them.
TEST(BookStorePages, AWalkAcrossThePagesMeetsEveryRowOnce)
{
    for (int rows : {0, 1, BookStore::PageRows, BookStore::PageRows + 1, 2 * BookStore::PageRows + 37}) {
        Book b(rows);
        QVector<int> forward;
        entry::BackupPage page = b.store.backupPage(Page::First);
        EXPECT_FALSE(page.before) << rows;
        for (;;) {
            for (const entry::BetGridRow& r : page.rows)
                forward << r.id;
            if (!page.after)
                break;
            page = b.store.backupPage(Page::After, page.rows.last().id);
            EXPECT_TRUE(page.before) << rows;
        }
        QVector<int> backward;
        page = b.store.backupPage(Page::Last);
        EXPECT_FALSE(page.after) << rows;
        for (;;) {
            QVector<int> ids;
            for (const entry::BetGridRow& r : page.rows)
                ids << r.id;
            backward = ids + backward;
            if (!page.before)
                break;
            page = b.store.backupPage(Page::Before, page.rows.first().id);
        }
        QVector<int> all;
        for (int i = 1; i <= rows; ++i)
            all << 3 * i;
        EXPECT_EQ(forward, all) << rows;
        EXPECT_EQ(backward, all) << rows;
    }
}

TEST(BookStorePages, APageAroundARowStartsHalfAPageBeforeIt)
{
    Book b(3 * BookStore::PageRows);
    EXPECT_EQ(b.store.pageStartAround(3 * 300, 100), 3 * 201);
    EXPECT_EQ(b.store.pageStartAround(3 * 50, 100), 3);
    EXPECT_EQ(b.store.pageStartAround(2, 100), std::nullopt);
}

struct BackupDelete {
    int rows, deleted, current;
};

class BookStoreDelete : public ::testing::TestWithParam<BackupDelete> {};

// The row after the deleted one becomes current, else the one before it, else none.
TEST_P(BookStoreDelete, TheNeighbourBecomesCurrent)
{
    Book b(GetParam().rows);
    EXPECT_EQ(b.store.deleteBackupRow(GetParam().deleted), GetParam().current);
    auto c = b.folder.connect();
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("select count(*) from tballcus where id = %1").arg(GetParam().deleted)), "0");
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("select count(*) from tballcus")),
              QString::number(GetParam().rows - 1));
}

INSTANTIATE_TEST_SUITE_P(Rows, BookStoreDelete,
                         ::testing::Values(BackupDelete{5, 9, 12}, BackupDelete{5, 15, 12}, BackupDelete{1, 3, 0}));

TEST(BookStoreEdit, AnEditWritesTheRowAndAGoneRowTakesNothing)
{
    Book b(3);
    const entry::BackupEdit edit{QStringLiteral("007"), QStringLiteral("สมชาย"), 75, 0, -20};
    EXPECT_EQ(b.store.updateBackupRow(6, edit), 1);
    EXPECT_EQ(b.store.updateBackupRow(7, edit), 0);
    auto c = b.folder.connect();
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("select num || ':' || h || ':' || t || ':' || l || ':' || cus "
                                                       "from tballcus where id = 6")),
              QStringLiteral("007:75.0:0.0:-20.0:สมชาย"));
}

// s of tblog's last row, when it is a number.
TEST(BookStoreLog, TheLatestEntrysRowCountIsTheLastLogRow)
{
    const struct {
        QStringList logged;
        std::optional<int> count;
    } cases[] = {{{}, std::nullopt}, {{"4", " 6 "}, 6}, {{"6", "x"}, std::nullopt}};
    for (const auto& k : cases) {
        Book b(0);
        auto c = b.folder.connect();
        for (const QString& s : k.logged)
            run(*c, QStringLiteral("insert into tblog (s) values (?)"), {s});
        EXPECT_EQ(b.store.lastEntryRowCount(), k.count) << k.logged.join(',').toStdString();
    }
}

} // namespace
