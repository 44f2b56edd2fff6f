// Chat lines in and out on the running program: the import window fed by paste or file into a real entry form,
// its menu item, the amount-order box, the stops, and the export of the book as lines, read back by the import.
#include "entry/tcreatelineform.h"
#include "entry/tformline.h"
#include "tests/entry/entry_support.h"
#include "writers/chatline.h"
#include "writers/messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTextCodec>
#include <QTextCursor>
#include <gtest/gtest.h>

using entry::Tcreatelineform;
using entry::Tformline;
using entry::Tfminput;
using entrytest::Program;
using entrytest::rowsOf;
using entrytest::run;

namespace {

using writers::chatline::Refusal;
using writers::chatline::refusalText;

QAction* menuItem(Program& p, const char* name) { return p.main->findChild<QAction*>(QLatin1String(name)); }

// The window a menu item opens.
template <class Window>
Window& openByMenu(Program& p, const char* item)
{
    QAction* a = menuItem(p, item);
    if (!a || !a->isEnabled())
        throw std::runtime_error(std::string(item) + " is not enabled");
    a->trigger();
    Window* w = Window::instance();
    if (!w)
        throw std::runtime_error(std::string(item) + " opened no window");
    return *w;
}

Tformline& openImport(Program& p) { return openByMenu<Tformline>(p, "line1"); }
Tcreatelineform& openExport(Program& p) { return openByMenu<Tcreatelineform>(p, "Linegen1"); }

// The clerk copies the lines and presses "Past".
void paste(Tformline& w, const QString& lines)
{
    QApplication::clipboard()->setText(lines);
    w.me1->clear();
    QTest::mouseClick(w.Button6, Qt::LeftButton);
}

// Start pressed, then the timer's ticks until it stops; returns the ticks run.
int runImport(Tformline& w)
{
    QTest::mouseClick(w.bt2, Qt::LeftButton);
    int ticks = 0;
    while (w.Timer1->isActive() && ticks < 1000) {
        w.Timer1Timer();
        ++ticks;
    }
    return ticks;
}

// A click on the box's indicator.
void clickBox(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

QString refusedLine(const char* line, Refusal why) { return QString::fromUtf8(line) + "  :  " + refusalText(why); }

void setTodSplit(db::Connection& c) { run(c, "update backc set back5 = '0'"); }

TEST(ChatLineImport, PastedLinesAreWrittenThroughTheEntryFormAndTheRefusedOnesListed)
{
    Program p(setTodSplit);
    Tfminput& f = p.openActive();
    Tformline& w = openImport(p);
    paste(w, QStringLiteral("815-150/600/200\n45-100/0/200\nสวัสดีค่ะ\n\n13-300\n2345-600\n"));
    EXPECT_EQ(w.lineCount(), 6);

    // After a change the first tick feeds nothing, the second the first line.
    QTest::mouseClick(w.bt2, Qt::LeftButton);
    w.Timer1Timer();
    EXPECT_EQ(p.read("select count(*) from tball"), "0");
    w.Timer1Timer();
    EXPECT_EQ(rowsOf(p, "tball"), "h3 815 150, t3 158 600, l3 815 200");
    EXPECT_EQ(entry::code(f.session().mode()), 244);
    EXPECT_EQ(f.Label1->text(), "Line Input ");
    EXPECT_EQ(w.nump->text(), "815");
    EXPECT_EQ(w.n2->text(), "600");
    // Meanwhile the lines cannot change: a change would feed them from the top again.
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    QTest::keyClicks(w.me1, "99-1");
    EXPECT_EQ(w.lineCount(), 6);
    EXPECT_TRUE(w.me1->toPlainText().startsWith("815-150/600/200\n45-100/0/200"));
    while (w.Timer1->isActive())
        w.Timer1Timer();

    const QString rows = "h3 815 150, t3 158 600, l3 815 200, h2 13 300, h4 2345 600";
    EXPECT_EQ(rowsOf(p, "tball"), rows);
    EXPECT_EQ(rowsOf(p, "tballcus"), rows);
    EXPECT_EQ(p.read("select group_concat(s) from tblog"), "3,1,1");
    EXPECT_EQ(f.totals().h3->text(), "150");
    EXPECT_EQ(f.totals().lt3->text(), "200");
    EXPECT_EQ(f.totals().h4->text(), "600");
    const QString refused = refusedLine("45-100/0/200", Refusal::DropsAmount) + "\n" +
                            refusedLine("สวัสดีค่ะ", Refusal::NoHyphen);
    EXPECT_EQ(w.refusedLines->toPlainText(), refused);
    ASSERT_EQ(p.services->dialogs.count(), 1) << p.services->dialogs.texts().join("|").toStdString();
    EXPECT_EQ(p.services->dialogs.last().boxKind, platform::BoxKind::Warning);
    EXPECT_EQ(p.services->dialogs.lastText(), "โหลดข้อมูลจำนวน 3 บรรทัด  ไม่ได้บันทึก 2 บรรทัด\n" + refused);
    EXPECT_EQ(w.pg1->value(), 100);
    EXPECT_TRUE(w.Button3->isEnabled());
    EXPECT_FALSE(w.me1->isReadOnly());
    EXPECT_EQ(p.services->sounds.played, (QStringList{"sound\\de.wav", "sound\\sound.wav"}));

    // Started again without a change, the import only ends again, writing nothing.
    p.services->dialogs.clear();
    EXPECT_EQ(runImport(w), 1);
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"โหลดข้อมูลจำนวน 0 บรรทัด  เรียบร้อย"});
    EXPECT_EQ(rowsOf(p, "tball"), rows);

