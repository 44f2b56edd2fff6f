#include "layoff/dm2code.h"
#include "shell/programstate.h"
#include "shell/tchangepass.h"
#include "shell/tprinterset.h"
#include "shell_support.h"

#include <QPointer>
#include <memory>

using shelltest::ShellTest;

namespace {

class ProgramState : public ShellTest {};

// The newest window is the one; a window that goes gives up the place only while it still holds it.
TEST_F(ProgramState, NewestWindowIsTheOneAndAnOlderOneLeavesItInPlace)
{
    const QString local = start().context().localConnectionString();
    auto* first = new shell::Tchangepass(local);
    auto* second = new shell::Tchangepass(local);
    EXPECT_EQ(shell::changepass(), second);
    delete first;
    EXPECT_EQ(shell::changepass(), second);
    delete second;
    EXPECT_EQ(shell::changepass(), nullptr);

    shell::Tprinterset* printers = shell::Tprinterset::open();
    EXPECT_EQ(shell::Tprinterset::open(), printers); // shown again, not made twice
    printers->close();                              // released on close
    flushDeletes();
    EXPECT_EQ(shell::printerset(), nullptr);
}

TEST_F(ProgramState, ResetPutsEveryProgramWideValueBack)
{
    shell::Tmain& m = start();
    ASSERT_EQ(shell::mainWindow(), &m);
    const QString local = m.context().localConnectionString();
    auto dm2c = std::make_unique<layoff::Tdm2c>(local);
    ASSERT_EQ(layoff::dm2c(), dm2c.get());
    QPointer<shell::Tchangepass> password = new shell::Tchangepass(local);
    int made = 0;
    shell::Tmain::setEntryFormFactory([&made](shell::Tmain*) {
        ++made;
        return new QWidget;
    });
    // A library above shell adds its reset; adding it again under its name keeps one reset.
    auto resets = std::make_shared<int>(0);
    shell::addProgramStateReset(QStringLiteral("programstate-test"), [resets] { ++*resets; });
    shell::addProgramStateReset(QStringLiteral("programstate-test"), [resets] { *resets += 10; });

    shell::resetProgramState();

    EXPECT_TRUE(shell::app().AppFolder.isEmpty());
    EXPECT_EQ(shell::app().TickCounter, 0);
    EXPECT_EQ(shell::mainWindow(), nullptr);
    EXPECT_EQ(layoff::dm2c(), nullptr);
    EXPECT_EQ(shell::changepass(), nullptr);
    EXPECT_EQ(*resets, 10);
    m.setEnabled(true);
    m.RecreateEntryForm();
    EXPECT_EQ(made, 0);
    EXPECT_EQ(m.entryForm(), nullptr);

    // The objects were forgotten, not released; releasing them later leaves a newer one in place.
    ASSERT_FALSE(password.isNull());
    auto* newer = new shell::Tchangepass(local);
    delete password.data();
    EXPECT_EQ(shell::changepass(), newer);
    delete newer;
    dm2c.reset();
    EXPECT_EQ(layoff::dm2c(), nullptr);
    shell::addProgramStateReset(QStringLiteral("programstate-test"), {});
}

} // namespace
