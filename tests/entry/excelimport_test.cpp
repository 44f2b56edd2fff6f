// The Excel bet import: .xls workbooks written by the test, read back through freexl, the rows a sheet gives, and
// the window opened from the main menu next to a real entry form, on a stand-alone PC and on a LAN client.
#include "entry/timportex2.h"
#include "entry/xlssheet.h"
#include "tests/entry/transfer_support.h"
#include "tests/entry/xlsfile.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using entry::Timportex2;
using entrytest::Lan;
using entrytest::Program;
using entrytest::rowsIn;
using entrytest::run;
using xlstest::E;
using xlstest::I;
using xlstest::N;
using xlstest::T;
namespace excelimport = entry::excelimport;
namespace xls = entry::xls;

namespace {

// Workbooks::sheet1 puts this row on top, so the header is sheet row 1 and a test's first data row
// is sheet row 2. The row numbers in the window tests' refusals count from there.
const QVector<xlstest::Cell> kHeader = {T("num"), T("h"), T("t"), T("l")};

// Keeps the written workbooks in a temporary folder that is removed together with the object, so
// it must outlive the last read of a path it returned.
class Workbooks {
public:
    // A second call under the same name writes to the same path again. A test that needs several
    // workbooks side by side has to name them. A failed write is recorded as a test failure, but
    // the path is still returned, since a fatal assertion can't be used in a function with a
    // result.
    QString write(const QVector<xlstest::Sheet>& sheets, const QString& name = QStringLiteral("bets.xls"))
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(xlstest::writeWorkbook(path, sheets));
        return path;
    }
    // With no rows given the sheet holds its header alone, which is the case of a workbook with
    // nothing to import.
    QString sheet1(const QVector<QVector<xlstest::Cell>>& rows)
    {
        QVector<QVector<xlstest::Cell>> all = {kHeader};
        all += rows;
        return write({{QStringLiteral("sheet1"), all}});
    }
    // Public so that a test can name a path in the folder without writing a workbook there, such
    // as a missing file or one with foreign content.
    QTemporaryDir dir;
};

// The cells of the rows read, each "text/kind" (T text, N number, - empty), rows by " | ".
QString shown(const QVector<xls::Row>& rows)
{
    QStringList out;
    for (const xls::Row& r : rows) {
        QStringList cells;
        for (const xls::Cell& c : r.cells) {
            // Whatever is neither text nor number falls through to '-', so an empty cell prints as
            // "/-".
            const char held = c.held == xls::Cell::Held::Text ? 'T' : c.held == xls::Cell::Held::Number ? 'N' : '-';
            cells << c.text + QLatin1Char('/') + QLatin1Char(held);
        }
        // The sheet's own row number leads, so a skipped row shows as a gap: rows 3 and 5 print as
        // "3:..." and "5:..." with no 4.
        out << QString::number(r.sheetRow) + QLatin1Char(':') + cells.join(QLatin1Char(' '));
    }
    return out.join(QStringLiteral(" | "));
}

// Makes a row by hand so that plan can be tested without a workbook. Each non-empty string becomes
// a text cell, amounts included, and an empty one an Empty cell. The default sheetRow of 2 is the
// first row under a header.
xls::Row row(const QStringList& texts, int sheetRow = 2)
{
    xls::Row r;
    r.sheetRow = sheetRow;
    for (const QString& t : texts) {
        xls::Cell c;
        c.text = t;
        c.held = t.isEmpty() ? xls::Cell::Held::Empty : xls::Cell::Held::Text;
        r.cells << c;
    }
    return r;
}

// Turns just the num cell into a number cell; the amounts stay text cells. The empty string put in
// front holds place 0 until the lines below fill it.
xls::Row numberRow(double num, const QStringList& amounts, int sheetRow = 2)
{
    xls::Row r = row(QStringList{QString()} + amounts, sheetRow);
    r.cells[0].held = xls::Cell::Held::Number;
    r.cells[0].number = num;
    // Up to 15 significant digits with no padding zeros: 12 gives "12" and 1.2345 gives "1.2345",
    // the texts that the refusals quote.
    r.cells[0].text = QString::number(num, 'g', 15);
    return r;
}

// A plan's rows as "kind num amount", the tballcus mirror after " / ".
QString rowsOf(const writers::Plan& p)
{
    // Keeps the order of the plan, so a comparison checks the order of the bets as well as their
    // content. A plan without rows comes out as " / ".
    const auto list = [](const QVector<writers::BetRow>& rows) {
        QStringList out;
        for (const writers::BetRow& r : rows)
            out << QStringLiteral("%1 %2 %3").arg(QLatin1String(db::info(r.kind).code), r.num).arg(r.amount);
        return out.join(QStringLiteral(", "));
    };
    return list(p.tball) + QStringLiteral(" / ") + list(p.tballcus);
}

