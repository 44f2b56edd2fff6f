// The search windows: who bought a number (by kind code, the heads of variant 1 too), the rows of one number and
// kind corrected and deleted as shown, and one customer's entry log.
#include "accounts/searchwindows.h"
#include "accounts/windowkit.h"
#include "accounts_support.h"
#include "entry/dbnavigator.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using accountstest::AccountsTest;
using db::BetKind;

namespace {

class Search : public AccountsTest {
protected:
    // 123 is bet under five kind codes, so a search that mixes up codes shows wrong amounts. Each
    // bet lands in both tball and tballcus, the two tables the tests below compare.
    void SetUp() override
    {
        AccountsTest::SetUp();
        customer("A");
        customer("B");
        entered("A", "123", BetKind::H3, 10);
        entered("A", "123", BetKind::T3, 5);
        entered("B", "123", BetKind::L3, 7);
        entered("B", "123", BetKind::H5, 90); // a three-digit head of variant 1
        entered("A", "123", BetKind::H4, 30); // a three-digit head tod of variant 1
        entered("A", "45", BetKind::L2, 8);
    }

    static QStringList gridLines(const accounts::RowsModel& m)
    {
        QStringList out;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < m.columnCount(); ++c)
                cells << m.data(m.index(r, c)).toString();
            out << cells.join(' ');
        }
        return out;
    }

    // Covers the rows loaded so far, which after a paged read can be fewer than the table holds.
    static QStringList gridLines(const entry::BetGridModel& m)
    {
        QStringList out;
        for (int r = 0; r < m.count(); ++r)
            out << QStringLiteral("%1 %2/%3/%4 %5").arg(m.at(r).num).arg(m.at(r).h).arg(m.at(r).t).arg(m.at(r).l).arg(m.at(r).cus);
        return out;
    }

    // A folder that does not exist yet lists no files, so the count starts at 0.
    int backups() const { return int(QDir(folder.file("dbbackup")).entryList(QDir::Files).size()); }
};

// Item 0 gathers h3, t3 and l3 into one line per customer: A shows 10 and 5, B shows 7. The 30
// under h4 and the 90 under h5 must stay out of it and appear under items 3 and 4.
TEST_F(Search, WhoBoughtANumberByEachItem)
{
    start();
    main->context().setLotteryVariant(1);
    trigger("find111");
    auto* w = window<accounts::Tfindcus>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->c1->itemText(4), QString::fromUtf8("หัว3ตัว"));
    const struct {
        int item;
        const char* num;
        QStringList expected;
    } cases[] = {
        {0, "123", {"A A 123 10 5 0", "B B 123 0 0 7"}},
        {1, "45", {"A A 45 0 0 8"}},
        {3, "123", {"A A 123 30 0 0"}}, // "หัว3ตัวโต๊ด": h4
        {4, "123", {"B B 123 90 0 0"}}, // "หัว3ตัว": h5
    };
    for (const auto& c : cases) {
        w->c1->setCurrentIndex(c.item);
        // setCurrentIndex() does not emit activated(), so the choice is handed to the handler
        // directly.
        w->c1Change(c.item);
        w->n1->setText(c.num);
        w->Button1->click();
        EXPECT_EQ(gridLines(*w->model()), c.expected) << c.item;
        EXPECT_EQ(w->result->text(), QString::fromUtf8("พบข้อมูลจำนวน%1รายการ").arg(c.expected.size()));
    }
    // Letters or a wrong length: told once, the grid keeps what it shows.
    ts->dialogs.clear();
    w->n1->setText("12a");
    w->Button1->click();
    EXPECT_EQ(messages(), QStringList({QString::fromUtf8("กรุณาป้อนเลขเป็นตัวเลข 3 หลัก")}));
    // The one row left is that of the last case, item 4.
    EXPECT_EQ(gridLines(*w->model()).size(), 1);
}

