// The merge of another PC's book: rows and counters, the rounds of both PCs kept apart, the files refused.
#include "exchange/mergeengine.h"
#include "exchange/taddaccess.h"
#include "exchange_support.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>

using exchangetest::Book;

namespace {

// Sets up two program folders: c is the book of this PC, which receives the rows, and oc is the
// other PC's book. The tests count on the exact numbers of rows and rounds stored here.
class Merge : public Book {
protected:
    void SetUp() override
    {
        Book::SetUp();
        session = std::make_unique<db::SessionContext>(folder.path());
        oc = other.connect();
        // This PC: three end-of-period rounds, two deduction rounds of h3.
        run(QStringLiteral("update backc set back8 = '3'"));
        run(QStringLiteral("update cutlogc set h3 = '2'"));
        run(QStringLiteral("insert into sentall (num, h, rep, cod, name) values ('111', 10, 1, '3', 'h3')"));
        run(QStringLiteral("insert into cutlog (num, h, codeins, nn) values ('222', 5, 'h3', '2')"));
        // Adds one row to tball and one to tballcus, the 1 in the sums of the later counts.
        bet("h3", "999:1");
        // The other PC: two rounds, one deduction round of h3 and one of l2.
        auto o = [this](const QString& sql) { db::execute(*oc, sql); };
        o(QStringLiteral("update backc set back8 = '2'"));
        o(QStringLiteral("update cutlogc set h3 = '1', l2 = '1'"));
        o(QStringLiteral("insert into sentall (num, h, rep, cod, name) values ('123', 40, 1, '1', 'h3'), "
                         "('124', 30, 1, '2', 'h3'), ('1', 0, 1, '0', 'h3')"));
        // No cod is given, so it stays null. The merge must keep it null and not number it as a
        // round.
        o(QStringLiteral("insert into sentall (num, l, rep) values ('45', 9, 2)"));
        o(QStringLiteral("insert into cutlog (num, h, codeins, nn) values ('321', 7, 'h3', '1'), ('45', 3, 'l2', '1')"));
        // Four tball rows against six tballcus rows: the different counts let a test tell which
        // table the added rows came from.
        for (int i = 0; i < 4; ++i)
            o(QStringLiteral("insert into tball (num, h, cus, codeins) values ('%1', 10, 'ไม่มีในเครื่องนี้', 'h3')")
                  .arg(100 + i));
        for (int i = 0; i < 6; ++i)
            o(QStringLiteral("insert into tballcus (num, l, cus, codeins) values ('%1', 2.5, 'x', 'l2')").arg(10 + i));
    }

    void TearDown() override
    {
        // The window may still refer to the session, so it is deleted first.
        delete exchange::Taddaccess::instance();
        oc.reset();
        session.reset();
        Book::TearDown();
    }

    // The other book is opened anew on each call, so changes a test makes through oc beforehand
    // are seen.
    exchange::MergeResult merge(bool separate = true)
    {
        exchange::OtherBook book(other.dbPath());
        return exchange::mergeBook(*c, book, {.separateEntered = separate}, book.digest());
    }