// The window as a clerk opens it from the main menu.
Timportex2* openFromMenu(shell::Tmain& main)
{
    // The action is looked up by its object name and must be enabled, because trigger() does
    // nothing on a disabled action. When it is missing the failure is recorded and nothing is
    // triggered, so callers check the returned window before using it.
    QAction* a = main.findChild<QAction*>(QStringLiteral("ee21"));
    EXPECT_TRUE(a && a->isEnabled());
    if (a)
        a->trigger();
    return Timportex2::instance();
}

// ---- reading the workbook ---------------------------------------------------------------------------------------

TEST(ExcelSheet, ReadsTheColumnsByTheirHeaderAsTheSheetShowsThem)
{
    Workbooks w;
    // Another sheet first, the columns in another order and case, a blank row, Thai text and every kind of cell.
    const QString path = w.write({{QStringLiteral("ลูกค้า"), {{T("num"), T("h")}, {T("999"), N(1)}}},
                                  {QStringLiteral("Sheet1"),
                                   {{E(), E(), E(), E(), E()},
                                    {T(" L "), T("NUM"), T("x"), T("T"), T("h")},
                                    {I(20), T("012"), T("หมายเหตุ"), N(50), N(100)},
                                    {E(), E(), T("ไม่ใช่คอลัมน์"), E(), E()},
                                    {N(2.5), I(7), E(), I(-3), T(" 5 ")}}}});
    // The sheet is found although its name is written "Sheet1", and the header although a blank
    // row stands above it. " L " and "NUM" match l and num, so case and outer spaces of a heading
    // don't count.
    const QVector<xls::Row> rows = excelimport::readSheet(path);
    // Cells come back in the order num, h, t, l, whatever their order in the sheet. Row 4 is left
    // out because its one filled cell is in column x, which isn't asked for. The text " 5 " keeps
    // its spaces at this stage.
    EXPECT_EQ(shown(rows), "3:012/T 100/N 50/N 20/N | 5:7/N  5 /T -3/N 2.5/N");
}