// The kind is asked for before the number is judged, since the kind decides the length: 123
// without a kind brings the question for the kind, and 12 with kind 0 the demand for three digits.
TEST_F(Search, TheNumberSearchWantsAKindAndAFittingNumber)
{
    start();
    trigger("f121");
    auto* w = window<accounts::Tfindnumber>();
    ASSERT_NE(w, nullptr);
    w->n1->setText("123");
    w->Button1->click();
    EXPECT_EQ(messages(), QStringList({QString::fromUtf8("กรุณาเลือกชนิดของตัวเลข")}));
    w->c1Change(0);
    w->n1->setText("12");
    ts->dialogs.clear();
    w->Button1->click();
    EXPECT_EQ(messages(), QStringList({QString::fromUtf8("กรุณาป้อนเลขเป็นตัวเลข 3 หลัก")}));
    EXPECT_EQ(w->model()->count(), 0);
    // The tenth item finds the rows of code h5, whatever their length.
    main->context().setLotteryVariant(1);
    // The window is closed and really deleted before it is opened again, so the new one is built
    // under variant 1.
    w->close();
    flushDeletes();
    trigger("f121");
    w = window<accounts::Tfindnumber>();
    ASSERT_NE(w, nullptr);
    w->c1Change(9);
    w->n1->setText("123");
    // Clicking the radio button searches the backup table at once; Button1 is not needed.
    w->r2->click();
    EXPECT_EQ(gridLines(*w->model()), QStringList({"123 90/0/0 B"}));
    EXPECT_EQ(w->Label3->text(), QString::fromUtf8("ค้นหาตัวเลขจากข้อมูลสำรอง"));
}

// Each case edits the same row and posts it. Bad amounts (abc, -5) and bad numbers (12, 12x) must
// leave the book at 10, add no backup file and give one message; the good edit to 25 adds exactly
// one backup file and gives no message.
TEST_F(Search, AnEditIsCheckedCopiedFirstAndMadeOnTheRowAsShown)
{
    start();
    trigger("f121");
    auto* w = window<accounts::Tfindnumber>();
    ASSERT_NE(w, nullptr);
    w->c1Change(0);
    w->n1->setText("123");
    w->Button1->click();
    ASSERT_EQ(gridLines(*w->model()), QStringList({"123 10/0/0 A"}));
    // Editing works on the current row, so one has to be chosen first.
    w->grid->setCurrentIndex(w->model()->index(0, 0));
    const struct {
        const char* num;
        const char* h;
        bool written;
    } cases[] = {{"123", "abc", false}, {"123", "-5", false}, {"12", "10", false}, {"12x", "10", false},
                 {"123", "25", true}};
    for (const auto& c : cases) {
        ts->dialogs.clear();
        w->editRow();
        w->model()->setData(w->model()->index(0, entry::BetGridModel::Num), QString::fromUtf8(c.num));
        w->model()->setData(w->model()->index(0, entry::BetGridModel::H), QString::fromUtf8(c.h));
        const int before = backups();
        w->postRow();
        EXPECT_EQ(value("select h from tball where codeins = 'h3'"), c.written ? "25" : "10") << c.h;
        EXPECT_EQ(backups(), before + (c.written ? 1 : 0));
        EXPECT_EQ(messages().size(), c.written ? 0 : 1) << c.num << " " << c.h;
        // A refused post leaves the edit open; cancelling it lets the next case begin from the
        // stored row.
        if (!c.written)
            w->cancelRow();
    }
    // The summary follows the book.
    EXPECT_EQ(value("select a from tballsum where codeins = 'h3' and num = '123'"), "25");
    EXPECT_EQ(gridLines(*w->model()), QStringList({"123 25/0/0 A"}));

    // A row changed by someone else meanwhile is left, and the clerk is told.
    exec("update tball set h = 99 where codeins = 'h3'");
    ts->dialogs.clear();
    w->grid->setCurrentIndex(w->model()->index(0, 0));
    w->editRow();
    // The grid still shows 25 while the table holds 99, so the row as shown is no longer there to
    // be updated.
    w->model()->setData(w->model()->index(0, entry::BetGridModel::H), "30");
    w->postRow();
    EXPECT_EQ(value("select h from tball where codeins = 'h3'"), "99");
    EXPECT_EQ(messages().size(), 1);
    // After the refusal the grid shows the stored 99, neither the old 25 nor the typed 30.
    EXPECT_EQ(gridLines(*w->model()), QStringList({"123 99/0/0 A"}));
}

