// Every item of the kind submenus of "(3)แสดงยอด", in each lottery variant, opens its own report on the book.
#include "reports_support.h"
#include "shell/kindmenus.h"

#include <QSet>

using reportstest::ReportsTest;

namespace {

// Triggers the items of every kind submenu with back13 set to 0, 1 and 2, and checks that each
// opens exactly one document without a dialog. Titles are gathered per menu, so the same title may
// occur in two different menus.
class KindMenuReports : public ReportsTest, public ::testing::WithParamInterface<int> {};

TEST_P(KindMenuReports, EachShownItemPreviewsAReportOfItsOwn)
{
    exec(QStringLiteral("update backc set back13 = ?"), {QString::number(GetParam())});
    start();
    for (const shell::KindMenuDesign& menu : shell::kindMenus()) {
        QSet<QString> titles;
        int shownItems = 0;
        for (const shell::KindMenuItem& i : menu.items) {
            // A negative onlyInVariant means the item is shown in each variant.
            if (i.onlyInVariant >= 0 && i.onlyInVariant != GetParam())
                continue;
            ++shownItems;
            ASSERT_NO_FATAL_FAILURE(trigger(i.name));
            ASSERT_EQ(preview.shown.size(), 1) << i.name;
            // A set drops duplicates: two items with one title leave it smaller than shownItems.
            titles.insert(preview.shown.takeFirst().title);
        }
        EXPECT_EQ(ts->dialogs.count(), 0) << menu.name;
        EXPECT_EQ(titles.size(), shownItems) << menu.name << ": a report shown for two items";
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, KindMenuReports, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return "variant" + std::to_string(info.param); });

} // namespace