TEST(ExcelSheet, RefusesWhatCannotBeReadAsTheSheet)
{
    Workbooks w;
    // Each workbook here gets its own name, since all the paths are used together in the loop
    // below.
    const QString noSheet = w.write({{QStringLiteral("sheet2"), {kHeader}}}, QStringLiteral("a.xls"));
    const QString noColumn =
        w.write({{QStringLiteral("sheet1"), {{T("num"), T("h"), T("l")}}}}, QStringLiteral("b.xls"));
    // Plain comma-separated text under an .xls name: the refusal has to come from the content, as
    // the extension is right.
    const QString text = w.dir.filePath(QStringLiteral("c.xls"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("num,h,t,l\n123,1,2,3\n");
    // Closing flushes the text to disk before the reader opens it.
    f.close();
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {noSheet, QStringLiteral("ไม่พบตาราง sheet1 ในไฟล์ ") + noSheet},
        {noColumn, QStringLiteral("ตาราง sheet1 ไม่มีคอลัมน์ t ในแถวหัวตาราง: ") + noColumn},
        {text, QStringLiteral("เปิดไฟล์ไม่ได้ ต้องเป็นไฟล์Excel 97-2003 (.xls): ") + text},
        {w.dir.filePath(QStringLiteral("none.xls")), QStringLiteral("ไม่พบไฟล์Excel: ") + w.dir.filePath("none.xls")},
        {QString(), QStringLiteral("ไม่พบไฟล์Excel: ")},
    };
    for (const Case& c : cases) {
        try {
            // Reaching the next line means that nothing was thrown, which is a failure for each of
            // these cases.
            xls::readColumns(c.path, QStringLiteral("sheet1"), excelimport::columns());
            ADD_FAILURE() << c.path.toStdString();
        } catch (const xls::ReadError& e) {
            // The message ends with the path, so with an empty path it ends right after the colon
            // and space.
            EXPECT_EQ(e.text(), c.message);
        }
    }
}

// ---- the rows a sheet gives -------------------------------------------------------------------------------------

TEST(ExcelImportPlan, EachNumberLengthGivesItsKinds)
{
    // The columns are num, h, t, l of one row, then the split setting, then the bets expected in
    // order. An empty last field means that the row is skipped.
    struct Case {
        QStringList row;
        const char* split;
        const char* rows;
    } cases[] = {
        {{"123", "100", "50", "20"}, "0", "h3 123 100, t3 123 50, l3 123 20"},
        {{"321", "1", "2", "3"}, "0", "h3 321 1, t3 123 2, l3 321 3"},
        {{"321", "1", "2", "3"}, "1", "h3 321 1, t3 321 2, l3 321 3"},
        // Leading zeros of a text cell stay.
        {{"045", "", "5", ""}, "1", "h3 045 0, t3 045 5, l3 045 0"},
        {{"45", "10", "", "30"}, "0", "h2 45 10, t2 45 0, l2 45 30"},
        {{"54", "1", "2", "3"}, "0", "h2 54 1, t2 54 2, l2 54 3"},
        {{"7", "5", "9", "6"}, "0", "h1 7 5, l1 7 6"},
        // The tod of a running number is not read, bad or not.
        {{"7", "5", "x", "6"}, "0", "h1 7 5, l1 7 6"},
        {{"4321", "40", "x", "y"}, "0", "h4 1234 40"},
        {{"4321", "40", "", ""}, "1", "h4 4321 40"},
        {{"97531", "50", "", ""}, "0", "h5 13579 50"},
        {{"97531", "50", "", ""}, "1", "h5 97531 50"},
        {{" 12 ", "5", "0", "0"}, "0", "h2 12 5, t2 12 0, l2 12 0"},
        {{"123456", "1", "2", "3"}, "0", ""},
        {{"1.2345", "1", "2", "3"}, "0", ""},
        {{"", "1", "2", "3"}, "0", ""},
    };
    // With split "0" the digits are sorted upwards for t3, h4 and h5: 321 gives t3 123 and 97531
    // gives h5 13579. With "1" they stay as typed. Two-digit numbers aren't sorted, so 54 stays 54
    // in t2 under "0". An empty amount still gives a bet of 0 for the two- and three-digit kinds.
    for (const Case& c : cases) {
        const excelimport::Outcome o =
            excelimport::plan({row(c.row)}, QStringLiteral("ลูกค้า1"), 1, QLatin1String(c.split));
        // The same text is expected on both sides of " / ", as the bets are mirrored into
        // tballcus.
        const QString rows = QLatin1String(c.rows);
        // A number longer than five characters or an empty one leaves the refusal empty too: such
        // a row is skipped and doesn't stop the import.
        EXPECT_EQ(o.refusal, QString()) << c.row.join(',').toStdString();
        EXPECT_EQ(rowsOf(o.plan), rows + QStringLiteral(" / ") + rows) << c.row.join(',').toStdString();
        // One row went in, so a sum of 1 shows that it was counted once, either as written or as
        // skipped.
        EXPECT_EQ(o.rowsWritten + o.rowsSkipped, 1);
        for (const writers::BetRow& r : o.plan.tball)
            EXPECT_EQ(r.cus, QStringLiteral("ลูกค้า1"));
    }
}

TEST(ExcelImportPlan, AStopRowEndsTheSheetAndNamesTheRowBefore)
{
    // One row for each outcome: 123456 is too long and skipped, 99 is written, stop ends the
    // reading, and 88 is never reached.
    const excelimport::Outcome o = excelimport::plan(
        {row({"123456", "9", "9", "9"}, 2), row({"99", "1", "2", "3"}, 3), row({"stop", "", "", ""}, 4),
         row({"88", "1", "1", "1"}, 5)},
        QStringLiteral("แบบรวม"), 1, QStringLiteral("0"));
    EXPECT_EQ(o.stopMessage, QStringLiteral("สิ้นสุดข้อมูลที่เลข99--1--2--3"));
    EXPECT_EQ(rowsOf(o.plan), "h2 99 1, t2 99 2, l2 99 3 / h2 99 1, t2 99 2, l2 99 3");
    EXPECT_EQ(o.rowsWritten, 1);
    // The 88 after the stop row counts neither as written nor as skipped; the one skipped row is
    // 123456.
    EXPECT_EQ(o.rowsSkipped, 1);
    // One closing box, the stop row's message first; no word of number cells when the sheet has none.
    EXPECT_EQ(excelimport::summary(o), QStringLiteral("สิ้นสุดข้อมูลที่เลข99--1--2--3\n"
                                                      "นำเข้าข้อมูลจากExcel 1 แถว 3 รายการ\n"
                                                      "ข้าม 1 แถวที่เลขไม่ใช่ 1 ถึง 5 หลัก"));

    // With no row before the stop row, the four fields of the message are empty and just their
    // three "--" separators remain. The "1" in the stop row's own h cell doesn't appear.
    const excelimport::Outcome first =
        excelimport::plan({row({"stop", "1", "", ""}), row({"12", "1", "1", "1"})}, QString(), 1, QStringLiteral("0"));
    EXPECT_EQ(first.stopMessage, QStringLiteral("สิ้นสุดข้อมูลที่เลข------"));
    EXPECT_FALSE(first.plan.writesRows());
    EXPECT_EQ(excelimport::summary(first),
              QStringLiteral("สิ้นสุดข้อมูลที่เลข------\nไม่มีข้อมูลที่นำเข้าได้ในตาราง sheet1"));
}

TEST(ExcelImportPlan, NumbersHeldAsNumbersAreTakenWholeAndCounted)
{
    const excelimport::Outcome o =
        excelimport::plan({numberRow(12, {"5", "", ""}), row({"012", "6", "", ""}), numberRow(7, {"1", "", "2"})},
                          QStringLiteral("a"), 1, QStringLiteral("0"));
    EXPECT_EQ(o.refusal, QString());
    // The two numberRow cells count; the text "012" doesn't, and so it keeps its zero and is
    // played as a three-digit number.
    EXPECT_EQ(o.numberCells, 2);
    // Takes the part before " / ", the tball rows.
    EXPECT_EQ(rowsOf(o.plan).section(QStringLiteral(" / "), 0, 0),
              "h2 12 5, t2 12 0, l2 12 0, h3 012 6, t3 012 0, l3 012 0, h1 7 1, l1 7 2");
    // The 8 items are 3 for 12, 3 for 012 and 2 for 7, since a one-digit number gives no t bet.
    EXPECT_EQ(excelimport::summary(o), QStringLiteral("นำเข้าข้อมูลจากExcel 3 แถว 8 รายการ\n"
                                                      "เลขที่ตารางเก็บเป็นตัวเลข 2 ช่อง: นำเข้าเป็นเลขจำนวนเต็ม "
                                                      "เลข 0 ข้างหน้าจึงไม่มี"));
}

TEST(ExcelImportPlan, ABadRowRefusesTheWholeSheet)
{
    // Each refusal ends with this line, which tells the clerk that nothing has been imported.
    const QString nothing = QStringLiteral("\nยังไม่ได้นำเข้าข้อมูลใดๆ");
    // 99999999999 is a whole number but is beyond what 32 bits can hold (2147483647 when signed),
    // and it gets the same message as a fraction or a word.
    struct Case {
        xls::Row bad;
        QString refusal;
    } cases[] = {
        {row({"123", "10", "abc", "5"}, 9),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 9: จำนวนเงินช่อง t \"abc\" ต้องเป็นจำนวนเต็มบาท")},
        {row({"12", "1.5", "", ""}, 4),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 4: จำนวนเงินช่อง h \"1.5\" ต้องเป็นจำนวนเต็มบาท")},
        {row({"5", "1", "", "99999999999"}, 3),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 3: จำนวนเงินช่อง l \"99999999999\" ต้องเป็นจำนวนเต็มบาท")},
        // A customer's sheet bets no negative amount, in a text cell or a number cell.
        {row({"123", "10", "-50", "5"}, 10),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 10: จำนวนเงินช่อง t \"-50\" ติดลบไม่ได้")},
        {numberRow(7, {"-1", "", ""}, 11),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 11: จำนวนเงินช่อง h \"-1\" ติดลบไม่ได้")},
        {row({"12a", "1", "", ""}, 5),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 5: เลข \"12a\" ต้องเป็นตัวเลข 1 ถึง 5 หลัก")},
        // A number cell's fraction is refused at any length; a text that long is only skipped.
        {numberRow(12.5, {"1", "", ""}, 6),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 6: เลข \"12.5\" ต้องเป็นตัวเลข 1 ถึง 5 หลัก")},
        {numberRow(1.2345, {"1", "", ""}, 8),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 8: เลข \"1.2345\" ต้องเป็นตัวเลข 1 ถึง 5 หลัก")},
        {numberRow(-12, {"1", "", ""}, 7),
         QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 7: เลข \"-12\" ต้องเป็นตัวเลข 1 ถึง 5 หลัก")},
    };
    for (const Case& c : cases) {
        // The bad row stands between two good ones, so a refusal also has to drop the bets of 111
        // that come before it. The message carries the bad row's own sheetRow, not its place in
        // the list.
        const excelimport::Outcome o =
            excelimport::plan({row({"111", "1", "1", "1"}), c.bad, row({"22", "2", "2", "2"})}, QStringLiteral("a"), 1,
                              QStringLiteral("0"));
        EXPECT_EQ(o.refusal, c.refusal + nothing);
        EXPECT_FALSE(o.plan.writesRows()) << c.refusal.toStdString();
    }
}

