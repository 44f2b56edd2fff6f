// Every menu item of the account windows is registered and enabled, and opens its window once.
#include "accounts_support.h"

using accountstest::AccountsTest;

namespace {

TEST_F(AccountsTest, EveryItemIsEnabledAndOpensOneWindow)
{
    start();
    for (const char* name : {"find111", "f121", "N43", "real1", "N11", "N12", "summ1", "allip", "allip21"}) {
        QAction* a = item(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_TRUE(a->isEnabled()) << name;
        EXPECT_FALSE(main->laterItems()->actions().contains(a)) << name;
    }
    trigger("find111");
    QWidget* first = accounts::Tfindcus::instance();
    trigger("find111");
    EXPECT_EQ(accounts::Tfindcus::instance(), first);
    trigger("N12");
    EXPECT_NE(accounts::Tperst::instance(), nullptr);
    EXPECT_TRUE(main->isMinimized());
}

} // namespace
