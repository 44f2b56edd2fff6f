// The entry menu setup window, shown offscreen and driven by clicks and typing.
#include "shell/tchange.h"
#include "shell/tmenusetup.h"
#include "shell_support.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using shelltest::ShellTest;

namespace {

// Counts the entry forms that are made and records what they are told about tod grouping, so tests
// can see the effect on the main window without a real entry form.
class MenuSetup : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::Tmain::EntryFormCommands commands;
        commands.showTodGroupSplit = [this](QWidget*, bool split) { todBoxes << split; };
        // Both callbacks capture this fixture, so the factory is set anew for each test.
        shell::Tmain::setEntryFormFactory(
            [this](shell::Tmain*) {
                ++formsMade;
                return new QWidget;
            },
            commands);
    }

    void TearDown() override
    {
        delete window.data();
        ShellTest::TearDown();
    }

    shell::Tmenusetup& open()
    {
        shell::Tmain& m = start();
        m.setEnabled(true);
        // Cleared between starting and showing, so that a message raised by opening the window
        // itself would still be counted.
        ts->dialogs.clear();
        shell::showMenuSetup(m);
        window = ui::SingleInstance<shell::Tmenusetup>::instance();
        // Thrown because the function returns a reference and has nothing to return without a
        // window.
        if (!window)
            throw std::runtime_error("no menu setup window");
        return *window;
    }

    // A click on a box's indicator: the box may be wider than what takes the click.
    static void tick(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Takes any SQL expression, not just a column: "f1 || f2" gives both values joined in one
    // text.
    QString emenu(const QString& columns) { return value(QStringLiteral("select %1 from emenu").arg(columns)); }

    QPointer<shell::Tmenusetup> window;
    // Holds the argument of each call in order, so its length also tells how often the form was
    // told.
    QList<bool> todBoxes;
    int formsMade = 0;
};

TEST_F(MenuSetup, OpensOnWhatIsStoredWithoutAMessageAndMakesAnEntryFormFirst)
{
    // Written before open(), because the window takes over the stored values when it opens.
    exec(QStringLiteral("update emenu set f3 = 0, t3 = 1, f2t = 'สองบน'"));
    exec(QStringLiteral("update backc set back10 = '4', back13 = '1', back5 = '1'"));
    shell::Tmenusetup& w = open();
    EXPECT_EQ(formsMade, 1);
    EXPECT_EQ(ts->dialogs.count(), 0);
    EXPECT_TRUE(w.shownBoxes[0]->isChecked());
    // The arrays count from 0 and the keys from 1, so index 2 is F3, the one stored as hidden
    // above.
    EXPECT_FALSE(w.shownBoxes[2]->isChecked());
    EXPECT_EQ(w.captionEdits[1]->text(), QStringLiteral("สองบน"));
    EXPECT_EQ(w.captionEdits[9]->text(), QStringLiteral("รวมล่าง"));
    // back10 holds the start menu counted from 1, so the stored 4 is the button at index 3.
    EXPECT_TRUE(w.startMenu[3]->isChecked());
    // The ids in this button group are the variant numbers themselves, so back13 = 1 is button 1.
    EXPECT_TRUE(w.r2->button(1)->isChecked());
    EXPECT_TRUE(w.CheckBox9->isChecked());
    EXPECT_TRUE(w.f2c->isChecked());
    EXPECT_EQ((QStringList{w.CheckBox8->text(), w.CheckBox9->text(), w.CheckBox10->text(), w.CheckBox11->text()}),
              (QStringList{QStringLiteral("ชุด"), QStringLiteral("หัว"), QStringLiteral("หุ้น"), QStringLiteral("ปกติ")}));
    // An open entry form is not made again.
    shell::showMenuSetup(*main);
    // Showing the window a second time finds the form of the first call and leaves the count
    // alone.
    EXPECT_EQ(formsMade, 1);
}