// ---- the window -------------------------------------------------------------------------------------------------

class ExcelImportWindow : public ::testing::Test {
protected:
    // The callback fills the database before the program opens its form. With back5 at '0' the
    // import test gets 1234 for a typed 4321, as plan does with split "0".
    void SetUp() override
    {
        program = std::make_unique<Program>([](db::Connection& c) {
            run(c, "insert into cus (name, id) values ('สมชาย', 'สมชาย'), ('สมหญิง', 'สมหญิง')");
            run(c, "update backc set back5 = '0'");
        });
        // The form belongs to the program, so this pointer is good until TearDown resets it.
        form = &program->open();
    }
    // The window goes first, while the program it works with still exists. It is reached through a
    // static instance, so one left open would carry over into the next test. Tests that closed it
    // themselves find null here.
    void TearDown() override
    {
        if (Timportex2* w = Timportex2::instance())
            w->close();
        program.reset();
    }

    platform::TestDialogs& boxes() { return program->services->dialogs; }

    Timportex2* openFromMenu() { return ::openFromMenu(*program->main); }

    // Setting the index from code doesn't emit activated, which Qt keeps for a choice made by the
    // user, so it is emitted by hand. A failed assertion here leaves this helper but not the
    // calling test.
    void choose(Timportex2& w, const QString& customer)
    {
        const int i = w.dbc1->findText(customer);
        ASSERT_GE(i, 0);
        w.dbc1->setCurrentIndex(i);
        emit w.dbc1->activated(i);
    }

