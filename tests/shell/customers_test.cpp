/*
 * Drives the customer window and the rates window over a database file: customers are inserted by
 * SQL, a window is opened, buttons and cells are used as a user would, and then both the table cus
 * and the grid are checked. The fixture's helpers read cus by query, so a value that is only on
 * screen does not pass as stored. Dialog answers form a queue and must be put in before the click
 * that asks for them. Many checks count boxes or take them by index, so the record is cleared once
 * the window is open.
 */
#include "shell/customerlist.h"
#include "shell/tcuschange.h"
#include "shell/tcuss.h"
#include "shell_support.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using shelltest::ShellTest;
using namespace Qt::StringLiterals;

namespace {

const QString kDuplicate = QStringLiteral("ไม่สามารถเพิ่มชื่อได้เพราะมีชื่อนี้อยู่แล้วในระบบ");
// The order is that of the percent boxes, so 1 to 10 typed there read back as 1,2,3 and so on up
// to 10. The two lists do not match position by position: here the fifth and sixth are c2lp and
// c2tp, while kRateColumns has t2 before l2.
const QString kDiscountColumns = QStringLiteral("c3hp, c3tp, c3lp, c2hp, c2lp, c2tp, c1hp, c1lp, c4hp, c5hp");
const QString kRateColumns = QStringLiteral("h3, t3, l3, h2, t2, l2, h1, l1, h4, h5");

class Customers : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Written before a test calls start(), so the lists begin in creation order whatever the
        // fixture's database holds. A test that wants the order by name sets '1' itself.
        exec(QStringLiteral("update backc set back21 = '0'"));
    }

    // A customer as an earlier session left it: id equal to name unless given.
    void customer(const QString& name, double percent = 0, double rate = 0, const QString& id = QString())
    {
        // There are 22 placeholders: name, id, ten times percent and ten times rate. A null id
        // falls back to the name, while an empty text that is not null would be stored as it is.
        exec(QStringLiteral("insert into cus (name, id, c3hp, c3tp, c3lp, c2hp, c2lp, c2tp, c1hp, c1lp, c4hp, c5hp, "
                            "h3, t3, l3, h2, t2, l2, h1, l1, h4, h5) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             QVariantList{name, id.isNull() ? name : id} + QVariantList(10, percent) + QVariantList(10, rate));
    }

    // One column of the customers of cus in creation order, "/" between them.
    QString column(const QString& expr, const QString& where = QStringLiteral("1"))
    {
        // Both arguments become part of the SQL text, so they must be literals written in a test.
        // The default condition "1" is true for every customer, sheet customers included.
        db::Dataset d(folder.connect());
        d.open(QStringLiteral("select %1 from cus where %2 order by id2").arg(expr, where));
        QStringList texts;
        for (d.first(); !d.eof(); d.next())
            texts << d.text(0);
        return texts.join(QLatin1Char('/'));
    }
    // Columns of one customer as the grid shows them, "," between them.
    QString row(const QString& name, const QString& columns)
    {
        // Only the first matching customer is read. An unknown name gives an empty text, because
        // eof ends the loop before the first field.
        db::Dataset d(folder.connect());
        d.open(QStringLiteral("select %1 from cus where name = ?").arg(columns), {name});
        QStringList texts;
        for (int i = 0; !d.eof() && i < d.fieldCount(); ++i)
            texts << d.text(i);
        return texts.join(QLatin1Char(','));
    }

    static QString gridNames(QTableView* grid)
    {
        // Names are taken in the model's own row order, so the result shows both the sorting and
        // which customers are left out of the list.
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, 0).data().toString();
        return names.join(QLatin1Char('/'));
    }

    // Edits one cell as a user does: F2, the whole text replaced by typing, Enter.
    void editCell(QTableView* grid, int row, int col, const QString& text)
    {
        grid->setCurrentIndex(grid->model()->index(row, col));
        QTest::keyClick(grid, Qt::Key_F2);
        // The editor exists only after F2 and is a child of the viewport. A failed assertion
        // leaves this helper only, and the calling test goes on with its own checks.
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the delegate commits from the event loop
        flushDeletes();                    // and lets go of its editor
    }

    // Starts the program only if the test has not done so. A test can therefore change the context
    // first, or open this window and the rates window on the same main window.
    shell::Tcuss* openCustomers()
    {
        if (!main)
            start();
        return shell::Tcuss::open(main.get());
    }

    shell::Tcuschange* openRates()
    {
        if (!main)
            start();
        return shell::Tcuschange::open(main.get());
    }

    void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(Customers, AddAsksTheNameAndTenPercentsAndTakesTheDefaultRates)
{
    // Both values differ from the 500 and 25 that an added customer gets when the table change is
    // left alone, so finding 450 and 30 in the new row proves that the rates are read from there.
    exec(QStringLiteral("update change set h3 = '450', h5 = '30'"));
    customer(QStringLiteral("อำไพ"));
    shell::Tcuss* w = openCustomers();
    ts->dialogs.clear();
    // The name comes first, then ten different percents in the order of the boxes. Because no two
    // are equal, a percent stored in the wrong column shows up in the row.
    ts->dialogs.type(QStringLiteral("สมชาย"));
    for (int p = 1; p <= 10; ++p)
        ts->dialogs.type(QString::number(p));
    click(w->Button2);

    const QStringList prompts = {
        QStringLiteral("ป้อนชื่อลูกค้า"),        QStringLiteral("ป้อนเปอร์เซ็น3ตัวบน"),  QStringLiteral("ป้อนเปอร์เซ็น3ตัวโต๊ด"),
        QStringLiteral("ป้อนเปอร์เซ็น3ตัวล่าง"), QStringLiteral("ป้อนเปอร์เซ็น2ตัวบน"),  QStringLiteral("ป้อนเปอร์เซ็น2ตัวล่าง"),
        QStringLiteral("ป้อนเปอร์เซ็น2ตัวโต๊ด"), QStringLiteral("ป้อนเปอร์เซ็นวิ่งบน"),  QStringLiteral("ป้อนเปอร์เซ็นวิ่งล่าง"),
        QStringLiteral("ป้อนเปอร์เซ็น4ตัว"),     QStringLiteral("ป้อนเปอร์เซ็น5ตัว")};
    EXPECT_EQ(ts->dialogs.texts(), prompts);
    EXPECT_EQ(ts->dialogs.boxes[1].defaultText, QStringLiteral("20"));
    EXPECT_EQ(ts->dialogs.boxes[1].caption, prompts[1]);
    EXPECT_EQ(row(QStringLiteral("สมชาย"), QStringLiteral("id, ") + kDiscountColumns),
              QStringLiteral("สมชาย,1,2,3,4,5,6,7,8,9,10"));
    EXPECT_EQ(row(QStringLiteral("สมชาย"), kRateColumns), QStringLiteral("450,100,100,70,12,70,3,4,25,30"));
    // The list shows the new customer last, and there.
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("อำไพ/สมชาย"));
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 1);
}

