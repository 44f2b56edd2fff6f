// The end-of-period cut window and the automatic-cut settings window on a real program folder.
#include "layoff/tautocut.h"
#include "layoff/tcutend.h"
#include "layoff_support.h"
#include "tests/support/failurelog.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

using layofftest::Book;

namespace {

// ---- Tcutend ----------------------------------------------------------------------------------------------------

class CutWindow : public Book {
protected:
    layoff::Tcutend& open(int variant = 0)
    {
        window = new layoff::Tcutend(folder.connectionString(), variant);
        window->show();
        return *window;
    }

    // Deletes through instance() and not through window: closing clears instance() at once, and
    // window may then point to an object that is already gone.
    void TearDown() override
    {
        if (layoff::Tcutend* w = layoff::Tcutend::instance())
            delete w;
        Book::TearDown();
    }

    layoff::Tcutend* window = nullptr;
};

// The slots are called directly, so the test waits for no timer. Timer1Timer() stops its own
// timer, runs the round, emits bookChanged once and leaves Timer3 running for the countdown.
TEST_F(CutWindow, RunsTheRoundThreeSecondsAfterItIsShown)
{
    bet("h3", "123:600");
    bet("l1", "7:200");
    layoff::Tcutend& w = open();
    EXPECT_EQ(w.pg1->value(), 20);
    EXPECT_EQ(services->clock.pauses, QList<int>{1000});
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 3000);
    QSignalSpy changed(&w, &layoff::Tcutend::bookChanged);

