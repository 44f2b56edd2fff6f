/*
 * Checks the restorer's password question and its start of the main program against test doubles.
 * Each password case first alters the pass table, then queues the typed answer, and only then
 * calls askProgramPassword(), which is judged by its result and by the text of every box it
 * showed. A missing row or table turns the password question into one for the confirmation code.
 */
#include "db/password.h"
#include "restorer/access.h"
#include "restorer_support.h"

using restorertest::RestorerTest;

namespace {

// How the stored password is spoiled before the start; the confirmation code of the installation is "6085".
enum class Stored { Installed, Legacy, NoRow, NoTable };

struct PasswordCase {
    const char* name;
    Stored stored;
    std::optional<QString> typed; // nullopt: Cancel
    bool accepted;
    QStringList shown; // every box's text, in order
};

const QString kAskPassword = QStringLiteral("ป้อนPassword");
const QString kAskCode = QStringLiteral("ป้อนรหัส6085");

class Password : public RestorerTest, public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(Password, IsAskedAsTheLoginChecksIt)
{
    const PasswordCase& c = GetParam();
    switch (c.stored) {
    case Stored::Installed: break; // the installation's password, "6085"
    case Stored::Legacy:
        // Puts the digest of a Thai password in the row, so the legacy cases hold only if the
        // typed text is matched against a digest: รหัส1 is accepted, รหัส2 refused.
        exec(QStringLiteral("update pass set pass = '%1'").arg(db::PasswordDigest(QStringLiteral("รหัส1"))));
        break;
    case Stored::NoRow: exec(QStringLiteral("delete from pass")); break;
    case Stored::NoTable: exec(QStringLiteral("drop table pass")); break;
    }
    if (c.typed)
        ts->dialogs.type(*c.typed);
    else
        ts->dialogs.cancelInput();

    EXPECT_EQ(restorer::askProgramPassword(), c.accepted);
    // The prompt counts as a box too. Typing 6086 gives two texts, the prompt and the refusal,
    // while the right password or Cancel leaves the prompt alone.
    EXPECT_EQ(ts->dialogs.texts(), c.shown);
    const bool code = c.stored == Stored::NoRow || c.stored == Stored::NoTable;
    EXPECT_EQ(ts->dialogs.boxes.first().password, !code); // the code is shown in the prompt, the password masked
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Password,
    ::testing::Values(PasswordCase{"right", Stored::Installed, "6085", true, {kAskPassword}},
                      PasswordCase{"wrong", Stored::Installed, "6086", false, {kAskPassword, "Passwordไม่ถูกต้อง"}},
                      PasswordCase{"cancelled", Stored::Installed, std::nullopt, false, {kAskPassword}},
                      PasswordCase{"legacyThai", Stored::Legacy, "รหัส1", true, {kAskPassword}},
                      PasswordCase{"legacyWrong", Stored::Legacy, "รหัส2", false, {kAskPassword, "Passwordไม่ถูกต้อง"}},
                      PasswordCase{"noRowAsksTheCode", Stored::NoRow, "6085", true, {kAskCode}},
                      PasswordCase{"noTableAsksTheCode", Stored::NoTable, "6085", true, {kAskCode}},
                      PasswordCase{"noTableWrongCode", Stored::NoTable, "1234", false, {kAskCode, "รหัสไม่ถูกต้อง"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestorerTest, MainProgramThatCannotStartIsReported)
{
    // The double records the attempt even though it fails, so both the path tried and the error
    // text shown to the user can be checked.
    ts->shell.result = false;
    EXPECT_FALSE(restorer::startMainProgram());
    EXPECT_EQ(ts->shell.startedPrograms(), QStringList{folder.path() + "quibrel.exe"});
    EXPECT_EQ(ts->dialogs.lastText(), ts->shell.error);
}

} // namespace