TEST_F(Customers, AddWithOnePercentForEveryKind)
{
    shell::Tcuss* w = openCustomers();
    ts->dialogs.clear();
    ts->dialogs.type(QStringLiteral("มานี"));
    // A single answer serves all ten percent columns; the rates are not asked and come from the
    // table change as with the other button.
    ts->dialogs.type(QStringLiteral("15"));
    click(w->Button4);
    EXPECT_EQ(ts->dialogs.texts(), (QStringList{QStringLiteral("ป้อนชื่อลูกค้า"), QStringLiteral("ป้อนเปอร์เซ็นโดยรวม")}));
    EXPECT_EQ(row(QStringLiteral("มานี"), kDiscountColumns), QStringLiteral("15,15,15,15,15,15,15,15,15,15"));
    EXPECT_EQ(row(QStringLiteral("มานี"), kRateColumns), QStringLiteral("500,100,100,70,12,70,3,4,25,25"));
}

// The field shown also selects what is checked: when it is empty the refusal is silent and the
// name box is the only box, otherwise a message and exactly one beep are expected.
struct AddRefusal {
    const char* name;
    std::optional<QString> typedName; // nullopt: the name box is cancelled
    QString percent;                  // typed into the first percent box, when one is asked
    QString shown;                    // the last text shown; empty: nothing after the name box
};

