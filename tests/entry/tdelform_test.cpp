// The deletion dialog of the bet grid, opened by the delete button and grid clicks of a real entry form.
#include "entry/tdelform.h"
#include "entry_support.h"

#include <QDir>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

using entrytest::Program;
using entrytest::Tfminput;

namespace {

// Drives the deletion dialog with mouse clicks and reads the result back from both tables. Each
// test starts from the same seven-row book; a grid click picks a row, the delete button opens the
// dialog, one of the radio buttons r1 to r4 sets the scope, and Button1 asks and deletes. The
// boxes then hold the question first and the outcome last. Timer slots are called by hand where a
// test needs their effect at once. Rows with the same one of these three times count as one entry.
const QString kT1 = QStringLiteral("2024-01-16 10:00:01");
const QString kT2 = QStringLiteral("2024-01-16 10:00:02");
const QString kT3 = QStringLiteral("2024-01-16 10:00:03");

// The book: ids 1 .. 7 in tball and tballcus. Both hold the same first six bets; the book's seventh row is a cut
// marker without a twin, the entered bets' seventh is a bet that has left the book.
void book(db::Connection& c)
{
    // Ids follow the order of insertion, and the tests name rows by them. Rows 1 and 2 are exact
    // doubles; row 4 is the same bet at a later time, so it shows whether a deletion keeps to one
    // entry.
    const struct {
        const char* num;
        const char* kind;
        double amount;
        const char* cus;
        const QString* ti2;
    } rows[] = {{"12", "h2", 10, "A", &kT1}, {"12", "h2", 10, "A", &kT1}, {"34", "l2", 20, "A", &kT1},
                {"12", "h2", 10, "A", &kT2}, {"567", "h3", 30, "B", &kT2}, {"8", "h1", 5, "B", &kT3}};
    db::Transaction t(c);
    for (const char* table : {"tball", "tballcus"})
        for (const auto& r : rows) {
            // The kind decides which of the columns h, t and l takes the amount, and the others
            // get 0: the l2 row stores 0, 0 and 20.
            const char column = db::info(*db::kindFromCode(QLatin1String(r.kind))).amount;
            db::execute(c, QStringLiteral("insert into %1 (num, h, t, l, cus, codeins, tim, ti2) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?)")
                               .arg(QLatin1String(table)),
                        {QLatin1String(r.num), column == 'h' ? r.amount : 0, column == 't' ? r.amount : 0,
                         column == 'l' ? r.amount : 0, QLatin1String(r.cus), QLatin1String(r.kind), *r.ti2, *r.ti2});
        }
    db::execute(c, QStringLiteral("insert into tball (num, h, cus, codeins, tim, ti2) values "
                                  "('777', 60, 'ตัดยอด-1', 'h3', ?, ?)"),
                {kT3, kT3});
    // This row also gets id 7 but holds another bet than row 7 of tball, so a deletion that paired
    // the tables by id would wrongly remove it.
    db::execute(c, QStringLiteral("insert into tballcus (num, h, cus, codeins, tim, ti2) values "
                                  "('99', 1, 'C', 'h2', ?, ?)"),
                {kT3, kT3});
    // The grid keeps every row of this small book.
    db::execute(c, QStringLiteral("update backc set back3 = '100'"));
    t.commit();
}

class DeleteDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        program = std::make_unique<Program>(book);
        form = &program->open();
        program->services->dialogs.clear();
    }

    void TearDown() override
    {
        program.reset();
        // Flushes the deferred deletes, so that a dialog still waiting for its deletion does not
        // live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    platform::TestDialogs& boxes() { return program->services->dialogs; }

    // Clicks the grid's row of this id as a clerk does.
    void click(int id)
    {
        int row = -1;
        for (int r = 0; r < form->grids().gridModel1->count(); ++r)
            if (form->grids().gridModel1->at(r).id == id)
                row = r;
        ASSERT_GE(row, 0) << "id " << id << " is not in the grid";
        const QModelIndex at = form->grids().gridModel1->index(row, 0);
        // visualRect gives a point inside the viewport only for a row in view, so the row is
        // scrolled in before the click.
        form->grids().DBGrid1->scrollTo(at);
        QTest::mouseClick(form->grids().DBGrid1->viewport(), Qt::LeftButton, {}, form->grids().DBGrid1->visualRect(at).center());
    }

    // The delete button with a row picked: the dialog.
    entry::Tdelform& dialogOn(int id)
    {
        click(id);
        QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
        entry::Tdelform* d = entry::Tdelform::instance();
        // This function returns a reference, so it cannot use ASSERT, which needs a void function;
        // the exception fails the test instead.
        if (!d)
            throw std::runtime_error("no delete dialog");
        return *d;
    }

    QString ids(const QString& table) const
    {
        return program->read(QStringLiteral("select group_concat(id, ',') from (select id from %1 order by id)").arg(table));
    }

    std::unique_ptr<Program> program;
    Tfminput* form = nullptr;
};