    // The answer has to be set before the click, because the file choice is asked for while the
    // click is being handled.
    void pickFile(Timportex2& w, const QString& path)
    {
        boxes().chooseOpen(path);
        QTest::mouseClick(w.Button2, Qt::LeftButton);
    }

    // Gives the stored bets in the "kind num amount" form that the expected strings use.
    QString bets(const char* table) { return entrytest::rowsOf(*program, table); }

    Workbooks books;
    std::unique_ptr<Program> program;
    entry::Tfminput* form = nullptr;
};

TEST_F(ExcelImportWindow, ImportsTheSheetUpToItsStopRowForTheChosenCustomer)
{
    // Mixes text and number cells on purpose: 045 is text and keeps its zero, 12 is the one num
    // held as a number, and 555 stands after the stop row and must not be imported.
    const QString path = books.sheet1({{T("123"), N(100), N(50), N(20)},
                                       {T("045"), I(5), E(), E()},
                                       {I(12), T("7"), E(), T("8")},
                                       {T("4321"), I(40), E(), E()},
                                       {T("99"), I(1), I(2), I(3)},
                                       {T("stop"), E(), E(), E()},
                                       {T("555"), I(9), I(9), I(9)}});
    Timportex2* w = openFromMenu();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("นำเข้าข้อมูลจากExcelแบบ3ชุด"));
    EXPECT_EQ(w->path->text(), "Excel");
    // No customer is chosen at first; the combined entry shows as placeholder text and not as a
    // selected item.
    EXPECT_EQ(w->dbc1->currentIndex(), -1);
    EXPECT_EQ(w->dbc1->currentText(), QString());
    EXPECT_EQ(w->dbc1->placeholderText(), QStringLiteral("แบบรวม"));
    // The way back is made before the window opens.
    EXPECT_TRUE(QFileInfo::exists(program->folder.file(QStringLiteral("dbbackup/E001.mde"))));

    pickFile(*w, path);
    EXPECT_EQ(boxes().boxes.last().kind, "open");
    EXPECT_EQ(boxes().boxes.last().caption, QStringLiteral("เลือกFile Excel"));
    EXPECT_EQ(w->path->text(), path);
    // The preview counts all seven rows under the header, including the stop row and the one after
    // it. The stop row takes effect at the import.
    EXPECT_EQ(w->Label4->text(), "7");
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 7);
    EXPECT_EQ(w->DBGrid1->model()->index(1, 0).data().toString(), "045");
    EXPECT_EQ(w->DBGrid1->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("โต๊ด"));

    choose(*w, QStringLiteral("สมหญิง"));
    // Drops the boxes recorded so far, so that the check below sees just those of the import.
    boxes().clear();
    QTest::mouseClick(w->Button3, Qt::LeftButton);

    // Thirteen bets from the five rows before the stop row: 3 + 3 + 3 + 1 + 3. The four-digit 4321
    // gives a single bet, under its sorted digits 1234.
    const QString written = "h3 123 100, t3 123 50, l3 123 20, h3 045 5, t3 045 0, l3 045 0, h2 12 7, t2 12 0, "
                            "l2 12 8, h4 1234 40, h2 99 1, t2 99 2, l2 99 3";
    EXPECT_EQ(bets("tball"), written);
    EXPECT_EQ(bets("tballcus"), written);
    EXPECT_EQ(program->read("select group_concat(distinct cus) from tball"), QStringLiteral("สมหญิง"));
    EXPECT_EQ(program->read("select count(*) from tblog"), "0");
    // A single box closes the import, even with three things to tell. Number cells among the
    // amounts aren't counted, so the total is 1, for the 12.
    EXPECT_EQ(boxes().texts(), QStringList{QStringLiteral("สิ้นสุดข้อมูลที่เลข99--1--2--3\n"
                                                          "นำเข้าข้อมูลจากExcel 5 แถว 13 รายการ\n"
                                                          "เลขที่ตารางเก็บเป็นตัวเลข 1 ช่อง: นำเข้าเป็นเลขจำนวนเต็ม "
                                                          "เลข 0 ข้างหน้าจึงไม่มี")});
    EXPECT_EQ(boxes().last().boxKind, platform::BoxKind::Information);
    // The share of the sheet read when the stop row ended it: 5 of its 7 rows.
    EXPECT_EQ(w->pg1->value(), 71);
    EXPECT_EQ(w->Label4->text(), "71%");
    // The entry form shows the whole book again.
    EXPECT_EQ(form->Label16->text(), "13");
}

