// The entry form on a book of many rows: it opens, keys an entry and reloads with the rows and totals the clerk
// expects, its grids holding only the rows in view; the backup grid's navigator moves by id across its pages.
#include "entry/betgridmodel.h"
#include "entry/dbnavigator.h"
#include "tests/entry/entry_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using entry::DBNavigator;
using entry::Tfminput;
using entrytest::Program;
using entrytest::run;

namespace {

// Large enough that the grid's 100-row window covers only the tail of the book. On a fresh table
// the ids run 1 to 20000, so the checks below can name a row by its distance from this number.
constexpr int kBookRows = 20000;

// rows bets, in turn of the kinds h3, t3 and l3, with amounts 1 .. 50 in the kind's column; in tball and tballcus.
void fillBook(db::Connection& c, int rows)
{
    // Both tables get the same rows: i = 3 gives num 003, kind h3 and h = 4, while i = 4 gives num
    // 004, kind t3 and t = 5. The recursion yields 1 before its bound is tested, so rows must be
    // at least 1.
    for (const char* table : {"tball", "tballcus"})
        run(c, QStringLiteral("with recursive n (i) as (select 1 union all select i + 1 from n where i < ?) "
                              "insert into %1 (num, h, t, l, cus, codeins) "
                              "select printf('%03d', i % 1000), case i % 3 when 0 then i % 50 + 1 else 0 end, "
                              "case i % 3 when 1 then i % 50 + 1 else 0 end, case i % 3 when 2 then i % 50 + 1 else 0 end, "
                              "'c', case i % 3 when 0 then 'h3' when 1 then 't3' else 'l3' end from n")
                   .arg(QLatin1String(table)),
            {rows});
}

// Keys into the focused field: F1, Enter or characters.
void type(const QString& sequence)
{
    // The sequence is split at blanks, so "F1 123 Enter" is one key, three characters and one key.
    // A blank itself can't be typed this way.
    for (const QString& step : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Focus is looked up again for each step because a key such as Enter may have moved it to
        // another field.
        QWidget* target = QApplication::focusWidget();
        // A fatal check here leaves only this helper; the calling test runs on and fails at its
        // own checks.
        ASSERT_TRUE(target) << step.toStdString();
        if (step == QLatin1String("Enter"))
            QTest::keyClick(target, Qt::Key_Return);
        else if (step == QLatin1String("F1"))
            QTest::keyClick(target, Qt::Key_F1);
        else
            QTest::keyClicks(target, step);
    }
}

// A whole number grouped by thousands, as the grand total shows it.
QString grouped(qint64 v)
{
    QString digits = QString::number(v);
    // Commas go in from the right, so an insertion never shifts the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. Three digits or fewer stay as they are. v must not be
    // negative, since a minus sign would be counted as a digit.
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

int currentBackupId(const Tfminput& f)
{
    // The view's row is a position within the loaded page, so it is turned into an id through the
    // model. Without a current row the result is -1, which matches no id in the table.
    const QModelIndex i = f.grids().DBGrid2->currentIndex();
    return i.isValid() ? f.grids().gridModel2->at(i.row()).id : -1;
}

void press(DBNavigator* nav, DBNavigator::Button b) { QTest::mouseClick(nav->button(b), Qt::LeftButton); }

TEST(EntryBook, ALargeBookOpensKeysAndReloadsWithItsLatestRowsAndEveryTotal)
{
    Program p([](db::Connection& c) { fillBook(c, kBookRows); });
    // The expected totals come from the table itself. The cast drops the fraction part, so the
    // text can be compared with a label directly.
    const auto sum = [&](const char* kind, const char* column) {
        return p.read(QStringLiteral("select cast(sum(%1) as int) from tball where codeins = '%2'")
                          .arg(QLatin1String(column), QLatin1String(kind)));
    };
    // Read before anything is keyed, because the later checks add the new amounts to these
    // starting values.
    const QString h3 = sum("h3", "h"), t3 = sum("t3", "t"), l3 = sum("l3", "l");
    const qint64 total = h3.toLongLong() + t3.toLongLong() + l3.toLongLong();

    Tfminput& f = p.openActive();
    // The grid keeps the latest 100 rows (backc.back3) and its dataset holds no more.
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 100);
    EXPECT_EQ(f.grids().gridModel1->at(0).id, kBookRows - 99);
    EXPECT_EQ(f.grids().gridModel1->at(99).id, kBookRows);
    EXPECT_EQ(f.grids().windowRows().size(), 100);
    EXPECT_EQ(f.grids().DBGrid1->currentIndex().row(), 99);
    EXPECT_EQ(f.grids().marks().LastIdBeforeEntry, kBookRows);
    // The mark is the id just before the first row shown: rows 19901 to 20000 are in view and the
    // mark is 19900.
    EXPECT_EQ(f.grids().marks().GridStartId, kBookRows - 100);
    EXPECT_EQ(f.Label16->text(), QString::number(kBookRows));
    EXPECT_EQ(f.totals().h3->text(), h3);
    EXPECT_EQ(f.totals().t3->text(), t3);
    EXPECT_EQ(f.totals().lt3->text(), l3);
    // A kind without bets shows an empty label, not 0.
    EXPECT_EQ(f.totals().h2->text(), "");
    EXPECT_EQ(f.totals().lsum->text(), grouped(total));
    EXPECT_EQ(p.services->dialogs.count("message"), 0) << p.services->dialogs.texts().join("|").toStdString();

    // One entry: its six rows join the grid, the totals and the count.
    type("F1 123 Enter 50 Enter");
    EXPECT_EQ(f.Label4->text(), "ป้อน123สำเร็จ");
    // An entry extends the window instead of sliding it: the first row stays 19901 and the six
    // orderings of 123 follow as 20001 to 20006, with 321 last. Six rows of 50 add 300 to the
    // totals.
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 106);
    EXPECT_EQ(f.grids().gridModel1->at(0).id, kBookRows - 99);
    EXPECT_EQ(f.grids().gridModel1->at(105).id, kBookRows + 6);
    EXPECT_EQ(f.grids().gridModel1->at(105).num, "321");
    // The two marks enclose the entry: its rows are those with ids above the first mark, up to and
    // including the second.
    EXPECT_EQ(f.grids().marks().LastIdBeforeEntry, kBookRows);
    EXPECT_EQ(f.grids().marks().LastIdAfterEntry, kBookRows + 6);
    EXPECT_EQ(f.totals().h3->text(), QString::number(h3.toLongLong() + 300));
    EXPECT_EQ(f.totals().lsum->text(), grouped(total + 300));
    EXPECT_EQ(f.Label16->text(), QString::number(kBookRows + 6));

