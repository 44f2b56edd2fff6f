/*
 * Starts the real main window over a temporary program folder and checks what start-up, the Ctrl
 * shortcuts and closing do to its panels, the settings tables and the recording fakes. A test
 * first writes table rows and fake values, then calls start(), because the window reads them while
 * it is being created and shown; start(false) stops before the show. Results are read back through
 * value() for the database, item() for menu actions and ts for dialogs, processes and shell calls.
 * Ending the program shows up as the name of its own executable in the list of killed processes,
 * so the test process survives and can look at what was left behind.
 */
#include "shell_support.h"

#include <QMdiArea>
#include <QPointer>
#include <QTest>

using shelltest::ShellTest;

namespace {

class MainWindow : public ShellTest {};

TEST_F(MainWindow, StatusPanelsAfterCreationAndShow)
{
    // back2 feeds two places at start-up: the last status panel as text and TickCounter as a
    // number, hence the two checks for 17.
    exec(QStringLiteral("update backc set back2 = '17'"));
    ts->system.ip = QStringLiteral("10.1.2.3");
    shell::Tmain& m = start(false);
    // The list needs one entry for each panel, because the loops below index it up to PanelCount.
    const QStringList created = {QStringLiteral("Ip= 10.1.2.3"), QString(), QString(), QString(),
                                 QStringLiteral("Name=PC1"), QStringLiteral("17")};
    for (int i = 0; i < shell::Tmain::PanelCount; ++i)
        EXPECT_EQ(m.panel(i), created[i]) << "panel " << i;
    EXPECT_EQ(shell::app().TickCounter, 17);
    EXPECT_EQ(shell::app().ProgramVersionText, QStringLiteral("QuibrelV3.127"));

    // Showing the window must leave the panels as creation filled them, so the same list is
    // compared again.
    m.show();
    EXPECT_TRUE(m.shown());
    for (int i = 0; i < shell::Tmain::PanelCount; ++i)
        EXPECT_EQ(m.panel(i), created[i]) << "panel " << i;
    // The address is read again on the timer call instead of being kept from creation. Calling the
    // handler directly avoids waiting for a real timer.
    ts->system.ip = QStringLiteral("No. IP Address");
    m.Timer3Timer();
    EXPECT_EQ(m.panel(0), QStringLiteral("Ip= No. IP Address"));
}

// stored goes into back22 before start-up; storedAfter is the column's text afterwards and limit
// the number the program works with.
struct RowLimitCase {
    const char* name;
    QString stored;
    QString storedAfter;
    int limit;
};

class TransferRowLimit : public ShellTest, public ::testing::WithParamInterface<RowLimitCase> {};

TEST_P(TransferRowLimit, UnreadableOrZeroBecomes50)
{
    exec(QStringLiteral("update backc set back22 = ?"), {GetParam().stored});
    start();
    // Both the row and the loaded setting are checked, since a bad value is also repaired in the
    // table: "abc" becomes "50" there and 50 in the settings, while "120" stays in both.
    EXPECT_EQ(value(QStringLiteral("select back22 from backc")), GetParam().storedAfter);
    EXPECT_EQ(main->context().settings().transferRowLimit, GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Cases, TransferRowLimit,
                         ::testing::Values(RowLimitCase{"empty", "", "50", 50}, RowLimitCase{"text", "abc", "50", 50},
                                           RowLimitCase{"zero", "0", "50", 50},
                                           RowLimitCase{"kept", "120", "120", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

struct VariantCase {
    int variant;
    QString five, four, pair; // captions of N53 c121 N52 / N49 c111 N42 / N21 N212 c81 N25
    bool head3Visible;        // N314
};

class LotteryVariant : public ShellTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(LotteryVariant, RelabelsTheNamedItems)
{
    const VariantCase& c = GetParam();
    exec(QStringLiteral("update backc set back13 = ?"), {QString::number(c.variant)});
    start();
    EXPECT_EQ(main->context().settings().lotteryVariant, c.variant);
    for (const char* n : {"N53", "c121", "N52"})
        EXPECT_EQ(item(n)->text(), c.five) << n;
    for (const char* n : {"N49", "c111", "N42"})
        EXPECT_EQ(item(n)->text(), c.four) << n;
    for (const char* n : {"N21", "N212", "c81", "N25"})
        EXPECT_EQ(item(n)->text(), c.pair) << n;
    EXPECT_EQ(item("N314")->isVisible(), c.head3Visible);
    // The caption of N314 is the same for each variant; only its visibility changes, and it is
    // shown for variant 1 alone.
    EXPECT_EQ(item("N314")->text(), QStringLiteral("หัว3ตัว"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LotteryVariant,
    ::testing::Values(VariantCase{0, "กลุ่ม5ตัว", "กลุ่ม4ตัว", "คู่โต๊ด", false},
                      VariantCase{1, "หัว3ตัว", "หัว3ตัวโต๊ด", "หัว2ตัวหน้า", true},
                      VariantCase{2, "กลุ่ม5ตัว", "กลุ่ม4ตัว", "เลข2ตัวx", false}),
    [](const auto& info) { return "variant" + std::to_string(info.param.variant); });

TEST_F(MainWindow, UnreadableProcessListIsReportedAndTheShowGoesOn)
{
    // back22 is emptied so that its repair to 50 can be observed in a start whose process list
    // fails.
    exec(QStringLiteral("update backc set back22 = ''"));
    // A count of -1 makes the fake report a failed listing. The program must turn that into 0
    // running instances, not keep the negative number.
    ts->processes.setCount(QStringLiteral("quibrel"), -1);
    start();
    EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("Error showing process list")});
    EXPECT_EQ(shell::app().RunningInstanceCount, 0);
    EXPECT_EQ(value(QStringLiteral("select back22 from backc")), QStringLiteral("50"));
}

TEST_F(MainWindow, ShowEmptiesTheLocalTransferLocks)
{
    exec(QStringLiteral("insert into ref (ref1, comname, total) values ('a1b2c3d4', '10.0.0.9', '5')"));
    start();
    EXPECT_EQ(value(QStringLiteral("select count(*) from ref")), QStringLiteral("0"));
}

// The hot keys act in every window of the program, also while the main window is disabled.
struct HotKeyCase {
    const char* name;
    Qt::Key key;
    // True when the key must end the program, seen as its executable name among the killed
    // processes.
    bool ends;
    QString opened;  // "{folder}": the program folder
    QString started;
};

class HotKeys : public ShellTest, public ::testing::WithParamInterface<HotKeyCase> {};

TEST_P(HotKeys, ActWhileTheMainWindowIsDisabled)
{
    const HotKeyCase& c = GetParam();
    exec(QStringLiteral("insert into cusexe (cusid, name) values ('1', 'x')"));
    shell::Tmain& m = start();
    // After start() the window stays disabled until the login. The assertion makes sure the key
    // press below really meets that state.
    ASSERT_FALSE(m.isEnabled());
    QTest::keyClick(&m, c.key, Qt::ControlModifier);
    EXPECT_EQ(ts->processes.killed, c.ends ? QStringList{shell::app().ExeFileName} : QStringList());
    QString opened = c.opened;
    opened.replace(QStringLiteral("{folder}"), folder.path());
    EXPECT_EQ(ts->shell.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    EXPECT_EQ(ts->shell.startedPrograms(), c.started.isEmpty() ? QStringList() : QStringList{c.started});
    // None of them runs the exit steps: no question, no tick save, no compact copy, cusexe kept.
    EXPECT_EQ(ts->dialogs.count(), 0);
    EXPECT_EQ(value(QStringLiteral("select back2 from backc")), QStringLiteral("0"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("dbcompact/compact.mde"))));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cusexe")), QStringLiteral("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotKeys,
    ::testing::Values(HotKeyCase{"CtrlQ", Qt::Key_Q, true, "", ""},
                      HotKeyCase{"CtrlD", Qt::Key_D, false, "{folder}", ""},
                      HotKeyCase{"CtrlN", Qt::Key_N, false, "", "rundll32.exe"},
                      HotKeyCase{"CtrlF", Qt::Key_F, false, "quibrel.theme", ""},
                      HotKeyCase{"CtrlZ", Qt::Key_Z, false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, OneEntryFormThatCtrlZRecreatesOnlyAfterTheLogin)
{
    // Counts the factory's calls. The lambda holds a reference to this local, so it must not run
    // after the test has returned.
    int made = 0;
    shell::Tmain::setEntryFormFactory([&made](shell::Tmain*) {
        ++made;
        return new QWidget;
    });
    shell::Tmain& m = start();
    QTest::keyClick(&m, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(made, 0);
    EXPECT_EQ(m.entryForm(), nullptr);

    // Enabling the window stands in for the login; the same key press that made nothing before now
    // creates the form.
    m.setEnabled(true);
    QTest::keyClick(&m, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(made, 1);
    // The guarded pointer turns null once the widget is deleted, which lets the test tell a
    // replaced form from a leaked one.
    QPointer<QWidget> first = m.entryForm();
    ASSERT_TRUE(first);
    EXPECT_EQ(m.mdi()->subWindowList().size(), 1);

    m.RecreateEntryForm();
    EXPECT_EQ(made, 2);
    EXPECT_NE(m.entryForm(), first.data());
    // Deletion of the old form is deferred, so the null check and the subwindow count are only
    // meaningful after the pending deletes have run.
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(m.mdi()->subWindowList().size(), 1);

    // A closed entry form counts as absent.
    m.entryForm()->close();
    flushDeletes();
    EXPECT_EQ(m.entryForm(), nullptr);
    EXPECT_EQ(m.mdi()->subWindowList().size(), 0);
}

struct ExitCase {
    const char* name;
    int quietExit;
    // Used only when asked is true; the quiet case ends the program although this is false.
    bool answerYes;
    bool asked;
    bool ends;
};

class Exit : public ShellTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(Exit, QuestionThenTickSaveCompactCopyAndCleanUp)
{
    const ExitCase& c = GetParam();
    exec(QStringLiteral("update backc set back2 = '5'"));
    exec(QStringLiteral("insert into cusexe (cusid, name) values ('1', 'x')"));
    exec(QStringLiteral("insert into cusexe2 (cusid, name) values ('1', 'x')"));
    shell::Tmain& m = start();
    // Set after start(), which loads 5 from back2. The differing numbers show whether closing
    // saved the counter: 77 in the table means it did, 5 means it did not.
    shell::app().TickCounter = 77;
    shell::app().QuietExit = c.quietExit;
    if (c.asked)
        ts->dialogs.answer(c.answerYes ? platform::Answer::Yes : platform::Answer::No);

    m.close();

    EXPECT_EQ(ts->dialogs.texts(), c.asked ? QStringList{QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?")} : QStringList());
    if (c.asked) {
        EXPECT_EQ(ts->dialogs.last().buttons, platform::Buttons::YesNo);
    }
    EXPECT_EQ(value(QStringLiteral("select back2 from backc")), c.ends ? QStringLiteral("77") : QStringLiteral("5"));
    EXPECT_EQ(QFileInfo::exists(folder.file(QStringLiteral("dbcompact/compact.mde"))), c.ends);
    // One row was put in each table, so 0 means the clean-up ran and 1 that a refused exit left
    // the rows alone.
    const QString left = c.ends ? QStringLiteral("0") : QStringLiteral("1");
    EXPECT_EQ(value(QStringLiteral("select count(*) from cusexe")), left);
    EXPECT_EQ(value(QStringLiteral("select count(*) from cusexe2")), left);
    EXPECT_EQ(ts->processes.killed, c.ends ? QStringList{shell::app().ExeFileName} : QStringList());
    EXPECT_EQ(m.isVisible(), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(Cases, Exit,
                         ::testing::Values(ExitCase{"answeredNo", 0, false, true, false},
                                           ExitCase{"answeredYes", 0, true, true, true},
                                           ExitCase{"quiet", 1, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
