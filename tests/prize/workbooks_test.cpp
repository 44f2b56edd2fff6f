// The workbooks of "(4)แสดงยอดExcel" from their menu items: each written into the program folder's export folder,
// opened, and read back cell by cell.
#include "prize/tlogexcel.h"
#include "prize/workbook.h"
#include "prize/totalsexport.h"
#include "tests/prize/prize_support.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using prize::TotalsExportWindow;
using xlsxread::Sheet;

namespace {

// Each test seeds tables, fires a menu item through open(), picks an entry through choose() and
// then compares the saved workbook's cells with exact texts. For a single kind the file is written
// on a click of Button3, while the combined entry "รวม" writes it as soon as it is chosen.
class Workbooks : public prizetest::PrizeTest {
protected:
    // Takes the menu item's name and the window's name. A helper that returns a value cannot use
    // ASSERT, so a missing window is only recorded here and comes back as null; callers follow
    // with ASSERT_TRUE(w) before they touch it.
    TotalsExportWindow* open(const char* item, const char* window)
    {
        trigger(item);
        // The parameter called window hides the inherited member template, hence the explicit
        // this.
        TotalsExportWindow* w = this->window<TotalsExportWindow>(window);
        EXPECT_NE(w, nullptr) << window;
        return w;
    }

    // Chooses the entry of that text, as the user picks it from the list.
    static void choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        // findText gives -1 for an unknown text. The ASSERT leaves only this helper, so the
        // calling test goes on after the failure.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by
        // hand. It also fires when the index stays the same, which lets a test choose the same
        // entry twice.
        emit box->activated(i);
    }
};

// One kind gives one number column and one quantity column, with the total below. The second half
// checks that the choice of kind outlives the window.
TEST_F(Workbooks, KeptKindSheetCellByCell)
{
    startWith();
    row(QStringLiteral("h3cut"), QStringLiteral("num, h"), {QStringLiteral("007"), 5});
    row(QStringLiteral("h3cut"), QStringLiteral("num, h"), {QStringLiteral("123"), 10});
    TotalsExportWindow* w = open("ex1", "Texportcut");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ส่งออกยอดเก็บล่าสุดไปExcel"));
    EXPECT_EQ(w->c1->placeholderText(), QStringLiteral("เลือกยอดเก็บ"));
    EXPECT_EQ(w->c1->itemText(0), QStringLiteral("3ตัวบน")); // no "รวม" here
    choose(w->c1, QStringLiteral("3ตัวบน"));
    w->Button3->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ส่งออกข้อมูลเรียบร้อย"));
    EXPECT_TRUE(ts->shell.opened.last().contains(QStringLiteral("/export/ยอดเก็บ3ตัวบน_")));

    const xlsxread::Book b = opened();
    const Sheet* s = b.sheet(QStringLiteral("Sheet1"));
    ASSERT_TRUE(s);
    // Texts read as reference=value, with the formula in between where there is one. Two data rows
    // fill rows 2 and 3, so the total lands in row 4 as SUM(B2:B3), stored with its result 5 + 10
    // = 15.
    EXPECT_EQ(prizetest::cellTexts(*s),
              (QStringList{"A1=เลข", "B1=จำนวน", "F1=ยอดเก็บ3ตัวบนจำนวน2รายการ", "A2=007", "B2=5", "A3=123", "B3=10",
                           "A4=ยอดรวม=", "B4=SUM(B2:B3)=15"}));
    EXPECT_TRUE(s->cells.value(QStringLiteral("A2")).isString); // the leading zeros stay
    EXPECT_TRUE(s->styleAt(QStringLiteral("A2")).text);
    EXPECT_TRUE(s->styleAt(QStringLiteral("A2")).bold);
    // Quantities have to be numeric cells, since SUM skips text in the cells it covers.
    EXPECT_FALSE(s->cells.value(QStringLiteral("B2")).isString);
    EXPECT_EQ(s->styleAt(QStringLiteral("A1")).fill, prize::colour::Yellow);
    // D1 holds no text, as the list above shows, so this looks at the format and not at a filled
    // cell.
    EXPECT_EQ(s->styleAt(QStringLiteral("D1")).fill, prize::colour::Yellow); // the whole heading row
    EXPECT_TRUE(s->styleAt(QStringLiteral("D1")).bold);
    EXPECT_EQ(s->styleAt(QStringLiteral("A4")).fill, prize::colour::Red);
    EXPECT_EQ(s->styleAt(QStringLiteral("B4")).fill, prize::colour::Red);
    // The last data row stays without a fill: the total row's red must not reach up into it.
    EXPECT_EQ(s->styleAt(QStringLiteral("B3")).fill, std::nullopt);

    // Opened again, the window exports the kind chosen before without asking.
    w->close();
    // The old window has to be finished with before the item is fired again; w is then looked up
    // anew and the earlier pointer is not used any more.
    flushDeletes();
    w = open("ex1", "Texportcut");
    // Emptied so that a path found here afterwards can only come from the second export.
    ts->shell.opened.clear();
    w->Button3->click();
    // The third text is the title in F1, and value(2) gives an empty string instead of failing
    // hard if the list is shorter. The temporary book lives until the end of the statement, long
    // enough for the sheet pointer into it.
    EXPECT_EQ(prizetest::cellTexts(*opened().sheet(QStringLiteral("Sheet1"))).value(2),
              QStringLiteral("F1=ยอดเก็บ3ตัวบนจำนวน2รายการ"));
}