    // A whole-book reload shows the latest rows again, every total and the count.
    run(*p.folder.connect(), "insert into tball (num, h, cus, codeins) values ('12', 7, 'c', 'h2')");
    // The row was written through another connection, so the form learns of it only by this
    // reload. The window slides back to 100 rows, 19908 to 20007, and the total gains 7 on top of
    // the 300.
    f.RefreshEntryTotals();
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 100);
    EXPECT_EQ(f.grids().gridModel1->at(99).id, kBookRows + 7);
    EXPECT_EQ(f.grids().gridModel1->at(0).id, kBookRows - 92);
    EXPECT_EQ(f.grids().DBGrid1->currentIndex().row(), 99);
    EXPECT_EQ(f.totals().h3->text(), QString::number(h3.toLongLong() + 300));
    EXPECT_EQ(f.totals().h2->text(), "7");
    EXPECT_EQ(f.totals().lsum->text(), grouped(total + 307));
    EXPECT_EQ(f.Label16->text(), QString::number(kBookRows + 7));
    EXPECT_EQ(p.services->dialogs.count("message"), 0) << p.services->dialogs.texts().join("|").toStdString();
}

TEST(EntryBook, AClickOnTheGrandTotalRunsTheMainWindowsBookChooserCommand)
{
    Program p;
    Tfminput& f = p.open();
    int runs = 0;
    // The command is registered on the class under a name and is handed the window it runs for, so
    // the check on m proves that the click reached this program's main window.
    shell::Tmain::setMenuCommand("lsum", [&](shell::Tmain* m) {
        EXPECT_EQ(m, p.main.get());
        ++runs;
    });
    QTest::mouseClick(f.totals().lsum, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
}

TEST(EntryBook, AGridWindowLeftEmptyStartsTheNextOneFromTheBooksLastRow)
{
    Program p([](db::Connection& c) {
        // A window of 10 over 30 rows shows ids 21 to 30, exactly the rows deleted below.
        run(c, "update backc set back3 = '10'");
        fillBook(c, 30);
    });
    Tfminput& f = p.open();
    ASSERT_EQ(f.grids().gridModel1->at(0).id, 21);
    // The rows in view go (the delete dialog does this), the rest of the book stays.
    run(*p.folder.connect(), "delete from tball where id > 20");
    // The first refresh still reads from the old window start and finds nothing. Only the second,
    // starting with an empty grid, takes the last ten rows left, 11 to 20, so both calls are
    // needed.
    f.RefreshAfterEntry();
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 0);
    f.RefreshAfterEntry();
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 10);
    EXPECT_EQ(f.grids().gridModel1->at(0).id, 11);
    EXPECT_EQ(f.grids().gridModel1->at(9).id, 20);
}

