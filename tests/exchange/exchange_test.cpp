// The exchange files: export of the latest cut, import into another program folder, and the files refused.
#include "db/schema.h"
#include "exchange/exchangeengine.h"
#include "exchange/tsentdb.h"
#include "exchange_support.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

using exchangetest::Book;

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a missing file does
// not fail here by itself.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Adds to Book a session on the same program folder, which the exchange window needs, and removes
// the window after each test.
class Exchange : public Book {
protected:
    void SetUp() override
    {
        Book::SetUp();
        session = std::make_unique<db::SessionContext>(folder.path());
    }
    void TearDown() override
    {
        // The window was built on *session, so it must go before the session does. Deleting a null
        // pointer does nothing, which covers tests that open no window or have already deleted
        // theirs.
        delete exchange::Tsentdb::instance();
        session.reset();
        Book::TearDown();
    }

    // An exchange file of this program's layout at path with rows (num, h, t, l, codeins) as given.
    void exchangeFile(const QString& path, const QList<QVariantList>& rows)
    {
        // The layout is created only when the file has no tball yet, so a test can first make a
        // looser table at the same path and still add its rows here. The connection closes on
        // return, before the code under test opens the file.
        auto x = db::Connection::create(path);
        if (!x->tableNames().contains(QStringLiteral("tball")))
            db::schema::createExchangeTemplate(*x);
        for (const auto& r : rows)
            db::execute(*x, QStringLiteral("insert into tball (num, h, t, l, codeins) values (?, ?, ?, ?, ?)"), r);
    }

    // The window is made on the heap and the caller gets only a reference. TearDown deletes it
    // through instance(), unless the test has done so itself.
    exchange::Tsentdb& window()
    {
        auto* w = new exchange::Tsentdb(*session);
        w->show();
        return *w;
    }

    std::unique_ptr<db::SessionContext> session;
};

TEST_F(Exchange, TheLatestCutGoesToAnotherFolderAndComesInWithItsTotals)
{
    // The kinds have their rows under different rep values, 1, 2 and 3, and all four rows must
    // travel: two of h3, one of t2 and one of l1.
    run(QStringLiteral("insert into h3sent (num, h, rep) values ('123', 300, 1), ('007', 50, 1)"));
    run(QStringLiteral("insert into t2sent (num, t, rep) values ('12', 40, 2)"));
    run(QStringLiteral("insert into l1sent (num, l, rep) values ('5', 7, 3)"));
    // The template's bytes are kept so that the export can be shown to leave db/export.mdb
    // unchanged.
    const QByteArray templateBefore = fileBytes(folder.file(QStringLiteral("db/export.mdb")));
    // The chosen name has a space and no extension. The checks below expect the window to add
    // ".mdb" and to leave no ".part" file behind.
    const QString file = folder.file(QStringLiteral("ส่ง ออก"));

    exchange::Tsentdb& out = window();
    services->dialogs.chooseSave(file);
    out.Button1Click();
    EXPECT_EQ(services->dialogs.lastText(),
              QStringLiteral("ส่งออกฐานข้อมูลยอดส่งออกทั้งหมดไปที่") + file + QStringLiteral(".mdb") + QStringLiteral("เรียบร้อย"));
    EXPECT_EQ(fileBytes(folder.file(QStringLiteral("db/export.mdb"))), templateBefore);
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".mdb.part")));
    // The class is reached through a single instance(), so the first window goes before another is
    // made for the second folder.
    delete &out;

    // The other dealer's program folder.
    testsupport::ProgramFolder other;
    platform::TestServices otherServices(other.path());
    db::SessionContext otherSession(other.path());
    exchange::Tsentdb in(otherSession);
    QSignalSpy changed(&in, &exchange::Tsentdb::bookChanged);
    otherServices.dialogs.chooseOpen(file + QStringLiteral(".mdb"));
    in.Button2Click();
    EXPECT_EQ(otherServices.dialogs.lastText(), QStringLiteral("เพิ่มฐานข้อมูล4แถวเรียบร้อย"));
    EXPECT_EQ(changed.count(), 1);
    auto oc = other.connect();
    // Each group becomes "codeins:num:total:customer", so the 300 on 123 reads
    // "h3:123:300:แบบรวม". That last name is the customer the rows get when none is picked in the
    // window.
    const QString totals = QStringLiteral(
        "select group_concat(r, ' ') from (select codeins || ':' || num || ':' || cast(sum(h + t + l) as integer) || "
        "':' || cus as r from %1 group by codeins, num, cus order by codeins, num)");
    const QString expected = QStringLiteral("h3:007:50:แบบรวม h3:123:300:แบบรวม l1:5:7:แบบรวม t2:12:40:แบบรวม");
    // An import must fill both bet tables alike, so the same expected text serves for tball and
    // tballcus.
    EXPECT_EQ(testsupport::readText(*oc, totals.arg(QStringLiteral("tball"))), expected);
    EXPECT_EQ(testsupport::readText(*oc, totals.arg(QStringLiteral("tballcus"))), expected);
    // The totals add h, t and l together and cannot tell the columns apart, so this checks that
    // the t2 amount really landed in t.
    EXPECT_EQ(testsupport::readText(*oc, QStringLiteral("select t from tball where codeins = 't2'")), QStringLiteral("40"));
}