class AddRefused : public Customers, public ::testing::WithParamInterface<AddRefusal> {};

TEST_P(AddRefused, AddsNothing)
{
    customer(QStringLiteral("อำไพ"));
    // Name and id differ here, so a new name has to be compared with both: "ใหม่" is nobody's name
    // but is still taken as an id.
    customer(QStringLiteral("เก่า"), 0, 0, QStringLiteral("ใหม่")); // renamed in the grid, id not yet following
    shell::Tcuss* w = openCustomers();
    ts->dialogs.clear();
    const AddRefusal& c = GetParam();
    if (c.typedName)
        ts->dialogs.type(*c.typedName);
    else
        ts->dialogs.cancelInput();
    // Queued in every case, even where the name is refused first and no percent box comes up to
    // use it.
    ts->dialogs.type(c.percent);
    click(w->Button2);
    EXPECT_EQ(column(QStringLiteral("name")), QStringLiteral("อำไพ/เก่า"));
    if (c.shown.isEmpty()) {
        EXPECT_EQ(ts->dialogs.count(), 1); // the name box only
    } else {
        EXPECT_EQ(ts->dialogs.lastText(), c.shown);
        EXPECT_EQ(ts->dialogs.count(QStringLiteral("beep")), 1);
    }
}

// Three blanks count as no name, and the sheet word is refused at the start of a name as well as
// inside it. The 51 characters are one more than the limit of 50. In the last case the name is
// accepted and the first percent fails, which shows that no customer is stored until the answers
// are complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddRefused,
    ::testing::Values(
        AddRefusal{"cancelled", std::nullopt, u"10"_s, QString()},
        AddRefusal{"empty", u""_s, u"10"_s, QString()}, AddRefusal{"blanks", u"   "_s, u"10"_s, QString()},
        AddRefusal{"sheet_marker", u"สมชายแผ่นที่1"_s, u"10"_s,
                   u"ชื่อลูกค้าห้ามมีคำว่า \"แผ่น\" (ใช้สำหรับแผ่นงานของลูกค้า)"_s},
        AddRefusal{"marker_inside", u"แผ่นทอง"_s, u"10"_s,
                   u"ชื่อลูกค้าห้ามมีคำว่า \"แผ่น\" (ใช้สำหรับแผ่นงานของลูกค้า)"_s},
        AddRefusal{"existing", u"อำไพ"_s, u"10"_s, kDuplicate},
        AddRefusal{"an_id_not_yet_following", u"ใหม่"_s, u"10"_s, kDuplicate},
        AddRefusal{"too_long", QString(51, QChar(0x0E01)), u"10"_s,
                   u"ชื่อลูกค้ายาวเกิน 50 ตัวอักษร ไม่มีการบันทึกข้อมูล"_s},
        AddRefusal{"percent_not_a_number", u"สมศรี"_s, u"abc"_s, u"'abc' ไม่ใช่ตัวเลขที่ใช้ได้"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Customers, CopyMakesNumberedCustomersWithTheSourcePercentsAndTheDefaultRates)
{
    // The two customers differ in everything a copy could take: percents of 12 show that the
    // selected row was the source, and a rate of 999 would show up in the copies if rates were
    // copied too.
    customer(QStringLiteral("A"), 12, 999);
    customer(QStringLiteral("B"), 5, 5);
    shell::Tcuss* w = openCustomers();
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    // The click has to come before the typing, or the 3 would be added to the text the box already
    // holds.
    QTest::mouseClick(w->Edit1, Qt::LeftButton); // empties the box
    EXPECT_EQ(w->Edit1->text(), QString());
    typeText(w->Edit1, QStringLiteral("3"));
    ts->dialogs.clear();
    click(w->Button3);
    EXPECT_EQ(column(QStringLiteral("name")), QStringLiteral("A/B/A1/A2/A3"));
    // In LIKE the underscore stands for exactly one character, so A1, A2 and A3 match and A itself
    // does not. Each copy gets its own name as id, not the id of the source.
    EXPECT_EQ(column(QStringLiteral("id"), QStringLiteral("name like 'A_'")), QStringLiteral("A1/A2/A3"));
    EXPECT_EQ(row(QStringLiteral("A2"), kDiscountColumns), QStringLiteral("12,12,12,12,12,12,12,12,12,12"));
    EXPECT_EQ(row(QStringLiteral("A3"), kRateColumns), QStringLiteral("500,100,100,70,12,70,3,4,25,25"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ป้อนข้อมูลจำนวน3รายชื่อเรียบร้อย"));
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("A/B/A1/A2/A3"));
    // The last copy becomes the current row: five customers, so index 4.
    EXPECT_EQ(w->DBGrid1->currentIndex().row(), 4);
}

TEST_F(Customers, CopyRefusedMakesNoCopyAtAll)
{
    customer(QStringLiteral("A"));
    customer(QStringLiteral("A2"));
    shell::Tcuss* w = openCustomers();
    w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(0, 0));
    // A2 exists: neither A1 nor A3 is made.
    ts->dialogs.clear();
    // The count is the one the box opens with. It reaches past A1, so a copy that wrote customers
    // one by one would leave A1 behind when it met A2.
    click(w->Button3);
    EXPECT_EQ(ts->dialogs.lastText(), kDuplicate + QStringLiteral("\nA2"));
    EXPECT_EQ(column(QStringLiteral("name")), QStringLiteral("A/A2"));
    // A count that is no whole number copies nothing.
    for (const QString& bad : {QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("-2"), QString()}) {
        // setText skips the click that empties the box. Zero and a negative count get the same
        // refusal as letters, and an empty box is quoted as ''.
        w->Edit1->setText(bad);
        ts->dialogs.clear();
        click(w->Button3);
        EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("'%1' ไม่ใช่ตัวเลขที่ใช้ได้").arg(bad));
        EXPECT_EQ(column(QStringLiteral("name")), QStringLiteral("A/A2"));
    }
}