TEST_F(DeleteDialog, TheDeleteButtonAsksForARowAndAGridClickThenOpensTheDialog)
{
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    EXPECT_EQ(boxes().lastText(), QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการลบ"));
    EXPECT_EQ(entry::Tdelform::instance(), nullptr);

    // The earlier press still counts, so this click opens the dialog without a second press.
    click(5);
    entry::Tdelform* d = entry::Tdelform::instance();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(form->grids().marks().DeleteDialogOpen, 1);
    EXPECT_EQ(d->r1->text(), QStringLiteral("ลบเฉพาะเลข567"));
    EXPECT_EQ(d->r3->text(), QStringLiteral("ลบข้อมูลทั้งหมดเริ่มต้นจากเลข567"));
    d->Timer1Timer();
    EXPECT_EQ(d->r2->text(), QStringLiteral("ลบเลขทั้งหมดที่ป้อนเวลา") + kT2);
    EXPECT_EQ(d->r3->text(), QStringLiteral("ลบข้อมูลที่เริ่มต้นจากเลข567ถึงเลขสุดท้าย"));

    // After its one deletion a further click only enables its button again.
    boxes().answer(platform::Answer::No);
    // The button goes off after one press even when the answer is No.
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    EXPECT_FALSE(d->Button1->isEnabled());
    click(6);
    EXPECT_EQ(entry::Tdelform::instance(), d);
    EXPECT_TRUE(d->Button1->isEnabled());
}

TEST_F(DeleteDialog, OneNumberOfOneEntryGoesFromBothTables)
{
    entry::Tdelform& d = dialogOn(2);
    QTest::mouseClick(d.r1, Qt::LeftButton);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(boxes().texts().first(), QStringLiteral("คุณจะลบเลข12หรือไม่ ?"));
    EXPECT_EQ(boxes().lastText(), QStringLiteral("ลบเลข12เรียบร้อย (ข้อมูลประมวลผล 2 รายการ ข้อมูลสำรอง 2 รายการ)"));
    // Rows 1 and 2 share number and time, so picking 2 removes both; row 4 has the same number but
    // a later time and stays.
    EXPECT_EQ(ids(QStringLiteral("tball")), QStringLiteral("3,4,5,6,7"));
    EXPECT_EQ(ids(QStringLiteral("tballcus")), QStringLiteral("3,4,5,6,7"));
    EXPECT_EQ(QDir(program->folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files),
              QStringList{QStringLiteral("D001.mde")});
}

TEST_F(DeleteDialog, OneEntryTimeGoesFromBothTables)
{
    entry::Tdelform& d = dialogOn(3);
    QTest::mouseClick(d.r2, Qt::LeftButton);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(boxes().texts().first(), QStringLiteral("คุณจะลบข้อมูลเลขที่ป้อนเวลา") + kT1 + QStringLiteral("หรือไม่ ?"));
    EXPECT_EQ(boxes().lastText(), QStringLiteral("ลบข้อมูลเรียบร้อย (ข้อมูลประมวลผล 3 รายการ ข้อมูลสำรอง 3 รายการ)"));
    EXPECT_EQ(ids(QStringLiteral("tball")), QStringLiteral("4,5,6,7"));
    EXPECT_EQ(ids(QStringLiteral("tballcus")), QStringLiteral("4,5,6,7"));
}

// question and done are the texts of the first and last box; book and entered are the ids left in
// tball and tballcus.
struct RowsCase {
    const char* name;
    bool toEnd;    // r3, else r4 with the range 5 .. first
    int first;     // the picked row's id (the range: the first click)
    bool lanClient;
    QString question;
    QString done;
    QString book;
    QString entered;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }

class DeleteRows : public DeleteDialog, public ::testing::WithParamInterface<RowsCase> {};

// The rows come from the grid; their twins are found by content: the entered bet that left the book stays.
TEST_P(DeleteRows, TheGridsRowsAndTheirTwinsGo)
{
    const RowsCase& c = GetParam();
    // The role as the next start reads it.
    if (c.lanClient) {
        auto con = program->folder.connect();
        entrytest::run(*con, "update cstr set tran = '1'");
        // The program is already running, so the changed role has to be read again here.
        program->main->context().chooseWorkingFile();
    }
    entry::Tdelform* d = nullptr;
    if (c.toEnd) {
        d = &dialogOn(c.first);
        QTest::mouseClick(d->r3, Qt::LeftButton);
    } else {
        // Two clicks set the two ends of the range: this one the first, the click inside dialogOn
        // the second.
        click(c.first);
        d = &dialogOn(5);
        QTest::mouseClick(d->r4, Qt::LeftButton);
        d->Timer1Timer();
        // The range is marked red in the grid.
        EXPECT_EQ(form->grids().marks().DeleteRangeMarked, 1);
    }
    QTest::mouseClick(d->Button1, Qt::LeftButton);
    EXPECT_EQ(boxes().texts().first(), c.question);
    EXPECT_EQ(boxes().lastText(), c.done);
    EXPECT_EQ(ids(QStringLiteral("tball")), c.book);
    EXPECT_EQ(ids(QStringLiteral("tballcus")), c.entered);
}

// From row 5 to the end the book loses 5, 6 and 7 but the entered bets only 5 and 6, since the cut
// marker has no twin. The range from 2 to 5 takes four rows and leaves row 1, though it equals row
// 2. On a LAN client tballcus is left alone, so the second count is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteRows,
    ::testing::Values(
        RowsCase{"toTheEnd", true, 5, false, QStringLiteral("คุณจะลบข้อมูลการป้อนที่เริ่มจากเลข567หรือไม่ ?"),
                 QStringLiteral("ลบข้อมูลเรียบร้อย (ข้อมูลประมวลผล 3 รายการ ข้อมูลสำรอง 2 รายการ)"),
                 QStringLiteral("1,2,3,4"), QStringLiteral("1,2,3,4,7")},
        RowsCase{"range", false, 2, false,
                 QStringLiteral("คุณจะลบข้อมูลการป้อนที่เริ่มจากเลข12ถึงเลข567จำนวน4ข้อมูลหรือไม่ ?"),
                 QStringLiteral("ลบข้อมูลการป้อนที่เริ่มจากเลข12ถึงเลข567จำนวน4ข้อมูลเรียบร้อย "
                                "(ข้อมูลประมวลผล 4 รายการ ข้อมูลสำรอง 4 รายการ)"),
                 QStringLiteral("1,6,7"), QStringLiteral("1,6,7")},
        RowsCase{"toTheEndOnALanClient", true, 5, true, QStringLiteral("คุณจะลบข้อมูลการป้อนที่เริ่มจากเลข567หรือไม่ ?"),
                 QStringLiteral("ลบข้อมูลเรียบร้อย (ข้อมูลประมวลผล 3 รายการ ข้อมูลสำรอง 0 รายการ)"),
                 QStringLiteral("1,2,3,4"), QStringLiteral("1,2,3,4,5,6,7")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeleteDialog, ARangeWithOneEndDeletesNothing)
{
    // One click after the form was shown: the first end only.
    entry::Tdelform& d = dialogOn(3);
    form->grids().marks().RangeSecondRecNo = 0;
    QTest::mouseClick(d.r4, Qt::LeftButton);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(boxes().lastText(), QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการลบ"));
    EXPECT_EQ(ids(QStringLiteral("tball")), QStringLiteral("1,2,3,4,5,6,7"));
    // A refused deletion must not leave a backup file behind either.
    EXPECT_TRUE(QDir(program->folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(form->grids().gridPages->currentWidget(), form->grids().TabSheet1);
}

TEST_F(DeleteDialog, ARowChangedSinceTheGridShowedItStays)
{
    entry::Tdelform& d = dialogOn(5);
    // The grid still shows 30 for row 5. The row no longer matches and stays, which leaves 6 and 7
    // to go, and only 6 has a twin in tballcus.
    program->folder.connect()->run(QStringLiteral("update tball set h = 31 where id = 5"));
    QTest::mouseClick(d.r3, Qt::LeftButton);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
    EXPECT_EQ(boxes().lastText(), QStringLiteral("ลบข้อมูลเรียบร้อย (ข้อมูลประมวลผล 2 รายการ ข้อมูลสำรอง 1 รายการ)"));
    EXPECT_EQ(ids(QStringLiteral("tball")), QStringLiteral("1,2,3,4,5"));
}

TEST_F(DeleteDialog, AfterClosingNoRowStaysMarked)
{
    entry::Tdelform& d = dialogOn(4);
    // Turns null when the dialog is destroyed, which the last line tests.
    QPointer<entry::Tdelform> open = &d;
    QTest::mouseClick(d.r3, Qt::LeftButton);
    d.Timer1Timer();
    const auto background = [this](int row) {
        return form->grids().gridModel1->index(row, entry::BetGridModel::Cus).data(Qt::BackgroundRole).value<QColor>();
    };
    // r3 reaches to the last row, so that row must be red once the timer has marked the range.
    EXPECT_EQ(background(form->grids().gridModel1->count() - 1), QColor(Qt::red));
    d.close();
    EXPECT_EQ(form->grids().marks().DeleteDialogOpen, 0);
    EXPECT_TRUE(form->BitBtn3->isEnabled());
    for (int row = 0; row < form->grids().gridModel1->count(); ++row)
        EXPECT_NE(background(row), QColor(Qt::red)) << row;
    // A closed dialog stops being the instance at once, but the object lives until Timer2 fires
    // and the deferred delete is processed; d may be used up to then.
    EXPECT_EQ(entry::Tdelform::instance(), nullptr);
    EXPECT_TRUE(d.Timer2->isActive());
    d.Timer2Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
}

} // namespace