TEST_F(ExcelImportWindow, ABadAmountWritesNothing)
{
    // The rows before and after the bad one are good, so an import that wrote row by row would
    // leave bets of 123 behind.
    const QString path =
        books.sheet1({{T("123"), I(1), I(2), I(3)}, {T("45"), T("สิบ"), E(), E()}, {T("67"), I(1), I(1), I(1)}});
    Timportex2* w = openFromMenu();
    ASSERT_TRUE(w);
    pickFile(*w, path);
    boxes().clear();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(bets("tball") + bets("tballcus"), "");
    // The beep is recorded as an entry of its own, ahead of the warning.
    ASSERT_EQ(boxes().count(), 2);
    EXPECT_EQ(boxes().boxes.at(0).kind, "beep");
    EXPECT_EQ(boxes().last().boxKind, platform::BoxKind::Warning);
    // Row 3 of the sheet: the header is row 1, 123 is row 2, and 45 with the bad amount is row 3.
    EXPECT_EQ(boxes().lastText(),
              QStringLiteral("ข้อมูลในตาราง sheet1 แถวที่ 3: จำนวนเงินช่อง h \"สิบ\" ต้องเป็นจำนวนเต็มบาท\n"
                             "ยังไม่ได้นำเข้าข้อมูลใดๆ"));
    EXPECT_EQ(form->Label16->text(), "0");
}

TEST_F(ExcelImportWindow, WithoutAWorkbookOrWithABrokenOneNothingIsWritten)
{
    Timportex2* w = openFromMenu();
    ASSERT_TRUE(w);
    boxes().clear();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(boxes().lastText(), QStringLiteral("กรุณาเลือกชนิดและข้อมูลExcelในการป้อนข้อมูล"));

    // A cancelled choice leaves no workbook to read.
    boxes().clear();
    // No answer was prepared with chooseOpen, so the choice comes back as cancelled, with an empty
    // path.
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(w->path->text(), QString());
    EXPECT_EQ(boxes().lastText(), QStringLiteral("ไม่พบไฟล์Excel: "));
    EXPECT_EQ(boxes().last().boxKind, platform::BoxKind::Error);

    // A workbook that went away after it was chosen.
    const QString path = books.sheet1({{T("12"), I(1), I(1), I(1)}});
    // The file is still there when it is picked and gone when Button3 is clicked. The error shows
    // that a workbook already previewed isn't enough for the import.
    pickFile(*w, path);
    ASSERT_TRUE(QFile::remove(path));
    boxes().clear();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(boxes().lastText(), QStringLiteral("ไม่พบไฟล์Excel: ") + path);
    EXPECT_EQ(bets("tball"), "");

    // A sheet with nothing below its header says so, as one whose rows are all skipped does.
    pickFile(*w, books.sheet1({}));
    EXPECT_EQ(w->Label4->text(), "0");
    boxes().clear();
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(boxes().texts(), QStringList{QStringLiteral("ไม่มีข้อมูลที่นำเข้าได้ในตาราง sheet1")});
    EXPECT_EQ(bets("tball"), "");
}

