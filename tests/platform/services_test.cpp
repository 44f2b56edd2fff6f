/*
 * Checks the service accessors and the doubles that stand in for the machine during tests. A
 * TestServices object installs its doubles and a program folder for as long as it lives, then puts
 * back what was there before. Tests script the doubles first, call them through accessors such as
 * dialogs() and shell(), and then read what was recorded. Calling an accessor with nothing
 * installed, or scripting an answer the box does not offer, must abort, which the death tests
 * observe from a child process.
 */
#include "platform/desktop/desktop_services.h"
#include "platform/fakes/fakes.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(ServicesDeathTest, AMissingServiceUnderTestAbortsInsteadOfReachingTheMachine)
{
    // The threadsafe style starts the test program again for each death check, so the statement
    // runs in a process where no earlier test has installed anything. The text after it is a
    // pattern matched against the child's error output.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The test main sets QUIBREL_TEST_SERVICES=1; nothing is installed in a fresh process.
    EXPECT_DEATH(processes().killByName(QStringLiteral("quibrel")), "no Processes service is installed");
    EXPECT_DEATH(dialogs().show(QStringLiteral("x")), "TestServices");
}

TEST(ServicesDeathTest, AProgramThatInstalledNoServicesIsToldToInstallThem)
{
    // The variable is unset inside the child process, so this process and its later tests keep
    // theirs.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // As a program outside the tests: nothing reads QUIBREL_TEST_SERVICES before the accessor in the fresh process.
    EXPECT_DEATH(
        {
            qunsetenv("QUIBREL_TEST_SERVICES");
            platform::clock().now();
        },
        "no Clock service is installed; a program calls platform::installSystemServices");
}

TEST(Services, TestServicesInstallTheDoublesAndPutBackThePreviousOnes)
{
    TestServices outer(QStringLiteral("/tmp/outer/"));
    // Addresses are compared, which shows that the accessor returns this very double and not
    // another of the same type.
    EXPECT_EQ(&dialogs(), &outer.dialogs);
    EXPECT_EQ(programFolder(), QStringLiteral("/tmp/outer/"));
    {
        TestServices inner(QStringLiteral("/tmp/inner/"));
        EXPECT_EQ(&processes(), &inner.processes);
        EXPECT_EQ(&printers(), &inner.printers);
        EXPECT_EQ(programFolder(), QStringLiteral("/tmp/inner/"));
        // A program's start-up run under test keeps the doubles.
        installSystemServices();
        EXPECT_EQ(&shell(), &inner.shell);
        EXPECT_EQ(&system(), &inner.system);
    }
    // The end of the inner scope must bring back the outer services together with the outer
    // program folder. This relies on nested objects ending in the reverse order of their creation.
    EXPECT_EQ(&processes(), &outer.processes);
    EXPECT_EQ(&platform::clock(), &outer.clock);
    EXPECT_EQ(&sounds(), &outer.sounds);
    EXPECT_EQ(programFolder(), QStringLiteral("/tmp/outer/"));
}

TEST(TestDialogs, AnswersFromTheScriptThenWithTheFirstButton)
{
    TestServices ts;
    // Answers are used up in the order they are queued: No goes to ask(), which turns it into
    // false, and Cancel goes to the warning box.
    ts.dialogs.answer(Answer::No);
    ts.dialogs.answer(Answer::Cancel);
    EXPECT_FALSE(dialogs().ask(QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?")));
    EXPECT_EQ(dialogs().message(QStringLiteral("b"), BoxKind::Warning, Buttons::RetryCancel), Answer::Cancel);
    // The script is used up: each box gets its first button.
    const struct {
        Buttons buttons;
        Answer answer;
    } defaults[] = {{Buttons::Ok, Answer::Ok},       {Buttons::OkCancel, Answer::Ok},
                    {Buttons::YesNo, Answer::Yes},   {Buttons::YesNoCancel, Answer::Yes},
                    {Buttons::Retry, Answer::Retry}, {Buttons::RetryCancel, Answer::Retry},
                    {Buttons::AbortRetryIgnore, Answer::Abort}};
    for (const auto& d : defaults)
        EXPECT_EQ(dialogs().message(QStringLiteral("d"), BoxKind::Information, d.buttons), d.answer);

    const Box& first = ts.dialogs.boxes.first();
    EXPECT_EQ(first.kind, QStringLiteral("message"));
    EXPECT_EQ(first.boxKind, BoxKind::Confirmation);
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(first.text, QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?"));
    // ask() is recorded as a message too, so the count is the question, the warning and the seven
    // default boxes: 1 + 1 + 7 = 9.
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("message")), 9);
}

TEST(TestDialogsDeathTest, AnAnswerThatIsNoButtonOfTheBoxStopsTheTest)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TestServices ts;
    // show() puts up a box that has no Yes button. The mismatch has to abort, since a wrong script
    // would otherwise go unnoticed.
    ts.dialogs.answer(Answer::Yes);
    EXPECT_DEATH(dialogs().show(QStringLiteral("ตั้งค่าเรียบร้อย")), "Yes is not a button of the box");
}

