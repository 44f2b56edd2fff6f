// The keep-limit window and the two number-list windows (own limits, closed numbers) on real program folders.
#include "layoff/numbertablestore.h"
#include "layoff/tcu3.h"
#include "layoff/tnumlimitf.h"
#include "layoff_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using layofftest::Book;

namespace {

// Drives the keep-limit window and the two number-list windows through their own widgets and slots
// on a temporary program folder, then checks what they stored by SQL and what they said by the
// recorded dialog texts. Each window registers itself as a single instance, so a test has to
// delete one before it makes another of the same type. The helpers create and show a window and
// return a reference; ownership stays with the registration, and TearDown deletes what is left. No
// event loop runs in a test body unless it asks for one, so refreshes are called by hand.
class LimitWindows : public Book {
protected:
    using Book::ownLimits;

    // Runs before and after each test, so a registration left by an earlier test is not taken for
    // a live window.
    static void forgetMine()
    {
        ui::SingleInstance<layoff::Tcu3>::forget();
        ui::SingleInstance<layoff::Tnumlimitf>::forget();
        ui::SingleInstance<layoff::Tnumlimitf2>::forget();
    }

    void SetUp() override
    {
        Book::SetUp();
        forgetMine();
    }

    void TearDown() override
    {
        // Deleting through instance() covers both cases: a window still open is destroyed here,
        // and for one the test has already deleted instance() has to be null, which delete
        // ignores. The windows go before Book::TearDown because they were opened on the folder
        // that belongs to the base fixture.
        delete layoff::Tcu3::instance();
        delete layoff::Tnumlimitf::instance();
        delete layoff::Tnumlimitf2::instance();
        forgetMine();
        Book::TearDown();
    }

    // Showing the window already emits highlightChanged once, so a spy attached to the returned
    // window misses that first signal. A test that needs it has to build the window itself and
    // attach the spy before show().
    layoff::Tcu3& keepLimits(int variant = 0)
    {
        auto* w = new layoff::Tcu3(folder.connectionString(), variant);
        w->show();
        return *w;
    }

    // Overloads the base helper of the same name: a string such as "h3:123:5" seeds the table,
    // while an int or no argument opens the window. With an empty working string one folder serves
    // as both the local file and the working file; passing a second folder's string plays a LAN
    // client.
    layoff::Tnumlimitf& ownLimits(int variant = 0, const QString& working = QString())
    {
        auto* w = new layoff::Tnumlimitf(folder.connectionString(), working.isEmpty() ? folder.connectionString() : working,
                                         variant);
        w->show();
        return *w;
    }

    layoff::Tnumlimitf2& closedNumbers(int variant = 0, const QString& working = QString())
    {
        auto* w = new layoff::Tnumlimitf2(folder.connectionString(),
                                          working.isEmpty() ? folder.connectionString() : working, variant);
        w->show();
        return *w;
    }

    // A number keyed into the number field and Enter in the amount field, with the amount typed first.
    static void add(layoff::NumberList& w, int item, const QString& number, const QString& amount = QStringLiteral("0"))
    {
        // The kind comes first because each digit typed without one raises a warning. The number
        // is sent as key strokes so that the field's key handling takes part, and it is appended
        // to whatever the field still holds; the amount is simply replaced.
        w.c1->setCurrentIndex(item);
        w.n2->setText(amount);
        QTest::keyClicks(w.path, number);
        QTest::keyClick(w.n2, Qt::Key_Return);
    }

    // "code:num:h ..." of a list in entry order.
    QString list(const QString& table = QStringLiteral("numlimit"))
    {
        // The cast drops decimals, so 12.5 would read as 12 here. A row whose number or amount is
        // null disappears from the result, since joining with null gives null and group_concat
        // skips it. The outer coalesce turns an empty table into an empty string.
        return value(QStringLiteral("select coalesce(group_concat(r, ' '), '') from (select codeins || ':' || num || ':' "
                                    "|| cast(h as integer) as r from %1 order by id)")
                         .arg(table));
    }

