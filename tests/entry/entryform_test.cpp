// The bet entry form on a real program folder: its creation and show on a stand-alone PC and on a LAN client,
// and the choice of the entry mode by real key events, offscreen.
#include "app/installer.h"
#include "db/dataset.h"
#include "entry/entrywriters.h"
#include "entry/tfminput.h"
#include "entry/autocutcontroller.h"
#include "entry/totalsmodel.h"
#include "lan/transfercontroller.h"
#include "platform/fakes/fakes.h"
#include "platform/paths.h"
#include "shell/appstate.h"
#include "shell/tmain.h"
#include "shell/tprinterset.h"
#include "tests/entry/entry_support.h"
#include "tests/support/failurelog.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using entry::Tfminput;
using entrytest::Program;
using entrytest::run;

namespace {


// Reduces a connection string to the canonical path of its file, so two spellings of one path
// compare equal. canonicalFilePath() gives an empty string for a file that does not exist, so a
// comparison says something as long as the file is there.
QString fileOf(const db::Dataset& d) { return QFileInfo(db::filePathOf(d.connectionString())).canonicalFilePath(); }
// Same reduction for a file handle. It dereferences the handle, so a null one must be caught
// before this is called.
QString fileOf(const db::FileRef& f) { return QFileInfo(db::filePathOf(f->connectionString())).canonicalFilePath(); }

// The expected path takes the same resolving as fileOf(), because a temporary folder may be
// reached through a symbolic link and would then differ as plain text.
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// Types a sequence of keys and actions into the form: F1 .. F10, Up, Down, PgUp, PgDn, Home, Del, Bksp, Q, W,
// digits, tab:<caption>, click:<button>, untick:<box>, tick:<box>, dbl:<field>.
void play(Tfminput& f, const QString& sequence)
{
    // Built once and looked up first with the whole step, so "Q" or "Del" is one key event, while
    // "12" is not found here and falls through to the typing branch. A new key name has to be
    // added here, or its letters would be typed into the number field.
    static const QHash<QString, Qt::Key> keys = {
        {"F1", Qt::Key_F1},     {"F2", Qt::Key_F2},       {"F3", Qt::Key_F3},     {"F4", Qt::Key_F4},
        {"F5", Qt::Key_F5},     {"F6", Qt::Key_F6},       {"F7", Qt::Key_F7},     {"F8", Qt::Key_F8},
        {"F9", Qt::Key_F9},     {"F10", Qt::Key_F10},     {"Up", Qt::Key_Up},     {"Down", Qt::Key_Down},
        {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown}, {"Home", Qt::Key_Home}, {"Del", Qt::Key_Delete},
        {"Bksp", Qt::Key_Backspace}, {"Q", Qt::Key_Q},    {"W", Qt::Key_W},
    };
    // Steps are parted at blanks, so a tab caption or object name containing a blank cannot be
    // used in a sequence. Skipping empty parts lets the empty sequence play nothing, which the
    // first case of the Normal page relies on.
    for (const QString& step : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (keys.contains(step)) {
            // The event goes straight to num whichever field has the focus, so a function key or
            // arrow is seen by the number field first even after a click elsewhere.
            QTest::keyClick(f.num, keys.value(step));
        } else if (step.startsWith(QLatin1String("tab:"))) {
            // A fatal failure inside the helper returns from the helper alone; the macro makes
            // play() stop too, so later steps do not run on the wrong page. The calling test still
            // goes on after play() returns.
            ASSERT_NO_FATAL_FAILURE(entrytest::clickTab(f, step.mid(4)));
        } else if (step.startsWith(QLatin1String("click:"))) {
            ASSERT_NO_FATAL_FAILURE(entrytest::clickButton(f, step.mid(6)));
        } else if (step.startsWith(QLatin1String("untick:")) || step.startsWith(QLatin1String("tick:"))) {
            // Takes everything after the first colon, which serves both prefixes although their
            // lengths differ: "untick:cb2" and "tick:cb2" both give "cb2".
            auto* b = f.findChild<QCheckBox*>(step.section(QLatin1Char(':'), 1));
            ASSERT_TRUE(b) << step.toStdString();
            // A click toggles, so the box must stand in the opposite state first: "untick" demands
            // a ticked box and "tick" an unticked one. Otherwise the step would do the reverse of
            // its name and the case would test something else.
            ASSERT_EQ(b->isChecked(), step.startsWith(QLatin1String("untick:"))) << step.toStdString();
            // Clicks near the left edge at half height, where the indicator is. A check box
            // answers clicks on its indicator and caption, so the centre of a box wider than its
            // caption could miss.
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        } else if (step.startsWith(QLatin1String("dbl:"))) {
            // findChild() finds hidden fields as well, so a sequence may double-click a field that
            // an earlier step has hidden.
            auto* e = f.findChild<QLineEdit*>(step.mid(4));
            ASSERT_TRUE(e) << step.toStdString();
            QTest::mouseDClick(e, Qt::LeftButton);
        } else {
            // Typed one character at a time, so "123" changes the field three times and a mode
            // that follows the length of the number passes through one and two digits on its way.
            QTest::keyClicks(f.num, step);
        }
    }
}

// Names the shown entry fields in the fixed order n1, n2, nu3, giving for example "n1 n2", or an
// empty string when all three are hidden. The case tables compare against this text, so changing
// the order or the separator changes every expected value.
QString shownFields(const Tfminput& f)
{
    // isHidden() looks at the widget's own state, whereas isVisible() would also be false for a
    // field whose window or page is not on screen.
    QStringList out;
    for (const QLineEdit* e : {f.n1, f.n2, f.nu3})
        if (!e->isHidden())
            out << e->objectName();
    return out.join(QLatin1Char(' '));
}

// Names the shown half-mode boxes and adds "-" to one that is shown but not ticked: "cb1 cb2-"
// would mean both shown and the second one off. A hidden box is left out whatever its tick.
QString shownBoxes(const Tfminput& f)
{
    QStringList out;
    for (const QCheckBox* b : {f.cb1, f.cb2})
        if (!b->isHidden())
            out << b->objectName() + (b->isChecked() ? QString() : QStringLiteral("-"));
    return out.join(QLatin1Char(' '));
}

// ---- creation and show --------------------------------------------------------------------------------------------

TEST(EntryFormStart, StandAlonePcUsesItsOwnFileAndShowsTheCustomers)
{
    // The edits go into the folder's database before the form is opened. Of the three customers
    // one is named after a sheet, so two are expected in the list. The single tball row gives the
    // "1" expected in Label16.
    Program p([](db::Connection& c) {
        run(c, "insert into cus (name, id) values (?, ?)", {"สมชาย", "สมชาย"});
        run(c, "insert into cus (name, id) values (?, ?)", {"สมชายแผ่นที่1", "สมชายแผ่นที่1"});
        run(c, "insert into cus (name, id) values (?, ?)", {"อำไพ", "อำไพ"});
        // Two limits with different values from two columns, so the checks below can tell
        // positions apart: h3 is expected at index 0 of the keep limits and h5 at index 9.
        run(c, "update change2 set h3 = '700', h5 = '900'");
        run(c, "insert into tball (num, h, cus, codeins) values ('123', 10, 'x', 'h3')");
    });
    Tfminput& f = p.open();
    const QString local = canonical(p.folder.dbPath());

    // On a stand-alone PC all of these lead to the one database of the program folder. The paths
    // are compared here; that the handles are the same object is checked in
    // EveryPartWorksOnTheFormsOneHandleOfItsFile.
    for (const db::FileRef& file : {f.grids().store().betFile(), f.grids().store().backupFile(), f.localFile,
                                    f.session().context().workingFile()})
        EXPECT_EQ(fileOf(file), local);
    EXPECT_EQ(fileOf(f.totalsModel->totalsFile()), local);
    EXPECT_EQ(p.main->panel(1), "Db=Local ");
    EXPECT_EQ(p.main->panel(2), "ระบบServer");
    EXPECT_FALSE(p.main->autosent1->isEnabled());
    EXPECT_FALSE(p.main->allsent1->isVisible());
    EXPECT_FALSE(p.main->loadsent1->isEnabled());
    EXPECT_TRUE(f.tran->isHidden());
    EXPECT_TRUE(f.chktran->isHidden());

    // The sheet customers stay out of the list; the combined entry is chosen.
    QStringList names;
    for (int i = 0; i < f.customers().dbc1->count(); ++i)
        names << f.customers().dbc1->itemText(i);
    EXPECT_EQ(names, (QStringList{"สมชาย", "อำไพ"}));
    // The combined entry is the text of the box without being one of its items: the list just
    // compared holds the two customers and nothing else.
    EXPECT_EQ(f.customers().dbc1->currentText(), "แบบรวม");
    EXPECT_EQ(f.session().customer().name, "แบบรวม");
    EXPECT_EQ(f.session().customer().index, 1);
    EXPECT_EQ(f.totalsModel->keepLimits().value(0), "700");
    EXPECT_EQ(f.totalsModel->keepLimits().value(9), "900");
    EXPECT_EQ(f.customers().ComboBox1->count(), 2000);
    // Items count from zero, so index 1999 is the last of the 2000 sheets and carries the number
    // 2000.
    EXPECT_EQ(f.customers().ComboBox1->itemText(1999), "แผ่นที่2000");
    EXPECT_EQ(f.Label16->text(), "1");
    EXPECT_EQ(f.status().Label3->text(), "QuibrelV3.127");
    EXPECT_EQ(f.windowTitle(), "ป้อนข้อมูล");
    EXPECT_EQ(p.main->entryForm(), &f);
    // A new file starts in the first mode of the Normal page.
    EXPECT_EQ(entry::code(f.session().mode()), 1);
    EXPECT_EQ(f.Label1->text(), "เมนูเริ่มต้น==>>3ตัวชุด-กลุ่ม(F1)");
    // An ordinary opening must raise no message box. If one appears, the recorded texts are
    // printed with the failure to show which.
    EXPECT_EQ(p.services->dialogs.count("message"), 0) << p.services->dialogs.texts().join("|").toStdString();
}

// A LAN client "\\server1" whose server's share is mounted under the share root (or not).
class LanClient {
public:
    // The order matters: the share root is set and the server's folder is filled before the
    // client's program is created, so the server can be found from the first look. With
    // serverThere false the share root stays empty and the stored server name leads nowhere.
    explicit LanClient(bool serverThere, const std::function<void(db::Connection&)>& edit = {})
    {
        // This setting is process-wide, not part of the program object, so the destructor has to
        // take it back.
        platform::Paths::setShareRoot(root.path());
        if (serverThere) {
            install::makeProgramFolder(root.path() + QStringLiteral("/server1"));
            // The connection ends with this block, before the client exists, so the set-up holds
            // nothing open on the server's file.
            auto server = db::Connection::open(db::jetConnectionString(serverFile()));
            // 321 marks the server's limits: a form that shows it has read the server's file and
            // not the client's own.
            run(*server, "update change2 set h3 = '321'");
            run(*server, "insert into cus (name, id) values ('ลูกค้าServer', 'ลูกค้าServer')");
        }
        program = std::make_unique<Program>([&](db::Connection& c) {
            // The literal stands for the text \\server1, and the folder of that name was made
            // under the share root above. This runs before the test's own edit, so an edit may
            // overwrite it.
            run(c, "update cstr set cstr2 = ?, tran = '1'", {QStringLiteral("\\\\server1")});
            if (edit)
                edit(c);
        });
    }
    ~LanClient()
    {
        // The program goes first, while the share root it was opened with still holds. Left to the
        // member's own destruction it would go after the root had been reset.
        program.reset();
        platform::Paths::setShareRoot(QString());
    }
    // The path is built from the names alone; the file exists only if the object was made with
    // serverThere true.
    QString serverFile() const { return root.path() + QStringLiteral("/server1/db/quibrel.mde"); }