TEST_F(ExcelImportWindow, ClosesItselfAfterTenMinutesWithoutUse)
{
    Timportex2* w = openFromMenu();
    ASSERT_TRUE(w);
    // Becomes null when the window object is destroyed, which tells deletion apart from mere
    // closing.
    QPointer<Timportex2> alive(w);
    // The timer's handler is called directly in place of waiting. Ten minutes are 600 ticks, so
    // after 599 the label shows 1 left.
    for (int i = 0; i < 599; ++i)
        w->Timer2Timer();
    EXPECT_EQ(w->s3->text(), "1");
    // Choosing a customer is a use: the count starts again.
    choose(*w, QStringLiteral("สมชาย"));
    EXPECT_EQ(w->customer().index, 1);
    EXPECT_EQ(w->customer().name, QStringLiteral("สมชาย"));
    for (int i = 0; i < 599; ++i)
        w->Timer2Timer();
    ASSERT_TRUE(w->isVisible());
    w->Timer2Timer();
    EXPECT_FALSE(w->isVisible());
    // The instance is given up at the close itself, before the object is deleted, so the menu can
    // make a new window at once.
    EXPECT_EQ(Timportex2::instance(), nullptr);
    // Deferred deletes wait for an event loop, which the test doesn't run, so they are delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());

    // Time running out while a box of the import is open: the window waits for the box and the import to end.
    Timportex2* busy = openFromMenu();
    ASSERT_TRUE(busy);
    const QString path = books.sheet1({{T("12"), I(1), I(1), I(1)}});
    pickFile(*busy, path);
    // Runs while the import's box is open. With one second left, the tick would normally close the
    // window, which here would pull it away from under the running import.
    boxes().onBox = [&](const platform::Box&) {
        busy->ImportIdleSeconds = 1;
        busy->Timer2Timer();
        EXPECT_TRUE(busy->isVisible());
    };
    QTest::mouseClick(busy->Button3, Qt::LeftButton);
    // Must be cleared before later boxes appear, since the callback refers to this window.
    boxes().onBox = nullptr;
    EXPECT_EQ(bets("tball"), "h2 12 1, t2 12 1, l2 12 1");
    // The close that was held back isn't carried out by the end of the import; the next tick does
    // it.
    ASSERT_TRUE(busy->isVisible());
    busy->Timer2Timer();
    EXPECT_FALSE(busy->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A window opened again writes for the combined entry, mirrored into tballcus.
    Timportex2* again = openFromMenu();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->customer().name, QStringLiteral("แบบรวม"));
    EXPECT_EQ(again->customer().index, 1);
    EXPECT_TRUE(QFileInfo::exists(program->folder.file(QStringLiteral("dbbackup/E003.mde"))));

    // The error box of a customer choice holds the close back as well.
    run(*program->folder.connect(), "drop table cus");
    boxes().clear();
    boxes().onBox = [&](const platform::Box&) {
        again->ImportIdleSeconds = 1;
        again->Timer2Timer();
        EXPECT_TRUE(again->isVisible());
    };
    choose(*again, QStringLiteral("สมหญิง"));
    boxes().onBox = nullptr;
    EXPECT_EQ(boxes().last().boxKind, platform::BoxKind::Error);
    ASSERT_TRUE(again->isVisible());
    again->Timer2Timer();
    EXPECT_FALSE(again->isVisible());
}

TEST(ExcelImportCustomers, ListedInTheOrderOfTheCustomerLists)
{
    // A new program for each setting. With back21 at "0" the names come in the order they were
    // inserted, with "1" sorted by name, which brings the last one inserted to the front.
    for (const char* byName : {"0", "1"}) {
        Program p([&](db::Connection& c) {
            run(c, "insert into cus (name, id) values ('สมชาย', 'สมชาย'), ('สมหญิง', 'สมหญิง'), ('กานดา', 'กานดา')");
            run(c, "update backc set back21 = ?", {QString::fromLatin1(byName)});
        });
        p.open();
        Timportex2* w = openFromMenu(*p.main);
        ASSERT_TRUE(w);
        QStringList names;
        for (int i = 0; i < w->dbc1->count(); ++i)
            names << w->dbc1->itemText(i);
        EXPECT_EQ(names.join(QLatin1Char(' ')), *byName == '1' ? QStringLiteral("กานดา สมชาย สมหญิง")
                                                               : QStringLiteral("สมชาย สมหญิง กานดา"))
            << byName;
        // Closed before p goes out of scope, so that the next pass opens a window on its own
        // program.
        w->close();
    }
}