    // Walking the lines with the arrows shows each line and where the import stands.
    w.me1->moveCursor(QTextCursor::Start);
    QTest::keyClick(w.me1, Qt::Key_Down);
    EXPECT_EQ(w.Label2->text(), QString::number(w.ImportLineIndex));
    EXPECT_EQ(w.Label2->text(), "7");
    EXPECT_EQ(w.strtext->text(), "45-100/0/200");
    EXPECT_EQ(w.nump->text(), "45");
}

TEST(ChatLineImport, TheOrderBoxIsKeptInTheLocalFileAndReadsThreeAmountsTopBottomTod)
{
    Program p;
    Tfminput& f = p.openActive();
    Tformline& w = openImport(p);
    clickBox(w.cbtl);
    EXPECT_EQ(p.read("select back24 from backc"), "1");
    EXPECT_EQ(w.Label7->text(), "เลข - บน/ล่าง/โต๊ด");
    paste(w, QStringLiteral("815-150/600/200\n45-0/0/300"));
    EXPECT_EQ(w.n2->text(), "300");
    EXPECT_EQ(w.n3->text(), "0");
    runImport(w);
    EXPECT_EQ(rowsOf(p, "tball"), "h3 815 150, t3 158 200, l3 815 600, t2 45 300");
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"โหลดข้อมูลจำนวน 2 บรรทัด  เรียบร้อย"});

    // With the window closed the mode stays 244 and the entry form's writer reads the stored order.
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.session().lineImportOpen());
    EXPECT_EQ(entry::code(f.session().mode()), 244);
    EXPECT_TRUE(entry::chatBottomBeforeTod(f.localFile));

    // Reopened, the window shows the stored order; unticking stores it.
    Tformline& again = openImport(p);
    EXPECT_TRUE(again.cbtl->isChecked());
    clickBox(again.cbtl);
    EXPECT_EQ(p.read("select back24 from backc"), "0");
    EXPECT_EQ(again.Label7->text(), "เลข - บน/โต๊ด/ล่าง");
}

TEST(ChatLineImport, TheMenuItemTurnsTheNamePromptOffAndTheImportOpensAnEntryFormWhenNoneIsOpen)
{
    Program p;
    p.main->setEnabled(true);
    run(*p.folder.connect(), "update disp set disp1 = '1'");
    Tformline& w = openImport(p);
    const entry::Session& session = entry::Session::of(p.main->context());
    EXPECT_TRUE(session.lineImportOpen());
    EXPECT_EQ(entry::code(session.mode()), 244);
    EXPECT_EQ(p.read("select disp1 from disp"), "0");
    EXPECT_FALSE(session.asksCustomerName());
    ASSERT_EQ(Tfminput::instance(), nullptr);

    paste(w, QStringLiteral("12-100\n13-200\n14-300"));
    QTest::mouseClick(w.bt2, Qt::LeftButton);
    ASSERT_NE(Tfminput::instance(), nullptr);
    EXPECT_TRUE(Tfminput::instance()->options().r2->isChecked());
    w.Timer1Timer();
    w.Timer1Timer();
    EXPECT_EQ(rowsOf(p, "tball"), "h2 12 100");

    // The entry form closes: the import stops there.
    p.services->dialogs.clear();
    Tfminput::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w.Timer1Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(p.services->dialogs.texts(),
              QStringList{"หน้าป้อนข้อมูลถูกปิด หยุดการโหลดข้อมูล\nโหลดข้อมูลจำนวน 1 บรรทัด"});
    EXPECT_EQ(rowsOf(p, "tball"), "h2 12 100");
}