TEST_F(Customers, CheckNamesEveryMismatchThenIdFollowsName)
{
    customer(QStringLiteral("A"));
    customer(QStringLiteral("B"), 0, 0, QStringLiteral("old B"));
    customer(QStringLiteral("C"), 0, 0, QStringLiteral("old C"));
    shell::Tcuss* w = openCustomers();
    ts->dialogs.clear();
    click(w->Button5);
    // One message for each customer whose id differs from the name, in list order; A matches and
    // is not mentioned. The ids are then set from the names.
    EXPECT_EQ(ts->dialogs.texts(), (QStringList{QStringLiteral("ชื่อลูกค้า B ผิดปกติ  กรุณาตรวจสอบ"),
                                                QStringLiteral("ชื่อลูกค้า C ผิดปกติ  กรุณาตรวจสอบ")}));
    EXPECT_EQ(column(QStringLiteral("id")), QStringLiteral("A/B/C"));
    // Column 11 shows the id, so the grid has to be brought up to date as well as the table.
    EXPECT_EQ(w->DBGrid1->model()->index(1, 11).data().toString(), QStringLiteral("B"));
}

// id is the unique key: two customers of one name keep their ids, and the check and the closing say so.
TEST_F(Customers, TwoCustomersOfOneNameKeepTheirIds)
{
    customer(QStringLiteral("A"));
    customer(QStringLiteral("A"), 0, 0, QStringLiteral("A-2"));
    // The QPointer turns null when the window is deleted, which lets the test see that closing
    // went through.
    QPointer<shell::Tcuss> w = openCustomers();
    ts->dialogs.clear();
    click(w->Button5);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ไม่สามารถ บันทึก มีรหัส ซำ้  กรุณาตรวจสอบ"));
    EXPECT_EQ(column(QStringLiteral("id")), QStringLiteral("A/A-2"));
    ts->dialogs.clear();
    w->close();
    flushDeletes();
    // Ids that cannot follow their names do not keep the window open: it reports the clash and
    // goes.
    EXPECT_TRUE(w.isNull());
    // The closing has a text of its own, one character different from the button's, so the two
    // cannot share a constant.
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ไม่สามารถ บันทึก มีรหัส ซำ้  กรณาตรวจสอบ"));
    EXPECT_EQ(column(QStringLiteral("id")), QStringLiteral("A/A-2"));
    // The file itself refuses a second customer of one id.
    EXPECT_THROW(exec(QStringLiteral("insert into cus (name, id) values ('Z', 'A')")), db::DbError);
}