// tballcus with gaps in its ids, more rows than the backup grid holds at a time.
class BackupPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        p = std::make_unique<Program>([](db::Connection& c) {
            fillBook(c, 700);
            // The ids then differ from row positions: the table starts 1, 2, 4, and 379 is
            // followed by 421. Of the 700 rows 565 remain, and a step that merely added or
            // subtracted 1 would miss.
            run(c, "delete from tballcus where id % 7 = 3 or id between 380 and 420");
        });
        const QStringList all = p->read("select group_concat(id) from (select id from tballcus order by id)")
                                    .split(QLatin1Char(','));
        for (const QString& id : all)
            ids.push_back(id.toInt());
        f = &p->open();
        QTabBar* bar = f->grids().gridPages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        // A fatal failure in SetUp keeps the test body from running, so no test presses the
        // navigator while the other grid is in view.
        ASSERT_EQ(f->grids().gridPages->currentWidget(), f->grids().TabSheet2);
    }

    std::unique_ptr<Program> p;
    Tfminput* f = nullptr;
    std::vector<int> ids; // of tballcus, in order
};

TEST_F(BackupPages, TheGridHoldsOnePageAtTheLastRow)
{
    const int page = f->grids().gridModel2->rowCount();
    ASSERT_GT(page, 0);
    // Were the whole table to fit on one page, the tests would pass without ever crossing a page
    // border.
    ASSERT_LT(page, int(ids.size()));
    EXPECT_EQ(page, entry::BookStore::PageRows);
    EXPECT_EQ(currentBackupId(*f), ids.back());
    EXPECT_EQ(f->grids().gridModel2->at(0).id, ids[ids.size() - page]);
    EXPECT_TRUE(f->grids().DBNavigator2->button(DBNavigator::First)->isEnabled());
    EXPECT_FALSE(f->grids().DBNavigator2->button(DBNavigator::Last)->isEnabled());
}