TEST_F(Search, ADeleteIsAskedForAndLeavesARowChangedMeanwhile)
{
    entered("B", "123", BetKind::H3, 11);
    start();
    trigger("f121");
    auto* w = window<accounts::Tfindnumber>();
    ASSERT_NE(w, nullptr);
    w->c1Change(0);
    w->n1->setText("123");
    // Unlike click(), setChecked() does not emit clicked(), so the search here is started by
    // Button1.
    w->r2->setChecked(true);
    w->Button1->click();
    ASSERT_EQ(w->model()->count(), 2);
    w->grid->selectAll();
    // No: nothing goes.
    ts->dialogs.answer(platform::Answer::No);
    // The answer is queued beforehand because the question is put inside this call.
    w->deleteRows();
    EXPECT_EQ(value("select count(*) from tballcus where codeins = 'h3'"), "2");
    // Yes, with one row changed meanwhile: the other goes, and the clerk is told.
    exec("update tballcus set h = 12 where codeins = 'h3' and cus = 'B'");
    ts->dialogs.clear();
    ts->dialogs.answer(platform::Answer::Yes);
    w->grid->selectAll();
    w->deleteRows();
    // A's row went and B's stayed. The amount column is a real number, so joining it to text gives
    // 12.0.
    EXPECT_EQ(value("select group_concat(cus || '=' || h) from tballcus where codeins = 'h3'"), "B=12.0");
    // One message is the question, the other the word about the row that was left.
    EXPECT_EQ(messages().size(), 2);
    EXPECT_EQ(value("select count(*) from tball where codeins = 'h3'"), "2"); // the other table untouched
}

TEST_F(Search, ResetListsEveryRowPageByPage)
{
    // Ten rows more than one page, so a second read is needed to reach the end.
    exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
         "insert into tballcus (num, h, cus, codeins) select '777', 1, 'A', 'h3' from n",
         {accounts::Tfindnumber::PageRows + 10});
    start();
    trigger("f121");
    auto* w = window<accounts::Tfindnumber>();
    ASSERT_NE(w, nullptr);
    w->r2->setChecked(true);
    w->Button2Click();
    EXPECT_EQ(w->model()->count(), accounts::Tfindnumber::PageRows);
    w->readNextPage();
    // The 16 are the ten surplus rows and the six bets of SetUp, whatever their kind: the reset
    // filters by neither number nor kind.
    EXPECT_EQ(w->model()->count(), accounts::Tfindnumber::PageRows + 16);
}

// The first report lists A's four bets in the order of entry, without B's. After the kind is set
// to two bottom, the customer is clicked again to build the second report, which keeps just the 8
// on 45.
TEST_F(Search, TheEntryLogOfOneCustomer)
{
    start();
    trigger("N43");
    auto* w = window<accounts::Tformallbycus>();
    ASSERT_NE(w, nullptr);
    w->dbc1Click("A");
    report::Document d = shown();
    EXPECT_EQ(d.title, QString::fromUtf8("สรุปยอดลำดับการป้อนแบบรวมของA"));
    EXPECT_EQ(texts(column(d, "num")), QStringList({"123", "123", "123", "45"}));
    w->c1Change(4); // "2ตัวล่าง"
    w->dbc1Click("A");
    d = shown();
    EXPECT_EQ(d.title, QString::fromUtf8("สรุปยอดลำดับการป้อนเลข2ตัวล่างของA"));
    EXPECT_EQ(texts(column(d, "l")), QStringList({"8"}));
    EXPECT_TRUE(main->isMinimized());
    w->close();
    flushDeletes();
    EXPECT_TRUE(main->isMaximized());
}

} // namespace