TEST_F(Customers, SortByNameOrByCreation)
{
    customer(QStringLiteral("ค"));
    customer(QStringLiteral("ก"));
    customer(QStringLiteral("ข"));
    customer(QStringLiteral("กแผ่นที่1")); // a sheet customer: never listed
    // Replaces the '0' from SetUp before the window is opened, because the window takes the state
    // of f2 from the stored order.
    exec(QStringLiteral("update backc set back21 = '1'"));
    shell::Tcuss* w = openCustomers();
    EXPECT_TRUE(w->f2->isChecked());
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("ก/ข/ค"));

    // One click has to reach three places: the stored back21, the settings of the running session
    // and the list on screen.
    QTest::mouseClick(w->f2, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select back21 from backc")), QStringLiteral("0"));
    EXPECT_FALSE(main->context().settings().customerSortByName);
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("ค/ก/ข"));

    QTest::mouseClick(w->f2, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select back21 from backc")), QStringLiteral("1"));
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("ก/ข/ค"));

    // An added customer is shown last although the list is by name; the order is kept for the next list.
    ts->dialogs.type(QStringLiteral("ฉ"));
    // The letter is meant for the percent box. This first try must leave nothing behind, since the
    // same name is used again right after it.
    ts->dialogs.type(QStringLiteral("ก"));
    click(w->Button4);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("'ก' ไม่ใช่ตัวเลขที่ใช้ได้"));
    ts->dialogs.type(QStringLiteral("ฉ"));
    click(w->Button4); // the percent box cancelled: its 20
    // Cancelling a percent box does not give up the add, unlike cancelling the name box: the
    // offered 20 is stored.
    EXPECT_EQ(row(QStringLiteral("ฉ"), QStringLiteral("c3hp")), QStringLiteral("20"));
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("ค/ก/ข/ฉ"));
    // A list opened after the add is by name again. In creation order it would read ค/ก/ข/ฉ, as
    // the customer window still does.
    shell::Tcuschange* rates = openRates();
    EXPECT_EQ(gridNames(rates->DBGrid1), QStringLiteral("ก/ข/ค/ฉ"));
}

TEST_F(Customers, StoredOrderZeroLeavesTheBoxUnticked)
{
    // Created against the alphabet, so that the two orders give different lists.
    customer(QStringLiteral("ข"));
    customer(QStringLiteral("ก"));
    shell::Tcuss* w = openCustomers();
    EXPECT_FALSE(w->f2->isChecked());
    // Opening the window must not write the setting by itself.
    EXPECT_EQ(value(QStringLiteral("select back21 from backc")), QStringLiteral("0"));
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("ข/ก"));
}

TEST_F(Customers, DeleteAllAsksAndTakesSheetCustomersToo)
{
    customer(QStringLiteral("A"));
    // Not listed in the window but counted in cus, so the count of 2 after the refusal and 0 after
    // the consent covers both kinds of customer.
    customer(QStringLiteral("Aแผ่นที่1"));
    shell::Tcuss* w = openCustomers();
    ts->dialogs.clear();
    ts->dialogs.answer(platform::Answer::No);
    click(w->Button1);
    EXPECT_EQ(ts->dialogs.boxes[0].text, QStringLiteral("คุณจะลบรายชื่อทั้งหมดหรือไม่ ?"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ยกเลิกการลบข้อมูล"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cus")), QStringLiteral("2"));

    ts->dialogs.answer(platform::Answer::Yes);
    click(w->Button1);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ลบข้อมูลเรียบร้อย"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from cus")), QStringLiteral("0"));
    EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
}