// With no data rows the total sits in row 2, the very row where the data would start. A sum built
// as usual would run from B2 to B1 and so include its own cell, which a spreadsheet reports as a
// circular reference; a plain 0 is expected instead.
TEST_F(Workbooks, EmptySourceGetsZeroNotAFormulaOverItself)
{
    startWith();
    TotalsExportWindow* w = open("N4", "Texport2");
    ASSERT_TRUE(w);
    // Nothing is chosen yet, so the click must end in the message and open no file.
    w->Button3->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("กรุณาเลือกข้อมูลก่อน"));
    EXPECT_TRUE(ts->shell.opened.isEmpty());
    choose(w->c1, QStringLiteral("วิ่งล่าง"));
    w->Button3->click();
    const xlsxread::Book book = opened();
    const Sheet* s = book.sheet(QStringLiteral("Sheet1"));
    ASSERT_TRUE(s);
    EXPECT_EQ(prizetest::cellTexts(*s),
              (QStringList{"A1=เลข", "B1=จำนวน", "F1=ยอดส่งวิ่งล่างจำนวน0รายการ", "A2=ยอดรวม=", "B2=0"}));
    // The cell text alone would show B2=0, but this states outright that no formula is stored
    // beside the value.
    EXPECT_EQ(s->formula(QStringLiteral("B2")), QString());
}

// Covers the names and titles that depend on the number given to startWith and to totalsTitle, and
// the adding up of current bets on the same number.
TEST_F(Workbooks, VariantTitles)
{
    startWith(1);
    TotalsExportWindow* w = open("N3", "Texcelnow");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->c1->itemText(0), QStringLiteral("รวม"));
    EXPECT_EQ(w->c1->itemText(6), QStringLiteral("หัว2ตัว"));
    // Added after the window was opened, so the export has to read the table later than that. Two
    // customers bet on 05 with 3 and 4: the sheet shows one line of 7, and the title counts 1
    // entry, meaning distinct numbers and not bets.
    row(QStringLiteral("tball"), QStringLiteral("num, t, cus, codeins"),
        {QStringLiteral("05"), 3, QStringLiteral("a"), QStringLiteral("t2")});
    row(QStringLiteral("tball"), QStringLiteral("num, t, cus, codeins"),
        {QStringLiteral("05"), 4, QStringLiteral("b"), QStringLiteral("t2")});
    choose(w->c1, QStringLiteral("หัว2ตัว"));
    w->Button3->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ส่งออกข้อมูลยอดปัจจุบันเรียบร้อย"));
    EXPECT_EQ(prizetest::cellTexts(*opened().sheet(QStringLiteral("Sheet1"))),
              (QStringList{"A1=เลข", "B1=จำนวน", "F1=แสดงยอดปัจจุบันหัว2ตัวจำนวน1รายการ", "A2=05", "B2=7",
                           "A3=ยอดรวม=", "B3=SUM(B2:B2)=7"}));

    // Called directly, which checks further pairs of window and kind without opening each window.
    // The last argument is the same sort of number as startWith takes, here 2 and 1.
    EXPECT_EQ(prize::totalsTitle(prize::TotalsExport::Texport2, db::BetKind::H4, 2), QStringLiteral("ยอดส่ง4ตัว"));
    EXPECT_EQ(prize::totalsTitle(prize::TotalsExport::Texportcut, db::BetKind::T2, 2), QStringLiteral("ยอดเก็บ 2ตัวX"));
    EXPECT_EQ(prize::totalsTitle(prize::TotalsExport::Texportcut, db::BetKind::H5, 1), QStringLiteral("ยอดเก็บหัว3ตัว"));
}