    // Declared before the program so that it is destroyed after it: the temporary folder with the
    // server's files is removed when nothing of the program is left.
    QTemporaryDir root;
    std::unique_ptr<Program> program;
};

TEST(EntryFormStart, LanClientWorksOnTheServersFileWhereTheTableSaysSo)
{
    // back20 = '1' keeps away the question about emptying the book before entry, which would
    // otherwise come first on a LAN client; the LanReset tests cover that question.
    LanClient lan(true, [](db::Connection& c) { run(c, "update backc set back20 = '1'"); });
    Program& p = *lan.program;
    // As once the sending settings' window is part of the program.
    p.main->laterItems()->removeAction(p.main->autosent1);
    Tfminput& f = p.open();
    const QString local = canonical(p.folder.dbPath());
    const QString server = canonical(lan.serverFile());

    // The split under test: the working file is the server's, and customers and limits come from
    // there, while bets, their backup and the totals stay in the client's own file.
    EXPECT_EQ(fileOf(f.session().context().workingFile()), server);
    EXPECT_EQ(fileOf(f.localFile), local);
    for (const db::FileRef& file : {f.grids().store().betFile(), f.grids().store().backupFile()})
        EXPECT_EQ(fileOf(file), local);
    EXPECT_EQ(fileOf(f.totalsModel->totalsFile()), local);
    EXPECT_EQ(p.main->panel(1), "Db=server1");
    EXPECT_EQ(p.main->panel(2), "ระบบLan");
    EXPECT_TRUE(p.main->autosent1->isEnabled());
    EXPECT_FALSE(f.tran->isHidden());
    EXPECT_TRUE(f.tran->isEnabled());
    EXPECT_FALSE(f.chktran->isHidden());
    EXPECT_EQ(f.customers().dbc1->itemText(0), "ลูกค้าServer");
    // 321 was written to the server's file alone, so it cannot have come from the client's
    // database.
    EXPECT_EQ(f.totalsModel->keepLimits().value(0), "321");
    EXPECT_TRUE(p.main->context().isLanClient());
    EXPECT_FALSE(p.main->context().serverOffline());
    EXPECT_FALSE(f.customers().ComboBox2->isEnabled());
}

TEST(EntryFormStart, LanClientStraightIntoTheServerKeysIntoTheServersFile)
{
    // The one difference from the test above is back6 = '2'. It moves both the bets and the totals
    // to the server's file, and the transfer controls tran and chktran are then hidden.
    LanClient lan(true, [](db::Connection& c) { run(c, "update backc set back20 = '1', back6 = '2'"); });
    Tfminput& f = lan.program->open();
    EXPECT_EQ(fileOf(f.grids().store().betFile()), canonical(lan.serverFile()));
    EXPECT_EQ(fileOf(f.totalsModel->totalsFile()), canonical(lan.serverFile()));
    EXPECT_EQ(lan.program->main->panel(2), "ระบบLan=Auto");
    EXPECT_TRUE(f.tran->isHidden());
    EXPECT_TRUE(f.chktran->isHidden());
}

TEST(EntryFormStart, LanClientWithoutItsServerKeysLocallyAndSaysSo)
{
    // The same settings as for keying straight into the server, but with no server folder. The
    // working, bet and totals files must all fall back to the local database instead of failing to
    // open.
    LanClient lan(false, [](db::Connection& c) { run(c, "update backc set back20 = '1', back6 = '2'"); });
    Program& p = *lan.program;
    Tfminput& f = p.open();
    const QString local = canonical(p.folder.dbPath());
    EXPECT_EQ(fileOf(f.totalsModel->totalsFile()), local);
    EXPECT_EQ(fileOf(f.session().context().workingFile()), local);
    EXPECT_EQ(fileOf(f.grids().store().betFile()), local);
    EXPECT_TRUE(p.services->dialogs.texts().contains("ERROR1ไม่สามารถเชื่อมต่อกับเครื่องserver1"))
        << p.services->dialogs.texts().join("|").toStdString();
    EXPECT_TRUE(p.main->context().serverOffline());
    EXPECT_FALSE(f.tran->isEnabled());
    EXPECT_EQ(f.tran->text(), "ERROR- ");
    // The panel goes on naming the stored server although the file in use is local, so it cannot
    // serve to tell which file is open.
    EXPECT_EQ(p.main->panel(1), "Db=server1");
}

// The server's file with its bet summary, and one of an older release without it, read through the stored queries.
class ServerBook : public ::testing::TestWithParam<bool> {};

TEST_P(ServerBook, LanClientStraightIntoTheServerTotalsTheServersBook)
{
    LanClient lan(true, [](db::Connection& c) {
        run(c, "update backc set back20 = '1', back6 = '2'");
        // A decoy in the client's own file on the same number: totals read from the wrong file
        // would show 5 and totals of both files 75, where 70 is expected.
        run(c, "insert into tball (num, h, cus, codeins) values ('123', 5, 'a', 'h3')");
    });
    {
        // The block closes this connection before the form opens the same file.
        auto server = db::Connection::open(db::jetConnectionString(lan.serverFile()));
        // The summary and its triggers are dropped before the rows below are inserted, so in the
        // older file those rows reach no summary and the totals have to come from tball itself.
        if (!GetParam())
            for (const char* drop : {"drop trigger tball_sum_insert", "drop trigger tball_sum_delete",
                                     "drop trigger tball_sum_update", "drop table tballsum", "drop table tballkind"})
                run(*server, QString::fromLatin1(drop));
        // The amounts are chosen to be told apart: 70 must appear in h3, 30 in l11 and 70 + 30 =
        // 100 in lsum. These two rows also give the "2" in Label16, where the client's own file
        // would give 1.
        run(*server, "insert into tball (num, h, cus, codeins) values ('123', 70, 'a', 'h3')");
        run(*server, "insert into tball (num, l, cus, codeins) values ('4', 30, 'a', 'l1')");
        // Replaces the 321 set by LanClient with a limit below the 70 bet, so that the colours
        // have something over its limit to mark.
        run(*server, "update change2 set h3 = '60'");
    }
    Tfminput& f = lan.program->open();
    EXPECT_EQ(fileOf(f.totalsModel->totalsFile()), canonical(lan.serverFile()));
    EXPECT_EQ(fileOf(f.grids().store().backupFile()), canonical(lan.program->folder.dbPath()));
    EXPECT_EQ(f.totals().h3->text(), "70");
    EXPECT_EQ(f.totals().l11->text(), "30");
    EXPECT_EQ(f.totals().lsum->text(), "100");
    EXPECT_EQ(f.Label16->text(), "2");
    // The colours count the same book: 70 is over the server's limit of 60.
    f.totals().MarkOverLimitTotals();
    EXPECT_EQ(f.totals().h3->palette().color(QPalette::Window), QColor(Qt::red));
    // The amount of 30 is not marked as over its limit, which shows that the red above belongs to
    // one total and is not painted on all of them.
    EXPECT_EQ(f.totals().l11->palette().color(QPalette::Window), QColor(Qt::yellow));
}

// Bool() supplies false and true: false runs on the file whose summary is dropped, true on the
// file as installed.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutItsSummary, ServerBook, ::testing::Bool());

TEST(EntryFormStart, LanClientWithoutItsServerListsNoLocalCustomersInALaterWindow)
{
    LanClient lan(false, [](db::Connection& c) {
        run(c, "update backc set back20 = '1'");
        // A local customer that could be listed by mistake: without this row an empty list would
        // prove nothing.
        run(c, "insert into cus (name, id) values ('ลูกค้าLocal', 'ลูกค้าLocal')");
    });
    Program& p = *lan.program;
    // The first window finds the server missing and leaves the program marked offline. The second
    // is opened under that mark, which is the situation being tested.
    p.open();
    ASSERT_TRUE(p.main->context().serverOffline());

    Tfminput& later = p.open();
    // Local customers stay out although the local file is open; the combined entry is still
    // chosen, so entry can go on without a list.
    EXPECT_EQ(later.customers().dbc1->count(), 0);
    EXPECT_EQ(later.customers().dbc1->currentText(), "แบบรวม");
    EXPECT_EQ(later.session().customer().name, "แบบรวม");
}

TEST(EntryFormStart, LanClientsBackupGridStaysEmptyWhateverItsNavigatorDoes)
{
    LanClient lan(true, [](db::Connection& c) {
        run(c, "update backc set back20 = '1'");
        // The client's backup table does hold a row, so an empty grid below means the table was
        // not read, not that there was nothing to read.
        run(c, "insert into tballcus (num, h, cus, codeins) values ('12', 10, 'a', 'h2')");
    });
    Program& p = *lan.program;
    Tfminput& f = p.open();
    f.grids().gridPages->setCurrentWidget(f.grids().TabSheet2);
    // The handler is called directly after the page change, so its message is the last one
    // recorded when the text is checked.
    f.grids().TabSheet2Enter();
    EXPECT_EQ(p.services->dialogs.lastText(), "การป้อนระบบLanไม่ต้องแก้ไขข้อมูลสำรอง");
    for (auto b : {entry::DBNavigator::Last, entry::DBNavigator::Edit, entry::DBNavigator::Post,
                   entry::DBNavigator::Delete}) {
        EXPECT_FALSE(f.grids().DBNavigator2->button(b)->isEnabled());
        // Calls the handler although the button is disabled, to show that the handler itself
        // refuses. Delete comes last in the list, and the count below proves that the stored row
        // survived it.
        f.grids().DBNavigator2Click(b);
    }
    EXPECT_FALSE(f.grids().backupRead());
    EXPECT_EQ(f.grids().gridModel2->rowCount(), 0);
    EXPECT_EQ(p.read("select count(*) from tballcus"), "1");
}

TEST(EntryFormStart, LanResetAnsweredNoStopsTheQuestion)
{
    // No edit is given, so back20 is not switched on beforehand and the question is asked.
    LanClient lan(true);
    Program& p = *lan.program;
    p.services->dialogs.answer(platform::Answer::No);
    p.open();
    const QStringList texts = p.services->dialogs.texts();
    // Both texts are read by index next, so a shorter list has to end the test here.
    ASSERT_GE(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith("ในการป้อนข้อมูลระบบLan ควรลบข้อมูลก่อนป้อนข้อมูล จะลบข้อมูลก่อนป้อนหรือไม่ ?"));
    EXPECT_EQ(texts[1], "ปิดการแจ้งเตือน");
    // The answer is remembered in the database rather than in the window: back20 = '1' is the same
    // setting the other LAN tests store in advance, and it keeps the second opening below quiet.
    EXPECT_EQ(p.read("select back20 from backc"), "1");

    p.open();
    EXPECT_FALSE(p.services->dialogs.texts().join("|").contains("ควรลบข้อมูลก่อนป้อนข้อมูล"));
}

TEST(EntryFormStart, LanResetAnsweredYesCopiesFirstThenEmptiesTheBook)
{
    // Every place the reset touches gets a value that differs from its emptied state, so each
    // check below can fail. Two bets are stored because the question names their number, and back
    // = '7' gives the number of the copy.
    LanClient lan(true, [](db::Connection& c) {
        run(c, "insert into tball (num, h, cus, codeins) values ('12', 10, 'a', 'h2')");
        run(c, "insert into tball (num, h, cus, codeins) values ('34', 10, 'a', 'h2')");
        run(c, "insert into tblog (s) values ('2')");
        run(c, "insert into h3cut (num, h, codeins) values ('123', 5, 'h3')");
        run(c, "update backc set back = '7', back8 = '3'");
        run(c, "update cutlogc set h3 = '4'");
    });
    Program& p = *lan.program;
    // The counter lives in the application object, not in the database, so it needs its own
    // starting value to show that the reset reaches it.
    shell::app().TickCounter = 55;
    p.services->dialogs.answer(platform::Answer::Yes);
    p.open();

    const QStringList texts = p.services->dialogs.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts[0].contains("2 รายการ")) << texts[0].toStdString();
    EXPECT_TRUE(texts.contains("ลบข้อมูลเรียบร้อย"));