    // The stored switches in fixed order: the half split of the own limits, the warning of the
    // closed numbers, and the highlight of the keep-limit window.
    QString backc() { return value("select back19 || '|' || back23 || '|' || back26 from backc"); }
    // The columns follow the item order of the keep-limit window, so item n of its c1 is the value
    // at position n, counted from 0: item 4 is t2, item 7 is l1 and item 9 is h5.
    QString keptLimits() { return value("select h3 || ' ' || t3 || ' ' || l3 || ' ' || h2 || ' ' || t2 || ' ' || l2 || "
                                        "' ' || h1 || ' ' || l1 || ' ' || h4 || ' ' || h5 from change2"); }
    QStringList texts() const { return services->dialogs.texts(); }
};

// ---- the logic ----------------------------------------------------------------------------------------------------

TEST(NumberLists, DistinctPermutationsKeepTheFirstOfEachArrangement)
{
    // The order matters as well as the content, because sets are stored in this order. Taking
    // positions in turn, 121 gives 121, 112, 211, 211, 112, 121, and keeping the first of each
    // leaves 121, 112, 211.
    const struct {
        const char* number;
        QStringList expected;
    } cases[] = {
        {"123", {"123", "132", "213", "231", "312", "321"}},
        {"112", {"112", "121", "211"}},
        {"122", {"122", "212", "221"}},
        {"121", {"121", "112", "211"}},
        {"777", {"777"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoff::DistinctPermutations(QString::fromLatin1(c.number)), c.expected) << c.number;
}

TEST(NumberLists, FillNumbersPutTheDigitAtItsPosition)
{
    using layoff::FillPosition;
    // The chosen digit stays fixed while the remaining digits count up from zero. With 5 in the
    // tens place the list runs 050 to 059 and then jumps to 150, which is why indexes 9 and 10 are
    // checked together.
    const QStringList tens = layoff::fillNumbers(db::BetKind::H3, FillPosition::Tens, QLatin1Char('5'));
    ASSERT_EQ(tens.size(), 100);
    EXPECT_EQ(tens.mid(0, 3), (QStringList{"050", "051", "052"}));
    EXPECT_EQ(tens.mid(9, 2), (QStringList{"059", "150"}));
    EXPECT_EQ(tens.last(), "959");
    EXPECT_EQ(layoff::fillNumbers(db::BetKind::L3, FillPosition::Hundreds, QLatin1Char('0')).mid(98),
              (QStringList{"098", "099"}));
    EXPECT_EQ(layoff::fillNumbers(db::BetKind::H3, FillPosition::Units, QLatin1Char('9')).mid(0, 2),
              (QStringList{"009", "019"}));
    EXPECT_EQ(layoff::fillNumbers(db::BetKind::L2, FillPosition::Units, QLatin1Char('3')),
              (QStringList{"03", "13", "23", "33", "43", "53", "63", "73", "83", "93"}));
    EXPECT_EQ(layoff::fillNumbers(db::BetKind::H2, FillPosition::Tens, QLatin1Char('3')).mid(0, 2),
              (QStringList{"30", "31"}));
    // A two-digit number has no hundreds place, so the result is an empty list and not an error.
    EXPECT_TRUE(layoff::fillNumbers(db::BetKind::H2, FillPosition::Hundreds, QLatin1Char('3')).isEmpty());
}

// ---- Tcu3 ---------------------------------------------------------------------------------------------------------

TEST_F(LimitWindows, KeepLimitsOpenWithAHundredAndTheStoredLimits)
{
    setLimit("h2", "750");
    layoff::Tcu3& w = keepLimits();
    EXPECT_EQ(w.labels[0]->text(), "3ตัวบน=500");
    EXPECT_EQ(w.labels[3]->text(), "2ตัวบน=750");
    EXPECT_EQ(w.e1->text(), "100");
    EXPECT_EQ(w.c1->currentIndex(), -1);
    // Until a kind is chosen the field holds the preset 100. Item 3 is h2, so choosing it replaces
    // that with the stored 750, and a mouse click then empties the field for typing.
    w.c1->setCurrentIndex(3);
    EXPECT_EQ(w.e1->text(), "750");
    QTest::mouseClick(w.e1, Qt::LeftButton);
    EXPECT_EQ(w.e1->text(), "");
}

TEST_F(LimitWindows, KeepLimitCaptionsFollowTheLotteryVariant)
{
    {
        // Variant 2: the pair-tod label keeps its leading blank, the item has none.
        layoff::Tcu3 x(folder.connectionString(), 2);
        // This window lives on the stack in its own block so that it is gone before keepLimits()
        // makes the next one. It is never shown, so these captions must already be set by the
        // constructor.
        EXPECT_EQ(x.c1->itemText(4), "2ตัวX");
        EXPECT_EQ(x.labels[4]->text(), " 2ตัวX=1000");
        EXPECT_EQ(x.c1->itemText(8), "กลุ่ม4ตัว");
        EXPECT_EQ(x.labels[8]->text(), "กลุ่ม4ตัว=500");
        EXPECT_EQ(x.labels[0]->text(), "3ตัวบน=500");
    }
    layoff::Tcu3& w = keepLimits(1);
    EXPECT_EQ(w.c1->itemText(4), "หัว2ตัว");
    EXPECT_EQ(w.c1->itemText(8), "หัว3ตัวโต๊ด");
    EXPECT_EQ(w.c1->itemText(9), "หัว3ตัว");
    EXPECT_EQ(w.labels[9]->text(), "หัว3ตัว=500");
    // The relabelled items still write their own columns.
    QSignalSpy handed(&w, &layoff::Tcu3::keepLimitsRead);
    w.c1->setCurrentIndex(4);
    w.e1->setText("250");
    w.Button1Click();
    w.c1->setCurrentIndex(9);
    w.e1->setText("0");
    w.Button1Click();
    // Item 4 put 250 in the fifth place, t2, and item 9 put 0 in the tenth, h5; the other eight
    // keep their defaults. Zero is an accepted limit.
    EXPECT_EQ(keptLimits(), "500 500 500 1000 250 1000 5000 5000 500 0");
    EXPECT_EQ(texts(), (QStringList{"บันทึกค่าเรียบร้อย", "บันทึกค่าเรียบร้อย"}));
    ASSERT_EQ(handed.count(), 2);
    EXPECT_EQ(handed.last().at(0).toStringList().at(9), "0");
    EXPECT_EQ(w.labels[4]->text(), "หัว2ตัว=250");
}

TEST_F(LimitWindows, KeepLimitSaveRefusesAnythingButAWholeNumber)
{
    layoff::Tcu3& w = keepLimits();
    // A kind has to be chosen for this test to mean anything: as the next test shows, the typed
    // text draws no refusal while no kind is selected.
    w.c1->setCurrentIndex(0);
    for (const char* typed : {"", "abc", "-5", "1.5", "12 3"}) {
        // Cleared on each pass so that exactly one refusal is counted per typed text.
        services->dialogs.clear();
        w.e1->setText(QString::fromLatin1(typed));
        w.Button1Click();
        ASSERT_EQ(texts().size(), 1) << typed;
        EXPECT_TRUE(texts().first().startsWith("ค่าอั้นต้องเป็นตัวเลขจำนวนเต็ม")) << typed;
        EXPECT_EQ(keptLimits(), "500 500 500 1000 1000 1000 5000 5000 500 500") << typed;
    }
}

TEST_F(LimitWindows, KeepLimitSaveWithoutAKindWritesNothingAndStillSaysSaved)
{
    layoff::Tcu3& w = keepLimits();
    w.e1->setText("abc");
    w.Button1Click();
    EXPECT_EQ(texts(), QStringList{"บันทึกค่าเรียบร้อย"});
    EXPECT_EQ(keptLimits(), "500 500 500 1000 1000 1000 5000 5000 500 500");
}

TEST_F(LimitWindows, KeepLimitRefreshHandsOnWhatAnotherPcChanged)
{
    layoff::Tcu3& w = keepLimits();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 500);
    QSignalSpy handed(&w, &layoff::Tcu3::keepLimitsRead);
    // The slot is called directly, so the result does not depend on the 500 ms interval. The first
    // call hands the limits on even though nothing changed since opening; later calls do so only
    // when the values differ from the last ones handed on.
    w.Timer1Timer();
    ASSERT_EQ(handed.count(), 1);
    EXPECT_EQ(handed.last().at(0).toStringList().join(' '), "500 500 500 1000 1000 1000 5000 5000 500 500");
    w.Timer1Timer();
    EXPECT_EQ(handed.count(), 1) << "unchanged limits are not handed on again";
    setLimit("l1", "42");
    w.Timer1Timer();
    ASSERT_EQ(handed.count(), 2);
    // Index 7 is l1 in the handed list, the same position as its label.
    EXPECT_EQ(handed.last().at(0).toStringList().at(7), "42");
    EXPECT_EQ(w.labels[7]->text(), "วิ่งล่าง=42");
}

TEST_F(LimitWindows, KeepLimitRefreshThatFailsSaysSoOnce)
{
    layoff::Tcu3& w = keepLimits();
    // change2 holds its limits in one row, so removing that row makes every following refresh fail
    // to read.
    run("delete from change2");
    services->dialogs.clear();
    // A real box runs its own event loop: the refresh ticks on while it is open.
    bool open = false;
    services->dialogs.onBox = [&](const platform::Box&) {
        // The flag keeps this callback from entering itself should a nested tick open another box.
        // Such a box would still be recorded, so the count below would show it.
        if (open)
            return;
        open = true;
        w.Timer1Timer();
        w.Timer1Timer();
        open = false;
    };
    for (int i = 0; i < 4; ++i)
        w.Timer1Timer();
    // Six refreshes fail here, four from the loop and two from inside the open box, yet only one
    // message may appear. The window therefore has to note that it has spoken before it opens the
    // box, not after.
    EXPECT_EQ(services->dialogs.count("message"), 1);
    // Once a row can be read again the next tick recovers by itself: it hands the limits on and
    // updates the labels.
    run("insert into change2 values ('1','2','3','4','5','6','7','8','9','10')");
    QSignalSpy handed(&w, &layoff::Tcu3::keepLimitsRead);
    w.Timer1Timer();
    EXPECT_EQ(handed.count(), 1);
    EXPECT_EQ(w.labels[9]->text(), "กลุ่ม5ตัว=10");
    // The callback refers to locals of this test and the dialogs outlive it, so it is removed
    // before they go out of scope.
    services->dialogs.onBox = nullptr;
}

TEST_F(LimitWindows, KeepLimitsThatCannotBeReadAtOpeningAreToldOnce)
{
    run("delete from change2");
    layoff::Tcu3& w = keepLimits();
    // The read at opening and the timer share one "already told" state, so the message from
    // opening also silences the ticks that follow.
    EXPECT_EQ(services->dialogs.count("message"), 1);
    w.Timer1Timer();
    w.Timer1Timer();
    EXPECT_EQ(services->dialogs.count("message"), 1) << "the first ticks do not say it again";
}

// ---- the switches: shown as stored, written only when clicked -------------------------------------------------------

TEST_F(LimitWindows, ShowingTheWindowsWritesNothingAndOnlyOneIsOn)
{
    // Only the exact text 1 means on. Empty, 2 and yes all show as off, and they must stay in the
    // file as they are and not be tidied to 0.
    const struct {
        const char* stored;
        bool on;
    } cases[] = {{"1", true}, {"0", false}, {"", false}, {"2", false}, {"yes", false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.stored);
        run("update backc set back19 = ?, back23 = ?, back26 = ?",
            {QString::fromLatin1(k.stored), QString::fromLatin1(k.stored), QString::fromLatin1(k.stored)});
        const QString before = backc() + keptLimits() + list() + list("numlimit2");
        auto* own = new layoff::Tnumlimitf(folder.connectionString(), folder.connectionString(), 0);
        auto* closed = new layoff::Tnumlimitf2(folder.connectionString(), folder.connectionString(), 0);
        auto* keep = new layoff::Tcu3(folder.connectionString(), 0);
        // The spies are attached between construction and show() because the first signal comes
        // from showing. It is sent exactly once and also when the switch is off, so listeners do
        // not keep an older value.
        QSignalSpy half(own, &layoff::NumberList::switchChanged);
        QSignalSpy check(closed, &layoff::NumberList::switchChanged);
        QSignalSpy red(keep, &layoff::Tcu3::highlightChanged);
        own->show();
        closed->show();
        keep->show();
        EXPECT_EQ(own->f2()->isChecked(), k.on);
        EXPECT_EQ(closed->f3()->isChecked(), k.on);
        EXPECT_EQ(keep->chkcolor->isChecked(), k.on);
        // The program-wide values follow what is shown.
        ASSERT_EQ(half.count(), 1);
        EXPECT_EQ(half.first().at(0).toBool(), k.on);
        ASSERT_EQ(check.count(), 1);
        EXPECT_EQ(check.first().at(0).toBool(), k.on);
        ASSERT_EQ(red.count(), 1);
        EXPECT_EQ(red.first().at(0).toBool(), k.on);
        EXPECT_EQ(backc() + keptLimits() + list() + list("numlimit2"), before);
        // Deleted within the loop, since the next pass makes new windows of the same
        // single-instance types.
        delete own;
        delete closed;
        delete keep;
    }
}

TEST_F(LimitWindows, TheSwitchesStoreOnTheirFiles)
{
    // The second folder plays the server's working file, while the fixture's own folder is this
    // PC.
    testsupport::ProgramFolder server;
    auto onServer = server.connect();
    layoff::Tnumlimitf& own = ownLimits(0, server.connectionString());
    layoff::Tnumlimitf2& closed = closedNumbers(0, server.connectionString());
    layoff::Tcu3& keep = keepLimits();
    QSignalSpy half(&own, &layoff::NumberList::switchChanged);
    QSignalSpy check(&closed, &layoff::NumberList::switchChanged);
    QSignalSpy red(&keep, &layoff::Tcu3::highlightChanged);

    own.f2()->setChecked(true);
    closed.f3()->setChecked(true);
    keep.chkcolor->setChecked(true);
    // The half split lives in the working file, the warning on this PC.
    EXPECT_EQ(testsupport::readText(*onServer, "select back19 || back23 from backc"), "10");
    // Both number-list windows were given the server as working file, but only the half split is
    // written there. The server reads 10 for back19 and back23, while this PC reads 011 for
    // back19, back23 and back26.
    EXPECT_EQ(value("select back19 || back23 || back26 from backc"), "011");
    EXPECT_EQ(half.last().at(0).toBool(), true);
    EXPECT_EQ(check.last().at(0).toBool(), true);
    EXPECT_EQ(red.last().at(0).toBool(), true);

    own.f2()->setChecked(false);
    closed.f3()->setChecked(false);
    keep.chkcolor->setChecked(false);
    EXPECT_EQ(testsupport::readText(*onServer, "select back19 || back23 from backc"), "00");
    EXPECT_EQ(value("select back19 || back23 || back26 from backc"), "000");
    EXPECT_EQ(half.last().at(0).toBool(), false);
    EXPECT_EQ(check.last().at(0).toBool(), false);
    EXPECT_EQ(red.last().at(0).toBool(), false);
}

// ---- Tnumlimitf: adding -------------------------------------------------------------------------------------------

struct AddCase {
    // The variant changes what an item accepts: item 5 takes two digits in variant 0 and three in
    // variant 1, and stores both under t2.
    int variant;
    int item; // 0-based
    const char* number;
    // Goes into back5. With 0 a tod number is stored with its digits sorted, so 321 becomes 123;
    // with 1 it stays as typed.
    const char* todGroupSplit;
    // The expected list() text, in the order in which the rows are inserted.
    const char* rows;
};

class AddNumbers : public LimitWindows, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddNumbers, WritesTheRowsOfTheItem)
{
    const AddCase& c = GetParam();
    run("update backc set back5 = ?", {QString::fromLatin1(c.todGroupSplit)});
    layoff::Tnumlimitf& w = ownLimits(c.variant);
    add(w, c.item, QString::fromLatin1(c.number), "300");
    EXPECT_EQ(list(), QString::fromUtf8(c.rows));
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(w.path->text(), "");
    EXPECT_EQ(w.n2->text(), "300") << "the amount stays for the next number";
}

// Items 8 and 9 store each distinct arrangement of a three-digit number, so 777 gives one row and
// 112 gives three. Item 10 stores the number under both h2 and l2, and item 11 adds the reversed
// number too: 12 gives four rows, but 11 only two because it reads the same backwards.
INSTANTIATE_TEST_SUITE_P(
    Items, AddNumbers,
    ::testing::Values(AddCase{0, 0, "123", "0", "h3:123:300"},
                      AddCase{0, 1, "321", "0", "t3:123:300"},
                      AddCase{0, 1, "321", "1", "t3:321:300"},
                      AddCase{0, 2, "007", "0", "l3:007:300"},
                      AddCase{0, 5, "12", "0", "t2:12:300"},
                      AddCase{1, 5, "123", "0", "t2:123:300"},
                      AddCase{0, 6, "7", "0", "h1:7:300"},
                      AddCase{0, 8, "112", "0", "h3:112:300 h3:121:300 h3:211:300"},
                      AddCase{0, 9, "777", "0", "l3:777:300"},
                      AddCase{0, 9, "121", "0", "l3:121:300 l3:112:300 l3:211:300"},
                      AddCase{0, 10, "12", "0", "h2:12:300 l2:12:300"},
                      AddCase{0, 11, "12", "0", "h2:12:300 h2:21:300 l2:12:300 l2:21:300"},
                      AddCase{0, 11, "11", "0", "h2:11:300 l2:11:300"}));

TEST_F(LimitWindows, AListedNumberIsToldWhereTheItemTellsIt)
{
    run("update backc set back5 = '0'");
    layoff::Tnumlimitf& w = ownLimits();
    add(w, 1, "321", "100");
    // With back5 at 0 both 321 and 123 are stored as 123, so the second is a duplicate. It is
    // refused and the first amount of 100 stays.
    add(w, 1, "123", "900");
    EXPECT_EQ(texts(), QStringList{"มีเลขนี้แล้วในรายการ"});
    services->dialogs.clear();
    add(w, 3, "45", "100");
    // The pair item treats its kinds separately: h2 already has 45 and is reported, keeping 100,
    // while l2 is still stored with 200.
    add(w, 10, "45", "200");
    EXPECT_EQ(texts(), QStringList{"มีเลขนี้แล้วในรายการ"});
    services->dialogs.clear();
    // Sets skip what is listed without a word.
    add(w, 0, "121", "100");
    // The set of 112 is 112, 121 and 211. Since 121 is already listed it keeps its 100, and only
    // the other two are added with 500.
    add(w, 8, "112", "500");
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(list(), "t3:123:100 h2:45:100 l2:45:200 h3:121:100 h3:112:500 h3:211:500");
    EXPECT_EQ(w.models[0]->rowCount(), 3);
    EXPECT_EQ(w.models[0]->item(2, 0)->text(), "211");
    // The selection moves to the row stored last.
    EXPECT_EQ(w.grids[0]->currentIndex().row(), 2);
    // Index 4 is l2 and index 5 is t2 in the number lists, the reverse of the keep-limit window,
    // so indexes must not be carried over from one to the other.
    EXPECT_EQ(w.models[4]->item(0, 1)->text(), "200");
}

TEST_F(LimitWindows, BadNumbersAndAmountsAreRefusedAndNothingIsStored)
{
    layoff::Tnumlimitf& w = ownLimits();
    const struct {
        int item;
        const char* number;
        const char* amount;
        const char* refusal;
    } cases[] = {
        {0, "12", "100", "ป้อนตัวเลขให้ครบ 3 หลัก: 12"},
        {3, "1", "100", "ป้อนตัวเลขให้ครบ 2 หลัก: 1"},
        {0, "123", "", "จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: "},
        {0, "123", "abc", "จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: abc"},
        {8, "123", "-1", "จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: -1"},
        {11, "12", "2.5", "จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: 2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        // A refused number stays in the field, and add() types behind what is there, so the field
        // is emptied before each case.
        w.path->clear();
        services->dialogs.clear();
        add(w, c.item, QString::fromLatin1(c.number), QString::fromLatin1(c.amount));
        EXPECT_EQ(texts(), QStringList{QString::fromUtf8(c.refusal)});
        EXPECT_EQ(list(), "");
        EXPECT_EQ(w.path->text(), QString::fromLatin1(c.number)) << "kept for correcting";
    }
}

TEST_F(LimitWindows, TheNumberFieldTakesDigitsOnlyAndWantsAKindFirst)
{
    layoff::Tnumlimitf& w = ownLimits();
    QTest::keyClicks(w.path, "1a2");
    // Two warnings for three keys: each digit is accepted with a warning, while the letter is
    // dropped without one.
    EXPECT_EQ(texts(), (QStringList{"กรุณาเลือกชนิดของข้อมูลก่อน", "กรุณาเลือกชนิดของข้อมูลก่อน"}));
    EXPECT_EQ(w.path->text(), "12");
    QTest::keyClick(w.path, Qt::Key_Backspace);
    EXPECT_EQ(w.path->text(), "12");
    services->dialogs.clear();
    QTest::keyClick(w.n2, Qt::Key_Return);
    EXPECT_EQ(list(), "");
    EXPECT_EQ(w.path->text(), "");
    EXPECT_EQ(texts(), QStringList{"กรุณาเลือกชนิดของข้อมูลก่อน"}) << "emptied, which warns once more";
}

// ---- Tnumlimitf: the fill by digit --------------------------------------------------------------------------------

TEST_F(LimitWindows, FillByDigitAndPositionAddsTheHundredNumbersSkippingListedOnes)
{
    // 151 has a 5 in the tens place, so it belongs to the fill below and must be skipped with its
    // 7 kept. That leaves 99 new rows and 100 in total.
    ownLimits("h3:151:7");
    layoff::Tnumlimitf& w = ownLimits();
    w.c5->setCurrentIndex(0);
    EXPECT_EQ(w.e1->text(), "50000");
    w.c2->setCurrentIndex(0); // 3ตัวบน
    w.c3->setCurrentIndex(1); // หลักสิบ
    w.c4->setCurrentIndex(5);
    w.FillNumberLimitsByDigit();
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(value("select count(*) from numlimit where codeins = 'h3'"), "100");
    EXPECT_EQ(value("select group_concat(num, ' ') from (select num from numlimit order by id limit 4)"),
              "151 050 051 052");
    EXPECT_EQ(value("select h from numlimit where num = '151'"), "7");
    EXPECT_EQ(value("select count(*) from numlimit where h = 50000 and substr(num, 2, 1) = '5'"), "99");
    // The bar ends at the zero-based position of the last number in percent. For 100 numbers that
    // is 99, and for the ten numbers of the second fill 9 of 10 gives 90.
    EXPECT_EQ(w.pg1->value(), 99);
    EXPECT_EQ(w.models[0]->rowCount(), 100);

    w.c5->setCurrentIndex(2);
    EXPECT_EQ(w.e1->text(), "0");
    // The fill's kind box has its own numbering: 2 is h2 and 3 is l2, whereas in c1 item 3 is h2.
    w.c2->setCurrentIndex(3); // 2ตัวล่าง
    w.c3->setCurrentIndex(2); // หลักหน่วย
    w.c4->setCurrentIndex(3);
    w.FillNumberLimitsByDigit();
    EXPECT_EQ(value("select group_concat(num || ':' || cast(h as integer), ' ') from numlimit where codeins = 'l2'"),
              "03:0 13:0 23:0 33:0 43:0 53:0 63:0 73:0 83:0 93:0");
    EXPECT_EQ(w.pg1->value(), 90);
}

TEST_F(LimitWindows, FillChecksEveryChoiceBeforeItWrites)
{
    layoff::Tnumlimitf& w = ownLimits();
    // A missing take/send choice stops the fill at once. A missing digit and a position that does
    // not fit the kind are both reported, as in the fourth case, where a two-digit kind is
    // combined with the hundreds. A missing kind or position ends the fill without a word.
    const struct {
        int takeSend, kind, position, digit;
        const char* fillAmount;
        QStringList said;
    } cases[] = {
        {-1, 0, 0, 1, "5", {"กรุณาเลือกการรับ/ส่ง"}},
        {1, 2, 0, 1, "5", {"คุณเลือกข้อมูลผิด"}},
        {1, 0, 1, -1, "5", {"กรุณาเลือกตัวเลข"}},
        {1, 3, 0, -1, "5", {"กรุณาเลือกตัวเลข", "คุณเลือกข้อมูลผิด"}},
        {1, -1, 1, 2, "5", {}},
        {1, 0, -1, 2, "5", {}},
        {1, 0, 1, 2, "x", {"จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: x"}},
        {1, 0, 1, 2, "", {"จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.join('/').toStdString());
        services->dialogs.clear();
        w.c5->setCurrentIndex(c.takeSend);
        // Set after c5, because choosing take or send writes its own preset into this field.
        w.e1->setText(QString::fromLatin1(c.fillAmount));
        w.c2->setCurrentIndex(c.kind);
        w.c3->setCurrentIndex(c.position);
        w.c4->setCurrentIndex(c.digit);
        w.FillNumberLimitsByDigit();
        EXPECT_EQ(texts(), c.said);
        EXPECT_EQ(list(), "");
    }
}

// ---- Tnumlimitf: deleting, editing, the server's list ---------------------------------------------------------------

TEST_F(LimitWindows, DeletingAKindOrAllDeletesAtOnce)
{
    ownLimits("h3:123:5 h3:124:5 l2:12:5 h1:7:5");
    layoff::Tnumlimitf& w = ownLimits();
    w.deleteButtons[0]->click();
    EXPECT_EQ(texts(), QStringList{"ลบข้อมูลเรียบร้อย"});
    // The single Ok button shows that the box comes as a report. Deleting one row through a
    // navigator does ask first.
    EXPECT_EQ(services->dialogs.boxes.first().buttons, platform::Buttons::Ok) << "told, not asked";
    EXPECT_EQ(list(), "l2:12:5 h1:7:5");
    EXPECT_EQ(w.models[0]->rowCount(), 0);
    EXPECT_EQ(w.models[4]->rowCount(), 1);
    services->dialogs.clear();
    w.BitBtn1->click();
    EXPECT_EQ(texts(), QStringList{"ลบข้อมูลเรียบร้อย"});
    EXPECT_EQ(list(), "");
    EXPECT_EQ(w.models[4]->rowCount(), 0);
    EXPECT_EQ(w.models[6]->rowCount(), 0);
}

TEST_F(LimitWindows, AGridEditIsCheckedBeforeItIsStored)
{
    run("update backc set back5 = '0'");
    ownLimits("h3:123:5 h3:124:5 t3:789:5");
    layoff::Tnumlimitf& w = ownLimits();
    QStandardItemModel* m = w.models[0];
    // Typed into the cell as a user does: F2, the text, Enter.
    auto typeInto = [&](int row, int column, const QString& text, int grid = 0) {
        w.grids[grid]->setCurrentIndex(w.models[grid]->index(row, column));
        QTest::keyClick(w.grids[grid], Qt::Key_F2);
        auto* editor = w.grids[grid]->viewport()->findChild<QLineEdit*>();
        // In a lambda a failed ASSERT leaves only the lambda, so the test goes on, but without
        // dereferencing a missing editor.
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over, then the window takes the edit up.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    typeInto(0, 1, "700");
    EXPECT_EQ(list(), "h3:123:700 h3:124:5 t3:789:5");
    // A tod number is kept sorted, as an added one is.
    typeInto(0, 0, "654", 1);
    EXPECT_EQ(list(), "h3:123:700 h3:124:5 t3:456:5");
    typeInto(0, 1, "7.5");
    EXPECT_EQ(texts(), QStringList{"จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: 7.5"});
    EXPECT_EQ(m->item(0, 1)->text(), "700") << "the grid shows what is stored";
    services->dialogs.clear();
    typeInto(0, 0, "124");
    EXPECT_EQ(texts(), QStringList{"มีเลขนี้แล้วในรายการ"});
    services->dialogs.clear();
    typeInto(0, 0, "99");
    EXPECT_EQ(texts(), QStringList{"ป้อนตัวเลขให้ครบ 3 หลัก: 99"});
    // A plain three-digit kind keeps its digits as typed, unlike the tod number above, so 321 is
    // stored unsorted.
    typeInto(0, 0, "321");
    EXPECT_EQ(list(), "h3:321:700 h3:124:5 t3:456:5");
    services->dialogs.clear();
    w.grids[0]->setCurrentIndex(m->index(1, 0));
    // The answer is queued before the click because the question is asked during it. The navigator
    // removes the current row, here 124 in row 1.
    services->dialogs.answer(platform::Answer::Yes);
    w.navigators[0]->click();
    EXPECT_EQ(texts(), QStringList{"คุณจะลบเลข124หรือไม่ ?"});
    EXPECT_EQ(list(), "h3:321:700 t3:456:5");
}

TEST_F(LimitWindows, LoadFromTheServerReplacesTheLocalList)
{
    testsupport::ProgramFolder server;
    auto onServer = server.connect();
    for (const char* table : {"numlimit", "numlimit2"}) {
        db::execute(*onServer, QStringLiteral("insert into %1 (num, h, codeins) values ('123', 500, 'h3'), "
                                              "('5', null, 'l1'), ('4567', 0, 'h4')")
                                   .arg(QLatin1String(table)));
    }
    ownLimits("h3:999:1 l2:12:3");
    run("insert into numlimit2 (num, h, codeins) values ('111', 0, 'h3')");
    // Only a LAN client offers the load.
    EXPECT_TRUE(ownLimits(0, server.connectionString()).bt2->isHidden());
    // The LAN setting is changed with no window open, and the next window is made afresh to pick
    // it up.
    delete layoff::Tnumlimitf::instance();
    run("update cstr set tran = '1'");

    layoff::Tnumlimitf& own = ownLimits(0, server.connectionString());
    ASSERT_FALSE(own.bt2->isHidden());
    own.bt2->click();
    EXPECT_EQ(texts(), QStringList{"โหลดข้อมูลเรียบร้อย"});
    // The local rows 999 and 12 are gone and the server's order is kept. The null amount of l1
    // arrives as 0.
    EXPECT_EQ(list(), "h3:123:500 l1:5:0 h4:4567:0");
    EXPECT_EQ(own.pg1->value(), 100);
    EXPECT_EQ(own.models[0]->item(0, 0)->text(), "123");

    layoff::Tnumlimitf2& closed = closedNumbers(0, server.connectionString());
    closed.bt2->click();
    EXPECT_EQ(list("numlimit2"), "h3:123:500 l1:5:0 h4:4567:0");
    // Loaded running rows stay in the table, out of sight.
    EXPECT_TRUE(closed.grids[7]->isHidden());
    EXPECT_EQ(closed.models[7]->rowCount(), 0) << "a hidden grid is not read";

    // A server row that is not a whole amount stops the load before the local list changes.
    services->dialogs.clear();
    db::execute(*onServer, "update numlimit set h = 12.5 where num = '123'");
    own.bt2->click();
    EXPECT_EQ(texts(), QStringList{"ข้อมูลจากServerไม่ถูกต้อง: h3 123 จำนวน 12.5"});
    // The amounts are checked before the local rows are removed, so one bad row leaves the whole
    // earlier list in place.
    EXPECT_EQ(list(), "h3:123:500 l1:5:0 h4:4567:0");

    // An empty server list empties the local one.
    services->dialogs.clear();
    db::execute(*onServer, "delete from numlimit");
    own.bt2->click();
    EXPECT_EQ(texts(), QStringList{"โหลดข้อมูลเรียบร้อย"});
    EXPECT_EQ(list(), "");
}

// ---- Tnumlimitf2 --------------------------------------------------------------------------------------------------

TEST_F(LimitWindows, TheClosedNumberListOffersFiveKindsOutsideVariantOne)
{
    layoff::Tnumlimitf2& w = closedNumbers();
    EXPECT_EQ(w.windowTitle(), "แจ้งเตือนเลขปิดรับ");
    EXPECT_EQ(w.c1->count(), 9);
    EXPECT_EQ(w.c1->itemText(5), "3ตัวบนชุด");
    EXPECT_EQ(w.c1->itemText(8), "2ตัวบนล่าง+กลับ");
    // Outside variant 1 only the first five kinds are offered, so grids and delete buttons from
    // index 5 on are hidden together.
    for (int g = 0; g < layoff::NumberList::GridCount; ++g) {
        EXPECT_EQ(w.grids[g]->isHidden(), g >= 5) << g;
        EXPECT_EQ(w.deleteButtons[g]->isHidden(), g >= 5) << g;
    }
    EXPECT_TRUE(w.c5->isHidden());
    EXPECT_EQ(w.amountLabel->text(), "ป้อน0+ENTER");
    EXPECT_EQ(w.n2->toolTip(), "0+ENTER");
    EXPECT_EQ(w.fillLabel->text(), "เลือกข้อมูลที่ต้องการ");
    // The fill starts at once, with the amount as it stands.
    EXPECT_EQ(w.e1->text(), "0");
    w.c2->setCurrentIndex(2);
    w.c3->setCurrentIndex(1);
    w.c4->setCurrentIndex(9);
    w.FillNumberLimitsByDigit();
    // The digit 9 in the tens place of h2 gives 90 to 99: ten rows, the smallest 90, all with the
    // amount 0.
    EXPECT_EQ(value("select count(*) || ' ' || min(num) || ' ' || cast(max(h) as integer) from numlimit2 where codeins = 'h2'"),
              "10 90 0");
    // With fewer single kinds the sets move up in the item list: the pair that is item 10 among
    // the own limits is item 7 here. An amount other than 0 is stored as typed.
    add(w, 7, "34", "25");
    EXPECT_EQ(value("select group_concat(codeins || ':' || num || ':' || cast(h as integer), ' ') from numlimit2 where num = '34'"),
              "h2:34:25 l2:34:25");
    EXPECT_EQ(list(), "") << "the own limits are not touched";
}

TEST_F(LimitWindows, HeadNumbersAreClosedInVariantOne)
{
    layoff::Tnumlimitf2& w = closedNumbers(1);
    ASSERT_EQ(w.c1->count(), 10);
    EXPECT_EQ(w.c1->itemText(9), "หัว3ตัวบน");
    EXPECT_FALSE(w.grids[5]->isHidden());
    EXPECT_FALSE(w.deleteButtons[5]->isHidden());
    EXPECT_FALSE(w.navigators[5]->isHidden());
    EXPECT_EQ(w.models[5]->headerData(0, Qt::Horizontal).toString(), "หัว3ตัว");
    // The extra item takes three digits but is stored under t2 and shown in grid 5, the place the
    // pair-tod kind has in other variants. Adding the same number again is reported and leaves a
    // single row.
    add(w, 9, "456");
    add(w, 9, "456");
    EXPECT_EQ(texts(), QStringList{"มีเลขนี้แล้วในรายการ"});
    EXPECT_EQ(list("numlimit2"), "t2:456:0");
    EXPECT_EQ(w.models[5]->item(0, 0)->text(), "456");
}

} // namespace
