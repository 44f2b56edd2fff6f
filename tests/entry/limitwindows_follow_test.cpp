// The entry form follows the limit windows opened from the main menu: its colours take a saved keep limit at once,
// and a number closed in the closed-number window is refused at the next entry; a closed form is left alone.
#include "entry_support.h"
#include "layoff/tcu3.h"
#include "layoff/tnumlimitf.h"
#include "entry/totalsmodel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using entry::Tfminput;
using entrytest::Program;

namespace {

QColor colourOf(const QLabel* total) { return total->palette().color(QPalette::Window); }

void trigger(Program& p, const char* item)
{
    QAction* a = p.main->findChild<QAction*>(QLatin1String(item));
    ASSERT_TRUE(a) << item;
    ASSERT_TRUE(a->isEnabled()) << item;
    a->trigger();
}

// Back to the entry form, the focus in the number field, as the clerk comes back to it.
void backToEntry(Program& p, Tfminput& f)
{
    QApplication::setActiveWindow(p.main.get());
    p.main->activateWindow();
    (void)QTest::qWaitForWindowActive(p.main.get());
    f.num->setFocus();
    p.services->dialogs.clear();
}

TEST(EntryFollowsLimitWindows, KeepLimitColoursFollowAtOnceAndAClosedFormIsLeftAlone)
{
    Program p([](db::Connection& c) {
        entrytest::run(c, "update change2 set h3 = '1000'");
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('123', 600, 'c', 'h3')");
    });
    Tfminput& f = p.open();
    EXPECT_EQ(colourOf(f.totals().h3), QColor(Qt::yellow));

    ASSERT_NO_FATAL_FAILURE(trigger(p, "N18"));
    layoff::Tcu3* w = layoff::Tcu3::instance();
    ASSERT_TRUE(w);
    w->c1->setCurrentIndex(0);
    w->e1->setText("500");
    w->Button1Click();
    EXPECT_EQ(colourOf(f.totals().h3), QColor(Qt::red)) << "recoloured when the limit was saved";
    EXPECT_EQ(f.totalsModel->keepLimits().value(0), "500");
    w->chkcolor->setChecked(true);
    EXPECT_TRUE(p.main->context().settings().highlightOverLimit);

    // A limit raised by another PC comes back with the next refresh.
    entrytest::run(*p.folder.connect(), "update change2 set h3 = '700'");
    w->Timer1Timer();
    EXPECT_EQ(colourOf(f.totals().h3), QColor(Qt::yellow));

    // Without an entry form the window goes on and reaches for nothing.
    f.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(p.main->entryForm(), nullptr);
    entrytest::run(*p.folder.connect(), "update change2 set h3 = '300'");
    w->Timer1Timer();
    EXPECT_EQ(w->labels[0]->text(), "3ตัวบน=300");
    // A new form reads the limits itself.
    Tfminput& again = p.open();
    EXPECT_EQ(again.totalsModel->keepLimits().value(0), "300");
    EXPECT_EQ(colourOf(again.totals().h3), QColor(Qt::red));
    w->close();
}

TEST(EntryFollowsLimitWindows, ANumberClosedInItsWindowIsRefusedAtTheNextEntry)
{
    Program p;
    Tfminput& f = p.openActive();
    ASSERT_NO_FATAL_FAILURE(trigger(p, "mess1"));
    layoff::Tnumlimitf2* w = layoff::Tnumlimitf2::instance();
    ASSERT_TRUE(w);
    w->c1->setCurrentIndex(0); // 3ตัวบน
    QTest::keyClicks(w->path, "123");
    QTest::keyClick(w->n2, Qt::Key_Return);
    w->f3()->setChecked(true);
    EXPECT_TRUE(p.main->context().settings().closedNumberCheck);
    EXPECT_EQ(p.read("select back23 from backc"), "1");

    backToEntry(p, f);
    entrytest::play(f, "F1 123 Enter");
    EXPECT_EQ(p.services->dialogs.texts(), QStringList{"123 บนเป็นเลข ปิดรับ"});
    EXPECT_EQ(p.read("select count(*) from tball"), "0");

    // The warning switched off: the number is taken again.
    w->f3()->setChecked(false);
    EXPECT_FALSE(p.main->context().settings().closedNumberCheck);
    backToEntry(p, f);
    entrytest::play(f, "F1 123 Enter 50 Enter");
    EXPECT_NE(p.read("select count(*) from tball"), "0");
    w->close();
}

TEST(EntryFollowsLimitWindows, TheHalfSplitSwitchSetsTheSharedSetting)
{
    Program p;
    p.open();
    ASSERT_NO_FATAL_FAILURE(trigger(p, "lm21"));
    layoff::Tnumlimitf* w = layoff::Tnumlimitf::instance();
    ASSERT_TRUE(w);
    w->f2()->setChecked(true);
    EXPECT_TRUE(p.main->context().settings().halfLimitedNumbers);
    EXPECT_EQ(p.read("select back19 from backc"), "1");
    // Chosen again, the open window comes forward.
    ASSERT_NO_FATAL_FAILURE(trigger(p, "lm21"));
    EXPECT_EQ(layoff::Tnumlimitf::instance(), w);
    w->close();
}

} // namespace