TEST(TestDialogs, RecordsEveryKindOfBoxAndItsScript)
{
    TestServices ts;
    // Input boxes take these entries in order: the first returns the typed text, the second is
    // cancelled. The third finds no entry left and, like the cancelled one, returns its default.
    ts.dialogs.type(QStringLiteral("1234567"));
    ts.dialogs.cancelInput();
    ts.dialogs.chooseOpen(QStringLiteral("/tmp/bets.xls"));
    QStringList seen; // what a test sees at the moment each box is up
    ts.dialogs.onBox = [&](const Box& b) { seen.append(b.kind); };

    // A refusal leaves two records, a beep and then a warning message. That shifts the positions
    // checked below: the message is box 1, the first input box 2 and the open dialog box 5.
    dialogs().refuse(QStringLiteral("Choose a Printer first !"));
    EXPECT_EQ(dialogs().input(QStringLiteral("ป้อนรหัสผ่านเพื่อตั้งค่า"), QStringLiteral("ป้อนรหัสผ่านเพื่อตั้งค่า"),
                              QStringLiteral("****")),
              QStringLiteral("1234567"));
    EXPECT_EQ(dialogs().input(QStringLiteral("c"), QStringLiteral("cancelled"), QStringLiteral("****")), QStringLiteral("****"));
    EXPECT_EQ(dialogs().input(QStringLiteral("c"), QStringLiteral("unscripted"), QStringLiteral("50")), QStringLiteral("50"));
    EXPECT_EQ(dialogs().openFileName(QStringLiteral("open"), QStringLiteral("D:\\"), QStringLiteral("Excel (*.xls)")),
              QStringLiteral("/tmp/bets.xls"));
    // No file name is scripted for saving, so the result is empty.
    EXPECT_EQ(dialogs().saveFileName(QStringLiteral("save"), QString(), QString()), QString());
    dialogs().timedMessage(QStringLiteral("ส่งข้อมูลเรียบร้อย"), QStringLiteral("Lan"), 1500);

    EXPECT_EQ(seen, (QStringList{"beep", "message", "input", "input", "input", "open", "save", "timed"}));
    // Five texts for eight boxes: the beep and the two file dialogs add none, and an input box
    // adds its prompt rather than its caption.
    EXPECT_EQ(ts.dialogs.texts(), (QStringList{"Choose a Printer first !", "ป้อนรหัสผ่านเพื่อตั้งค่า", "cancelled",
                                               "unscripted", "ส่งข้อมูลเรียบร้อย"}));
    EXPECT_EQ(ts.dialogs.lastText(), QStringLiteral("ส่งข้อมูลเรียบร้อย"));
    EXPECT_EQ(ts.dialogs.boxes[1].boxKind, BoxKind::Warning);
    EXPECT_EQ(ts.dialogs.boxes[2].defaultText, QStringLiteral("****"));
    EXPECT_EQ(ts.dialogs.boxes[5].filter, QStringLiteral("Excel (*.xls)"));
    EXPECT_EQ(ts.dialogs.last().ms, 1500);
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("beep")), 1);
    EXPECT_EQ(ts.dialogs.count(), 8);

    ts.dialogs.clear();
    EXPECT_EQ(ts.dialogs.count(), 0);
    // With no boxes recorded, lastText() must give an empty string.
    EXPECT_EQ(ts.dialogs.lastText(), QString());
}

TEST(Fakes, RecordWhatWouldChangeTheMachine)
{
    TestServices ts;
    // The count is found again whatever the case of the name and with or without .exe, as with the
    // real lookup. The list of killed names keeps the spelling of the call.
    ts.processes.setCount(QStringLiteral("Quibrel.EXE"), 2);
    EXPECT_EQ(processes().countByName(QStringLiteral("quibrel.exe")), 2);
    EXPECT_EQ(processes().countByName(QStringLiteral("QUIBREL")), 2);
    EXPECT_EQ(processes().countByName(QStringLiteral("replace")), 0);
    EXPECT_TRUE(processes().killByName(QStringLiteral("quibrel")));
    EXPECT_EQ(ts.processes.killed, QStringList{"quibrel"});

    EXPECT_TRUE(shell().start(QStringLiteral("db\\cpt.exe"), {QStringLiteral("-x")}));
    // Set after start(), so that call succeeds and open() fails. The failed call is still
    // recorded, and an error text must be there.
    ts.shell.result = false;
    EXPECT_FALSE(shell().open(QStringLiteral("all.htm")));
    EXPECT_FALSE(shell().lastError().isEmpty());
    EXPECT_EQ(ts.shell.startedPrograms(), QStringList{"db\\cpt.exe"});
    EXPECT_EQ(ts.shell.started.first().arguments, QStringList{"-x"});
    EXPECT_EQ(ts.shell.opened, QStringList{"all.htm"});

    EXPECT_EQ(system().setIPAddress(QStringLiteral("DHCP"), QString(), QString()), 0);
    EXPECT_TRUE(system().addShare(QStringLiteral("db"), QStringLiteral("/tmp/x/db"), 9));
    EXPECT_TRUE(system().reboot());
    // Empty arguments are joined in as well, which is why the first entry ends in two spaces.
    EXPECT_EQ(ts.system.calls, (QStringList{"setIPAddress DHCP  ", "addShare db /tmp/x/db 9", "reboot"}));

    const QDateTime start = platform::clock().now();
    platform::clock().pause(2000);
    EXPECT_EQ(ts.clock.pauses, QList<int>{2000});
    // The equality is exact, so the fake time must advance by the pause and by nothing else
    // between the two readings.
    EXPECT_EQ(start.msecsTo(platform::clock().now()), 2000);

    ts.printers.list = {QStringLiteral("HP"), QStringLiteral("Canon")};
    EXPECT_TRUE(printers().setDefaultPrinter(QStringLiteral("Canon")));
    // This printer is not in the list, so the call fails and Canon stays the default, but the
    // attempt is recorded all the same.
    EXPECT_FALSE(printers().setDefaultPrinter(QStringLiteral("Gone")));
    EXPECT_EQ(printers().defaultPrinter(), QStringLiteral("Canon"));
    EXPECT_EQ(ts.printers.setCalls, (QStringList{"Canon", "Gone"}));

    sounds().play(QStringLiteral("sound\\enter.wav"));
    EXPECT_EQ(ts.sounds.played, QStringList{"sound\\enter.wav"});
}

} // namespace
