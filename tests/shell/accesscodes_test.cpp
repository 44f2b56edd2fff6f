/*
 * Puts the shell's two access questions, the settings password and the confirmation code, to
 * scripted dialogs: an answer is queued, the question is asked, then the recorded boxes are read
 * back. One table covers right, wrong and cancelled input for both questions, and a separate test
 * empties the table the codes are read from. The checks find boxes by position, so the record is
 * cleared before every question.
 */
#include "shell/accesscodes.h"
#include "shell_support.h"
#include "tests/support/failurelog.h"

using shelltest::ShellTest;

namespace {

struct CodeCase {
    const char* name;
    bool settingsPassword; // else the confirmation code
    std::optional<QString> typed; // nullopt: Cancel
    bool accepted;
};

class AccessCode : public ShellTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(AccessCode, AsksAndRefusesWrongOrCancelled)
{
    const CodeCase& c = GetParam();
    start();
    // Whatever start() recorded is dropped here, otherwise boxes.first() would not be the prompt.
    ts->dialogs.clear();
    if (c.typed)
        ts->dialogs.type(*c.typed);
    else
        ts->dialogs.cancelInput();
    const bool ok = c.settingsPassword ? shell::askSettingsPassword() : shell::askConfirmationCode();
    EXPECT_EQ(ok, c.accepted);
    const platform::Box& prompt = ts->dialogs.boxes.first();
    EXPECT_EQ(prompt.kind, QStringLiteral("input"));
    EXPECT_EQ(prompt.defaultText, QStringLiteral("****"));
    // The settings password is a secret and typed masked; the confirmation code is shown in the prompt anyway.
    EXPECT_EQ(prompt.password, c.settingsPassword);
    const QString caption = c.settingsPassword ? QStringLiteral("ป้อนรหัสผ่านเพื่อตั้งค่า") : QStringLiteral("ป้อนรหัส6085");
    EXPECT_EQ(prompt.caption, caption);
    EXPECT_EQ(prompt.text, caption);
    if (c.accepted) {
        EXPECT_EQ(ts->dialogs.count(), 1);
    } else {
        // A refusal adds exactly one message after the prompt, for Cancel as well as for a wrong
        // entry, so cancelling is not silent.
        ASSERT_EQ(ts->dialogs.count(), 2);
        EXPECT_EQ(ts->dialogs.lastText(),
                  c.settingsPassword ? QStringLiteral("passwordไม่ถูกต้อง") : QStringLiteral("รหัสไม่ถูกต้อง"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AccessCode,
                         ::testing::Values(CodeCase{"settingsRight", true, QStringLiteral("wexon58"), true},
                                           CodeCase{"settingsWrong", true, QStringLiteral("wexon57"), false},
                                           CodeCase{"settingsCancelled", true, std::nullopt, false},
                                           CodeCase{"codeRight", false, QStringLiteral("6085"), true},
                                           CodeCase{"codeWrong", false, QStringLiteral("6086"), false},
                                           CodeCase{"codeCancelled", false, std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A code that cannot be read is the database's error, shown once; nothing is asked and the command stops.
TEST_F(ShellTest, UnreadableCodeIsShownOnceAndNothingIsAsked)
{
    start();
    exec(QStringLiteral("delete from acode"));
    // Each question has to fail by itself on the emptied table. The text is queued although no box
    // should take it: a prompt would be recorded as an input and fail the checks below.
    for (bool (*ask)() : {&shell::askSettingsPassword, &shell::askConfirmationCode}) {
        ts->dialogs.clear();
        ts->dialogs.type(QStringLiteral("6085"));
        EXPECT_FALSE(ask());
        ASSERT_EQ(ts->dialogs.count(), 1);
        EXPECT_EQ(ts->dialogs.last().kind, QStringLiteral("message"));
        EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
        // The table name belongs in the failure log, not in the text the user sees.
        EXPECT_FALSE(ts->dialogs.lastText().contains(QStringLiteral("acode"))) << ts->dialogs.lastText().toStdString();
        EXPECT_TRUE(testsupport::failureLogText().contains(QStringLiteral("acode")));
    }
}

} // namespace