TEST_F(Customers, GridEditsAreWrittenAtOnceAndIdFollowsAtClose)
{
    customer(QStringLiteral("A"), 10);
    customer(QStringLiteral("B"), 10);
    QPointer<shell::Tcuss> w = openCustomers();
    ts->dialogs.clear();
    // Column 0 is the name and the percents follow in the order of kDiscountColumns, which puts
    // c3lp at 3.
    editCell(w->DBGrid1, 0, 3, QStringLiteral("17.5")); // c3lp
    EXPECT_EQ(row(QStringLiteral("A"), QStringLiteral("c3lp")), QStringLiteral("17.5"));
    editCell(w->DBGrid1, 1, 0, QStringLiteral("บี"));
    // The row is found under its new name while the id is still the old one; the two stay apart
    // until the window closes.
    EXPECT_EQ(row(QStringLiteral("บี"), QStringLiteral("id")), QStringLiteral("B"));
    // No bets of B are stored in this test, so the rename goes through without a message.
    EXPECT_EQ(ts->dialogs.count(), 0);
    w->close();
    flushDeletes();
    EXPECT_EQ(column(QStringLiteral("id")), QStringLiteral("A/บี"));
}

struct EditRefusal {
    const char* name;
    int column;
    QString typed;
    QString shown;
};

class GridEditRefused : public Customers, public ::testing::WithParamInterface<EditRefusal> {};

TEST_P(GridEditRefused, LeavesTheCustomerAsItWas)
{
    customer(QStringLiteral("A"), 10);
    customer(QStringLiteral("B"), 10);
    // A has a bet in every case, not only in the one about bets. The other renames still expect
    // their own texts, so a duplicate, blank or sheet name has to be reported as such even for a
    // customer with bets.
    exec(QStringLiteral("insert into tballcus (num, h, cus, codeins) values ('123', 10, 'A', 'h3')"));
    const QString before = row(QStringLiteral("A"), QStringLiteral("id, ") + kDiscountColumns);
    shell::Tcuss* w = openCustomers();
    ts->dialogs.clear();
    editCell(w->DBGrid1, 0, GetParam().column, GetParam().typed);
    EXPECT_EQ(ts->dialogs.lastText(), GetParam().shown);
    EXPECT_EQ(row(QStringLiteral("A"), QStringLiteral("id, ") + kDiscountColumns), before);
    EXPECT_EQ(column(QStringLiteral("name")), QStringLiteral("A/B"));
    // The refused text must not stay in the cell either: the grid goes back to A or 10.
    EXPECT_EQ(w->DBGrid1->model()->index(0, GetParam().column).data().toString(),
              GetParam().column == 0 ? QStringLiteral("A") : QStringLiteral("10"));
}