// ---- on a LAN client --------------------------------------------------------------------------------------------

TEST(ExcelImportLan, TheServersFileIsCopiedWrittenAndFlagged)
{
    Lan lan;
    run(*lan.server(), "insert into cus (name, id) values ('ร้านเอ', 'ร้านเอ')");
    // A bet that exists on the server alone. It marks the backup below as a copy of the server's
    // file and must still be there after the import.
    entrytest::key(*lan.server(), {{"777", 1, 0, 0, "h3", "มีอยู่แล้ว"}});
    lan.client->open();
    Workbooks books;
    const QString path = books.sheet1({{T("123"), I(10), I(20), I(30)}});

    Timportex2* w = openFromMenu(*lan.client->main);
    ASSERT_TRUE(w);
    // The copy is of the file the import changes: the server's.
    const QString copy = lan.client->folder.file(QStringLiteral("dbbackup/E001.mde"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(testsupport::readText(*db::Connection::openReadOnlyFile(copy), "select group_concat(num) from tball"),
              "777");
    // The customer was added on the server, so the client's list is filled from there.
    EXPECT_EQ(w->dbc1->count(), 1);

    lan.services().dialogs.chooseOpen(path);
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    w->dbc1->setCurrentIndex(0);
    emit w->dbc1->activated(0);
    QTest::mouseClick(w->Button3, Qt::LeftButton);

    // The new rows are added after the existing bet. Each bet fills one of the three amount
    // columns: h the first, t the second, l the third.
    EXPECT_EQ(rowsIn(*lan.server(), "tball"),
              QStringLiteral("777:1:0:0:h3:มีอยู่แล้ว 123:10:0:0:h3:ร้านเอ 123:0:20:0:t3:ร้านเอ 123:0:0:30:l3:ร้านเอ"));
    EXPECT_EQ(rowsIn(*lan.server(), "tballcus"),
              QStringLiteral("777:1:0:0:h3:มีอยู่แล้ว 123:10:0:0:h3:ร้านเอ 123:0:20:0:t3:ร้านเอ 123:0:0:30:l3:ร้านเอ"));
    // The import sets back4 on the server. The client's own file keeps no bets and a back4 of 0,
    // which the joined "00" below checks in one go.
    EXPECT_EQ(lan.onServer("select back4 from backc"), "1");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select back4 from backc"), "00");
    w->close();
}

TEST(ExcelImportLan, AServerFilePutBackMeanwhileGetsTheRows)
{
    Lan lan;
    lan.client->open();
    // Taken before the window opens and before any import, so the file put back later holds no
    // bets.
    const QString copy = lan.root.path() + QStringLiteral("/copy.mde");
    ASSERT_TRUE(QFile::copy(lan.serverFile(), copy));
    Workbooks books;
    const QString path = books.sheet1({{T("45"), I(1), I(2), I(3)}});
    Timportex2* w = openFromMenu(*lan.client->main);
    ASSERT_TRUE(w);
    lan.services().dialogs.chooseOpen(path);
    QTest::mouseClick(w->Button2, Qt::LeftButton);

    // A restore on the server while the window is open: the file at the path is another one now.
    ASSERT_TRUE(QFile::remove(lan.serverFile()));
    ASSERT_TRUE(QFile::copy(copy, lan.serverFile()));
    lan.services().dialogs.clear();
    QTest::mouseClick(w->Button3, Qt::LeftButton);

    EXPECT_EQ(lan.services().dialogs.texts(), QStringList{QStringLiteral("นำเข้าข้อมูลจากExcel 1 แถว 3 รายการ")});
    // A fresh connection, for the same reason: one opened earlier could read the removed file.
    auto now = db::Connection::openReadOnly(db::jetConnectionString(lan.serverFile()));
    // No customer was chosen, so the bets go under the combined entry's name.
    EXPECT_EQ(rowsIn(*now, "tball"), QStringLiteral("45:1:0:0:h2:แบบรวม 45:0:2:0:t2:แบบรวม 45:0:0:3:l2:แบบรวม"));
    // Count and flag joined in one text: 3 mirrored rows and back4 at 1 give "31".
    EXPECT_EQ(testsupport::readText(*now, "select count(*) || back4 from tballcus, backc"), "31");
    w->close();
}

} // namespace