// The combined sheet puts three blocks side by side: three-digit numbers in A to D, two-digit in F
// to I, running numbers in K to M. Each block has its own length and so its own total row.
TEST_F(Workbooks, CombinedSentSheetFromTheTablesAsTheyAreNow)
{
    startWith();
    // The two rows for 123 merge into 10 + 2 = 12 in B3, and its 5 from t3sent joins the same line
    // in C3. The 007 from l3sent comes first in the sheet although it was added later, and a
    // number absent from a table shows 0 there.
    row(QStringLiteral("h3sent"), QStringLiteral("num, h"), {QStringLiteral("123"), 10});
    row(QStringLiteral("h3sent"), QStringLiteral("num, h"), {QStringLiteral("123"), 2});
    row(QStringLiteral("t3sent"), QStringLiteral("num, t"), {QStringLiteral("123"), 5});
    row(QStringLiteral("l3sent"), QStringLiteral("num, l"), {QStringLiteral("007"), 3});
    row(QStringLiteral("h2sent"), QStringLiteral("num, h"), {QStringLiteral("05"), 2});
    row(QStringLiteral("t2sent"), QStringLiteral("num, t"), {QStringLiteral("05"), 1});
    TotalsExportWindow* w = open("N4", "Texport2");
    ASSERT_TRUE(w);
    choose(w->c1, QStringLiteral("รวม"));
    // No click on Button3 comes before this: choosing "รวม" has already written and opened the
    // file.
    const xlsxread::Book book = opened();
    const Sheet* s = book.sheet(QStringLiteral("Sheet1"));
    ASSERT_TRUE(s);
    // The totals stand at different heights: row 4 after two three-digit numbers, row 3 after a
    // single two-digit one, and row 2 with plain zeros for the block that has no numbers.
    EXPECT_EQ(prizetest::cellTexts(*s),
              (QStringList{"A1=เลข3ตัว", "B1=บน", "C1=โต๊ด", "D1=ล่าง", "F1=เลข2ตัว", "G1=บน", "H1=ล่าง", "I1=โต๊ด",
                           "K1=เลขวิ่ง", "L1=บน", "M1=ล่าง", "A2=007", "B2=0", "C2=0", "D2=3", "F2=05", "G2=2",
                           "H2=0", "I2=1", "K2=ยอดรวม=", "L2=0", "M2=0", "A3=123", "B3=12", "C3=5", "D3=0",
                           "F3=ยอดรวม=", "G3=SUM(G2:G2)=2", "H3=SUM(H2:H2)=0", "I3=SUM(I2:I2)=1", "A4=ยอดรวม=",
                           "B4=SUM(B2:B3)=12", "C4=SUM(C2:C3)=5", "D4=SUM(D2:D3)=3"}));
    // Row 7 lies below the last filled row, so the separator's colour must run on down the column
    // past the data.
    EXPECT_EQ(s->styleAt(QStringLiteral("E7")).fill, prize::colour::Silver);
    EXPECT_EQ(s->styleAt(QStringLiteral("J2")).fill, prize::colour::Silver);
    EXPECT_EQ(s->styleAt(QStringLiteral("E1")).fill, prize::colour::Yellow); // the heading row over the separator
    EXPECT_EQ(s->styleAt(QStringLiteral("A4")).fill, prize::colour::Yellow);
    EXPECT_EQ(s->styleAt(QStringLiteral("B4")).fill, prize::colour::Red);
    EXPECT_TRUE(s->styleAt(QStringLiteral("F2")).bold);
    EXPECT_TRUE(s->styleAt(QStringLiteral("K2")).bold);
    EXPECT_TRUE(s->styleAt(QStringLiteral("F2")).text);

    // A row sent since shows the next time "รวม" is chosen.
    row(QStringLiteral("h1sent"), QStringLiteral("num, h"), {QStringLiteral("1"), 4});
    // Going by the earlier sheet, the third block was empty with its total in row 2. One number
    // now takes row 2 and pushes the total to row 3, where L3 sums L2 alone to 4.
    choose(w->c1, QStringLiteral("รวม"));
    const QStringList again = prizetest::cellTexts(*opened().sheet(QStringLiteral("Sheet1")));
    EXPECT_TRUE(again.contains(QStringLiteral("K2=1"))) << again.join(u' ').toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("L3=SUM(L2:L2)=4"))) << again.join(u' ').toStdString();
}