    testsupport::ProgramFolder other;
    std::shared_ptr<db::Connection> oc;
    std::unique_ptr<db::SessionContext> session;
};

TEST_F(Merge, RowsAreAddedAndTheOtherRoundsAreNumberedAfterThisPCs)
{
    const auto r = merge();
    EXPECT_EQ(r.bookRows, 4);
    EXPECT_EQ(r.enteredRows, 6);
    EXPECT_TRUE(r.refused.isEmpty());
    // The four rows of the other tball join the one placed by SetUp.
    EXPECT_EQ(count(QStringLiteral("tball")), 5);
    EXPECT_EQ(count(QStringLiteral("tballcus")), 1 + 6);
    EXPECT_EQ(value(QStringLiteral("select s from tblog order by id desc limit 1")), QStringLiteral("4"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball where cus = 'ไม่มีในเครื่องนี้'")), QStringLiteral("4"));
    // This PC's round 3 stays; the other's 1 and 2 become 4 and 5; the filler keeps "0", the automatic row none.
    EXPECT_EQ(value(QStringLiteral("select group_concat(num || ':' || coalesce(cod, '-'), ' ') from "
                                   "(select * from sentall order by rowid)")),
              QStringLiteral("111:3 123:4 124:5 1:0 45:-"));
    // The counter moves on by the other PC's rounds: 3 + 2 = 5, so the next round here cannot
    // reuse a merged number.
    EXPECT_EQ(value(QStringLiteral("select back8 from backc")), QStringLiteral("5"));
    // Deduction rounds shift by kind. This PC had two for h3, so the other's 1 becomes 3; it had
    // none for l2, so that 1 stays. The counters below follow: h3 is 2 + 1, l2 is 0 + 1, and t3
    // stays 0.
    EXPECT_EQ(value(QStringLiteral("select group_concat(num || ':' || codeins || ':' || nn, ' ') from "
                                   "(select * from cutlog order by rowid)")),
              QStringLiteral("222:h3:2 321:h3:3 45:l2:1"));
    EXPECT_EQ(value(QStringLiteral("select h3 || ' ' || l2 || ' ' || t3 from cutlogc")), QStringLiteral("3 1 0"));
}

TEST_F(Merge, WithoutTheOptionTheOtherBookGoesIntoBothTables)
{
    const auto r = merge(false);
    EXPECT_EQ(r.shownRows({.separateEntered = false}), 4);
    // The other book's four tball rows are used for tballcus as well, and its own six tballcus
    // rows are not taken, hence 1 + 4 and not 1 + 6.
    EXPECT_EQ(count(QStringLiteral("tballcus")), 1 + 4);
}

TEST_F(Merge, BadRowsAreLeftOutAndCounted)
{
    // Three bad rows here, one in sentall with round "r9" and one in cutlog with round "x" make
    // the five refusals. Unlike the import of an exchange file, a merge still adds the four good
    // rows.
    db::execute(*oc, QStringLiteral("insert into tball (num, h, cus, codeins) values ('12x', 1, 'a', 'h3'), "
                                    "('556', -1, 'a', 'h3'), ('557', 1, 'a', 'zz')"));
    db::execute(*oc, QStringLiteral("insert into sentall (num, h, rep, cod, name) values ('777', 1, 1, 'r9', 'h3')"));
    db::execute(*oc, QStringLiteral("insert into cutlog (num, h, codeins, nn) values ('778', 1, 'h3', 'x')"));
    const auto r = merge();
    EXPECT_EQ(r.bookRows, 4);
    EXPECT_EQ(r.refused.size(), 5);
    EXPECT_EQ(count(QStringLiteral("sentall"), QStringLiteral("num = '777'")), 0);
}

TEST_F(Merge, ACounterThatIsNoWholeNumberRefusesTheFileBeforeAnyWrite)
{
    for (const char* sql : {"update backc set back8 = 'abc'", "update cutlogc set t3 = '1.5'"}) {
        SCOPED_TRACE(sql);
        // Both counters are set back to valid values first, so each pass has exactly one bad
        // counter. Otherwise "abc" would still be there in the second pass and hide the check of
        // "1.5".
        db::execute(*oc, QStringLiteral("update backc set back8 = '2'"));
        db::execute(*oc, QStringLiteral("update cutlogc set t3 = '0'"));
        db::execute(*oc, QString::fromLatin1(sql));
        const QString before = bookState();
        EXPECT_THROW(merge(), exchange::OtherBookRefused);
        EXPECT_EQ(bookState(), before);
        EXPECT_EQ(value(QStringLiteral("select back8 from backc")), QStringLiteral("3"));
    }
}

TEST_F(Merge, AFileWithoutATableOfTheBookIsRefused)
{
    db::execute(*oc, QStringLiteral("drop table cutlog"));
    // Opening the file stands outside EXPECT_THROW, so the refusal has to come from checkOtherBook
    // and not from the constructor.
    exchange::OtherBook book(other.dbPath());
    EXPECT_THROW(exchange::checkOtherBook(book, {}), exchange::OtherBookRefused);
}

TEST_F(Merge, TheWindowRefusesTheLiveFileAndAsksBeforeTheSameFileAgain)
{
    // This window is a local object, so it is gone before TearDown deletes instance().
    exchange::Taddaccess w(*session);
    w.show();
    services->dialogs.chooseOpen(folder.dbPath());
    w.Button1Click();
    EXPECT_EQ(services->dialogs.lastText(), QStringLiteral("ไฟล์นี้คือฐานข้อมูลที่โปรแกรมกำลังใช้อยู่ เพิ่มเข้าตัวเองไม่ได้"));
    // Button2 starts the merge and shows only once a file has been accepted, so its staying hidden
    // proves the refusal.
    EXPECT_FALSE(w.Button2->isVisibleTo(&w));
    // The same file by another name.
    services->dialogs.chooseOpen(folder.file(QStringLiteral("db/../db/quibrel.mde")));
    // The path differs as text but leads to the live file, so comparing the two strings would not
    // be enough.
    w.Button1Click();
    EXPECT_FALSE(w.Button2->isVisibleTo(&w));

    QSignalSpy changed(&w, &exchange::Taddaccess::bookChanged);
    services->dialogs.clear();
    services->dialogs.chooseOpen(other.dbPath());
    w.Button1Click();
    ASSERT_TRUE(w.Button2->isVisibleTo(&w));
    w.Button2Click();
    // The 6 is the number of tballcus rows, not the four added to tball.
    EXPECT_EQ(services->dialogs.texts(), QStringList{QStringLiteral("เพิ่มฐานข้อมูล6แถวเรียบร้อย")});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(w.Button1->isVisibleTo(&w));
    // The merge leaves exactly one backup file, and the two refused picks before it left none.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList({QStringLiteral("A*.mde")}).size(), 1);

    services->dialogs.clear();
    services->dialogs.chooseOpen(other.dbPath());
    w.Button1Click();
    services->dialogs.answer(platform::Answer::No);
    // Taken after the first merge, so the comparison shows that answering No adds nothing further.
    const QString before = bookState();
    w.Button2Click();
    EXPECT_EQ(services->dialogs.texts(), QStringList{QStringLiteral("ไฟล์นี้เคยเพิ่มเข้าฐานข้อมูลไปแล้ว จะเพิ่มซ้ำอีกครั้งหรือไม่ ?")});
    EXPECT_EQ(bookState(), before);
}

} // namespace
