// The conditional deletion window, shown offscreen and driven by clicks and keys.
#include "shell/tdeloption.h"
#include "shell_support.h"

#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

using shelltest::ShellTest;

namespace {

// Both ends are included, so range(1, 3) gives "1,2,3", and a from above to gives an empty string.
// The format matches that of ids() and gridColumn(), so the tests compare whole lists as plain
// strings.
QString range(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QString::number(i);
    return out.join(QLatin1Char(','));
}

// The tests act on the window through clicks and keys and then read the tables back, so they check
// what was stored as well as what is shown.
class Deloption : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        shell::Tmain::EntryFormCommands commands;
        // The callback captures this fixture, so the factory has to be set again for each test.
        commands.refreshTotals = [this](QWidget*) { ++refreshes; };
        shell::Tmain::setEntryFormFactory([](shell::Tmain*) { return new QWidget; }, commands);
        // Ids 1 .. 30 in both tables: customers A, B, C in turn, kinds in the order of the kind list.
        const char* kinds[10] = {"h3", "t3", "l3", "h2", "l2", "t2", "h1", "l1", "h4", "h5"};
        auto c = folder.connect();
        db::Transaction t(*c);
        // The ids are not given: they come from the order of insertion, which the expected lists
        // rely on. Row 28, for example, has customer A (27 % 3 = 0) and kind l1 (27 % 10 = 7).
        // Each customer gets ten rows and each kind three.
        for (const char* table : {"tball", "tballcus"})
            for (int i = 1; i <= 30; ++i)
                db::execute(*c, QStringLiteral("insert into %1 (num, h, cus, codeins) values (?, ?, ?, ?)")
                                    .arg(QLatin1String(table)),
                            {QString::number(i), i, QString(QChar(u'A' + (i - 1) % 3)), QLatin1String(kinds[(i - 1) % 10])});
        // The fourth customer has no bets, so its name can reach the list only from the customer
        // table.
        db::execute(*c, QStringLiteral("insert into cus (name, id) values ('A', 'A'), ('B', 'B'), ('C', 'C'), "
                                       "('Aแผ่นที่1', 'Aแผ่นที่1')"));
        // Without the commit the other connections, the window's among them, would not see these
        // rows.
        t.commit();
    }

    void TearDown() override
    {
        // The window was given the main window's context, so it goes before the base class tears
        // down. If it is already gone the pointer is null and the delete does nothing.
        delete window.data();
        ShellTest::TearDown();
    }

    shell::Tdeloption& open(int variant = 0)
    {
        shell::Tmain& m = start();
        m.setEnabled(true);
        m.RecreateEntryForm();
        // Set before the window is constructed, so that the kind captions can follow the variant.
        m.context().setLotteryVariant(variant);
        window = new shell::Tdeloption(m.context());
        window->show();
        return *window;
    }

    // Reads the table over a connection of its own, so the result is what was really stored and
    // not what the grid shows. The table name is put into the text because SQL cannot bind a name
    // as a parameter.
    QString ids(const QString& table)
    {
        db::Dataset d(folder.connect());
        d.open(QStringLiteral("select id from %1 order by id").arg(table));
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.text(0);
        return out.join(QLatin1Char(','));
    }

    // The ids 1 .. 30 but those of one customer (0 A, 1 B, 2 C).
    static QString without(int customer)
    {
        QStringList out;
        // without(1) leaves out 2, 5, 8 and so on up to 29, and the twenty other ids remain in
        // order.
        for (int i = 1; i <= 30; ++i)
            if ((i - 1) % 3 != customer)
                out << QString::number(i);
        return out.join(QLatin1Char(','));
    }

    // Reads the model and not the painted cells, so rows scrolled out of sight count too.
    static QString gridColumn(shell::Tdeloption& w, int column)
    {
        QStringList out;
        for (int r = 0; r < w.DBGrid1->model()->rowCount(); ++r)
            out << w.DBGrid1->model()->index(r, column).data().toString();
        return out.join(QLatin1Char(','));
    }

    // Rows count from 0, so row 2 of the full grid is id 3. visualRect() gives viewport
    // coordinates, which is why the click goes to the viewport and not to the table view itself.
    static void clickRow(shell::Tdeloption& w, int row)
    {
        const QRect cell = w.DBGrid1->visualRect(w.DBGrid1->model()->index(row, 0));
        QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    }

    static void pick(QComboBox* combo, const QString& text)
    {
        // Keys as a clerk uses them on a closed list: Home, then Down until the text shows.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        // The count bounds the loop, so a text that is not in the list ends in the failed
        // assertion below and not in an endless loop.
        for (int i = 0; i < combo->count() && combo->currentText() != text; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        // A failed ASSERT leaves only this function. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that the test stops too, before it deletes by the wrong
        // choice.
        ASSERT_EQ(combo->currentText(), text);
    }

    // Turns null by itself when the window is destroyed, which keeps TearDown from deleting it
    // twice.
    QPointer<shell::Tdeloption> window;
    // Counts the calls that ask the entry form to refresh its totals.
    int refreshes = 0;
};