// In the last case the cell is emptied and nothing is typed, so an empty percent is refused and
// not taken as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GridEditRefused,
    ::testing::Values(
        EditRefusal{"rename_with_bets", 0, u"AA"_s,
                    u"ไม่สามารถเปลี่ยนชื่อลูกค้า A ได้ เพราะมีข้อมูลการป้อนของลูกค้านี้อยู่แล้ว"_s},
        EditRefusal{"rename_to_another", 0, u"B"_s, kDuplicate},
        EditRefusal{"rename_to_blanks", 0, u"  "_s, u"กรุณาป้อนชื่อลูกค้า"_s},
        EditRefusal{"rename_to_sheet", 0, u"Aแผ่นที่2"_s,
                    u"ชื่อลูกค้าห้ามมีคำว่า \"แผ่น\" (ใช้สำหรับแผ่นงานของลูกค้า)"_s},
        EditRefusal{"percent_text", 2, u"สิบ"_s, u"'สิบ' ไม่ใช่ตัวเลขที่ใช้ได้"_s},
        EditRefusal{"percent_empty", 2, QString(), u"'' ไม่ใช่ตัวเลขที่ใช้ได้"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Customers, IdIsNeverEditedInTheGrid)
{
    customer(QStringLiteral("A"));
    shell::Tcuss* w = openCustomers();
    const QModelIndex id = w->DBGrid1->model()->index(0, 11);
    EXPECT_EQ(w->DBGrid1->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("ID"));
    // Two guards are checked: without the flag the view opens no editor, and setData refuses a
    // caller that goes straight to the model.
    EXPECT_FALSE(w->DBGrid1->model()->flags(id) & Qt::ItemIsEditable);
    EXPECT_FALSE(w->DBGrid1->model()->setData(id, QStringLiteral("X")));
    EXPECT_EQ(row(QStringLiteral("A"), QStringLiteral("id")), QStringLiteral("A"));
}

TEST_F(Customers, CopyRatesReachesTheCustomerSheetsOnly)
{
    // AB comes first in the list: a customer whose name merely starts with A keeps its own rates.
    customer(QStringLiteral("AB"), 0, 80);
    customer(QStringLiteral("A"), 0, 90);
    customer(QStringLiteral("Aแผ่นที่1"), 0, 1);
    // A sheet number may have more than one digit.
    customer(QStringLiteral("Aแผ่นที่12"), 0, 1);
    // This name also starts with A but belongs to AB, so it has to take 80 and not A's rates.
    customer(QStringLiteral("ABแผ่นที่2"), 0, 1);
    customer(QStringLiteral("Aแผ่นที่x"), 0, 1); // no sheet number: not a sheet of A
    shell::Tcuschange* w = openRates();
    EXPECT_EQ(gridNames(w->DBGrid1), QStringLiteral("AB/A"));
    // Edited just before the copy, so the copy has to carry the new 555 and not the 90 the
    // customer was created with.
    editCell(w->DBGrid1, 1, 1, QStringLiteral("555")); // A's h3
    ts->dialogs.clear();
    click(w->Button5);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ปรับปรุงข้อมูลเรียบร้อย"));
    // In creation order: AB keeps 80, A and its two sheets have 555, the sheet of AB takes 80, and
    // the name without a sheet number keeps its 1.
    EXPECT_EQ(column(QStringLiteral("h3")), QStringLiteral("80/555/555/555/80/1"));
    EXPECT_EQ(row(QStringLiteral("Aแผ่นที่12"), kRateColumns), QStringLiteral("555,90,90,90,90,90,90,90,90,90"));
    EXPECT_EQ(row(QStringLiteral("ABแผ่นที่2"), kRateColumns), QStringLiteral("80,80,80,80,80,80,80,80,80,80"));
}

TEST_F(Customers, RateWindowShowsTheClickedRowAndKeepsIds)
{
    customer(QStringLiteral("A"));
    customer(QStringLiteral("B"), 0, 0, QStringLiteral("old B"));
    customer(QStringLiteral("C"));
    QPointer<shell::Tcuschange> w = openRates();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ป้อนอัตราการจ่ายลูกค้า"));
    // visualRect gives viewport coordinates, so the click is sent to the viewport and not to the
    // grid. The label counts from 1: row index 1 of three customers reads 2/3.
    const QRect cell = w->DBGrid1->visualRect(w->DBGrid1->model()->index(1, 2));
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(w->Label2->text(), QStringLiteral("2/3"));
    EXPECT_EQ(shell::Tcuschange::open(main.get()), w.data()); // one window
    w->close();
    flushDeletes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(shell::customerRates(), nullptr);
    // B was created with the id "old B"; once this window has closed, its id equals its name, as
    // after closing the customer window.
    EXPECT_EQ(column(QStringLiteral("id")), QStringLiteral("A/B/C"));
}

// The order ticked in the customer window is the session's: the rates window and the session's list follow it.
TEST_F(Customers, TheTickedOrderListsTheOtherCustomerLists)
{
    customer(QStringLiteral("ค"));
    customer(QStringLiteral("ก"));
    customer(QStringLiteral("ข"));
    shell::Tcuss* w = openCustomers();
    // The click toggles the box, so from a ticked one the test would check the opposite order.
    ASSERT_FALSE(w->f2->isChecked());
    QTest::mouseClick(w->f2, Qt::LeftButton);
    EXPECT_EQ(gridNames(openRates()->DBGrid1), QStringLiteral("ก/ข/ค"));
    EXPECT_EQ(main->context().customerNames().join(QLatin1Char('/')), QStringLiteral("ก/ข/ค"));
}

// The same kind stands at column 6 in one window and 5 in the other because the discount columns
// put c2tp after c2lp while the rate columns put t2 before l2.
struct VariantTitles {
    int variant;
    QString cussTwoTod, cussFour, cussFive, prompt; // Tcuss columns 6, 9, 10 and the c2tp box
    QString ratesTwoTod, ratesFour, ratesFive;      // Tcuschange columns 5, 9, 10
};

class CustomerVariant : public Customers, public ::testing::WithParamInterface<VariantTitles> {};

TEST_P(CustomerVariant, TitlesAndPrompts)
{
    const VariantTitles& v = GetParam();
    // Set on the running context before either window is opened, so that both build their titles
    // for this variant.
    start().context().setLotteryVariant(v.variant);
    shell::Tcuss* w = openCustomers();
    QAbstractItemModel* m = w->DBGrid1->model();
    EXPECT_EQ(m->headerData(6, Qt::Horizontal).toString(), v.cussTwoTod);
    EXPECT_EQ(m->headerData(9, Qt::Horizontal).toString(), v.cussFour);
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), v.cussFive);
    ts->dialogs.clear();
    // Only the name is queued; the percent boxes that follow find no answer and count as
    // cancelled, which still lets all of them appear.
    ts->dialogs.type(QStringLiteral("ใหม่"));
    click(w->Button2);
    // Text 0 is the name box, so text 6 belongs to the sixth percent, c2tp. value() gives an empty
    // text instead of failing if fewer boxes came.
    EXPECT_EQ(ts->dialogs.texts().value(6), v.prompt);
    QAbstractItemModel* r = openRates()->DBGrid1->model();
    EXPECT_EQ(r->headerData(5, Qt::Horizontal).toString(), v.ratesTwoTod);
    EXPECT_EQ(r->headerData(9, Qt::Horizontal).toString(), v.ratesFour);
    EXPECT_EQ(r->headerData(10, Qt::Horizontal).toString(), v.ratesFive);
}