    w.Timer1Timer();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.round(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(w.pg1->value(), 100);
    EXPECT_EQ(w.St1->text(), "กำลังแสดงผล");
    EXPECT_EQ(services->dialogs.count("message"), 0);
    // Between the kinds: a beep and a second's pause each.
    EXPECT_GT(services->dialogs.count("beep"), 10);
    // Cut bets stand under the name of the round with the letter M, uncut ones under "-" with c.
    // Of the 600 on h3, 500 stay and 100 go to sentall2; the 200 on l1 stay whole.
    EXPECT_EQ(book("h3", "ตัดยอด-1"), "123:500:M");
    EXPECT_EQ(book("l1", "ตัดยอด-1"), "7:200:M");
    EXPECT_EQ(rows("sentall2", "h"), "123:100");
    EXPECT_EQ(value("select back8 from backc"), "1");

    ASSERT_TRUE(w.Timer3->isActive());
    QStringList shown;
    // Each tick shows the next lower number, from 5 to 0, so six calls run the whole countdown;
    // Timer3 has to be stopped once 0 is shown.
    for (int i = 0; i < 6; ++i) {
        w.Timer3Timer();
        shown << w.St1->text();
    }
    EXPECT_EQ(shown, (QStringList{"กำลังแสดงผล 5", "กำลังแสดงผล 4", "กำลังแสดงผล 3", "กำลังแสดงผล 2",
                                  "กำลังแสดงผล 1", "กำลังแสดงผล 0"}));
    EXPECT_FALSE(w.Timer3->isActive());
}

TEST_F(CutWindow, TakesTheHalfSplitFromTheFileItCuts)
{
    run("update backc set back19 = '1'");
    bet("h2", "12:301");
    ownLimits("h2:12:1000");
    layoff::Tcutend& w = open();
    EXPECT_TRUE(w.halfLimitedNumbers());
    w.Timer1Timer();
    // The own limit of 1000 would keep all 301; the half split still sends 301 / 2 = 150.5 and
    // keeps the other 150.5.
    EXPECT_EQ(book("h2", "ตัดยอด-1"), "12:150.5:M");
    EXPECT_EQ(rows("h2sent", "h"), "12:150.5");
}

// One bad limit stops the round for the other kinds too: -5 sits in t2, which the message names as
// a two-digit limit, while the only bet is on h3. That bet must stay uncut under "-".
TEST_F(CutWindow, ABadKeepLimitIsShownAndNothingIsCut)
{
    bet("h3", "123:600");
    run("update change2 set t2 = '-5'");
    layoff::Tcutend& w = open(1);
    QSignalSpy changed(&w, &layoff::Tcutend::bookChanged);
    w.Timer1Timer();
    EXPECT_EQ(services->dialogs.lastText(), "ค่าอั้นหัว2ตัวต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: -5");
    EXPECT_EQ(services->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(w.round(), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value("select back8 from backc"), "0");
    EXPECT_EQ(book("h3", "-"), "123:600:c");
}

TEST_F(CutWindow, ClosingItSaysSoAndLetsGoOfTheInstance)
{
    layoff::Tcutend& w = open();
    QSignalSpy closed(&w, &layoff::Tcutend::closed);
    EXPECT_EQ(layoff::Tcutend::instance(), &w);
    w.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(layoff::Tcutend::instance(), nullptr);
    EXPECT_FALSE(w.Timer1->isActive());
    // No event loop runs here, so a deletion put off by the close is carried out by hand; TearDown
    // no longer finds the window through instance(). w must not be used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Tautocut ---------------------------------------------------------------------------------------------------

class AutoCutWindow : public Book {
protected:
    // Needs no show(): the constructor makes the window visible itself, as the first test below
    // checks.
    layoff::Tautocut& open()
    {
        window = new layoff::Tautocut(folder.connectionString());
        return *window;
    }

    void TearDown() override
    {
        if (layoff::Tautocut* w = layoff::Tautocut::instance())
            delete w;
        Book::TearDown();
    }

    // The switch and the time as one text: "1/300000" is r1 ticked with 300000 ms, the five-minute
    // entry.
    QString stored() { return value("select ex || '/' || tim from autocut"); }

    layoff::Tautocut* window = nullptr;
};

TEST_F(AutoCutWindow, OpensOnTheStoredSwitchAndThePrompt)
{
    run("update autocut set ex = '1', tim = '300000'");
    layoff::Tautocut& w = open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.r1->isChecked());
    EXPECT_FALSE(w.r2->isChecked());
    // The stored time is not preselected: index -1 leaves the placeholder showing, even though
    // 300000 has an entry in the list.
    EXPECT_EQ(w.dbc1->currentIndex(), -1);
    EXPECT_EQ(w.dbc1->placeholderText(), "เลือกเวลาในการตัดยอด");
    // Showing the stored state writes nothing.
    EXPECT_EQ(stored(), "1/300000");
}

TEST_F(AutoCutWindow, AnotherStoredTextTicksNeither)
{
    run("update autocut set ex = '2'");
    layoff::Tautocut& w = open();
    EXPECT_FALSE(w.r1->isChecked());
    EXPECT_FALSE(w.r2->isChecked());
}

TEST_F(AutoCutWindow, EveryChoiceIsStoredAtOnce)
{
    layoff::Tautocut& w = open();
    ASSERT_TRUE(w.r2->isChecked());
    w.r1->click();
    EXPECT_EQ(stored(), "1/60000");
    const QStringList items = {"30วินาที", "1นาที", "5นาที", "10นาที"};
    const QStringList written = {"1/30000", "1/60000", "1/300000", "1/600000"};
    // From -1 on, each step selects a different index, so each must write. The loop ends on index
    // 0, which is why 30000 is the time found after r2 is clicked.
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(w.dbc1->itemText(i), items[i]);
        w.dbc1->setCurrentIndex(i);
        EXPECT_EQ(stored(), written[i]);
    }
    w.r2->click();
    EXPECT_EQ(stored(), "0/30000");
    // The prompt again writes nothing.
    w.dbc1->setCurrentIndex(-1);
    EXPECT_EQ(stored(), "0/30000");
}

TEST_F(AutoCutWindow, AFailedWriteIsShown)
{
    layoff::Tautocut& w = open();
    // The row goes only after the window has opened, so it is the click that fails. The box points
    // to quibrel.log, and the exact cause is looked for there.
    run("delete from autocut");
    w.r1->click();
    EXPECT_EQ(services->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_TRUE(services->dialogs.lastText().contains(QStringLiteral("quibrel.log")));
    EXPECT_TRUE(testsupport::failureLogText().contains(QStringLiteral("The settings table autocut has no row.")));
}

TEST_F(AutoCutWindow, ClosingWithoutAChoiceSaysSo)
{
    layoff::Tautocut& w = open();
    QSignalSpy closed(&w, &layoff::Tautocut::closed);
    w.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(stored(), "0/60000");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