TEST_F(Exchange, OneKindOrAnEmptyCutStillWritesTheFile)
{
    run(QStringLiteral("insert into h3sent (num, h, rep) values ('123', 300, 1)"));
    run(QStringLiteral("insert into l3sent (num, l, rep) values ('555', 9, 1)"));
    // Item 0 takes both rows, items 1 and 3 take one each, and item 2 matches nothing yet must
    // still give a readable file with an empty tball.
    const struct {
        int item;
        int rows;
    } cases[] = {{0, 2}, {1, 1}, {3, 1}, {2, 0}};
    for (const auto& k : cases) {
        const QString file = folder.file(QStringLiteral("x%1.mdb").arg(k.item));
        EXPECT_EQ(exchange::exportLatestCut(*c, exchange::exportKinds(k.item), file), k.rows);
        auto x = db::Connection::openReadOnlyFile(file);
        EXPECT_EQ(testsupport::readText(*x, QStringLiteral("select count(*) from tball")), QString::number(k.rows));
    }
}

TEST_F(Exchange, ExportingTwiceReplacesTheFileAndCancelSaysSo)
{
    const QString file = folder.file(QStringLiteral("x.mdb"));
    run(QStringLiteral("insert into h3sent (num, h, rep) values ('123', 300, 1)"));
    exchange::exportLatestCut(*c, exchange::exportKinds(0), file);
    // With the source emptied, the second export must leave no rows. A file that was kept or
    // appended to would still show the first one.
    run(QStringLiteral("delete from h3sent"));
    exchange::exportLatestCut(*c, exchange::exportKinds(0), file);
    auto x = db::Connection::openReadOnlyFile(file);
    EXPECT_EQ(testsupport::readText(*x, QStringLiteral("select count(*) from tball")), QStringLiteral("0"));
    x.reset();

    exchange::Tsentdb& w = window();
    // No save path has been queued for the dialog, so this click stands for a cancelled choice.
    w.Button1Click();
    EXPECT_EQ(services->dialogs.lastText(), QStringLiteral("ยกเลิกการส่งออกฐานข้อมูล"));
    // The template itself is picked as the target. The export must leave its bytes alone and
    // answer with one beep.
    services->dialogs.chooseSave(folder.file(QStringLiteral("db/export.mdb")));
    const QByteArray templateBefore = fileBytes(folder.file(QStringLiteral("db/export.mdb")));
    w.Button1Click();
    EXPECT_EQ(fileBytes(folder.file(QStringLiteral("db/export.mdb"))), templateBefore);
    EXPECT_EQ(services->dialogs.count(QStringLiteral("beep")), 1);
}

TEST_F(Exchange, APickedCustomerGetsTheRows)
{
    // The customer is stored before the window is made, so that the window's list can include it.
    run(QStringLiteral("insert into cus (id, name, id2) values ('สมชาย', 'สมชาย', 1)"));
    const QString file = folder.file(QStringLiteral("in.mdb"));
    exchangeFile(file, {{QStringLiteral("123"), 10, 0, 0, QStringLiteral("h3")}});
    exchange::Tsentdb& w = window();
    ASSERT_GE(w.dbc1->findText(QStringLiteral("สมชาย")), 0);
    w.dbc1->setCurrentIndex(w.dbc1->findText(QStringLiteral("สมชาย")));
    // The handler is called directly with the index, so the pick does not depend on which signal
    // the combo box sends for a change made in code.
    w.dbc1Click(w.dbc1->currentIndex());
    services->dialogs.chooseOpen(file);
    w.Button2Click();
    EXPECT_EQ(value(QStringLiteral("select cus from tball")), QStringLiteral("สมชาย"));
}

