// The preview cut, the deduction cut and the undo windows on a real program folder, offscreen, with the report
// hooks recording what they were asked to print.
#include "layoff/cutengine.h"
#include "layoff/cutreporthooks.h"
#include "layoff/tcutover.h"
#include "layoff/tfmcut.h"
#include "layoff/tfmcut2.h"
#include "layoff_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using layofftest::Book;
using db::BetKind;

namespace {

// Fixture that drives the cut windows by key presses and clicks, then checks the widgets, the
// database and the lists the report hooks fill. The windows run on the connection string of the
// folder that Book opened.
class CutWindows : public Book {
protected:
    void SetUp() override
    {
        Book::SetUp();
        layoff::CutReportHooks& h = layoff::cutReportHooks();
        // The hooks hold lambdas that capture this, so they must not outlive the fixture; TearDown
        // puts empty hooks back.
        h.tableReport = [this](const layoff::CutTableReport& r) { tables.append(r); };
        h.roundReport = [this](const layoff::CutRoundReport& r) { rounds.append(r); };
        h.deductRoundReport = [this](const layoff::DeductRoundReport& r) { deductions.append(r); };
        // Returning true lets a restore go ahead, and the counter shows how often a copy was asked
        // for.
        h.safetyCopy = [this](const QString&) {
            ++copies;
            return true;
        };
    }
    void TearDown() override
    {
        // Tests create windows with new and may leave them open, so they are deleted here, before
        // Book::TearDown resets the services and forgets the instances. Deleting a null pointer
        // does nothing, which covers a window that is not open.
        delete layoff::Tfmcut::instance();
        delete layoff::Tfmcut2::instance();
        delete layoff::Tcutover::instance();
        layoff::cutReportHooks() = {};
        Book::TearDown();
    }