TEST_F(Deloption, OpensOnTheBookWithEveryCustomer)
{
    shell::Tdeloption& w = open();
    EXPECT_TRUE(w.r1->isChecked());
    EXPECT_TRUE(w.p1->isChecked());
    EXPECT_EQ(gridColumn(w, 6), range(1, 30));
    QStringList names;
    for (int i = 0; i < w.dbc1->count(); ++i)
        names << w.dbc1->itemText(i);
    // This is the order of insertion: sorted by name, the last entry would stand right after A.
    EXPECT_EQ(names, (QStringList{"A", "B", "C", QStringLiteral("Aแผ่นที่1")}));
}

TEST_F(Deloption, ByCustomerPickedInTheListOrTheGrid)
{
    shell::Tdeloption& w = open();
    ASSERT_NO_FATAL_FAILURE(pick(w.dbc1, QStringLiteral("B")));
    // The choice alone narrows the grid to the ten rows of B, before anything is deleted.
    EXPECT_EQ(gridColumn(w, 4), QStringList(10, QStringLiteral("B")).join(QLatin1Char(',')));
    // No answer is prepared for the question, and the deletion goes ahead. The fake records the
    // question first and the result last.
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts().first(), QStringLiteral("คุณจะลบข้อมูลที่มีรหัส=Bจากข้อมูลประมวลผลหรือไม่ ?"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ลบเรียบร้อย"));
    EXPECT_EQ(ids(QStringLiteral("tball")), without(1));
    // The same ids exist in the other table, so this shows that the deletion kept to the chosen
    // one.
    EXPECT_EQ(ids(QStringLiteral("tballcus")), range(1, 30));
    EXPECT_EQ(refreshes, 1);

    // From the entered bets, the customer of a clicked row.
    QTest::mouseClick(w.r2, Qt::LeftButton);
    clickRow(w, 2); // id 3: customer C
    EXPECT_EQ(w.dbc1->currentText(), QStringLiteral("C"));
    // Cleared so that first() below is the second question and not the one about B.
    ts->dialogs.clear();
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts().first(), QStringLiteral("คุณจะลบข้อมูลที่มีรหัส=Cจากข้อมูลสำรองหรือไม่ ?"));
    EXPECT_EQ(ids(QStringLiteral("tballcus")), without(2));
    // Still only B is missing here: deleting C from the entered bets left the book alone.
    EXPECT_EQ(ids(QStringLiteral("tball")), without(1));
}

// One deletion by entry order: what is typed, the direction, the ids that remain in tball and the
// closing message.
struct OrderCase {
    const char* name;
    QString typed;
    bool downwards; // "ลบมาก>>น้อย"
    QString left;
    // The default is the message of success, so only the refused cases name their own.
    QString lastText = QStringLiteral("ลบเรียบร้อย");
};

class ByEntryOrder : public Deloption, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ByEntryOrder, DeletesFromTheOrderUpOrDown)
{
    const OrderCase& c = GetParam();
    shell::Tdeloption& w = open();
    QTest::mouseClick(w.p2, Qt::LeftButton);
    // An empty text sends no keys and leaves the field as it opened.
    QTest::keyClicks(w.n1, c.typed);
    if (c.downwards)
        QTest::mouseClick(w.cb1, Qt::LeftButton);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ids(QStringLiteral("tball")), c.left);
    EXPECT_EQ(ts->dialogs.lastText(), c.lastText);
}