// A variant, the message that choosing it brings, and whether the head page is switched on
// afterwards.
struct VariantCase {
    const char* name;
    int variant;
    QString message;
    bool headPage;
};

class Variant : public MenuSetup, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(Variant, ChosenVariantIsStoredAndTheHeadPageFollows)
{
    const VariantCase& c = GetParam();
    // Starts from another variant than the one to be chosen, so the click is a real change: case 0
    // starts at 1 with the head page on, the others start at 0 with it off.
    exec(QStringLiteral("update backc set back13 = ?"), {c.variant == 0 ? QStringLiteral("1") : QStringLiteral("0")});
    exec(QStringLiteral("update emenu set t3 = ?"), {c.variant == 0 ? 1 : 0});
    shell::Tmenusetup& w = open();
    tick(w.r2->button(c.variant));
    EXPECT_EQ(value(QStringLiteral("select back13 from backc")), QString::number(c.variant));
    EXPECT_EQ(emenu(QStringLiteral("t3")), c.headPage ? QStringLiteral("1") : QStringLiteral("0"));
    // The running session has to follow at once, not just the database.
    EXPECT_EQ(main->context().settings().lotteryVariant, c.variant);
    EXPECT_EQ(w.CheckBox9->isChecked(), c.headPage);
    // The box it updated did not choose a variant of its own.
    EXPECT_TRUE(w.r2->button(c.variant)->isChecked());
    // Exactly one message: setting the head page box from within the handler must not raise
    // another.
    EXPECT_EQ(ts->dialogs.texts(), QStringList{c.message});
}

