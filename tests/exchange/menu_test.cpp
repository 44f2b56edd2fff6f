// The items of the main menu that open the spreading, exchange and merge windows.
#include "exchange/menucommands.h"
#include "exchange/spreadwindows.h"
#include "exchange/taddaccess.h"
#include "exchange/tinvert6tot.h"
#include "exchange/tsentdb.h"
#include "tests/shell/shell_support.h"

namespace {

// Registers the exchange commands once the shell fixture is set up and before the test calls
// start().
class ExchangeMenu : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        exchange::registerExchange();
    }
};

// Gives every window class the same plain function type, so one table can hold a lookup for each
// of them.
template <class W>
QWidget* opened()
{
    return ui::SingleInstance<W>::instance();
}

TEST_F(ExchangeMenu, EachItemOpensItsOneWindow)
{
    start();
    const struct {
        const char* item;
        QWidget* (*window)();
        const char* title;
    } cases[] = {{"iv31", opened<exchange::Tinverttot>, "กระจาย3ตัวโต๊ด"},
                 {"N58", opened<exchange::Th1toh3>, "กระจายเลขวิ่งบน"},
                 {"h2inn1", opened<exchange::Tinvert2h>, "กระจาย2ตัวบน"},
                 {"h4tot31", opened<exchange::Tinvert4h23t>, "กระจายเลข4ตัว"},
                 {"N5hc1", opened<exchange::Tinvert5h>, "กระจายเลข5ตัว"},
                 {"l1t2ll1", opened<exchange::Tl1tol2>, "กระจายเลขวิ่งล่าง"},
                 {"inv6tot", opened<exchange::Tinvert6tot>, "กระจาย3ตัวบน6กลับ =5/6"},
                 {"ac21", opened<exchange::Tsentdb>, "รับและส่งฐานข้อมูล"},
                 {"addacces1", opened<exchange::Taddaccess>, "เพิ่มฐานข้อมูลaccessจากเครื่องอื่น"}};
    for (const auto& k : cases) {
        QAction* a = item(k.item);
        ASSERT_NE(a, nullptr) << k.item;
        EXPECT_TRUE(a->isEnabled()) << k.item;
        // Triggering twice and comparing the pointers shows that the second call finds the same
        // window.
        a->trigger();
        QWidget* w = k.window();
        // A fatal check, because w is dereferenced straight after it.
        ASSERT_NE(w, nullptr) << k.item;
        EXPECT_TRUE(w->isVisible()) << k.item;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(k.title));
        a->trigger(); // the open window is shown again, not a second one
        EXPECT_EQ(k.window(), w) << k.item;
        // Each window is closed and its pending deletion carried out before the next case, so no
        // case sees a window left from an earlier one.
        w->close();
        flushDeletes();
    }
}

} // namespace