// Mode 244 keyed by a clerk: n1 takes the slashes of one to three amounts, without the expression keys of All in
// One, and each amount is capped on Enter.
TEST(ChatLineKeys, SlashedAmountsAreKeyedIntoLineInputAndEachIsCapped)
{
    Program p([](db::Connection& c) {
        setTodSplit(c);
        run(c, "update " + db::quoted("limit") + " set l1 = '1000'");
    });
    Tfminput& f = p.openActive();
    Tformline& w = openImport(p);
    w.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::setActiveWindow(p.main.get());
    (void)QTest::qWaitForWindowActive(p.main.get());
    ASSERT_EQ(entry::code(f.session().mode()), 244);

    struct Case {
        const char* number;
        const char* typed;
        const char* shown; // n1 as typed
        const char* rows;  // nullptr: refused over the cap
    };
    const Case cases[] = {
        {"815", "100/200/300", "100/200/300", "h3 815 100, t3 158 200, l3 815 300"},
        {"89", "500/600", "500/600", "h2 89 500, l2 89 600"},
        {"89", "1000/1000", "1000/1000", "h2 89 1000, l2 89 1000"},
        {"815", "150/1001", "150/1001", nullptr},
        {"45", "0/1001/0", "0/1001/0", nullptr},
        // A running digit is not capped.
        {"5", "5000/2000", "5000/2000", "h1 5 5000, l1 5 2000"},
        // No expression: "+" and "*" type nothing.
        {"12", "5+3*2", "532", "h2 12 532"},
    };
    for (const Case& c : cases) {
        run(*p.folder.connect(), "delete from tball");
        run(*p.folder.connect(), "delete from tballcus");
        p.services->dialogs.clear();
        f.num->clear();
        f.n1->clear();
        f.num->setFocus();
        entrytest::play(f, QString::fromLatin1(c.number) + " Enter " + QString::fromLatin1(c.typed));
        EXPECT_EQ(f.n1->text(), QString::fromLatin1(c.shown)) << c.typed;
        entrytest::play(f, "Enter");
        EXPECT_EQ(rowsOf(p, "tball"), QString::fromLatin1(c.rows ? c.rows : "")) << c.number << "-" << c.typed;
        EXPECT_EQ(rowsOf(p, "tballcus"), QString::fromLatin1(c.rows ? c.rows : "")) << c.number << "-" << c.typed;
        EXPECT_EQ(p.services->dialogs.texts(),
                  c.rows ? QStringList() : QStringList{writers::messages::amountOverCap(1000)})
            << c.number << "-" << c.typed;
        EXPECT_EQ(entrytest::focused(f), f.num) << c.typed;
    }
}

TEST(ChatLineImport, ALineWhoseWriteFailsStopsTheImportOnItWithTheTimerOffWhileBoxesShow)
{
    Program p;
    Tfminput& f = p.openActive();
    run(*p.folder.connect(), "create trigger refuse666 before insert on tball when new.num = '666' "
                             "begin select raise(abort, 'refused by the book'); end");
    Tformline& w = openImport(p);
    QList<bool> timerOnAtBox;
    p.services->dialogs.onBox = [&](const platform::Box&) { timerOnAtBox << w.Timer1->isActive(); };
    paste(w, QStringLiteral("12-100\n666-100\n13-200"));
    runImport(w);
    EXPECT_EQ(rowsOf(p, "tball"), "h2 12 100");
    EXPECT_EQ(rowsOf(p, "tballcus"), "h2 12 100");
    const QStringList texts = p.services->dialogs.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains("refused by the book")) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "หยุดการโหลดข้อมูลที่บรรทัด 2 : 666-100\nโหลดข้อมูลจำนวน 1 บรรทัด");
    EXPECT_EQ(timerOnAtBox, (QList<bool>{false, false}));
    EXPECT_EQ(w.ImportLineIndex, 1);

    // Once the book takes it, Start goes on from that line.
    run(*p.folder.connect(), "drop trigger refuse666");
    p.services->dialogs.clear();
    runImport(w);
    EXPECT_EQ(rowsOf(p, "tball"), "h2 12 100, h3 666 100, h2 13 200");
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"โหลดข้อมูลจำนวน 2 บรรทัด  เรียบร้อย"});
    EXPECT_EQ(f.totals().h3->text(), "100");
}