// Only variant 1 goes with the head page; choosing 0 switches it off, and choosing 2 leaves it
// off.
INSTANTIATE_TEST_SUITE_P(Cases, Variant,
                         ::testing::Values(VariantCase{"group", 0, QStringLiteral("เปิดเมนูการป้อนเลขกลุ่มเรียบร้อย"), false},
                                           VariantCase{"head", 1, QStringLiteral("เปิดเมนูการป้อนเลขหัวเรียบร้อย"), true},
                                           VariantCase{"twoX", 2, QStringLiteral("เปิดเมนูการป้อนเลข2ตัวxเรียบร้อย"), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The variant chosen here is the session's: the payout-rate window opened afterwards is captioned for it.
TEST_F(MenuSetup, TheChosenVariantCaptionsTheWindowsOpenedAfterIt)
{
    // Starts from another variant, so the caption below can only come from the click.
    exec(QStringLiteral("update backc set back13 = '0'"));
    shell::Tmenusetup& w = open();
    tick(w.r2->button(1));
    QPointer<shell::Tchange> rates = shell::Tchange::open(main.get());
    EXPECT_EQ(rates->c1->count(), 10);
    // The first test file uses this caption for a kind in variant 1, the variant just chosen.
    EXPECT_EQ(rates->c1->itemText(4), QStringLiteral("หัว2ตัว"));
    rates->close();
}

TEST_F(MenuSetup, TickingTheHeadPageChoosesTheHeadVariant)
{
    // Starting from 2 makes both steps visible: ticking the box leads to variant 1, and clearing
    // it leads to 0 and not back to 2.
    exec(QStringLiteral("update backc set back13 = '2'"));
    exec(QStringLiteral("update emenu set t3 = 0"));
    shell::Tmenusetup& w = open();
    tick(w.CheckBox9);
    EXPECT_TRUE(w.r2->button(1)->isChecked());
    EXPECT_EQ(value(QStringLiteral("select back13 from backc")), QStringLiteral("1"));
    EXPECT_EQ(emenu(QStringLiteral("t3")), QStringLiteral("1"));
    tick(w.CheckBox9);
    EXPECT_TRUE(w.r2->button(0)->isChecked());
    EXPECT_EQ(value(QStringLiteral("select back13 from backc")), QStringLiteral("0"));
}

TEST_F(MenuSetup, TodGroupingIsStoredAndShownOnTheEntryForm)
{
    exec(QStringLiteral("update backc set back5 = '0'"));
    shell::Tmenusetup& w = open();
    tick(w.f2c);
    EXPECT_EQ(value(QStringLiteral("select back5 from backc")), QStringLiteral("1"));
    EXPECT_EQ(main->context().settings().todGroupSplit, QStringLiteral("1"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("แยกกลุ่มตัวโต๊ด"));
    // The open entry form was told once, with the new state; the database and the session are
    // checked above.
    EXPECT_EQ(todBoxes, QList<bool>{true});
}

TEST_F(MenuSetup, SaveStoresEverythingAndMakesTheEntryFormAgain)
{
    shell::Tmenusetup& w = open();
    // A guarded pointer, so that the test can see whether this very form was destroyed.
    QPointer<QWidget> firstForm = main->entryForm();
    tick(w.shownBoxes[2]);  // F3 hidden
    tick(w.CheckBox10);     // page "หุ้น" toggled
    QLineEdit* f9 = w.captionEdits[8];
    // Selected first so that the typed text replaces the old caption instead of joining it.
    f9->selectAll();
    typeText(f9, QStringLiteral("ออลอินวัน"));
    QLineEdit* f1 = w.captionEdits[0];
    f1->clear();
    // Fifty characters is the longest caption that is accepted; the next test types one more.
    typeText(f1, QString(50, QLatin1Char('x')));
    tick(w.startMenu[6]);
    // Read after the box was toggled but before saving. The expected flip further down therefore
    // also shows that this box, unlike the one for the head page, stores nothing until the save.
    const QString pageBefore = emenu(QStringLiteral("t4"));

    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // Carries out the deletions still waiting in the event queue; without it the old form and the
    // window could still exist when the pointers are checked.
    flushDeletes();

    EXPECT_EQ(emenu(QStringLiteral("f3")), QStringLiteral("0"));
    // Four flags joined in one text: the boxes that were not touched stay on.
    EXPECT_EQ(emenu(QStringLiteral("f1 || f2 || f4 || f10")), QStringLiteral("1111"));
    EXPECT_EQ(emenu(QStringLiteral("t4")), pageBefore == QStringLiteral("1") ? QStringLiteral("0") : QStringLiteral("1"));
    EXPECT_EQ(emenu(QStringLiteral("f9t")), QStringLiteral("ออลอินวัน"));
    EXPECT_EQ(emenu(QStringLiteral("f1t")), QString(50, QLatin1Char('x')));
    // Index 6 was ticked, and the stored number counts from 1.
    EXPECT_EQ(value(QStringLiteral("select back10 from backc")), QStringLiteral("7"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ตั้งค่าเรียบร้อย"));
    EXPECT_TRUE(firstForm.isNull());
    EXPECT_NE(main->entryForm(), nullptr);
    // One form from opening the window and one from saving.
    EXPECT_EQ(formsMade, 2);
    EXPECT_TRUE(window.isNull());
}

// A caption one character longer than its column: refused with a word, nothing written, the window stays open.
TEST_F(MenuSetup, ACaptionLongerThanItsColumnIsRefusedAndNothingIsWritten)
{
    shell::Tmenusetup& w = open();
    // One flag and two captions, enough to notice a save that was carried out in part.
    const QString before = emenu(QStringLiteral("f1 || f2t || f4t"));
    // A valid change made along with the bad caption; it must not be stored on its own.
    tick(w.shownBoxes[0]);
    QLineEdit* f4 = w.captionEdits[3];
    f4->clear();
    typeText(f4, QString(51, QLatin1Char('x')));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ชื่อปุ่ม F4 ยาวเกิน 50 ตัวอักษร ยังไม่ได้บันทึก กรุณาแก้ไข"));
    EXPECT_EQ(emenu(QStringLiteral("f1 || f2t || f4t")), before);
    // The window stays, so the caption can be corrected without entering the rest again.
    EXPECT_TRUE(w.isVisible());
}

} // namespace
