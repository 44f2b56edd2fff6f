/*
 * Drives the payout-rate window with simulated keys and clicks, then compares the row of table
 * change, the window's labels and the recorded dialogs with the expected values. openWindow starts
 * the program and empties the dialog record, so later counts cover the opening and what follows
 * it. save enters a value for a chosen item, and rates reads the row back by position, which
 * equals kDefaults while nothing has been stored. Timer handlers are called directly instead of
 * waiting for them, and a closed window's QPointer is checked for null only after flushDeletes.
 */
#include "shell/tchange.h"
#include "shell_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using shelltest::ShellTest;
using namespace Qt::StringLiterals;

namespace {

class PayoutRates : public ShellTest {
protected:
    // The variant must be set before the window opens, since the captions and the item count
    // follow it: 0 gives 12 items, 1 and 2 give 10. The record is cleared between start and open,
    // so a box raised by the opening itself is still counted.
    QPointer<shell::Tchange> openWindow(int variant = 0)
    {
        start().context().setLotteryVariant(variant);
        ts->dialogs.clear();
        return shell::Tchange::open(main.get());
    }

    // The row of change by position, "/" between the values.
    QString rates()
    {
        QStringList texts;
        // This order is that of the items in c1, so index 3 is both the fourth item and h2. The
        // tests replace expected values by index and depend on it.
        for (const char* c : {"h3", "t3", "l3", "h2", "t2", "l2", "h1", "l1", "h4", "h5", "hb", "lb"})
            texts << value(u"select %1 from change"_s.arg(QLatin1String(c)));
        return texts.join(QLatin1Char('/'));
    }

    // Chooses an item with the keyboard, types the value into the emptied box and saves, as a user does.
    void save(shell::Tchange* w, int item, const QString& typed)
    {
        w->c1->setFocus();
        // Home gives a fixed starting point whatever the previous save left selected; item 3 is
        // then Home and three Downs.
        QTest::keyClick(w->c1, Qt::Key_Home);
        for (int i = 0; i < item; ++i)
            QTest::keyClick(w->c1, Qt::Key_Down);
        QTest::mouseClick(w->e1, Qt::LeftButton);
        typeText(w->e1, typed);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
};

const QString kDefaults = u"500/100/100/70/12/70/3/4/25/25/70/70"_s;

TEST_F(PayoutRates, OpensWithTheStoredRates)
{
    // 9 differs from the default 3, so the label checked below can only be right if it comes from
    // the row.
    exec(u"update change set h1 = '9'"_s);
    QPointer<shell::Tchange> w = openWindow();
    EXPECT_EQ(w->windowTitle(), u"ตั้งอัตราการจ่ายแบบรวม"_s);
    const QStringList labels = {u"3ตัวบน=500"_s, u"3ตัวโต๊ด=100"_s, u"3ตัวล่าง=100"_s, u"2ตัวบน=70"_s,
                                u"คู่โต๊ด=12"_s,  u"2ตัวล่าง=70"_s, u"วิ่งบน=9"_s,     u"วิ่งล่าง=4"_s,
                                u"กลุ่ม4ตัว=25"_s, u"กลุ่ม5ตัว=25"_s};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w->Label[i]->text(), labels[i]) << i;
    EXPECT_EQ(w->c1->count(), 12);
    EXPECT_EQ(w->c1->itemText(10), u"ใบ2ตัวบน"_s);
    EXPECT_EQ(w->c1->itemText(11), u"ใบ2ตัวล่าง"_s);
    // No item is preselected, and chosen() is then 0; it counts from 1, so the first item gives 1.
    EXPECT_EQ(w->c1->currentIndex(), -1);
    EXPECT_EQ(w->c1->placeholderText(), u"เลือกข้อมูล"_s);
    EXPECT_EQ(w->e1->text(), u"100"_s);
    EXPECT_EQ(w->chosen(), 0);
    EXPECT_TRUE(w->Timer1->isActive());
    EXPECT_EQ(w->Timer1->interval(), 500);
    EXPECT_EQ(w->Timer2->interval(), 30000);
    EXPECT_EQ(shell::Tchange::open(main.get()), w.data()); // one window
    EXPECT_EQ(ts->dialogs.count(), 0);
}

TEST_F(PayoutRates, SavedAtItsPositionAndShownAtOnce)
{
    QPointer<shell::Tchange> w = openWindow();
    save(w, 0, u"900"_s);
    EXPECT_EQ(w->chosen(), 1);
    EXPECT_EQ(value(u"select h3 from change"_s), u"900"_s);
    EXPECT_EQ(w->Label[0]->text(), u"3ตัวบน=900"_s);
    // Every item writes the column at its position, the two sheet rates included.
    for (int item = 0; item < 12; ++item) {
        // Each item gets its own number, so a write to the wrong column shows up. After item 2 the
        // row starts 1000/1001/1002/70; the 900 saved above is gone after the first pass.
        save(w, item, QString::number(1000 + item));
        QStringList expected = kDefaults.split(QLatin1Char('/'));
        for (int i = 0; i <= item; ++i)
            expected[i] = QString::number(1000 + i);
        EXPECT_EQ(rates(), expected.join(QLatin1Char('/'))) << "item " << item;
        // The last two items, hb and lb, have no label checked here, only their columns.
        if (item < 10) {
            EXPECT_TRUE(w->Label[item]->text().endsWith(QString::number(1000 + item))) << item;
        }
    }
    EXPECT_EQ(ts->dialogs.count(), 0);
    // Blanks around a whole number are dropped.
    save(w, 6, u" 0 "_s);
    // Zero is the lowest rate accepted.
    EXPECT_EQ(value(u"select h1 from change"_s), u"0"_s);
}

// One refused save: name becomes part of the test's name, choose tells whether an item is picked
// first, and shown is the text of the last dialog expected.
struct Refusal {
    const char* name;
    bool choose;
    QString typed;
    QString shown;
};

class PayoutRateRefused : public PayoutRates, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PayoutRateRefused, StoresNothing)
{
    QPointer<shell::Tchange> w = openWindow();
    if (GetParam().choose) {
        save(w, 3, GetParam().typed);
    } else {
        // save cannot serve here because it always picks an item.
        QTest::mouseClick(w->e1, Qt::LeftButton);
        typeText(w->e1, GetParam().typed);
        QTest::mouseClick(w->Button1, Qt::LeftButton);
    }
    EXPECT_EQ(rates(), kDefaults);
    EXPECT_EQ(ts->dialogs.lastText(), GetParam().shown);
    EXPECT_EQ(ts->dialogs.count(u"beep"_s), 1);
    EXPECT_EQ(w->Label[3]->text(), u"2ตัวบน=70"_s);
}