TEST_F(Exchange, BadRowsAreListedAndNothingIsWritten)
{
    // A file of another maker's program: its table takes any value in any column.
    const QString file = folder.file(QStringLiteral("bad.mdb"));
    {
        // The amount columns have no type, so text such as "1o" is stored as it stands. The inner
        // scope closes this connection before exchangeFile opens the same file to add rows.
        auto x = db::Connection::create(file);
        x->run(QStringLiteral("create table tball (num text, h, t, l, codeins text)"));
    }
    // Only the first row is good. Each later row breaks one rule, and its place in the list is the
    // row number the messages must give, so a new row belongs at the end. The last one has a null
    // amount.
    exchangeFile(file, {{QStringLiteral("123"), 10, 0, 0, QStringLiteral("h3")},
                        {QStringLiteral("124"), QStringLiteral("1o"), 0, 0, QStringLiteral("h3")},
                        {QStringLiteral("125"), -5, 0, 0, QStringLiteral("h3")},
                        {QStringLiteral("126"), 2.5, 0, 0, QStringLiteral("h3")},
                        {QStringLiteral("127"), 5, 0, 0, QStringLiteral("x9")},
                        {QStringLiteral("12"), 5, 0, 0, QStringLiteral("h3")},
                        {QStringLiteral("12a"), 5, 0, 0, QStringLiteral("h3")},
                        {QStringLiteral("128"), 5, 0, 0, QStringLiteral("l3")},
                        {QStringLiteral("129"), QVariant(), 0, 0, QStringLiteral("h3")}});
    exchange::OtherBook other(file);
    const exchange::ExchangeFile read = exchange::readExchangeFile(other, 0);
    // The reader keeps good rows apart from refused ones and does not stop at the first bad row.
    // Holding back the good row too is checked through the window below.
    ASSERT_EQ(read.rows.size(), 1);
    QStringList reasons;
    for (const auto& r : read.refused)
        reasons << QStringLiteral("%1 %2").arg(r.row).arg(r.reason);
    EXPECT_EQ(reasons, (QStringList{QStringLiteral("2 จำนวนเงินไม่ใช่ตัวเลข"), QStringLiteral("3 จำนวนเงินติดลบ"),
                                    QStringLiteral("4 จำนวนเงินไม่เป็นจำนวนเต็ม"),
                                    QStringLiteral("5 รหัสประเภท \"x9\" ไม่ใช่ประเภทของโปรแกรมนี้"),
                                    QStringLiteral("6 เลขต้องเป็นตัวเลข 3 หลัก"), QStringLiteral("7 เลขต้องเป็นตัวเลข 3 หลัก"),
                                    QStringLiteral("8 มีจำนวนเงินในช่องของประเภทอื่น"), QStringLiteral("9 ไม่มีจำนวนเงิน")}));

    const QString before = bookState();
    exchange::Tsentdb& w = window();
    services->dialogs.chooseOpen(file);
    w.Button2Click();
    EXPECT_EQ(bookState(), before);
    EXPECT_TRUE(services->dialogs.lastText().startsWith(QStringLiteral("ไม่ได้เพิ่มข้อมูล: ไฟล์นี้มีแถวที่ไม่ถูกต้อง 8 แถว")));
    // The message must also point to the row: number 127 is the fifth row and has the unknown kind
    // x9.
    EXPECT_TRUE(services->dialogs.lastText().contains(QStringLiteral("tball แถวที่ 5 เลข \"127\"")));
}

TEST_F(Exchange, FilesThatAreNoExchangeFileAreRefusedWithWhy)
{
    // File names are appended directly to this path, so it has to end with a separator.
    const QString dir = folder.file(QString());
    // A failed ASSERT_TRUE returns from this lambda only. The test itself would go on and fail
    // later at the file concerned.
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    QByteArray random(4096, 0);
    // A fixed formula makes bytes without a database header, starting 13, 151, so each run tests
    // the same content.
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    write(dir + QStringLiteral("random.mdb"), random);
    QByteArray jet(4096, 0);
    // The explicit length of 19 is needed because the text has zero bytes in it: four leading
    // bytes and the 15 of "Standard Jet DB". Without it the array would end at the first zero.
    jet.replace(0, 19, QByteArray("\x00\x01\x00\x00Standard Jet DB", 19));
    write(dir + QStringLiteral("access.mdb"), jet);
    exchangeFile(dir + QStringLiteral("whole.mdb"), {{QStringLiteral("123"), 10, 0, 0, QStringLiteral("h3")}});
    // The first 4196 bytes keep the start of a good file intact, so it must be refused as
    // incomplete and not as foreign.
    write(dir + QStringLiteral("cut.mdb"), fileBytes(dir + QStringLiteral("whole.mdb")).left(4096 + 100));
    {
        // The first table has another name, the second lacks column l, and the third has all five
        // columns but with l before t. All three connections close at the end of the scope, before
        // the window reads the files.
        auto x = db::Connection::create(dir + QStringLiteral("notball.mdb"));
        x->run(QStringLiteral("create table other (num text)"));
        auto y = db::Connection::create(dir + QStringLiteral("nocolumn.mdb"));
        y->run(QStringLiteral("create table tball (num text, h real, t real, codeins text)"));
        auto z = db::Connection::create(dir + QStringLiteral("order.mdb"));
        z->run(QStringLiteral("create table tball (num text, h real, l real, t real, codeins text)"));
    }
    // Each case pairs a file with a part of the message it must cause. missing.mdb is deliberately
    // not created, and db/quibrel.mde is the program's own book, refused for the columns of its
    // tball.
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"random.mdb", "ไม่ใช่ฐานข้อมูลของโปรแกรมนี้"},
        {"access.mdb", "โปรแกรมนี้อ่านไฟล์ MsAccess ไม่ได้"},
        {"cut.mdb", "ไม่สมบูรณ์"},
        {"notball.mdb", "ไม่มีตาราง tball"},
        {"nocolumn.mdb", "ไม่มีช่อง l"},
        {"order.mdb", "เรียงตามลำดับนี้"},
        {"missing.mdb", "ไม่พบไฟล์"},
        {"db/quibrel.mde", "ต้องมีช่อง num, h, t, l, codeins"},
    };
    exchange::Tsentdb& w = window();
    const QString before = bookState();
    for (const auto& k : cases) {
        // Clearing the dialogs first means lastText cannot be a message left from the case before.
        services->dialogs.clear();
        services->dialogs.chooseOpen(dir + QString::fromUtf8(k.file));
        w.Button2Click();
        EXPECT_TRUE(services->dialogs.lastText().contains(QString::fromUtf8(k.says)))
            << k.file << ": " << services->dialogs.lastText().toStdString();
        EXPECT_EQ(bookState(), before) << k.file;
    }
}

