// The submenus of "(3)แสดงยอด" with one item per bet kind: their items, captions and object names in each lottery
// variant, each item's command found by its kind, and none left among the items that wait for their windows.
#include "reports/reportwindow.h"
#include "shell/kindmenus.h"
#include "shell_support.h"

#include <QMenu>
#include <optional>
#include <vector>

using db::BetKind;
using shell::KindMenu;
using shelltest::ShellTest;

namespace {

// One item as it must stand in a submenu. Rows are matched to actions by position, so their order
// in a list is part of what is tested.
struct Expected {
    const char* name;
    std::optional<BetKind> kind; // nullopt: an item of its own
    // The test parameter indexes this array directly, so a further lottery variant needs a further
    // caption here before it can join the suite's values.
    QString captions[3];         // in lottery variants 0, 1 and 2
    // -1 means the item shows in every variant. Any other value names the one variant that shows
    // it; in the others it must be both hidden and disabled.
    int onlyInVariant = -1;
};

// The id feeds kindCommand, while the name is the object name the submenu is looked up by. Neither
// is derived from the other, so both must be given.
struct ExpectedMenu {
    KindMenu id;
    const char* name;
    QString title;
    std::vector<Expected> items;
};

Expected same(const char* name, std::optional<BetKind> kind, const QString& caption)
{
    return {name, kind, {caption, caption, caption}};
}

// Captions that change with the variant, indexed by it. The pair differs in all three, while the
// four and five groups read the same in variants 0 and 2 and differ only in variant 1.
const QString kPair[3] = {"คู่โต๊ด", "หัว2ตัวหน้า", "เลข2ตัวx"};
const QString kFour[3] = {"กลุ่ม4ตัว", "หัว3ตัวโต๊ด", "กลุ่ม4ตัว"};
const QString kFive[3] = {"กลุ่ม5ตัว", "หัว3ตัว", "กลุ่ม5ตัว"};

Expected byVariant(const char* name, BetKind kind, const QString (&captions)[3])
{
    return {name, kind, {captions[0], captions[1], captions[2]}};
}

// The six limited kinds, whose captions stay in every variant.
std::vector<Expected> limited(const char* const (&names)[6])
{
    // Names are taken by position as H3, T3, L3, H2, L2, T2, so a caller that swaps two names ties
    // them to the wrong kinds.
    return {same(names[0], BetKind::H3, "3ตัวบน"),   same(names[1], BetKind::T3, "3ตัวโต๊ด"),
            same(names[2], BetKind::L3, "3ตัวล่าง"), same(names[3], BetKind::H2, "2ตัวบน"),
            same(names[4], BetKind::L2, "2ตัวล่าง"), same(names[5], BetKind::T2, "คู่โต๊ด")};
}

// The latest kept and sent amounts: the side-by-side items among the ten kinds.
std::vector<Expected> latestCut(const char* const (&names)[12])
{
    // Positions 0 and 4 have no bet kind, so their commands go by object name: "c21" and
    // "cut2h2l1" in the Kept menu. The other ten go by kind.
    return {same(names[0], std::nullopt, "3ตัวบน+โต๊ด"), same(names[1], BetKind::H3, "3ตัวบน"),
            same(names[2], BetKind::T3, "3ตัวโต๊ด"),     same(names[3], BetKind::L3, "3ตัวล่าง"),
            same(names[4], std::nullopt, "2ตัวบน+ล่าง"), same(names[5], BetKind::H2, "2ตัวบน"),
            same(names[6], BetKind::L2, "2ตัวล่าง"),     byVariant(names[7], BetKind::T2, kPair),
            same(names[8], BetKind::H1, "วิ่งบน"),        same(names[9], BetKind::L1, "วิ่งล่าง"),
            byVariant(names[10], BetKind::H4, kFour),    byVariant(names[11], BetKind::H5, kFive)};
}

const std::vector<ExpectedMenu>& expectedMenus()
{
    // Built on the first call and then shared, so references to its rows stay valid for the whole
    // run. N314 is the only row bound to one variant: it shows in variant 1 and is hidden in 0 and
    // 2.
    static const std::vector<ExpectedMenu> menus = {
        {KindMenu::TotalsByNumber, "N33", "1.ยอดปัจจุบันเรียงตามเลข",
         {same("N37", std::nullopt, "3ตัวบน+โต๊ด"), same("N310", BetKind::H3, "3ตัวบน"),
          same("tt1", BetKind::T3, "3ตัวโต๊ด"), same("N31", BetKind::L3, "3ตัวล่าง"),
          same("N210", BetKind::H2, "2ตัวบน"), same("N22", BetKind::L2, "2ตัวล่าง"),
          byVariant("N21", BetKind::T2, kPair), same("N45", BetKind::H1, "วิ่งบน"),
          same("N47", BetKind::L1, "วิ่งล่าง"), byVariant("N49", BetKind::H4, kFour),
          byVariant("N53", BetKind::H5, kFive)}},
        {KindMenu::TotalsByAmount, "N38", "2.ยอดปัจจุบันเรียงตามจำนวน",
         {same("N39", BetKind::H3, "3ตัวบน"), same("N311", BetKind::T3, "3ตัวโต๊ด"),
          same("N312", BetKind::L3, "3ตัวล่าง"), same("N211", BetKind::H2, "2ตัวบน"),
          same("N40", BetKind::L2, "2ตัวล่าง"), byVariant("N212", BetKind::T2, kPair),
          {"N314", BetKind::H5, {"หัว3ตัว", "หัว3ตัว", "หัว3ตัว"}, 1}}},
        {KindMenu::Kept, "c11", "6.ยอดตัดเก็บล่าสุด",
         latestCut({"c21", "c31", "c41", "c51", "cut2h2l1", "c61", "c71", "c81", "c91", "c101", "c111", "c121"})},
        {KindMenu::Sent, "N20", "7.ยอดส่งออกล่าสุด",
         latestCut({"SetupFont1", "N32", "N35", "N36", "sent2hl1", "N23", "N24", "N25", "N26", "N27", "N42", "N52"})},
        {KindMenu::OwnLimits, "numlimite11", "17.แสดงยอดเลขอั้นปัจจุบัน",
         limited({"N61", "N62", "N313", "N213", "N214", "N63"})},
        {KindMenu::OwnLimitsSent, "N64", "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด",
         limited({"N65", "N66", "N67", "N215", "N216", "N217"})},
    };
    return menus;
}

class KindMenus : public ShellTest, public ::testing::WithParamInterface<int> {
protected:
    // The variant is written before start(), and the assertion proves that the started window
    // holds it. An ASSERT returns from this helper only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void startInVariant()
    {
        exec(QStringLiteral("update backc set back13 = ?"), {QString::number(GetParam())});
        start();
        ASSERT_EQ(main->context().settings().lotteryVariant, GetParam());
    }
};

// Every item stands in its submenu in order with its caption of the variant, and runs the command registered under
// its kind's name (an item of its own: under its object name).
TEST_P(KindMenus, EveryItemHasItsCaptionAndRunsItsKindsCommand)
{
    QStringList ran;
    for (const ExpectedMenu& menu : expectedMenus()) {
        for (const Expected& e : menu.items) {
            const QString name = QLatin1String(e.name);
            const QString command = e.kind ? shell::kindCommand(menu.id, *e.kind) : name;
            // Recording commands are registered before the window starts. The name is captured by
            // value because it is local to the loop, and the list by reference so that the checks
            // below can read it.
            shell::Tmain::setMenuCommand(command, [&ran, command](shell::Tmain*) { ran << command; });
        }
    }
    ASSERT_NO_FATAL_FAILURE(startInVariant());
    const int variant = GetParam();
    for (const ExpectedMenu& menu : expectedMenus()) {
        auto* sub = main->findChild<QMenu*>(QLatin1String(menu.name));
        ASSERT_NE(sub, nullptr) << menu.name;
        EXPECT_EQ(sub->title(), menu.title);
        const QList<QAction*> actions = sub->actions();
        // This has to be fatal: the loop runs over the actions and indexes the expected rows, so a
        // surplus action would read past their end.
        ASSERT_EQ(actions.size(), qsizetype(menu.items.size())) << menu.name;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Expected& e = menu.items[size_t(i)];
            QAction* a = actions[i];
            EXPECT_EQ(a->objectName(), QLatin1String(e.name)) << menu.name << " " << i;
            EXPECT_EQ(a->text(), e.captions[variant]) << e.name;
            EXPECT_FALSE(main->laterItems()->actions().contains(a)) << e.name;
            // For N314 with onlyInVariant 1 this is true in variant 1 and false in 0 and 2. For
            // rows left at -1 it is true throughout.
            const bool shown = e.onlyInVariant < 0 || e.onlyInVariant == variant;
            EXPECT_EQ(a->isVisible(), shown) << e.name;
            EXPECT_EQ(a->isEnabled(), shown) << e.name;
            // A hidden item cannot be chosen.
            if (!shown)
                continue;
            // Emptied for each item, so the comparison after the trigger also catches a command
            // that runs twice or a second one that runs along with it.
            ran.clear();
            a->trigger();
            const QString command = e.kind ? shell::kindCommand(menu.id, *e.kind) : QLatin1String(e.name);
            EXPECT_EQ(ran, QStringList{command}) << e.name;
        }
    }
}

// With the program's own commands, no item of these submenus waits among the disabled ones.
TEST_P(KindMenus, TheReportsCommandsLeaveNoItemDisabled)
{
    // The reports' own commands replace the recording ones here. They are registered before the
    // start, in the same order as in the test above, and nothing is triggered.
    reports::registerReports();
    ASSERT_NO_FATAL_FAILURE(startInVariant());
    for (const ExpectedMenu& menu : expectedMenus()) {
        for (const Expected& e : menu.items) {
            QAction* a = item(e.name);
            ASSERT_NE(a, nullptr) << e.name;
            EXPECT_FALSE(main->laterItems()->actions().contains(a)) << e.name;
            EXPECT_EQ(a->isEnabled(), e.onlyInVariant < 0 || e.onlyInVariant == GetParam()) << e.name;
        }
    }
}

// The parameter is the lottery variant, so each test above runs three times, with names ending in
// variant0, variant1 and variant2.
INSTANTIATE_TEST_SUITE_P(Variants, KindMenus, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "variant" + std::to_string(info.param); });

} // namespace