// The same layout fed from the current bets in tball. Separate rows for 12, one with h = 8 and one
// with l = 6, must meet on one line as G2 and H2, with I2 at 0; the empty three-digit block still
// gets its total label and a 0.
TEST_F(Workbooks, CombinedCurrentSheet)
{
    startWith();
    row(QStringLiteral("tball"), QStringLiteral("num, h, cus, codeins"),
        {QStringLiteral("12"), 8, QStringLiteral("a"), QStringLiteral("h2")});
    row(QStringLiteral("tball"), QStringLiteral("num, l, cus, codeins"),
        {QStringLiteral("12"), 6, QStringLiteral("a"), QStringLiteral("l2")});
    TotalsExportWindow* w = open("N3", "Texcelnow");
    ASSERT_TRUE(w);
    choose(w->c1, QStringLiteral("รวม"));
    const QStringList cells = prizetest::cellTexts(*opened().sheet(QStringLiteral("Sheet1")));
    for (const char* c : {"F2=12", "G2=8", "H2=6", "I2=0", "G3=SUM(G2:G2)=8", "A2=ยอดรวม=", "B2=0"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c))) << c;
}

// Unlike the totals sheets, the log keeps one line per bet in order of entry and merges nothing.
// The test exports everything, then one customer's bets of one kind, then everything again after a
// reset.
TEST_F(Workbooks, EntryLogWithAndWithoutFilters)
{
    startWith();
    row(QStringLiteral("cus"), QStringLiteral("name, id"), {QStringLiteral("สมชาย"), QStringLiteral("สมชาย")});
    row(QStringLiteral("tball"), QStringLiteral("num, h, cus, codeins, tim"),
        {QStringLiteral("007"), 10, QStringLiteral("สมชาย"), QStringLiteral("h3"), QStringLiteral("2026-01-02 10:00:00")});
    row(QStringLiteral("tball"), QStringLiteral("num, t, cus, codeins, tim"),
        {QStringLiteral("123"), 5, QStringLiteral("อื่น"), QStringLiteral("t3"), QStringLiteral("2026-01-02 10:01:00")});
    row(QStringLiteral("tball"), QStringLiteral("num, h, cus, codeins, tim"),
        {QStringLiteral("45"), 7, QStringLiteral("สมชาย"), QStringLiteral("h2"), QStringLiteral("2026-01-02 10:02:00")});
    trigger("logexce1");
    // Looked up directly because open() returns only TotalsExportWindow.
    auto* w = window<prize::Tlogexcel>("Tlogexcel");
    ASSERT_TRUE(w);
    // The list offers the customer from the cus table. The second bet's customer has no row there,
    // yet the unfiltered log must still show that bet.
    EXPECT_EQ(w->dbc1->itemText(0), QStringLiteral("สมชาย"));

    w->Button3->click();
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ส่งออกข้อมูลเรียบร้อย"));
    EXPECT_TRUE(ts->shell.opened.last().contains(QStringLiteral("แสดงลำดับการป้อนของแบบรวมเลขรวม_")));
    const xlsxread::Book book = opened();
    const Sheet* s = book.sheet(QStringLiteral("Sheet1"));
    ASSERT_TRUE(s);
    // Amounts a bet does not have print as 0, so the sums run over complete columns: B5 is 10 + 0
    // + 7 = 17.
    EXPECT_EQ(prizetest::cellTexts(*s),
              (QStringList{"A1=เลข", "B1=บน", "C1=โต๊ด", "D1=ล่าง", "E1=รหัส", "F1=เวลา", "G1=ลำดับ",
                           "I1=จำนวน3รายการ", "A2=007", "B2=10", "C2=0", "D2=0", "E2=สมชาย",
                           "F2=2026-01-02 10:00:00", "G2=1", "A3=123", "B3=0", "C3=5", "D3=0", "E3=อื่น",
                           "F3=2026-01-02 10:01:00", "G3=2", "A4=45", "B4=7", "C4=0", "D4=0", "E4=สมชาย",
                           "F4=2026-01-02 10:02:00", "G4=3", "A5=ยอดรวม=", "B5=SUM(B2:B4)=17",
                           "C5=SUM(C2:C4)=5", "D5=SUM(D2:D4)=0"}));
    EXPECT_EQ(s->styleAt(QStringLiteral("A5")).fill, prize::colour::Blue);
    EXPECT_EQ(s->styleAt(QStringLiteral("D5")).fill, prize::colour::Red);
    EXPECT_TRUE(s->styleAt(QStringLiteral("A2")).text);

    // One customer's rows of one kind.
    w->dbc1->setCurrentIndex(0);
    // Sent even though the index may already be 0, because setting the same index again signals no
    // change.
    emit w->dbc1->activated(0);
    w->c1->setCurrentIndex(0);
    emit w->c1->activated(0);
    EXPECT_EQ(w->sheetCaption(), QStringLiteral("แสดงลำดับการป้อนของสมชายเลข3ตัวบน"));
    // Of the three bets, 123 belongs to someone else and 45 is of another kind, which leaves 007
    // alone and moves the total up to row 3.
    w->Button3->click();
    const QStringList one = prizetest::cellTexts(*opened().sheet(QStringLiteral("Sheet1")));
    EXPECT_TRUE(one.contains(QStringLiteral("I1=จำนวน1รายการ")));
    EXPECT_TRUE(one.contains(QStringLiteral("A2=007")));
    EXPECT_TRUE(one.contains(QStringLiteral("B3=SUM(B2:B2)=10")));

    // "เริ่มต้นใหม่": the whole book again.
    w->BitBtn1->click();
    EXPECT_EQ(w->sheetCaption(), QStringLiteral("แสดงลำดับการป้อนของแบบรวมเลขรวม"));
    w->Button3->click();
    EXPECT_TRUE(prizetest::cellTexts(*opened().sheet(QStringLiteral("Sheet1"))).contains(QStringLiteral("I1=จำนวน3รายการ")));
}