// Each window's titles are given separately because they differ in variant 2, down to a leading
// blank in one title of the rates window.
INSTANTIATE_TEST_SUITE_P(
    Cases, CustomerVariant,
    ::testing::Values(VariantTitles{0, u"คู่โต๊ด"_s, u"4ตัว"_s, u"5ตัว"_s, u"ป้อนเปอร์เซ็น2ตัวโต๊ด"_s, u"คู่โต๊ด"_s,
                                    u"4ตัว"_s, u"5ตัว"_s},
                      VariantTitles{1, u"หัว2ตัว"_s, u"หัว3ตัวโต๊ด"_s, u"หัว3ตัว"_s, u"ป้อนเปอร์เซ็นหัว2ตัว"_s,
                                    u"หัว2ตัว"_s, u"หัว3ตัวโต๊ด"_s, u"หัว3ตัว"_s},
                      VariantTitles{2, u"เลข2ตัวX"_s, u"4ตัว"_s, u"5ตัว"_s, u"ป้อนเปอร์เซ็น 2ตัวX"_s, u" 2ตัวX"_s,
                                    u"กลุ่ม4ตัว"_s, u"กลุ่ม5ตัว"_s}),
    [](const auto& info) { return "variant" + std::to_string(info.param.variant); });

TEST_F(Customers, ClosingMakesTheEntryFormAgainOnlyWhenOneIsOpen)
{
    shell::Tmain& m = start();
    int made = 0;
    // Registering the factory makes no form by itself; the count rises only when the main window
    // asks for one.
    shell::Tmain::setEntryFormFactory([&made](shell::Tmain*) {
        ++made;
        return new QWidget;
    });
    QPointer<shell::Tcuss> w = openCustomers();
    w->close();
    flushDeletes();
    EXPECT_EQ(made, 0); // none open, none made

    m.RecreateEntryForm();
    ASSERT_EQ(made, 1);
    // Turns null when the old form is deleted, which shows that closing replaces the form and does
    // not put a second one beside it.
    QPointer<QWidget> first = m.entryForm();
    w = openCustomers();
    EXPECT_EQ(shell::customers(), w.data());
    w->close();
    flushDeletes();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(m.entryForm(), nullptr);
    EXPECT_EQ(shell::customers(), nullptr);
}

} // namespace
