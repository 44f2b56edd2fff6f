// The main window's maintenance commands on an open entry form: the form follows what they changed.
#include "entry_support.h"
#include "lan/transfercontroller.h"
#include "shell/maintenance.h"

#include <QCheckBox>
#include <QLabel>

using entrytest::Program;

namespace {

TEST(MaintenanceOnTheEntryForm, TheOpenFormFollowsTheCommands)
{
    Program p([](db::Connection& c) {
        db::execute(c, QStringLiteral("update backc set back5 = '0', back3 = '100'"));
        db::execute(c, QStringLiteral("insert into tballcus (num, h, cus, codeins) values ('12', 10, 'A', 'h2'), "
                                      "('34', 20, 'A', 'h2'), ('5', 5, 'B', 'h1')"));
    });
    entrytest::Tfminput& f = p.open();
    platform::TestDialogs& boxes = p.services->dialogs;
    ASSERT_EQ(f.grids().gridModel1->count(), 0);

    // The book made again from the entered bets shows at once, with its totals.
    shell::copyEnteredBetsBack(*p.main);
    EXPECT_EQ(f.grids().gridModel1->count(), 3);
    EXPECT_EQ(f.Label16->text(), QStringLiteral("3"));
    EXPECT_EQ(f.totals().h2->text(), QStringLiteral("30"));

    // The tod grouping shows on the form's box, said once.
    boxes.clear();
    boxes.type(QStringLiteral("6085"));
    shell::switchTodGroup(*p.main, true);
    EXPECT_TRUE(f.modes().f2c->isChecked());
    EXPECT_EQ(boxes.texts(), (QStringList{QStringLiteral("ป้อนรหัส6085"), QStringLiteral("แยกกลุ่มตัวโต๊ด")}));

    // The automatic refresh switches the form's sending mode.
    shell::switchAutomaticRefresh(*p.main);
    EXPECT_EQ(f.transfer().autoSendMode(), QStringLiteral("1"));
    EXPECT_EQ(p.read(QStringLiteral("select back4 from backc")), QStringLiteral("1"));
}

} // namespace