// The typed order itself is deleted in both directions: from 25 upwards 25 to 30 go and 24 is the
// last left, downwards 25 to 1 go and 26 is the first left. The two refused inputs leave all
// thirty rows. The "2x" in the message shows that the letter reached the field and was refused at
// the button.
INSTANTIATE_TEST_SUITE_P(Cases, ByEntryOrder,
                         ::testing::Values(OrderCase{"upwards", "25", false, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,"
                                                                             "18,19,20,21,22,23,24"},
                                           OrderCase{"downwards", "25", true, "26,27,28,29,30"},
                                           OrderCase{"notANumber", "2x", false, range(1, 30),
                                                     QStringLiteral("ลำดับการป้อนต้องเป็นตัวเลขจำนวนเต็ม: 2x")},
                                           OrderCase{"empty", "", false, range(1, 30),
                                                     QStringLiteral("กรุณาป้อนลำดับเริ่มต้น")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Deloption, AnEntryOrderFromAClickedRow)
{
    shell::Tdeloption& w = open();
    QTest::mouseClick(w.p2, Qt::LeftButton);
    // The click fills in the order that would otherwise be typed; deletion then runs upwards, so
    // 28, 29 and 30 go.
    clickRow(w, 27); // id 28
    EXPECT_EQ(w.n1->text(), QStringLiteral("28"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ids(QStringLiteral("tball")), range(1, 27));
}

// Ties the caption shown under a variant to the kind code stored in codeins.
struct KindCase {
    const char* name;
    int variant;
    QString caption;
    QString kind;
};

class ByKind : public Deloption, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ByKind, TheCaptionOfTheVariantNamesTheKind)
{
    const KindCase& c = GetParam();
    shell::Tdeloption& w = open(c.variant);
    QTest::mouseClick(w.p3, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(pick(w.c1, c.caption));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts().first(), QStringLiteral("คุณจะลบข้อมูล") + c.caption + QStringLiteral("จากข้อมูลประมวลผลหรือไม่ ?"));
    // This and the next check belong together: each kind has three rows, so none left of this kind
    // and 27 in all means that no other kind was touched.
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball where codeins = ?"), {c.kind}), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball")), QStringLiteral("27"));
}

// One code can have different captions: t2 is picked by one text in variant 1 and by another in
// variant 0. A wrong mapping would delete another kind's rows and fail the count of the expected
// one.
INSTANTIATE_TEST_SUITE_P(Cases, ByKind,
                         ::testing::Values(KindCase{"headTwoInVariant1", 1, QStringLiteral("หัว2ตัว"), "t2"},
                                           KindCase{"twoBottomInVariant1", 1, QStringLiteral("2ตัวล่าง"), "l2"},
                                           KindCase{"headThreeInVariant1", 1, QStringLiteral("หัว3ตัว"), "h5"},
                                           KindCase{"pairTod", 0, QStringLiteral("คู่โต๊ด"), "t2"},
                                           KindCase{"group4", 2, QStringLiteral("กลุ่ม4ตัว"), "h4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three ways to stop, in turn: no customer chosen, no kind chosen, and a complete choice whose
// question is answered with no.
TEST_F(Deloption, NothingChosenOrAnsweredNoDeletesNothing)
{
    shell::Tdeloption& w = open();
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("กรุณาเลือกรหัสในการลบ"));
    QTest::mouseClick(w.p3, Qt::LeftButton);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("กรุณาเลือกชนิดเลข"));
    ASSERT_NO_FATAL_FAILURE(pick(w.c1, QStringLiteral("วิ่งบน")));
    // Prepared before the click, because the question is asked and answered while the click is
    // handled.
    ts->dialogs.answer(platform::Answer::No);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ยกเลิกการลบ"));
    EXPECT_EQ(ids(QStringLiteral("tball")), range(1, 30));
    EXPECT_EQ(refreshes, 0);
}

TEST_F(Deloption, ResetShowsTheBookAndChoosesIt)
{
    shell::Tdeloption& w = open();
    QTest::mouseClick(w.r2, Qt::LeftButton);
    // Deleted behind the window's back, so the two tables differ in length and the row count tells
    // which one the grid shows.
    exec(QStringLiteral("delete from tballcus where id > 5"));
    // Changing the way of choosing makes the grid read the table again, hence the five rows below.
    QTest::mouseClick(w.p2, Qt::LeftButton);
    EXPECT_EQ(gridColumn(w, 6), range(1, 5));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    EXPECT_TRUE(w.r1->isChecked());
    EXPECT_EQ(gridColumn(w, 6), range(1, 30));
}

TEST_F(Deloption, TheMenuCommandCopiesFirst)
{
    start();
    shell::showConditionalDelete(*main);
    // Kept in the fixture's pointer so that TearDown destroys this window too.
    window = ui::SingleInstance<shell::Tdeloption>::instance();
    ASSERT_TRUE(window);
    // The copy exists as soon as the window is open, before any deletion is asked for.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files), QStringList{QStringLiteral("D001.mde")});
}

} // namespace