TEST_F(BackupPages, PriorAndNextStepByIdAcrossEveryPage)
{
    // From the last row back to the first, one row at a time, then forward again.
    for (int k = int(ids.size()) - 2; k >= 0; --k) {
        // Fatal checks stop the walk at the first wrong step, since every later position depends
        // on it.
        ASSERT_TRUE(f->grids().DBNavigator2->button(DBNavigator::Prior)->isEnabled()) << "at id " << ids[k + 1];
        press(f->grids().DBNavigator2, DBNavigator::Prior);
        ASSERT_EQ(currentBackupId(*f), ids[k]);
    }
    EXPECT_FALSE(f->grids().DBNavigator2->button(DBNavigator::Prior)->isEnabled());
    EXPECT_FALSE(f->grids().DBNavigator2->button(DBNavigator::First)->isEnabled());
    // Starts at 1 because the backward walk has left the first row current.
    for (size_t k = 1; k < ids.size(); ++k) {
        press(f->grids().DBNavigator2, DBNavigator::Next);
        ASSERT_EQ(currentBackupId(*f), ids[k]);
    }
    EXPECT_FALSE(f->grids().DBNavigator2->button(DBNavigator::Next)->isEnabled());
}

TEST_F(BackupPages, FirstAndLastGoToTheEndsOfTheTable)
{
    // The steps form one chain, each starting from the row the one before left current, so their
    // order matters.
    const struct {
        DBNavigator::Button button;
        int id;
        int row; // -1: the page's last row
    } steps[] = {{DBNavigator::First, ids.front(), 0},
                 {DBNavigator::Next, ids[1], 1},
                 {DBNavigator::Last, ids.back(), -1},
                 {DBNavigator::Prior, ids[ids.size() - 2], -2},
                 {DBNavigator::First, ids.front(), 0}};
    for (const auto& s : steps) {
        press(f->grids().DBNavigator2, s.button);
        EXPECT_EQ(currentBackupId(*f), s.id) << int(s.button);
        // A negative row counts from the page's end: on a page of N rows, -2 means row N - 2.
        EXPECT_EQ(f->grids().DBGrid2->currentIndex().row(), s.row >= 0 ? s.row : f->grids().gridModel2->rowCount() + s.row)
            << int(s.button);
        EXPECT_LT(f->grids().gridModel2->rowCount(), int(ids.size()));
    }
}

TEST_F(BackupPages, ARowOnAnEarlierPageIsEditedAndDeletedWhereItIs)
{
    press(f->grids().DBNavigator2, DBNavigator::First);
    press(f->grids().DBNavigator2, DBNavigator::Next);
    const int id = ids[1];
    ASSERT_EQ(currentBackupId(*f), id);
    // Picks the customer column, so that F2 below opens its editor on that cell.
    f->grids().DBGrid2->setCurrentIndex(f->grids().gridModel2->index(1, entry::BetGridModel::Cus));

    press(f->grids().DBNavigator2, DBNavigator::Edit);
    ASSERT_TRUE(f->grids().gridModel2->editing());
    EXPECT_EQ(currentBackupId(*f), id);
    QTest::keyClick(f->grids().DBGrid2, Qt::Key_F2);
    // An item view makes its cell editor a child of the viewport, which is where it can be found.
    auto* editor = f->grids().DBGrid2->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    // The typed text must replace the stored c, not join it.
    editor->selectAll();
    QTest::keyClicks(editor, "x9");
    press(f->grids().DBNavigator2, DBNavigator::Post);
    EXPECT_EQ(p->read(QStringLiteral("select cus from tballcus where id = %1").arg(id)), "x9");
    EXPECT_EQ(currentBackupId(*f), id);

    // The answer is queued first because the question comes up while the click is being handled.
    p->services->dialogs.answer(platform::Answer::Yes);
    press(f->grids().DBNavigator2, DBNavigator::Delete);
    EXPECT_EQ(p->read(QStringLiteral("select count(*) from tballcus where id = %1").arg(id)), "0");
    // The row after the deleted one, id 4, moves up into row 1 and becomes current, so the grid
    // stays on this page.
    EXPECT_EQ(currentBackupId(*f), ids[2]);
    EXPECT_EQ(f->grids().DBGrid2->currentIndex().row(), 1);
}

} // namespace
