// The popup menu opened as a clerk opens it: a right click on the login window while it holds the program, and on
// the main window's empty surface once the login is past; its items are there and carry out their commands.
// The clicks go through the window system's path, as a real mouse's do: that path is what turns a right press into
// a context-menu request.
#define QTEST_QPA_MOUSE_HANDLING
#include "shell/tlogin2.h"
#include "shell_support.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

using shelltest::ShellTest;

namespace {

class PopupMenu : public ShellTest {
protected:
    void TearDown() override
    {
        if (QWidget* open = QApplication::activePopupWidget())
            open->close();
        delete login.data();
        ShellTest::TearDown();
    }

    // The menu a right click at pos of w opens, or nullptr.
    static QMenu* rightClick(QWidget* w, QPoint pos)
    {
        QTest::mouseClick(w, Qt::RightButton, {}, pos);
        QTest::qWait(20);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    // The captions of the menu's items, "-" for a separator.
    static QStringList captions(const QMenu* m)
    {
        QStringList out;
        for (const QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }

    // Clicks the item as the clerk does.
    static void clickItem(QMenu* m, const char* name)
    {
        QAction* a = m->findChild<QAction*>(QLatin1String(name));
        if (!a) {
            for (QAction* each : m->actions())
                if (each->objectName() == QLatin1String(name))
                    a = each;
        }
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    }

    QPointer<shell::Tlogin2> login;
};

const QStringList kItems = {
    "(1) ออกจากโปรแกรม", "-", "(2) Setup-font", "-", "(3) Setup-Printer", "-", "(4) Reset-to-Server", "-",
    "(5) Reset-to-Lan", "-", "(6) Reset-Ip-Address", "-", "(7) ตั้งค่า-Ip-Adress", "-", "(8) Set-computer-name", "-",
    "(9) ปิดคำเตือนการถ่ายโอน", "-", "(10) Lanedit", "-", "(11) แยกกลุ่มตัวโต๊ด", "-", "(12)รวมกลุ่มตัวโต๊ด",
};

class LoginPopup : public PopupMenu, public ::testing::WithParamInterface<bool> {};

// As the program shows the login (the main window disabled behind it), and as a modal dialog.
TEST_P(LoginPopup, ARightClickOnTheLoginWindowOpensItAndItsItemsWorkBeforeTheLogin)
{
    shell::Tmain& m = start();
    login = new shell::Tlogin2(&m);
    if (GetParam())
        login->setWindowModality(Qt::ApplicationModal);
    login->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(login.data()));
    ASSERT_FALSE(m.isEnabled());

    // On the window's own surface, and on one of its labels.
    QMenu* menu = rightClick(login, QPoint(4, 4));
    ASSERT_NE(menu, nullptr) << "no popup";
    EXPECT_EQ(menu, m.PopupMenu1);
    EXPECT_EQ(captions(menu), kItems);
    EXPECT_TRUE(menu->isEnabled());
    menu->close();
    if (auto* label = login->findChild<QLabel*>()) {
        QMenu* again = rightClick(label, QPoint(2, 2));
        ASSERT_EQ(again, m.PopupMenu1);
        again->close();
    }

    menu = rightClick(login, QPoint(4, 4));
    ASSERT_NE(menu, nullptr);
    ts->dialogs.clear();
    clickItem(menu, "cmess1");
    EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("ปิดคำเตือนเรียบร้อย")});
    EXPECT_FALSE(m.isEnabled()) << "the login still holds the program";
}

INSTANTIATE_TEST_SUITE_P(Shown, LoginPopup, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "modal" : "asTheProgramShowsIt"; });

TEST_F(PopupMenu, ARightClickOnTheEmptyMainWindowOpensIt)
{
    shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; });
    shell::Tmain& m = start();
    m.setEnabled(true); // as the login leaves it
    ASSERT_EQ(m.entryForm(), nullptr);
    QWidget* surface = m.findChild<QMdiArea*>()->viewport();
    QMenu* menu = rightClick(surface, surface->rect().center());
    ASSERT_NE(menu, nullptr) << "no popup";
    EXPECT_EQ(menu, m.PopupMenu1);
    EXPECT_EQ(captions(menu), kItems);
    EXPECT_EQ(m.entryForm(), nullptr) << "a right click makes no entry form";
    ts->dialogs.clear();
    clickItem(menu, "cmess1");
    EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("ปิดคำเตือนเรียบร้อย")});

    // A left click on the surface still opens the entry form; a right click on the form opens no popup.
    QTest::mouseClick(surface, Qt::LeftButton, {}, surface->rect().center());
    QWidget* form = m.entryForm();
    ASSERT_NE(form, nullptr);
    QTest::qWait(20);
    EXPECT_EQ(rightClick(form, QPoint(5, 5)), nullptr);
}

} // namespace
