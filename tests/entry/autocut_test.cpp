// The automatic cut during entry on a real program folder: bets keyed through the form, the form's timers, the book
// and the records the cut leaves, and the interval that switches it off.
#include "entry_support.h"

#include "entry/autocutcontroller.h"
#include "lan/transfercontroller.h"
#include "layoff/dm2code.h"

#include <QLabel>
#include <QProgressBar>
#include <memory>

using entrytest::Program;
using entrytest::play;
using entrytest::run;
using entrytest::Tfminput;

namespace {

// A server with the automatic cut on, its data module and its entry form.
struct AutoCutProgram {
    explicit AutoCutProgram(const char* interval = "30000")
        : program([interval](db::Connection& c) {
              run(c, "update autocut set ex = '1', tim = ?, co = '4'", {QString::fromLatin1(interval)});
          })
    {
        dm2c = std::make_unique<layoff::Tdm2c>(program.main->context().localConnectionString());
    }

    Tfminput& open() { return program.openActive(); }
    QString read(const QString& sql) const { return program.read(sql); }

    Program program;
    std::unique_ptr<layoff::Tdm2c> dm2c;
};

QColor background(const QLabel* l) { return l->palette().color(QPalette::Window); }

TEST(AutomaticCut, TheTimerCutsTheKindOverItsLimitAndRecordsIt)
{
    AutoCutProgram p;
    Tfminput& f = p.open();
    // Six three-top numbers of 600 against the keep limit of 500; a two-digit bottom of 100 under its own.
    play(f, "F1 123 Enter 600 Enter");
    play(f, "F10 45 Enter 100 Enter");
    ASSERT_EQ(p.read("select count(*) from tball where codeins = 'h3'"), "6");
    const QString bottomBefore = p.read("select group_concat(num || cus, ' ') from tball where codeins = 'l2'");

    p.program.services->sounds.played.clear();
    f.autoCut->cutOverLimits();
    EXPECT_EQ(p.program.services->sounds.played, QStringList{"sound\\sound.wav"});
    EXPECT_EQ(p.read("select co from autocut"), "5");
    EXPECT_EQ(p.read("select group_concat(num || ':' || cast(h as int) || ':' || cus, ' ') from "
                     "(select * from tball where codeins = 'h3' order by num)"),
              "123:500:การตัดยอด 132:500:การตัดยอด 213:500:การตัดยอด 231:500:การตัดยอด 312:500:การตัดยอด "
              "321:500:การตัดยอด");
    // The kind and the round are kept with the laid-off rows, so they can be given back.
    EXPECT_EQ(p.read("select group_concat(num || ':' || cast(h as int) || ':' || rep || ':' || cod || ':' || name, ' ') "
                     "from (select * from sentall order by num)"),
              "123:100:1:การตัดยอด-5:h3 132:100:1:การตัดยอด-5:h3 213:100:1:การตัดยอด-5:h3 "
              "231:100:1:การตัดยอด-5:h3 312:100:1:การตัดยอด-5:h3 321:100:1:การตัดยอด-5:h3");
    // A kind under its limit is left as keyed.
    EXPECT_EQ(p.read("select group_concat(num || cus, ' ') from tball where codeins = 'l2'"), bottomBefore);
    // The form shows the cut kind's new total, painted back to yellow.
    EXPECT_EQ(f.totals().h3->text(), "3000");
    EXPECT_EQ(background(f.totals().h3), QColor(Qt::yellow));
    EXPECT_EQ(f.Label16->text(), p.read("select count(*) from tball"));
    EXPECT_EQ(f.grids().gridModel1->rowCount(), p.read("select count(*) from tball").toInt());
    EXPECT_TRUE(f.transfer().pollEnabled());
    EXPECT_EQ(f.autoCut->elapsed(), -1000);
}

TEST(AutomaticCut, ALabelClickCutsEveryKindNow)
{
    AutoCutProgram p;
    Tfminput& f = p.open();
    ASSERT_TRUE(f.Label21->isEnabled());
    play(f, "F10 45 Enter 100 Enter");
    play(f, "F10 45 Enter 100 Enter");
    QTest::mouseClick(f.Label21, Qt::LeftButton);
    // Nothing over a limit: the kinds are still collapsed into one row per number, nothing is laid off.
    EXPECT_EQ(p.read("select group_concat(num || ':' || cast(l as int) || ':' || cus, ' ') from "
                     "(select * from tball where codeins = 'l2' order by num)"),
              "45:200:การตัดยอด");
    EXPECT_EQ(p.read("select count(*) from sentall"), "0");
    // The count moves only with the timer.
    EXPECT_EQ(p.read("select co from autocut"), "4");
}

TEST(AutomaticCut, AFailedCutIsShownAndLeavesTheKindAsItWas)
{
    AutoCutProgram p;
    Tfminput& f = p.open();
    play(f, "F1 123 Enter 600 Enter");
    // The form's limits still say 500; the file's is no whole number any more.
    run(*p.program.folder.connect(), "update change2 set h3 = '12.5'");
    f.autoCut->cutOverLimits();
    EXPECT_EQ(p.program.services->dialogs.lastText(), "ค่าอั้น3ตัวบนต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: 12.5");
    EXPECT_EQ(p.read("select count(*) from tball where codeins = 'h3' and cus = 'การตัดยอด'"), "0");
    EXPECT_EQ(p.read("select count(*) from sentall"), "0");
    EXPECT_EQ(background(f.totals().h3), QColor(Qt::red));
    EXPECT_FALSE(f.transfer().pollEnabled());
}

TEST(AutomaticCut, TheCountdownFollowsTheInterval)
{
    AutoCutProgram p;
    Tfminput& f = p.open();
    EXPECT_TRUE(f.autoCut->countdownTimer().enabled());
    QStringList seconds;
    QList<int> bar;
    for (int i = 0; i < 29; ++i) {
        f.autoCut->countDown();
        seconds << f.Label21->text();
        bar << f.pg2->value();
    }
    EXPECT_EQ(seconds.mid(0, 3), (QStringList{"30", "29", "28"}));
    EXPECT_EQ(bar.mid(0, 4), (QList<int>{3, 6, 10, 13}));
    EXPECT_EQ(bar.last(), 96);
    EXPECT_TRUE(f.autoCut->due());
    EXPECT_EQ(background(f.Label21), QColor(Qt::red));
    // The cut brings the bar back to 0 at the next second.
    f.autoCut->cutOverLimits();
    f.autoCut->countDown();
    EXPECT_EQ(f.pg2->value(), 0);
    EXPECT_FALSE(f.autoCut->due());
    EXPECT_EQ(background(f.Label21), QColor(Qt::yellow));
}

TEST(AutomaticCut, AFormOpenedAgainCountsDownFromTheFullInterval)
{
    AutoCutProgram p;
    Tfminput& f = p.open();
    for (int i = 0; i < 10; ++i)
        f.autoCut->countDown();
    ASSERT_EQ(f.autoCut->elapsed(), 10000);
    f.parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Tfminput& again = p.open();
    EXPECT_EQ(again.autoCut->elapsed(), 0);
    again.autoCut->countDown();
    EXPECT_EQ(again.Label21->text(), "30");
    EXPECT_EQ(again.pg2->value(), 3);
}

struct IntervalCase {
    const char* name;
    const char* stored;
};

class UnusableInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(UnusableInterval, SwitchesTheAutomaticCutOff)
{
    AutoCutProgram p(GetParam().stored);
    Tfminput& f = p.open();
    EXPECT_FALSE(f.autoCut->cutTimer().enabled());
    EXPECT_FALSE(f.autoCut->countdownTimer().enabled());
    EXPECT_FALSE(f.Label21->isEnabled());
    EXPECT_TRUE(f.pg2->isHidden());
    EXPECT_FALSE(p.program.main->N28->isVisible());
    EXPECT_FALSE(p.program.services->dialogs.texts().contains("โปรแกรมเปิดระบบตัดยอดเกินอั้นแบบอัตโนมัติ"));
}

INSTANTIATE_TEST_SUITE_P(Stored, UnusableInterval,
                         ::testing::Values(IntervalCase{"zero", "0"}, IntervalCase{"belowASecond", "999"},
                                           IntervalCase{"word", "abc"}, IntervalCase{"empty", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AutomaticCut, ASecondIsEnough)
{
    AutoCutProgram p("1000");
    Tfminput& f = p.open();
    EXPECT_TRUE(f.autoCut->cutTimer().enabled());
    EXPECT_EQ(f.autoCut->cutTimer().interval(), 1000);
}

} // namespace