TEST(ChatLineImport, TextFilesLoadAsUtf8OrThaiWindowsTextAndSaveAsUtf8)
{
    Program p;
    p.openActive();
    Tformline& w = openImport(p);
    const QString text = QStringLiteral("ตัวอย่าง 815 - 150/600/200\n13-300\n");
    struct Case {
        const char* file;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"thai.txt", QTextCodec::codecForName("windows-874")->fromUnicode(text)},
        {"utf8.txt", text.toUtf8()},
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        // Notepad's "Unicode" and "Unicode big endian".
        {"utf16le.txt", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
        {"utf16be.txt", [&] {
             QByteArray b("\xFE\xFF");
             for (const QChar c : text)
                 b += char(c.unicode() >> 8), b += char(c.unicode() & 0xFF);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        const QString path = p.folder.file(QLatin1String(c.file));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        w.me1->clear();
        p.services->dialogs.chooseOpen(path);
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        EXPECT_EQ(w.me1->toPlainText(), text) << c.file;
    }
    EXPECT_EQ(p.services->dialogs.last().caption, "เลือกFile Access");

    // A file that cannot be read, or a cut UTF-16 file, leaves the memo as it is.
    p.services->dialogs.chooseOpen(p.folder.file("missing.txt"));
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(p.services->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_EQ(w.me1->toPlainText(), text);
    {
        QFile cut(p.folder.file("cut16.txt"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(QByteArray("\xFF\xFE\x31\x00\x33", 5));
    }
    p.services->dialogs.chooseOpen(p.folder.file("cut16.txt"));
    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(p.services->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_TRUE(p.services->dialogs.lastText().endsWith("ไฟล์นี้เป็นรหัส UTF-16 ที่เสียหาย อ่านไม่ได้"));
    EXPECT_EQ(w.me1->toPlainText(), text);

    // "ตรวจสอบ" takes out the blanks and the sample word.
    p.services->dialogs.clear();
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    EXPECT_EQ(w.me1->toPlainText(), "815-150/600/200\n13-300\n");
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"พบข้อมูล จำนวน 2 บรรทัด"});

    p.services->dialogs.chooseSave(p.folder.file("saved"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QFile saved(p.folder.file("saved.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("815-150/600/200\n13-300\n"));
}

TEST(ChatLineImport, TheClearBoxOfTheWorkingFileOpensTheWindowEmptyAndResetEmptiesIt)
{
    Program p([](db::Connection& c) { run(c, "update backc set back18 = '1'"); });
    p.openActive();
    Tformline& w = openImport(p);
    EXPECT_TRUE(w.f2c->isChecked());
    EXPECT_EQ(w.me1->toPlainText(), "");
    clickBox(w.f2c);
    EXPECT_FALSE(w.f2c->isChecked());
    EXPECT_EQ(p.read("select back18 from backc"), "0");
    paste(w, QStringLiteral("12-100"));
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_EQ(w.me1->toPlainText(), "");
    EXPECT_EQ(w.ImportLineIndex, -1);
}

// Four- and five-digit groups are stored sorted while TodGroupSplit is "0", as every other mode stores them: one
// total per group.
TEST(ChatLineImport, GroupsAreStoredAsTheTodGroupSplitStoresThem)
{
    for (const char* split : {"0", "1"}) {
        Program p([&](db::Connection& c) { run(c, "update backc set back5 = ?", {QString::fromLatin1(split)}); });
        p.openActive();
        Tformline& w = openImport(p);
        paste(w, QStringLiteral("4321-40\n1234-10\n97531-50\n"));
        runImport(w);
        EXPECT_EQ(rowsOf(p, "tball"), split == std::string("0")
                                          ? "h4 1234 40, h4 1234 10, h5 13579 50"
                                          : "h4 4321 40, h4 1234 10, h5 97531 50")
            << split;
    }
}

// ---- the export ------------------------------------------------------------------------------------------------

void addBook(db::Connection& c, const QList<QVariantList>& rows)
{
    for (const QVariantList& r : rows)
        run(c, "insert into tball (num, h, t, l, cus, codeins) values (?, ?, ?, ?, 'ก', ?)", r);
}

TEST(ChatLineExport, TheBookBecomesLinesAndRowsWithoutALineFormAreListed)
{
    Program p([](db::Connection& c) {
        addBook(c, {{"123", 100, 0, 0, "h3"},
                    {"45", 50, 0, 0, "h2"},
                    {"45", 0, 0, 20, "l2"},
                    {"45", 0, 30, 0, "t2"},
                    {"7", 10, 0, 0, "h1"},
                    {"2345", 60, 0, 0, "h4"},
                    {"46", 50, 30, 0, "h2"},
                    {"123456", 60, 0, 0, "h5"},
                    {"89", 12.5, 0, 0, "h2"},
                    // No amount, no bet (an Excel sheet's empty rows): neither a line nor listed.
                    {"55", 0, 0, 0, "h2"},
                    {"556", 0, 0, 0, "h3"}});
    });
    Tcreatelineform& w = openExport(p);
    EXPECT_EQ(w.gridModel->rowCount(), 11);
    QTest::mouseClick(w.bt1, Qt::LeftButton);
    // Headed by the line that states the order of three amounts.
    const QString lines = "เลข - บน/โต๊ด/ล่าง\n123-100/0/0\n45-50/0\n45-0/20\n45-0/30/0\n7-10/0\n2345-60";
    EXPECT_EQ(w.me1->toPlainText(), lines);
    // A fraction has no line the import would take: the row is listed, not written.
    const QString skipped = "ลำดับ 7  46  50/30/0\nลำดับ 8  123456  60/0/0\nลำดับ 9  89  12.5/0/0";
    EXPECT_EQ(w.noLine->toPlainText(), skipped);
    EXPECT_EQ(p.services->dialogs.texts(),
              QStringList{"สร้างข้อมูลจำนวน 6 บรรทัด  เรียบร้อย\nไม่มีรูปแบบบรรทัด 3 แถว\n" + skipped});
    EXPECT_EQ(w.pg1->value(), 100);

    p.services->dialogs.clear();
    QTest::mouseClick(w.Button4, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), lines);
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"Copyข้อมูลจำนวน 6 บรรทัด  เรียบร้อย"});

    p.services->dialogs.chooseSave(p.folder.file("book.txt"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QFile saved(p.folder.file("book.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), lines);

    QTest::mouseClick(w.Button5, Qt::LeftButton);
    EXPECT_EQ(w.me1->toPlainText(), "");
}

TEST(ChatLineExport, AnEmptyBookGivesNoLines)
{
    Program p;
    Tcreatelineform& w = openExport(p);
    QTest::mouseClick(w.bt1, Qt::LeftButton);
    EXPECT_EQ(w.me1->toPlainText(), "");
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"สร้างข้อมูลจำนวน 0 บรรทัด  เรียบร้อย"});
}

class ChatLinesRoundTrip : public ::testing::TestWithParam<bool> {};

// Whichever way the import's box reads three amounts, the exported lines are written again as they were exported.
TEST_P(ChatLinesRoundTrip, TheExportedBookCopiedIntoTheImportIsWrittenAgain)
{
    Program p([](db::Connection& c) {
        setTodSplit(c);
        addBook(c, {{"123", 100, 0, 0, "h3"},
                    {"569", 0, 500, 0, "t3"},
                    {"815", 0, 0, 200, "l3"},
                    {"45", 50, 0, 0, "h2"},
                    {"45", 0, 30, 0, "t2"},
                    {"09", 0, 0, 20, "l2"},
                    {"7", 10, 0, 0, "h1"},
                    {"0", 0, 0, 5, "l1"},
                    {"2345", 60, 0, 0, "h4"},
                    {"12345", 70, 0, 0, "h5"}});
    });
    // Lines of two amounts bet their zero bottom too.
    const QString book = "h3 123 100, t3 569 500, l3 815 200, h2 45 50, l2 45 0, t2 45 30, l2 09 20, h1 7 10, "
                         "l1 7 0, l1 0 5, h4 2345 60, h5 12345 70";
    Tcreatelineform& out = openExport(p);
    QTest::mouseClick(out.bt1, Qt::LeftButton);
    QTest::mouseClick(out.Button4, Qt::LeftButton);
    run(*p.folder.connect(), "delete from tball");

    p.openActive();
    Tformline& in = openImport(p);
    if (in.cbtl->isChecked() != GetParam())
        clickBox(in.cbtl);
    ASSERT_EQ(in.cbtl->isChecked(), GetParam());
    in.me1->clear();
    QTest::mouseClick(in.Button6, Qt::LeftButton);
    // The clerk's check of the lines takes their blanks away, the order line's too.
    QTest::mouseClick(in.Button4, Qt::LeftButton);
    p.services->dialogs.clear();
    runImport(in);
    EXPECT_EQ(rowsOf(p, "tball"), book);
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"โหลดข้อมูลจำนวน 10 บรรทัด  เรียบร้อย"});
    EXPECT_EQ(in.refusedLines->toPlainText(), "");

    // Lines without an order line are read as the box says.
    run(*p.folder.connect(), "delete from tball");
    paste(in, QStringLiteral("569-0/500/7"));
    runImport(in);
    EXPECT_EQ(rowsOf(p, "tball"), GetParam() ? "t3 569 7, l3 569 500" : "t3 569 500, l3 569 7");
}

INSTANTIATE_TEST_SUITE_P(AmountOrderBox, ChatLinesRoundTrip, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "bottomBeforeTod" : "todBeforeBottom"; });

} // namespace