    // The copy holds the rows the reset dropped.
    const QString copy = p.folder.file("dbbackup/R007.mde");
    // Checked before the copy is opened, so that a missing copy is reported as such and not as a
    // failed connection. The counter 7 appears in the name padded to three digits, R007.
    ASSERT_TRUE(QFileInfo::exists(copy));
    auto saved = db::Connection::open(db::jetConnectionString(copy));
    // Both bets are in the copy while the live table is empty, which is possible only if the copy
    // was made before the rows were deleted.
    EXPECT_EQ(testsupport::readText(*saved, "select count(*) from tball"), "2");

    EXPECT_EQ(p.read("select count(*) from tball"), "0");
    EXPECT_EQ(p.read("select count(*) from h3cut"), "0");
    // Reads as count/s/id: "1/0/1" means the log was emptied and begun again with a single row
    // whose s is 0 and whose id starts at 1.
    EXPECT_EQ(p.read("select count(*) || '/' || min(s) || '/' || min(id) from tblog"), "1/0/1");
    // Five columns joined into one text: back is 1 and the other four are 0. The counter for
    // copies therefore starts at 1 again, not at 0, and back20 is 0, so the question will be asked
    // again.
    EXPECT_EQ(p.read("select back || back2 || back4 || back8 || back20 from backc"), "10000");
    EXPECT_EQ(p.read("select h3 from cutlogc"), "0");
    EXPECT_EQ(shell::app().TickCounter, 0);
}

TEST(EntryFormStart, StoredOptionsSetTheBoxesAndAnnounceThemselves)
{
    Program p([](db::Connection& c) {
        run(c, "update disp set disp1 = '1', disp2 = '0', disp3 = '1'");
        run(c, "update auto set disp1 = '1'");
        // back26 gets a value that is neither '1' nor '0', to test that an unknown text changes
        // nothing.
        run(c, "update backc set back5 = '1', back10 = '0', back23 = '1', back26 = 'x'");
        run(c, "update autocut set ex = '1', tim = '30000'");
        // "limit" is an SQL keyword, so the table name has to be quoted to be taken as a name.
        run(c, "update " + db::quoted("limit") + " set l1 = '2500'");
    });
    // Switched on before the form opens. With it off, an ignored "x" could not be told from an "x"
    // read as off.
    p.main->context().takeStored([](db::SessionSettings& s) { s.highlightOverLimit = true; });
    Tfminput& f = p.open();
    // The whole list is compared, so the order of the announcements counts and an additional
    // message fails the test as well.
    EXPECT_EQ(p.services->dialogs.texts(),
              (QStringList{"เปิดการใช้งานระบบ Autorunเลข2ตัว00-99", "เปิดการใช้งานระบบ Autoinput",
                           "โปรแกรมเปิดระบบตัดยอดเกินอั้นแบบอัตโนมัติ", "แยกกลุ่มตัวโต๊ด"}));
    EXPECT_TRUE(f.options().r1->isChecked());
    EXPECT_FALSE(f.options().cbsound->isChecked());
    EXPECT_EQ(f.options().Label22->text(), "[Xปิดเสียง]");
    EXPECT_TRUE(f.options().autorun->isChecked());
    EXPECT_TRUE(f.options().cip->isChecked());
    EXPECT_TRUE(f.modes().f2c->isChecked());
    const db::SessionSettings& shared = p.main->context().settings();
    EXPECT_EQ(shared.todGroupSplit, "1");
    EXPECT_EQ(f.session().maxAmountPerEntry(), 2500);
    EXPECT_TRUE(shared.closedNumberCheck);
    EXPECT_TRUE(shared.highlightOverLimit); // "x" leaves it as it was
    EXPECT_TRUE(p.main->N28->isVisible());
    EXPECT_FALSE(p.main->N51->isVisible());
    EXPECT_TRUE(f.autoCut->cutTimer().enabled());
    // The stored number is used as the timer's interval unchanged: 30000 in the table is 30000
    // here.
    EXPECT_EQ(f.autoCut->cutTimer().interval(), 30000);
    // The boxes store what they show: the same values as before.
    EXPECT_EQ(p.read("select disp1 || disp2 || disp3 from disp"), "101");
    EXPECT_EQ(p.read("select back5 from backc"), "1");
    // The last option's text, then the start-up prefix.
    EXPECT_EQ(f.Label1->text(), "เมนูเริ่มต้น==>>เปิดการใช้งานระบบ Autoinput");
}