// Also expected for 99999999999, which is a whole number but exceeds the 32-bit limit of
// 2147483647.
const QString kNotWhole = u"อัตราการจ่ายต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป"_s;

INSTANTIATE_TEST_SUITE_P(Cases, PayoutRateRefused,
                         ::testing::Values(Refusal{"nothing_chosen", false, u"80"_s, u"กรุณาเลือกข้อมูลก่อนบันทึกค่า"_s},
                                           Refusal{"negative", true, u"-5"_s, kNotWhole},
                                           Refusal{"text", true, u"abc"_s, kNotWhole},
                                           Refusal{"decimal", true, u"1.5"_s, kNotWhole},
                                           Refusal{"empty", true, QString(), kNotWhole},
                                           Refusal{"too_large", true, u"99999999999"_s, kNotWhole}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayoutRates, VariantOneOffersTenItemsAndItsFifthWritesT2)
{
    QPointer<shell::Tchange> w = openWindow(1);
    EXPECT_EQ(w->c1->count(), 10);
    EXPECT_EQ(w->c1->itemText(4), u"หัว2ตัว"_s);
    EXPECT_EQ(w->c1->itemText(8), u"หัว3ตัวโต๊ด"_s);
    EXPECT_EQ(w->c1->itemText(9), u"หัว3ตัว"_s);
    EXPECT_EQ(w->Label[4]->text(), u"หัว2ตัว=12"_s);
    EXPECT_EQ(w->Label[9]->text(), u"หัว3ตัว=25"_s);
    save(w, 4, u"15"_s);
    EXPECT_EQ(value(u"select t2 from change"_s), u"15"_s);
    EXPECT_EQ(w->Label[4]->text(), u"หัว2ตัว=15"_s);
}

TEST_F(PayoutRates, VariantTwoCaptions)
{
    QPointer<shell::Tchange> w = openWindow(2);
    EXPECT_EQ(w->c1->count(), 10);
    // The item's text starts with a blank, the label's does not.
    EXPECT_EQ(w->c1->itemText(4), u" 2ตัวX"_s);
    EXPECT_EQ(w->Label[4]->text(), u"2ตัวX=12"_s);
    EXPECT_EQ(w->Label[8]->text(), u"กลุ่ม4ตัว=25"_s);
}

TEST_F(PayoutRates, TimerShowsChangesMadeElsewhereAndRaisesNoBox)
{
    QPointer<shell::Tchange> w = openWindow();
    exec(u"update change set l3 = '120'"_s);
    w->Timer1Timer();
    EXPECT_EQ(w->Label[2]->text(), u"3ตัวล่าง=120"_s);
    // A text that is no whole number is shown as stored, without a box from the timer.
    exec(u"update change set l3 = 'x1'"_s);
    w->Timer1Timer();
    w->Timer1Timer();
    EXPECT_EQ(w->Label[2]->text(), u"3ตัวล่าง=x1"_s);
    EXPECT_EQ(ts->dialogs.count(), 0);
    // Opened by the user, the window says so.
    w->close();
    // The old window must be gone before open is called again, because open returns a window that
    // still exists instead of making one.
    flushDeletes();
    ASSERT_TRUE(w.isNull());
    w = shell::Tchange::open(main.get());
    EXPECT_EQ(ts->dialogs.lastText(), u"'x1' ไม่ใช่ตัวเลขที่ใช้ได้"_s);
}

TEST_F(PayoutRates, ClosesItselfAfterThirtySeconds)
{
    QPointer<shell::Tchange> w = openWindow();
    typeText(w->e1, u"12"_s); // typing does not keep it open
    w->Timer2Timer();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(shell::payoutRates(), nullptr);
}

// The time may run out while a box of the save is open: the window goes once the save is done with it.
TEST_F(PayoutRates, TimeRunningOutDuringABoxClosesAfterIt)
{
    QPointer<shell::Tchange> w = openWindow();
    bool aliveAfterTimer = false;
    // Runs inside the click below, while the refusal box is open and the save has not returned. It
    // captures locals by reference, so it is removed before they go out of scope.
    ts->dialogs.onBox = [&](const platform::Box& box) {
        if (box.kind != u"message"_s || !w)
            return;
        w->Timer2Timer();
        // Pending deletions are run here on purpose: the window has to survive them, as its own
        // save is still on the call stack.
        flushDeletes();
        aliveAfterTimer = !w.isNull();
    };
    QTest::mouseClick(w->Button1, Qt::LeftButton); // nothing chosen: a refusal box
    ts->dialogs.onBox = nullptr;
    EXPECT_TRUE(aliveAfterTimer);
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(rates(), kDefaults);
}

} // namespace