// Two failures with different messages: the file is saved but cannot be opened, and the file
// cannot be saved at all.
TEST_F(Workbooks, UnwritableOrUnopenedWorkbookNamesItsFile)
{
    startWith();
    TotalsExportWindow* w = open("ex1", "Texportcut");
    ASSERT_TRUE(w);
    choose(w->c1, QStringLiteral("3ตัวบน"));
    ts->shell.result = false;
    w->Button3->click();
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ไม่มีโปรแกรมที่เปิดไฟล์ Excel ได้")));
    EXPECT_TRUE(ts->dialogs.lastText().contains(QStringLiteral("export"))) << ts->dialogs.lastText().toStdString();

    // The export folder cannot be made: a file holds its name.
    ts->shell.result = true;
    // The folder left by the first export has to go first, as a file cannot take the name of an
    // existing directory.
    QDir(folder.path() + QStringLiteral("export")).removeRecursively();
    QFile blocker(folder.path() + QStringLiteral("export"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Cleared so that the final check speaks only of the click that follows: a failed save must
    // not go on to open anything.
    ts->shell.opened.clear();
    w->Button3->click();
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("บันทึกไฟล์ Excel ไม่ได้")));
    EXPECT_TRUE(ts->shell.opened.isEmpty());
}

// Checks the file name alone, with a fixed time and no window or menu.
TEST(ExportPath, DateAndTimeAndNothingLeavesTheFolder)
{
    QTemporaryDir dir;
    // Single-digit parts show the padding: 7:05:09 must become 070509.
    const QDateTime at(QDate(2026, 12, 27), QTime(7, 5, 9));
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(prize::exportPath(folder, QStringLiteral("ยอดเก็บ3ตัวบน"), at),
              folder + QStringLiteral("export/ยอดเก็บ3ตัวบน_20261227_070509.xlsx"));
    // The expected name has each slash turned into an underscore and the leading dots dropped:
    // ../../a/b, then .._.._a_b, then _.._a_b. With no separator left, the remaining dots cannot
    // climb out of the folder.
    EXPECT_EQ(prize::exportPath(folder, QStringLiteral("../../a/b"), at),
              folder + QStringLiteral("export/_.._a_b_20261227_070509.xlsx"));
    // Opening a QFile for writing does not create missing folders, so the export folder is made
    // first.
    QDir().mkpath(folder + QStringLiteral("export"));
    QFile f(prize::exportPath(folder, QStringLiteral("x"), at));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The same title in the same second meets the file just made, so the name gets -2 and the
    // earlier workbook is not overwritten.
    EXPECT_EQ(prize::exportPath(folder, QStringLiteral("x"), at),
              folder + QStringLiteral("export/x_20261227_070509-2.xlsx"));
}

} // namespace