TEST(EntryFormStart, AutomaticCutIsNotOfferedOnALanClient)
{
    LanClient lan(true, [](db::Connection& c) {
        run(c, "update backc set back20 = '1'");
        // The same switch that starts the automatic cut on a stand-alone PC in the test above. On
        // a LAN client it must be passed over without the announcement and with both timers off.
        run(c, "update autocut set ex = '1'");
    });
    Tfminput& f = lan.program->open();
    EXPECT_FALSE(lan.program->services->dialogs.texts().contains("โปรแกรมเปิดระบบตัดยอดเกินอั้นแบบอัตโนมัติ"));
    EXPECT_FALSE(lan.program->main->N28->isVisible());
    EXPECT_FALSE(f.autoCut->cutTimer().enabled());
    EXPECT_FALSE(f.autoCut->countdownTimer().enabled());
}

TEST(EntryFormStart, NoDefaultPrinterIsReported)
{
    Program p;
    // A default printer name the program does not accept, which leads to the message and to the
    // printer window.
    p.services->printers.defaultName = QStringLiteral("X");
    p.open();
    EXPECT_EQ(p.services->dialogs.lastText(),
              "ไม่พบPrinter เริ้มต้น  สำหรับโปรแกรม ให้เลือกPrinter จากรายการ หรือติดตั้งDriver");
    // The window is reached through a global accessor that may give null, so its existence is
    // asserted before it is closed.
    ASSERT_TRUE(shell::printerset());
    shell::printerset()->close();
    // No event loop runs here, so a deletion posted by close() would wait. Sending the deferred
    // deletes by hand removes the window before this test's program is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(EntryFormStart, EntryMenuSetsButtonsAndCaptions)
{
    Program p([](db::Connection& c) {
        // Captions are stored without their key, and the form appends it: 'ชุดA' becomes
        // "ชุดA(F1)". A zero hides the button together with the boxes that belong to it, so f2
        // takes f2c with it and f7 takes f7c and f7c2.
        run(c, "update emenu set f2 = 0, f7 = 0, f1t = 'ชุดA', f2t = 'บนโต๊ด', f9t = 'ทั้งหมด'");
        run(c, "update backc set back10 = '0'");
    });
    Tfminput& f = p.open();
    EXPECT_EQ(f.modes().f1->text(), "ชุดA(F1)");
    EXPECT_EQ(f.modes().f91->text(), "ทั้งหมด(F9)");
    EXPECT_EQ(f.modes().f91->toolTip(), "ทั้งหมด(F9)");
    EXPECT_TRUE(f.modes().f2->isHidden());
    EXPECT_TRUE(f.modes().f2c->isHidden());
    EXPECT_TRUE(f.modes().f7->isHidden());
    EXPECT_TRUE(f.modes().f7c->isHidden());
    EXPECT_TRUE(f.modes().f7c2->isHidden());
    EXPECT_FALSE(f.modes().f3->isHidden());
    // A hidden button's F-key still selects its mode, and shows the button's caption.
    play(f, "F2");
    EXPECT_EQ(entry::code(f.session().mode()), 2);
    EXPECT_EQ(f.Label1->text(), "บนโต๊ด(F2)");
}

TEST(EntryFormStart, OnlyTheStockPageOnIsThePageShownAtStart)
{
    // With the other three pages switched off, the page shown at start cannot be the usual first
    // one; both the widget and the page value have to agree on Stock.
    Program p([](db::Connection& c) { run(c, "update emenu set t1 = 0, t2 = 0, t3 = 0, t4 = 1"); });
    Tfminput& f = p.open();
    EXPECT_EQ(f.modes().p2->currentWidget(), f.modes().TabSheet4);
    EXPECT_EQ(f.modes().activePage(), entry::MenuPage::Stock);
    EXPECT_FALSE(f.modes().p2->isTabVisible(f.modes().tabOf(entry::MenuPage::Normal)));
    EXPECT_FALSE(f.modes().p2->isTabVisible(f.modes().tabOf(entry::MenuPage::Sets)));
}

// Warnings the program logs while a test runs.
class Warnings {
public:
    // The handler is installed before s_texts is set; keep() tests the pointer, so a message
    // arriving in between is dropped. While the object lives, messages are not passed on to the
    // earlier handler. The pointer is shared by all objects of the class, so two must not overlap.
    Warnings() : m_old(qInstallMessageHandler(&Warnings::keep)) { s_texts = &texts; }
    ~Warnings()
    {
        // The old handler is put back before the pointer is cleared, so no later message reaches a
        // list that is about to be destroyed.
        qInstallMessageHandler(m_old);
        s_texts = nullptr;
    }
    QStringList texts;

private:
    // Static because Qt takes a plain function as handler, without an object to go with it; the
    // list is therefore reached through s_texts.
    static void keep(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg && s_texts)
            s_texts->append(text);
    }
    static inline QStringList* s_texts = nullptr;
    QtMessageHandler m_old;
};

// Counts message boxes of the error kind alone. Questions and other messages are left out, so a
// test can demand "no error" while the form still announces its options.
int errorBoxes(const Program& p)
{
    int n = 0;
    for (const platform::Box& b : p.services->dialogs.boxes)
        n += b.kind == QLatin1String("message") && b.boxKind == platform::BoxKind::Error;
    return n;
}

TEST(EntryFormFiles, EveryPartWorksOnTheFormsOneHandleOfItsFile)
{
    LanClient lan(true, [](db::Connection& c) { run(c, "update backc set back20 = '1'"); });
    Tfminput& f = lan.program->open();
    ASSERT_TRUE(f.localFile && f.workingFile);
    // Here the handles themselves are compared and not the paths: two separate connections to one
    // file would satisfy fileOf() in the tests above but fail here.
    EXPECT_NE(f.localFile, f.workingFile);
    EXPECT_EQ(f.grids().store().betFile(), f.localFile);
    EXPECT_EQ(f.grids().store().backupFile(), f.localFile);
    EXPECT_EQ(f.totalsModel->totalsFile(), f.localFile);
    EXPECT_EQ(f.totalsModel->hundredPanelFile(), f.localFile);
    EXPECT_EQ(f.session().context().workingFile(), f.workingFile);

    // A stand-alone PC's data folder is its program folder: one file, one handle.
    Program alone;
    // The second program has no server stored, so the share root still set by the LAN client above
    // does not concern it.
    Tfminput& g = alone.open();
    EXPECT_EQ(g.workingFile, g.localFile);
    EXPECT_EQ(g.session().context().workingFile(), g.localFile);
    EXPECT_EQ(g.grids().store().betFile(), g.localFile);
    EXPECT_EQ(g.grids().store().backupFile(), g.localFile);
}

TEST(EntryFormStart, AServersFileWithoutItsCustomersStillGivesTheMenuAndTheLimits)
{
    LanClient lan(true, [](db::Connection& c) { run(c, "update backc set back20 = '1'"); });
    // The temporary connection lasts until the end of this statement, so the table is gone and the
    // connection closed before the form opens.
    run(*db::Connection::open(db::jetConnectionString(lan.serverFile())), "drop table cus");
    Program& p = *lan.program;
    // Created after the set-up and before the opening, so it collects what the opening logs and
    // nothing from the preparation.
    Warnings warnings;
    Tfminput& f = p.open();
    EXPECT_EQ(errorBoxes(p), 0) << p.services->dialogs.texts().join("|").toStdString();
    EXPECT_EQ(f.customers().dbc1->count(), 0);
    EXPECT_EQ(f.customers().dbc1->currentText(), "แบบรวม");
    // The customers could not be read, yet the limits from the same file arrive: one failed
    // reading must not stop those that follow. The failure is logged as a warning naming the table
    // instead of being shown in an error box.
    EXPECT_EQ(f.totalsModel->keepLimits().value(0), "321");
    EXPECT_EQ(f.modes().f1->text(), "3ตัวชุด-กลุ่ม(F1)");
    EXPECT_TRUE(warnings.texts.join("|").contains("cus")) << warnings.texts.join("|").toStdString();
}

struct AddressCase {
    const char* address; // as the platform gives it
    bool warned;
};

class LanClientAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LanClientAddress, WithoutANetworkAddressTheClientIsWarnedAndCannotSend)
{
    LanClient lan(true, [](db::Connection& c) { run(c, "update backc set back20 = '1'"); });
    Program& p = *lan.program;
    p.services->system.ip = QString::fromLatin1(GetParam().address);
    // Called by hand after the address is set and before the form opens, so the program has taken
    // in the new address by then without waiting for a real timer.
    p.main->Timer3Timer();
    Tfminput& f = p.open();
    const QString warning =
        QStringLiteral("กรุณาตรวจสอบอุปกรณ์การเชื่อมต่อ เช่นสายLan หรือการ์ดLanว่าได้ต่อไว้อย่างถูกต้องหรือไม่");
    // The count must be exactly one, so a warning repeated during the opening fails as well as a
    // missing one.
    EXPECT_EQ(p.services->dialogs.texts().count(warning), GetParam().warned ? 1 : 0)
        << p.services->dialogs.texts().join("|").toStdString();
    EXPECT_EQ(f.tran->isEnabled(), !GetParam().warned);
}

// Both the platform's text for "no address" and the loopback address count as not connected; an
// ordinary private network address does not.
INSTANTIATE_TEST_SUITE_P(Addresses, LanClientAddress,
                         ::testing::Values(AddressCase{"No. IP Address", true}, AddressCase{"127.0.0.1", true},
                                           AddressCase{"192.168.1.10", false}));

TEST(EntryFormHundred, TheButtonClosesAndOpensTheHundredNumberPanel)
{
    Program p([](db::Connection& c) {
        run(c, "update backc set back10 = '0'");
        // Six digits make the amount wide enough to test the column widths at the end, and the
        // number '07' puts it in row 7 of the first grid.
        run(c, "insert into tball (num, h, cus, codeins) values ('07', 123456, 'a', 'h2')");
    });
    Tfminput& f = p.open();
    play(f, "tab:หุ้น");
    // The clicks below toggle, so the expected sequence of closed and then open holds only if the
    // panel starts out shown.
    ASSERT_TRUE(f.Panel7->isVisible());
    EXPECT_EQ(f.modes().cb100->text(), "ปิด100ตัวเลข");

    // One row for each click: the first closes the panel, the second opens it again. Panel, timer,
    // caption and the stored back9 must change together, so the next start finds what was last
    // chosen.
    const struct {
        bool shown;
        const char* caption;
        const char* back9;
    } clicks[] = {{false, "แสดง100ตัวเลข", "0"}, {true, "ปิด100ตัวเลข", "1"}};
    for (const auto& c : clicks) {
        QTest::mouseClick(f.modes().cb100, Qt::LeftButton);
        EXPECT_EQ(f.Panel7->isVisible(), c.shown);
        EXPECT_EQ(f.Timer10->enabled(), c.shown);
        EXPECT_EQ(f.modes().cb100->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(p.read("select back9 from backc"), c.back9);
    }

    // Every page shows its numbers and amounts whole, without a horizontal scroll bar.
    f.Timer10Timer();
    QCoreApplication::processEvents();
    // Makes sure the wide amount has really arrived. With empty cells the width checks would pass
    // without testing anything.
    ASSERT_EQ(f.Panel7->grids[0]->model()->index(7, 1).data().toString(), "123456");
    for (QTableView* g : f.Panel7->grids) {
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << g->objectName().toStdString();
        for (int column : {0, 1}) {
            // The cast is needed because QTableView declares sizeHintForColumn() as protected,
            // while it is public in its base class QAbstractItemView.
            EXPECT_GE(g->columnWidth(column), static_cast<QAbstractItemView*>(g)->sizeHintForColumn(column)) << g->objectName().toStdString();
            EXPECT_GE(g->horizontalHeader()->sectionSize(column), g->horizontalHeader()->sectionSizeHint(column))
                << g->objectName().toStdString();
        }
        // A hidden scroll bar alone could also mean that it was switched off, so the summed column
        // widths are compared with the room there is.
        EXPECT_LE(g->horizontalHeader()->length(), g->viewport()->width()) << g->objectName().toStdString();
    }
}

TEST(EntryFormGrid, AGridThatCannotBeReadAgainSaysSoOnce)
{
    Program p([](db::Connection& c) {
        run(c, "insert into tball (num, h, cus, codeins, ti2) values ('12', 10, 'a', 'h2', 'yy')");
    });
    Tfminput& f = p.open();
    ASSERT_EQ(f.grids().gridModel1->rowCount(), 1);
    // Drops the table through a separate connection while the form is open, so the form learns of
    // it at its next access and not before.
    run(*p.folder.connect(), "drop table tball");
    Warnings warnings;
    // Forgets what the opening recorded, so the count after the click covers the click alone.
    p.services->dialogs.boxes.clear();
    f.grids().DBGrid1CellClick(0);
    // The click both stamps rows and reads the grid again, and both fail without the table; the
    // user must still see one error box, not one for each.
    EXPECT_EQ(errorBoxes(p), 1) << p.services->dialogs.texts().join("|").toStdString();
    EXPECT_TRUE(testsupport::failureLogText().contains("tball")) << testsupport::failureLogText().toStdString();
    // The stamps that failed before it are left for the next click, and said so in the log.
    EXPECT_TRUE(warnings.texts.join("|").contains("open batch")) << warnings.texts.join("|").toStdString();
    // The row read earlier stays on show: a failed reading must not empty the grid.
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 1);
}

TEST(EntryFormClock, PollPauseCountsDownThenTheListResumes)
{
    Program p([](db::Connection& c) { run(c, "update backc set back10 = '0'"); });
    Tfminput& f = p.open();
    ASSERT_EQ(f.transfer().pollPause(), 15);
    // The pause of 15 loses one at each tick, so tick 1 shows 14 and tick 14 shows 1, with polling
    // off throughout.
    for (int tick = 1; tick <= 14; ++tick) {
        f.Timer2Timer();
        EXPECT_EQ(f.Label25->text(), QString::number(15 - tick));
        EXPECT_FALSE(f.transfer().pollEnabled());
    }
    f.Timer2Timer(); // 0: neither
    EXPECT_FALSE(f.transfer().pollEnabled());
    // The sixteenth tick starts the polling. The label still reads "1" because the tick that
    // reached 0 did not write it, and nor does this one.
    f.Timer2Timer();
    EXPECT_TRUE(f.transfer().pollEnabled());
    EXPECT_EQ(f.Label25->text(), "1");
    EXPECT_EQ(f.status().Label5->text(), "10:00:00");
}

TEST(EntryFormClock, SwitchingOnARunningTimerDoesNotRestartIt)
{
    entry::EnabledTimer t(1000, true, nullptr);
    // Starting a running QTimer again would begin its interval anew under a new registration. An
    // unchanged id shows that setEnabled(true) left the running timer alone.
    const int id = t.timerId();
    t.setEnabled(true);
    EXPECT_EQ(t.timerId(), id);
    t.setEnabled(false);
    EXPECT_FALSE(t.enabled());
}

TEST(EntryFormClose, ClearsThePerWindowValuesAndTheInstance)
{
    Program p;
    Tfminput& f = p.open();
    // Taken before the window closes, because the form is deleted below and f may not be used
    // after that; the session outlives it.
    entry::Session& session = f.session();
    session.setCustomerPicked(true);
    f.parentWidget()->close();
    // Carries out the deletion that closing leaves pending, so that the instance pointers can be
    // checked in the same test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Tfminput::instance(), nullptr);
    EXPECT_EQ(p.main->entryForm(), nullptr);
    EXPECT_EQ(session.customer().picked, false);
    EXPECT_EQ(session.customer().index, 0);
    EXPECT_EQ(entry::code(session.mode()), 1); // the mode outlasts the window
}

// ---- choosing the mode by keys ---------------------------------------------------------------------------------

struct KeyCase {
    // The steps for play(). The remaining members are what the form must show afterwards: fields
    // in the notation of shownFields(), boxes in that of shownBoxes(), mode as the number from
    // entry::code().
    const char* keys;
    int mode;
    const char* fields;
    const char* label1;
    const char* l1;
    const char* l2;
    const char* label2;
    const char* boxes;
};

// GoogleTest finds this function by the argument's type and prints a failing case by its keys
// instead of as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.keys << '"'; }

// One program folder for a suite: each case opens a new entry form on it. The Head page is switched on.
class SharedProgram : public ::testing::Test {
protected:
    // Runs once for each suite, and each instantiation of a parameterised suite counts as one.
    // Suites run one after another, so they can share the one static pointer. Nothing here resets
    // the database between cases, so a test that changes it must put it back.
    static void SetUpTestSuite()
    {
        program = new Program([](db::Connection& c) {
            // No start-up mode, so every sequence begins at mode 0 and its result depends on its
            // own keys.
            run(c, "update backc set back10 = '0'");
            run(c, "update emenu set t3 = 1");
        });
    }
    static void TearDownTestSuite()
    {
        delete program;
        program = nullptr;
    }
    static Program* program;
};
Program* SharedProgram::program = nullptr;