    // keyClicks adds to what the edit already holds, hence the clear first. An empty text just
    // leaves the edit empty.
    static void typeInto(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    QList<layoff::CutTableReport> tables;
    QList<layoff::CutRoundReport> rounds;
    QList<layoff::DeductRoundReport> deductions;
    int copies = 0;
};

TEST_F(CutWindows, PreviewCutShowsItsAnalysisAndLeavesTheRealCutAlone)
{
    bet("h3", "123:250 456:80");
    // A row in the real cut's table, to show later that the preview neither clears nor adds to it.
    run("insert into h3cut (num, h, codeins) values ('999', 7, 'h3')");
    // The 10% discount takes part in the kept total below: 100 + 80 = 180, less 10% is 162.
    run("update change3 set h3 = '10'");
    auto* w = new layoff::Tfmcut(folder.connectionString(), 0);
    w->show();
    w->p1->setCurrentIndex(w->cutPageIndex(BetKind::H3));
    layoff::CutPage* page = w->cutPage(BetKind::H3);
    EXPECT_EQ(page->smallest->text(), "ยอดต่ำสุด=80");
    EXPECT_EQ(page->largest->text(), "ยอดสูงสุด=250");
    EXPECT_EQ(page->average->text(), "ยอดเฉลี่ยต่อตัว=165");
    EXPECT_EQ(page->rate->text(), "500");

    // Keeping 100 leaves 123 at 100 and 456 at its 80. The highest payout is 100 times the rate of
    // 500, so 50000.
    typeInto(page->keep, "100");
    QTest::mouseClick(page->cut, Qt::LeftButton);
    EXPECT_EQ(w->p1->currentIndex(), w->resultPageIndex(BetKind::H3));
    layoff::ResultPage* result = w->resultPage(BetKind::H3);
    EXPECT_EQ(result->title->text(), "ผลการวิเคราะห์การตัดยอดที่100บาท");
    EXPECT_EQ(result->highest->text(), "ความน่าจะเป็นสูงสุดที่ต้องจ่าย=50000โดยมีความเสี่ยง=0%");
    EXPECT_EQ(result->kept->text(), "ยอดรวมที่เก็บไว้หลังจากหัก10%=162");
    EXPECT_EQ(rows("h3cut", "h"), "999:7");

    // The reports print the scratch tables, sorted and split as the boxes say.
    result->byAmount->setChecked(true);
    result->split->setChecked(true);
    QTest::mouseClick(result->showSent, Qt::LeftButton);
    QTest::mouseClick(result->showKept, Qt::LeftButton);
    // The reports are recorded in click order, sent then kept. ASSERT stops the test here, since
    // indexing a shorter list below would be out of range.
    ASSERT_EQ(tables.size(), 2);
    EXPECT_EQ(tables[0].table, "previewh3sent2");
    EXPECT_TRUE(tables[0].sent);
    EXPECT_TRUE(tables[0].byAmountDescending);
    EXPECT_EQ(tables[1].table, "previewh3cut");
    EXPECT_EQ(tables[1].connectionString, folder.connectionString());
}

TEST_F(CutWindows, PreviewRefusesABadKeepAndAsksForTheDiscountKind)
{
    bet("h3", "123:250");
    auto* w = new layoff::Tfmcut(folder.connectionString(), 0);
    w->show();
    w->p1->setCurrentIndex(w->cutPageIndex(BetKind::H3));
    layoff::CutPage* page = w->cutPage(BetKind::H3);
    // Not a number, negative, not whole and empty: each must bring up the message and leave the
    // cut page in front, where a good value would move on to the result page.
    for (const char* bad : {"abc", "-5", "1.5", ""}) {
        typeInto(page->keep, QString::fromUtf8(bad));
        QTest::mouseClick(page->cut, Qt::LeftButton);
        EXPECT_TRUE(services->dialogs.lastText().contains("จำนวนที่ต้องการเก็บ")) << bad;
        EXPECT_EQ(w->p1->currentIndex(), w->cutPageIndex(BetKind::H3));
    }
    typeInto(page->extra, "x");
    QTest::mouseClick(page->fight, Qt::LeftButton);
    EXPECT_TRUE(services->dialogs.lastText().contains("ทุนเพิ่ม"));

    w->p1->setCurrentIndex(0);
    // No discount kind is chosen yet, so the message that the value was saved must not appear.
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_NE(services->dialogs.lastText(), "บันทึกค่าเรียบร้อย");
    w->chooseDiscountKind(3);
    // 101 is above 100 percent, so h2 keeps its 0; the 15 typed next is stored and shown in the
    // label.
    typeInto(w->e1, "101");
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(value("select h2 from change3"), "0");
    typeInto(w->e1, "15");
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(services->dialogs.lastText(), "บันทึกค่าเรียบร้อย");
    EXPECT_EQ(value("select h2 from change3"), "15");
    EXPECT_EQ(w->discountLabels[int(BetKind::H2)]->text(), "2ตัวบน=15");
}

TEST_F(CutWindows, CapitalGivesTheKeepAmount)
{
    bet("h3", "123:6000 456:4000");
    run("update change3 set h3 = '20'");
    auto* w = new layoff::Tfmcut(folder.connectionString(), 0);
    w->show();
    w->p1->setCurrentIndex(w->cutPageIndex(BetKind::H3));
    layoff::CutPage* page = w->cutPage(BetKind::H3);
    // The bets total 10000, and less the 20% discount that is 8000 net. With 2000 of extra capital
    // there is 10000 to pay from, which at a rate of 500 covers a keep of 20.
    typeInto(page->extra, "2000");
    QTest::mouseClick(page->fight, Qt::LeftButton);
    EXPECT_EQ(page->net->text(), "8000");
    EXPECT_EQ(page->keep->text(), "20");
}

TEST_F(CutWindows, DeductionCutThenRestoreFromTheMainTab)
{
    bet("h3", "123:250 456:80");
    auto* w = new layoff::Tfmcut2(folder.connectionString(), 0, layoff::Tfmcut2::Mode::Cut);
    w->show();
    // Attached before the refused 101%, so the count of 1 below also shows that the refusal sent
    // no signal.
    QSignalSpy changed(w, &layoff::Tfmcut2::bookChanged);
    w->p1->setCurrentIndex(w->cutPageIndex(BetKind::H3));
    layoff::CutPage* page = w->cutPage(BetKind::H3);
    page->percent->setChecked(true);
    typeInto(page->keep, "101");
    QTest::mouseClick(page->cut, Qt::LeftButton);
    EXPECT_EQ(value("select h3 from cutlogc"), "0");
    // 30% of 250 is 75 and of 80 is 24, which stay on the book and add up to the 99 shown; 175 and
    // 56 are recorded as deducted.
    typeInto(page->keep, "30");
    QTest::mouseClick(page->cut, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(book("h3", "3บนหักออก-1"), "123:75:M 456:24:M");
    EXPECT_EQ(w->resultPage(BetKind::H3)->title->text(), "ผลการวิเคราะห์การตัดยอดที่30%");
    EXPECT_EQ(w->resultPage(BetKind::H3)->kept->text(), "ยอดรวมที่เก็บไว้=99");
    // Both modes use the same single-instance class, so the first window goes before the second is
    // made.
    delete w;

    auto* r = new layoff::Tfmcut2(folder.connectionString(), 0, layoff::Tfmcut2::Mode::Restore);
    r->show();
    QTest::mouseClick(r->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(services->dialogs.lastText(), "กรุณาเลือกชนิดของตัวเลข");
    r->c1Change(0);
    // One round was cut, so the list holds that round and the entry for all rounds together.
    ASSERT_EQ(r->ComboBox1->count(), 2);
    EXPECT_EQ(r->ComboBox1->itemText(0), "ยอดส่งออก3ตัวบนครั้งที่1");
    EXPECT_EQ(r->ComboBox1->itemText(1), "ยอดส่งออก3ตัวบนแบบรวม");
    r->ComboBox1->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, the signal of a user's own pick, so the handler is
    // called by hand.
    r->ComboBox1Change(1);
    QTest::mouseClick(r->BitBtn1, Qt::LeftButton);
    ASSERT_EQ(deductions.size(), 1);
    EXPECT_EQ(deductions[0].rows.statement, "SELECT * FROM qlog WHERE codeins = ?");
    EXPECT_EQ(deductions[0].roundItem, deductions[0].allItem);
    // The answer is set before the click, because the question is asked while the click is being
    // handled.
    services->dialogs.answer(platform::Answer::Yes);
    QTest::mouseClick(r->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(services->dialogs.lastText().startsWith("คืนค่ายอดส่งออก3ตัวบนแบบรวมเรียบร้อย"));
    EXPECT_EQ(rows("tball", "h", "where cus = 'คืนค่า-2'"), "123:175 456:56");
    // Again: nothing is left to restore, and it says so.
    services->dialogs.answer(platform::Answer::Yes);
    QTest::mouseClick(r->BitBtn2, Qt::LeftButton);
    EXPECT_EQ(services->dialogs.lastText(), "ไม่มีข้อมูลให้คืนค่ายอดส่งออก3ตัวบนแบบรวม");
    // Still one row: the second, empty restore logged nothing.
    EXPECT_EQ(value("select count(*) from tblog"), "1");
}

TEST_F(CutWindows, UndoListsTheRoundsAndUndoesOne)
{
    bet("h3", "123:700");
    layoff::CutAllKindsOverLimit(*c, false);
    // 123 is already down to its limit of 500, yet this cut still counts as a round, which gives
    // the list two rounds and the combined entry.
    layoff::CutAllKindsOverLimit(*c, false);
    auto* w = new layoff::Tcutover(folder.connectionString());
    w->show();
    ASSERT_EQ(w->ComboBox1->count(), 3);
    EXPECT_EQ(w->ComboBox1->itemText(2), "ยอดเกินอั้นรวมจากการตัดทั้งหมด");
    QTest::mouseClick(w->Button2, Qt::LeftButton);
    EXPECT_EQ(services->dialogs.lastText(), "กรุณาเลือกข้อมูลการตัดยอด");
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    ASSERT_EQ(rounds.size(), 1);
    // With no entry chosen the report still comes, with round text 0 but the rows of the latest
    // round, 2.
    EXPECT_EQ(rounds[0].cutRoundText, "0");
    EXPECT_EQ(rounds[0].rows.params, QVariantList{QStringLiteral("2")});

    w->ComboBox1->setCurrentIndex(0);
    w->ComboBox1Change(0);
    services->dialogs.answer(platform::Answer::No);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(services->dialogs.lastText(), "ยกเลิกการคืนค่ายอดเกินอั้นจากการตัดครั้งที่1");
    // Answering No also drops the chosen round, so it has to be picked again before the next try.
    EXPECT_EQ(w->cutRoundItem(), 0);
    w->ComboBox1Change(0);
    services->dialogs.answer(platform::Answer::Yes);
    QSignalSpy changed(w, &layoff::Tcutover::bookChanged);
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    EXPECT_EQ(changed.count(), 1);
    // Counted over the whole test, so the cancelled undo made no copy. What comes back is the 200
    // that round 1 took off 700.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(rows("tball", "h", "where cus = 'คืนค่า-1'"), "123:200");
}

} // namespace