TEST_F(Exchange, APathWithQuotesSemicolonsOrFileIsTakenAsItStands)
{
    // The name begins like a URI and holds a semicolon and both kinds of quote, each of which
    // could break a path pasted into SQL or a connection string.
    const QString file = folder.file(QStringLiteral("file:a;b'c\"d.mdb"));
    exchangeFile(file, {{QStringLiteral("12"), 0, 7, 0, QStringLiteral("t2")}});
    exchange::Tsentdb& w = window();
    services->dialogs.chooseOpen(file);
    w.Button2Click();
    EXPECT_EQ(services->dialogs.lastText(), QStringLiteral("เพิ่มฐานข้อมูล1แถวเรียบร้อย"));
    EXPECT_EQ(book("t2"), QStringLiteral("12:7"));

    // A name that reads as a URI is still the file of that name in the current folder.
    exchangeFile(folder.file(QStringLiteral("file:x.mdb")), {{QStringLiteral("34"), 0, 0, 9, QStringLiteral("l2")}});
    const QString here = QDir::currentPath();
    // The relative names below must resolve inside the test folder, so the current folder is
    // changed for a moment and put back afterwards.
    QDir::setCurrent(folder.path());
    // Read as a URI, this name would create y.mdb because of mode=rwc. It must be taken as a plain
    // name of a file that does not exist, so the constructor throws and nothing is created.
    EXPECT_THROW(exchange::OtherBook(QStringLiteral("file:y.mdb?mode=rwc")), exchange::OtherBookRefused);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("y.mdb"))));
    exchange::OtherBook relative(QStringLiteral("file:x.mdb"));
    QDir::setCurrent(here);
    // The current folder is already restored, so this also shows that the book stays readable
    // after its relative path no longer resolves.
    EXPECT_EQ(exchange::readExchangeFile(relative, 0).rows.size(), 1);
}

TEST_F(Exchange, TheSameFileAgainIsAskedFirst)
{
    const QString file = folder.file(QStringLiteral("in.mdb"));
    exchangeFile(file, {{QStringLiteral("123"), 10, 0, 0, QStringLiteral("h3")}});
    exchange::Tsentdb& w = window();
    services->dialogs.chooseOpen(file);
    w.Button2Click();
    ASSERT_EQ(count(QStringLiteral("tball")), 1);
    services->dialogs.clear();
    services->dialogs.chooseOpen(file);
    // The answer has to be queued before the click, because the question is asked while
    // Button2Click runs.
    services->dialogs.answer(platform::Answer::No);
    w.Button2Click();
    // The whole list is compared: after No, the question is the only dialog, with no message of
    // success or failure.
    EXPECT_EQ(services->dialogs.texts(), QStringList{QStringLiteral("ไฟล์นี้เคยเพิ่มข้อมูลไปแล้ว จะเพิ่มซ้ำอีกครั้งหรือไม่ ?")});
    EXPECT_EQ(count(QStringLiteral("tball")), 1);
    services->dialogs.chooseOpen(file);
    services->dialogs.answer(platform::Answer::Yes);
    w.Button2Click();
    // Having said No does not block the file. With Yes the same row is added again, to both
    // tables.
    EXPECT_EQ(count(QStringLiteral("tball")), 2);
    EXPECT_EQ(count(QStringLiteral("tballcus")), 2);
}

} // namespace