// The parameter comes in through WithParamInterface because TestWithParam is itself a Test, and
// the fixture would then have two Test bases.
class EntryModeKeys : public SharedProgram, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EntryModeKeys, SelectModeAndLayout)
{
    const KeyCase& c = GetParam();
    Tfminput& f = program->open();
    // A fatal failure in a step ends play() but not this test, so the checks below may then report
    // further mismatches that follow from it.
    play(f, QString::fromUtf8(c.keys));
    // The half modes show how the numbers are built. From mode 2, unticking cb2 gives 2 + 30 = 32
    // and unticking cb1 gives 2 + 40 = 42; mode 19 gives 49 and 59 in the same way. A double-click
    // on n2 leads to 32 too, but leaves both boxes shown and ticked.
    EXPECT_EQ(entry::code(f.session().mode()), c.mode);
    // In the Combined mode the fields follow the number: after F7, "12" keeps mode 7 with two
    // fields, while "123" turns it into 70 with all three.
    EXPECT_EQ(shownFields(f), QString::fromUtf8(c.fields));
    EXPECT_EQ(f.Label1->text(), QString::fromUtf8(c.label1));
    // The pointer has to be tested before it is converted: a null one would become an empty string
    // and be compared as if no caption were expected.
    if (c.l1) {
        EXPECT_EQ(f.l1->text(), QString::fromUtf8(c.l1));
    }
    if (c.l2) {
        EXPECT_EQ(f.l2->text(), QString::fromUtf8(c.l2));
    }
    EXPECT_EQ(f.Label2->text(), QString::fromUtf8(c.label2));
    EXPECT_EQ(shownBoxes(f), QString::fromUtf8(c.boxes));
}

// nullptr for l1 / l2: not looked at (the field is hidden).
INSTANTIATE_TEST_SUITE_P(
    NormalPage, EntryModeKeys,
    ::testing::Values(
        KeyCase{"", 0, "n1 n2", "เมนูเริ่มต้น==>>เมนูปกติ", "จำนวน", "จำนวน", "เลข", ""},
        KeyCase{"F1", 1, "n1", "3ตัวชุด-กลุ่ม(F1)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"F2", 2, "n1 n2", "3ตัวบน+โต๊ด(F2)", "เงินบน", "เงินโต๊ด", "เลข", "cb1 cb2"},
        KeyCase{"F3", 3, "n1", "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"F4", 4, "n1 n2", "2บนกลับ-3ตรงชุด(F4)", "ตรง", "กลับ", "เลข", "cb2"},
        KeyCase{"F5", 5, "n1 n2", "วิ่ง-2ตัวล่าง+กลับ(F5)", "ตรง", "กลับ", "เลข", "cb2"},
        KeyCase{"F6", 6, "n1 n2", "2ตัวบน+ล่าง(F6)", "บน", "ล่าง", "เลข", "cb1 cb2"},
        KeyCase{"F7", 7, "n1 n2 nu3", "ป้อนเลขบน+โต๊ด+ล่าง(F7)", "บน", "โต๊ด+ล่าง", "เลข", ""},
        KeyCase{"F8", 21, "n1 n2", "ป้อนเลข2ตัวบน+กลับ-ล่าง+กลับ(F8)", "ตรง", "กลับ", "เลข", ""},
        KeyCase{"F9", 24, "n1", "All In One(F9)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"F10", 23, "n1", " รวมล่าง(F10)", "ล่าง", nullptr, "เลข", ""},
        KeyCase{"F2 F3", 3, "n1", "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"F1 12 Del", 1, "n1", "3ตัวชุด-กลุ่ม(F1)", "เงิน", nullptr, "เลข", ""},
        // Page keys and the arrow-key menu.
        KeyCase{"PgUp", 24, "n1", "(เมนู3)All In One(F9)", "บน", nullptr, "เลข", ""},
        KeyCase{"PgUp 12", 24, "n1", "(เมนู3)All In One(F9)", "บน", nullptr, "เลข", ""},
        KeyCase{"PgUp 12 F1", 1, "n1", "3ตัวชุด-กลุ่ม(F1)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"PgDn", 23, "n1", "(เมนู2)ล่าง(F10)", "ล่าง", nullptr, "เลข", ""},
        KeyCase{"Up", 24, "n1", "(เมนู3)All In One(F9)", "บน", nullptr, "เลข", ""},
        KeyCase{"Up Up", 25, "n1 n2", "(เมนู4)บน+ล่าง", "บน", "ล่าง", "เลข", ""},
        KeyCase{"Up Up Up", 26, "n1 n2", "(เมนู5)บน+โต๊ด", "บน", "โต๊ด", "เลข", ""},
        KeyCase{"Up Up Up Up", 27, "n1 n2 nu3", "(เมนู6)ป้อนเลขบน+โต๊ด+ล่าง", "บน", "โต๊ด+ล่าง", "เลข", ""},
        KeyCase{"Up Up Up Up Up", 28, "n1 n2 nu3", "(เมนู7)ป้อนเลขบน+ล่าง+โต๊ด", "บน", "ล่าง+โต๊ด", "เลข", ""},
        KeyCase{"Up Up Up Up Up Up", 1, "n1", "(เมนู8)3ตัวชุด-กลุ่ม(F1)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"Up Up Up Up Up Up Up 5", 1, "n1", "(เมนู8)3ตัวชุด-กลุ่ม(F1)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"Down", 24, "n1", "(เมนู3)All In One(F9)", "บน", nullptr, "เลข", ""},
        KeyCase{"Down Down", 23, "n1", "(เมนู2)ล่าง(F10)", "ล่าง", nullptr, "เลข", ""},
        KeyCase{"Down Down Down Down", 22, "n1", "(เมนู1)โต๊ด", "โต๊ด", nullptr, "เลข", ""},
        KeyCase{"F2 Up", 24, "n1", "(เมนู3)All In One(F9)", "บน", nullptr, "เลข", ""},
        // The Combined mode follows the length of the number.
        KeyCase{"F7 1", 7, "n1 n2", "ป้อนเลขวิ่ง", "บน", "ล่าง", "เลข", ""},
        KeyCase{"F7 12", 7, "n1 n2", "ป้อนเลข2ตัวบน+ล่าง", "บน", "ล่าง", "เลข", ""},
        KeyCase{"F7 123", 70, "n1 n2 nu3", "ป้อนเลขบน+โต๊ด+ล่าง(F7)", "บน", "โต๊ด+ล่าง", "เลข", ""},
        KeyCase{"F7 1 Bksp", 70, "n1 n2 nu3", "ป้อนเลขบน+โต๊ด+ล่าง(F7)", "บน", "โต๊ด+ล่าง", "เลข", ""},
        KeyCase{"untick:f7c2 F7 12", 70, "n1 n2 nu3", "ป้อนเลขบน+โต๊ด+ล่าง(F7)", "บน", "โต๊ด+ล่าง", "เลข", ""},
        KeyCase{"tick:f7c F7", 7, "n1 n2 nu3", "ป้อนเลขบน+ล่าง+โต๊ด(F7)", "บน", "ล่าง+โต๊ด", "เลข", ""},
        // Choosing mode 7 over a typed number clears it, and that change already makes it 70.
        KeyCase{"F1 5 F7", 70, "n1 n2 nu3", "ป้อนเลขบน+โต๊ด+ล่าง(F7)", "บน", "โต๊ด+ล่าง", "เลข", ""},
        // Half modes.
        KeyCase{"F2 untick:cb2", 32, "n1", "ป้อน3ตัวบน", "เงินบน", nullptr, "เลข", ""},
        KeyCase{"F2 untick:cb1", 42, "n2", "ป้อน3ตัวโต๊ด", nullptr, "เงินโต๊ด", "เลข", ""},
        KeyCase{"F4 untick:cb2", 34, "n1", "2ตัวบน", "ตรง", nullptr, "เลข", ""},
        KeyCase{"F5 untick:cb2", 35, "n1", "2ตัวล่าง", "ตรง", nullptr, "เลข", ""},
        KeyCase{"F6 untick:cb2", 36, "n1", "วิ่งบน", "บน", nullptr, "เลข", ""},
        KeyCase{"F6 untick:cb1", 46, "n2", "ป้อนวิ่งล่าง", nullptr, "ล่าง", "เลข", ""},
        KeyCase{"W click:f19 untick:cb2", 49, "n1", "19ประตูบน", "บน", nullptr, "เลข", ""},
        KeyCase{"W click:f19 untick:cb1", 59, "n2", "19ประตูล่าง", nullptr, "ล่าง", "เลข", ""},
        KeyCase{"F2 F6 untick:cb2", 36, "n1", "วิ่งบน", "บน", nullptr, "เลข", ""},
        KeyCase{"F2 dbl:n2", 32, "n1", "ป้อน3ตัวบน", "เงินบน", nullptr, "เลข", "cb1 cb2"},
        KeyCase{"F6 dbl:n2", 36, "n1", "2ตัวบน+ล่าง(F6)", "บน", nullptr, "เลข", "cb1 cb2"},
        // 32 + 30 would be the Win pairs: a second double-click changes nothing.
        KeyCase{"F2 dbl:n2 dbl:n1 dbl:n2", 32, "n1 n2", "ป้อน3ตัวบน", "เงินบน", "เงินโต๊ด", "เลข", "cb1 cb2"},
        KeyCase{"F3 dbl:num", 3, "n1", "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)", "เงิน", nullptr, "เลข", ""},
        // A Sets-page mode after mode 27 keeps the widths of mode 27.
        KeyCase{"Up Up Up Up W click:f13", 13, "n1", "4ตัว=>3ตัวบน24ชุด", "เงิน", nullptr, "เลข4ตัว", ""}));

// One key means a different mode on each page: F2 is 2 on Normal, 9 on Stock and 92 on Head, and
// does nothing on Sets. The Head page's keys do not follow the mode numbers in order: F4 gives 95,
// F5 96, F6 94 and F7 97.
INSTANTIATE_TEST_SUITE_P(
    OtherPages, EntryModeKeys,
    ::testing::Values(
        KeyCase{"tab:หุ้น", 0, "n1 n2", "เมนูหุ้น", nullptr, nullptr, "เลข", ""},
        KeyCase{"tab:หุ้น F1", 8, "", "รูดคู่(F1)", nullptr, nullptr, "เงินรูดคู่", ""},
        KeyCase{"tab:หุ้น F2", 9, "n1 n2", "รูดหน้า+หลัง(F2)", "เงินหน้า", "เงินหลัง", "เลข", ""},
        KeyCase{"tab:หุ้น F3", 10, "n1", "เลขคี่+เลขคู่(F3)", "เงินคู่", nullptr, "เงินคี่", ""},
        KeyCase{"F2 tab:หุ้น F3", 10, "n1", "เลขคี่+เลขคู่(F3)", "เงินคู่", nullptr, "เงินคี่", "cb1"},
        KeyCase{"tab:หุ้น F4", 4, "n1 n2", "2ตัว+กลับ(F4)", "ตรง", "กลับ", "เลข", "cb2"},
        KeyCase{"tab:หุ้น F5", 49, "n1", "19ประตู(F5)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"tab:หุ้น F6", 39, "", "เลขพี่น้อง(F6)", nullptr, nullptr, "เงิน", ""},
        KeyCase{"tab:หุ้น F7", 61, "", "เลขรวม10(F7)", nullptr, nullptr, "เงิน", ""},
        KeyCase{"tab:หุ้น F8", 62, "n1", "เลขWin3-8 ตัว(F8)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"tab:หุ้น F9", 0, "n1 n2", "เมนูหุ้น", nullptr, nullptr, "เลข", ""},
        // 9 + 30 would be another writer's mode.
        KeyCase{"tab:หุ้น F2 dbl:n2", 9, "n1 n2", "รูดหน้า+หลัง(F2)", "เงินหน้า", "เงินหลัง", "เลข", ""},
        KeyCase{"tab:หุ้น F2 Up", 9, "n1 n2", "รูดหน้า+หลัง(F2)", "เงินหน้า", "เงินหลัง", "เลข", ""},
        KeyCase{"tab:หัว F1", 91, "n1", "2ตัวหัว-3ตัวชุด(F1)", "เงิน", nullptr, "เลข", ""},
        KeyCase{"tab:หัว F2", 92, "n1 n2", "3ตัวหัว+หัวโต๊ด(F2)", "เงินตรง", "เงินโต๊ด", "เลข", ""},
        KeyCase{"tab:หัว F3", 93, "n1 n2", "3ตัวหัว+3ตัวท้าย(F3)", "เงินหัว", "เงินท้าย", "เลข", ""},
        KeyCase{"tab:หัว F4", 95, "n1 n2", "3ตัวหัว+ท้าย+โต๊ด(F4)", "เงินตรงหัว+ท้าย", "เงินโต๊ดหัว+ท้าย", "เลข", ""},
        KeyCase{"tab:หัว F5", 96, "n1 n2", "3ตัวชุดหัว+ชุดท้าย(F5)", "เงินชุดหัว", "เงินชุดท้าย", "เลข", ""},
        KeyCase{"tab:หัว F6", 94, "n1 n2", "2ตัวหัว+กลับ(F6)", "ตรง", "กลับ", "เลข", ""},
        KeyCase{"F4 tab:หัว F6", 94, "n1 n2", "2ตัวหัว+กลับ(F6)", "ตรง", "กลับ", "เลข", "cb2"},
        KeyCase{"tab:หัว F7", 97, "n1", "4ตัว=>หัว24ชุด(F7)", "เงิน", nullptr, "เลข4ตัว", ""},
        KeyCase{"tab:หัว F8", 0, "n1 n2", "เมนูเลขหัว", nullptr, nullptr, "เลข", ""},
        // The Head page keeps the boxes of the mode before; one that leads nowhere ticks itself again.
        KeyCase{"F2 tab:หัว F3 untick:cb2", 93, "n1 n2", "3ตัวหัว+3ตัวท้าย(F3)", "เงินหัว", "เงินท้าย", "เลข",
                "cb1 cb2"},
        KeyCase{"F2 W", 0, "n1 n2", "เมนูชุด", nullptr, nullptr, "เลข", "cb1 cb2"},
        KeyCase{"W F1", 0, "n1 n2", "เมนูชุด", nullptr, nullptr, "เลข", ""},
        KeyCase{"W Q", 0, "n1 n2", "เมนูปกติ", nullptr, nullptr, "เลข", ""},
        KeyCase{"tab:หัว Q F2", 2, "n1 n2", "3ตัวบน+โต๊ด(F2)", "เงินบน", "เงินโต๊ด", "เลข", "cb1 cb2"},
        KeyCase{"W click:f14", 14, "n1", "3ตัวล่างชุด", "เงิน", nullptr, "เลข3ตัวล่าง", ""},
        KeyCase{"W click:f15", 15, "n1", "2ตัว=>3ตัวบน54ชุด", "เงิน", nullptr, "ป้อนเลข2ตัว", ""},
        KeyCase{"W click:f16", 16, "n1", "5ตัว=>3ตัวบน60ชุด", "เงิน", nullptr, "ป้อนเลข5ตัว", ""},
        KeyCase{"W click:f17", 17, "n1", "6ตัว=>3ตัวบน120ชุด", "เงิน", nullptr, "ป้อนเลข6ตัว", ""},
        KeyCase{"W click:f18", 18, "n1", "7ตัว=>3ตัวบน210ชุด", "เงิน", nullptr, "ป้อนเลข7ตัว", ""},
        KeyCase{"W click:f19", 19, "n1 n2", "19ประตูบน+ล่าง", "บน", "ล่าง", "เลข", "cb1 cb2"},
        KeyCase{"W click:f204", 204, "n1", "4ตัว=>4ตัว24ชุด", "เงิน", nullptr, "เลข4ตัว", ""}));

TEST_F(SharedProgram, SetsPageModeAfterItemSixKeepsItsWidths)
{
    Tfminput& f = program->open();
    // The four Up steps reach mode 27, which shows three fields and narrows them; the Sets-page
    // mode then shows one field without setting the widths again.
    play(f, "Up Up Up Up W click:f13");
    EXPECT_EQ(f.n2->width(), 109);
    EXPECT_EQ(f.n1->width(), 185);
    // Q is needed first, since the function keys choose nothing on the Sets page.
    play(f, "Q F9");
    EXPECT_EQ(f.n1->width(), 425);
    play(f, "F1");
    // Leaving All in One by a button keeps its width: the reset looks at the mode held at that moment.
    EXPECT_EQ(f.n1->width(), 425);
    // By now the mode held is 1 and no longer All In One, so this second press does reset the
    // width to 185.
    play(f, "F1");
    EXPECT_EQ(f.n1->width(), 185);
}

TEST_F(SharedProgram, ChosenButtonIsMarkedAndTheOthersCleared)
{
    Tfminput& f = program->open();
    play(f, "F2");
    EXPECT_EQ(entry::captionColour(f.modes().f2), QColor(Qt::blue));
    play(f, "F6");
    EXPECT_EQ(entry::captionColour(f.modes().f2), QColor(Qt::black));
    EXPECT_EQ(entry::captionColour(f.modes().f6), QColor(Qt::blue));
    // The same button is red instead of blue when its box is ticked, and choosing it brings up a
    // message on how the amounts are added.
    play(f, "tick:f4c F4");
    EXPECT_EQ(entry::captionColour(f.modes().f4), QColor(Qt::red));
    EXPECT_EQ(program->services->dialogs.lastText(), "เงินของตัวตรง จะบวกกับเงินของตัวกลับ");
    // Empties the record so that the count below concerns the Stock page alone.
    program->services->dialogs.clear();
    // The Stock page's F4 leads to the same mode 4, and f4c is still ticked, but the message
    // belongs to the Normal page's button and must not appear.
    play(f, "tab:หุ้น F4");
    EXPECT_EQ(entry::code(f.session().mode()), 4);
    EXPECT_EQ(program->services->dialogs.count("message"), 0);
}

TEST_F(SharedProgram, NumberFieldStaysYellowUntilTheNormalOrStockPageIsShown)
{
    Tfminput& f = program->open();
    // Reads the palette anew at each call, so the three checks see the colour of that moment.
    auto base = [&] { return f.num->palette().color(QPalette::Base); };
    play(f, "tab:หุ้น F1");
    EXPECT_EQ(base(), QColor(Qt::yellow));
    play(f, "F2");
    EXPECT_EQ(base(), QColor(Qt::yellow));
    play(f, "Q");
    EXPECT_EQ(base(), QColor(Qt::blue));
}

TEST_F(SharedProgram, HeadPageFKeysActAtOnce)
{
    Tfminput& f = program->open();
    // A single press must be enough on the Head page. The same F2 after W then finds the Sets page
    // and leaves the mode at 0, so the key is judged by the page shown and not by the one before.
    play(f, "tab:หัว F2");
    EXPECT_EQ(entry::code(f.session().mode()), 92);
    play(f, "W");
    EXPECT_EQ(f.modes().activePage(), entry::MenuPage::Sets);
    play(f, "F2");
    EXPECT_EQ(entry::code(f.session().mode()), 0);
}

TEST_F(SharedProgram, QAndWNeverReachTheNumberField)
{
    Tfminput& f = program->open();
    // Q and W change the page in the middle of the number. The "3" typed afterwards joins the
    // "12", so the letters are neither entered nor do they clear what was typed.
    play(f, "F1 12 Q W 3");
    EXPECT_EQ(f.num->text(), "123");
}

// ---- start-up mode and variants -----------------------------------------------------------------------------------

struct StartCase {
    // The stored text for the start-up choice, which is the number of a function key and not a
    // mode; l1 may be null where the caption is not to be checked.
    const char* back10;
    int mode;
    const char* label1;
    const char* l1;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << "back10 " << c.back10; }

class StartupMode : public SharedProgram, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartupMode, BackTenSelectsTheModeOfItsFKey)
{
    const StartCase& c = GetParam();
    {
        // The block closes this connection before the form reads the value.
        auto con = program->folder.connect();
        run(*con, "update backc set back10 = ?", {QString::fromLatin1(c.back10)});
    }
    Tfminput& f = program->open();
    EXPECT_EQ(entry::code(f.session().mode()), c.mode);
    EXPECT_EQ(f.Label1->text(), QStringLiteral("เมนูเริ่มต้น==>>") + QString::fromUtf8(c.label1));
    if (c.l1) {
        EXPECT_EQ(f.l1->text(), QString::fromUtf8(c.l1));
    }
    // Stays 0 even for "9", whose label begins with the caption of the third arrow-menu item:
    // starting in that mode does not count as having moved through the arrow menu.
    EXPECT_EQ(f.modes().arrowItem(), 0);
    auto con = program->folder.connect();
    // The database is shared by the suite, so the value given in SetUpTestSuite is put back for
    // whatever runs next.
    run(*con, "update backc set back10 = '0'");
}

// From 8 on, key and mode differ: "8" gives mode 21, "9" gives 24 and "10" gives 23. "11" and the
// empty text stand for no function key and leave the form at mode 0 with the Normal page's
// caption.
INSTANTIATE_TEST_SUITE_P(
    Values, StartupMode,
    ::testing::Values(StartCase{"1", 1, "3ตัวชุด-กลุ่ม(F1)", "เงิน"}, StartCase{"2", 2, "3ตัวบน+โต๊ด(F2)", "เงินบน"},
                      StartCase{"3", 3, "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)", "เงิน"},
                      StartCase{"4", 4, "2บนกลับ-3ตรงชุด(F4)", "ตรง"},
                      StartCase{"5", 5, "วิ่ง-2ตัวล่าง+กลับ(F5)", "ตรง"}, StartCase{"6", 6, "2ตัวบน+ล่าง(F6)", "บน"},
                      StartCase{"7", 7, "ป้อนเลขบน+โต๊ด+ล่าง(F7)", "บน"},
                      StartCase{"8", 21, "ป้อนเลข2ตัวบน+กลับ-ล่าง+กลับ(F8)", "ตรง"},
                      StartCase{"9", 24, "(เมนู3)All In One(F9)", "บน"}, StartCase{"10", 23, "รวมล่าง(F10)", "ล่าง"},
                      StartCase{"11", 0, "เมนูปกติ", nullptr}, StartCase{"", 0, "เมนูปกติ", nullptr}));

TEST(EntryFormVariant, VariantTwoRenamesTheFirstAndThirdButtons)
{
    // The variant is stored in back13. Start-up is set to '0' so that the captions checked below
    // come from the keys played here.
    Program p([](db::Connection& c) { run(c, "update backc set back13 = '2', back10 = '0'"); });
    Tfminput& f = p.open();
    EXPECT_EQ(f.totals().Label9->text(), "เลข2ตัวx=");
    play(f, "F1");
    EXPECT_EQ(f.Label1->text(), "3ตัวชุด-2Xชุด(F1)");
    play(f, "F3");
    EXPECT_EQ(f.Label1->text(), "3ตัวล่าง-เลข2ตัวx(F3)");
}

TEST(EntryFormVariant, VariantOneRelabelsTheTotals)
{
    Program p([](db::Connection& c) { run(c, "update backc set back13 = '1'"); });
    Tfminput& f = p.open();
    EXPECT_EQ(f.totals().Label10->text(), "หัว3ตัว=");
    EXPECT_EQ(f.totals().Label11->text(), "หัว3ตัวโต๊ด=");
    EXPECT_EQ(f.totals().Label9->text(), "หัว2ตัว=");
    EXPECT_EQ(f.totals().h5->toolTip(), "แสดงยอดหัว3ตัว");
    // Variant 1 changes captions among the totals but leaves the first button as it is, unlike
    // variant 2 above.
    EXPECT_EQ(f.modes().f1->text(), "3ตัวชุด-กลุ่ม(F1)");
}

// ---- Enter and the writers -----------------------------------------------------------------------------------------

// A plan writer that records what the form handed it.
struct Seen {
    // Kept at namespace level because a writer is registered as a plain function and cannot carry
    // state of its own. The test clears it first, so earlier calls are not counted.
    int calls = 0;
    writers::EntryInput input;
} g_seen;

// Returns an empty plan, so the form is given nothing to store while the test still sees what was
// passed in.
writers::Plan recordingWriter(const writers::EntryInput& in)
{
    ++g_seen.calls;
    g_seen.input = in;
    return {};
}

TEST_F(SharedProgram, EnterInTheWritingFieldCallsTheModesWriter)
{
    g_seen = {};
    // Writers are registered for the whole process, not for one form, so this one would also serve
    // later tests if the end of the test did not put the usual ones back.
    entry::registerWriter(entry::EntryMode::TopTod, recordingWriter);
    Tfminput& f = program->open();
    play(f, "F2 123");
    QTest::keyClick(f.num, Qt::Key_Return);
    QTest::keyClicks(f.n1, "10");
    QTest::keyClick(f.n1, Qt::Key_Return);
    // Return in the first two fields moves on without writing; the writer must be called by the
    // last field shown, which in mode 2 is n2.
    EXPECT_EQ(g_seen.calls, 0);
    QTest::keyClicks(f.n2, "5");
    QTest::keyClick(f.n2, Qt::Key_Return);
    EXPECT_EQ(g_seen.calls, 1);
    const auto& fields = g_seen.input.fields;
    EXPECT_EQ(fields.num + "/" + fields.n1 + "/" + fields.n2, "123/10/5");
    EXPECT_TRUE(g_seen.input.boxes.cb1 && g_seen.input.boxes.cb2); // mode 2 shows both half-mode boxes ticked
    EXPECT_EQ(g_seen.input.customer.name, f.session().customer().name);
    // Registering null takes the writer away, which sets up the second half of the test.
    entry::registerWriter(entry::EntryMode::TopTod, nullptr);

    // A mode whose writer is not there writes nothing and says so.
    play(f, "F2 123");
    QTest::keyClick(f.num, Qt::Key_Return);
    QTest::keyClick(f.n1, Qt::Key_Return);
    QTest::keyClick(f.n2, Qt::Key_Return);
    EXPECT_EQ(f.Label4->text(), "ไม่มีการบันทึกข้อมูล");
    // The folder is shared by the suite, so this also relies on the other SharedProgram tests
    // leaving no bets behind.
    EXPECT_EQ(program->read("select count(*) from tball"), "0");
    // Restores the program's own writers for all tests that follow in this process.
    entry::registerCoreWriters();
}

} // namespace

TEST(EntryFormMenu, StoppingTheTransferWarningsStopsTheFormsTransferTimers)
{
    Program p;
    Tfminput& f = p.open();
    // Both are switched on by hand first; otherwise finding them off at the end would not show
    // that the menu item did it.
    f.transfer().setPollEnabled(true);
    f.transfer().setAutoSendArmed(true);
    // Looked up by object name in the main window and triggered like a menu choice, so the path
    // from the menu to the open form is tested as a whole.
    auto* stop = p.main->findChild<QAction*>(QStringLiteral("cmess1"));
    ASSERT_TRUE(stop);
    stop->trigger();
    EXPECT_FALSE(f.transfer().pollEnabled());
    EXPECT_FALSE(f.transfer().autoSendArmed());
    EXPECT_EQ(p.services->dialogs.lastText(), QStringLiteral("ปิดคำเตือนเรียบร้อย"));
}
