// The settings import from another installation's file, through its window.
#include "db/dataset.h"
#include "shell/tloadcon.h"
#include "shell_support.h"
#include "tests/support/failurelog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using shelltest::ShellTest;

namespace {

// Hashes the whole content, so equal digests before and after an import show that the chosen file
// was only read.
QByteArray digestOf(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Works with two installations: source is the one whose file is imported, and the folder of the
// base class is this PC. Their values differ wherever a test must tell which side a stored value
// came from.
class SettingsImport : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The other installation: its own password, customers, rows and options, and its own data folder and role.
        auto c = source.connect();
        db::Transaction t(*c);
        db::execute(*c, QStringLiteral("update pass set pass = 'digest-of-the-other'"));
        db::execute(*c, QStringLiteral("update cstr set cstr2 = '\\\\other', tran = '1'"));
        // Within the ten discounts, and again within the ten rates, no number occurs twice, so two
        // swapped columns would show. The 99 in x3h1 is there to prove that this column is not
        // taken over.
        db::execute(*c, QStringLiteral("insert into cus (name, id, c3hp, c3tp, c3lp, c2hp, c2lp, c2tp, c1hp, c1lp, c4hp, "
                                       "c5hp, h3, t3, l3, h2, t2, l2, h1, l1, h4, h5, x3h1) values ('Z', 'Z', 1, 2, 3, 4, 5, "
                                       "6, 7, 8, 9, 10, 500, 100, 150, 70, 12, 71, 3, 4, 200, 300, 99)"));
        db::execute(*c, QStringLiteral("insert into cus (name, id, c3hp) values ('Zแผ่นที่2', 'Zแผ่นที่2', 11)"));
        db::execute(*c, QStringLiteral("update change set h3 = '900', lb = '88'"));
        db::execute(*c, QStringLiteral("update change2 set h5 = '7000'"));
        db::execute(*c, QStringLiteral("update change3 set t2 = '15', hb = '3'"));
        QStringList back;
        // The first column has no number in its name, so the list runs back = '1', back2 = '2' and
        // on to back26 = '26'. Each column holds its own position, which makes a shifted one
        // visible.
        for (int i = 1; i <= 26; ++i)
            back << (i == 1 ? QStringLiteral("back") : QStringLiteral("back%1").arg(i)) + QStringLiteral(" = '%1'").arg(i);
        db::execute(*c, QStringLiteral("update backc set ") + back.join(QStringLiteral(", ")));
        t.commit();
        // This PC has customers, bets and a role of its own.
        exec(QStringLiteral("insert into cus (name, id) values ('Local', 'Local')"));
        exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('12', 10, 'Local', 'h2')"));
        // Both values differ from those of the source, so an import that overwrote them would be
        // noticed.
        exec(QStringLiteral("update cstr set cstr2 = ?, tran = '0'"), {folder.path()});
    }

    void TearDown() override
    {
        delete window.data();
        ShellTest::TearDown();
    }

    // The source under a name that no connection string could carry.
    QString awkwardCopy()
    {
        // In a connection string the semicolons would end the value and start a second Data Source
        // entry.
        const QString path = dir.path() + QStringLiteral("/other;Data Source=x;.mde");
        QFile::copy(source.dbPath(), path);
        return path;
    }

    shell::Tloadcon& open()
    {
        start();
        // Drops what starting the program may have reported, so first and last refer to the import
        // alone.
        ts->dialogs.clear();
        shell::showSettingsImport(*main);
        window = ui::SingleInstance<shell::Tloadcon>::instance();
        // An ASSERT cannot be used in a function that returns a value. The exception ends the test
        // as failed instead of handing out a null reference.
        if (!window)
            throw std::runtime_error("no settings import window");
        return *window;
    }

    // Joins every column of every row into one text, with an empty place for a column without a
    // value. It serves to compare a table before and after, or to check a table of one row in
    // full.
    QString rowOf(const QString& table)
    {
        db::Dataset d(folder.connect());
        d.open(QStringLiteral("select * from %1").arg(db::quoted(table)));
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            for (int i = 0; i < d.fieldCount(); ++i)
                out << d.text(i);
        return out.join(QLatin1Char(','));
    }

    // A complete program folder of its own, so tests can also damage its database without touching
    // this PC's.
    testsupport::ProgramFolder source;
    QTemporaryDir dir;
    QPointer<shell::Tloadcon> window;
};

TEST_F(SettingsImport, TakesTheSettingsButNotTheDataFolderTheRoleOrTheBets)
{
    const QString file = awkwardCopy();
    // Taken before the window sees the file, for the comparison after the import.
    const QByteArray untouched = digestOf(file);
    shell::Tloadcon& w = open();
    EXPECT_EQ(w.path->text(), QStringLiteral("MsAccess"));
    // Set before the click, since the file dialog opens and returns while the click is handled.
    ts->dialogs.chooseOpen(file);

    QTest::mouseClick(w.Button1, Qt::LeftButton);

    EXPECT_EQ(ts->dialogs.boxes.first().caption, QStringLiteral("เลือกFile Access"));
    EXPECT_EQ(w.path->text(), file);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("การโหลดข้อมูลเสร็จสมบูรณ์"));
    EXPECT_EQ(w.g1->value(), 100);
    EXPECT_EQ(digestOf(file), untouched);
    EXPECT_EQ(value(QStringLiteral("select pass from pass")), QStringLiteral("digest-of-the-other"));
    // The folder and the role in the next check describe this PC and not the settings, so they
    // must survive although the source holds others.
    EXPECT_EQ(value(QStringLiteral("select cstr2 from cstr")), folder.path());
    EXPECT_EQ(value(QStringLiteral("select tran from cstr")), QStringLiteral("0"));
    EXPECT_EQ(value(QStringLiteral("select count(*) from tball")), QStringLiteral("1"));
    // Every customer with its discounts and rates in place; the spare columns play no part; id2 anew.
    EXPECT_EQ(value(QStringLiteral("select group_concat(name, '/') from (select name from cus order by id2)")),
              QStringLiteral("Z/Zแผ่นที่2"));
    EXPECT_EQ(value(QStringLiteral("select c3hp || c3tp || c3lp || c2hp || c2lp || c2tp || c1hp || c1lp || c4hp || c5hp "
                                   "|| '|' || h3 || t3 || l3 || h2 || t2 || l2 || h1 || l1 || h4 || h5 || '|' || id || '|' "
                                   "|| coalesce(x3h1, 'none') from cus where name = 'Z'")),
              QStringLiteral("1.02.03.04.05.06.07.08.09.010.0|500.0100.0150.070.012.071.03.04.0200.0300.0|Z|none"));
    EXPECT_EQ(value(QStringLiteral("select h3 || '/' || lb from change")), QStringLiteral("900/88"));
    EXPECT_EQ(value(QStringLiteral("select h5 from change2")), QStringLiteral("7000"));
    EXPECT_EQ(value(QStringLiteral("select t2 || '/' || hb from change3")), QStringLiteral("15/3"));
    // back .. back19 come over; the later columns of the new row are empty.
    EXPECT_EQ(rowOf(QStringLiteral("backc")),
              QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,,,,,,,"));
    // The import leaves one copy in the backup folder, under a name with its own letter.
    EXPECT_EQ(QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files), QStringList{QStringLiteral("I001.mde")});
}

// Three attempts in one window: no file chosen, a file that is not a database, and a real database
// that lacks a needed row. One snapshot taken at the start has to hold after all of them.
TEST_F(SettingsImport, ACancelledChoiceOrAFileThatIsNoBookChangesNothing)
{
    shell::Tloadcon& w = open();
    const QString before = rowOf(QStringLiteral("cus")) + rowOf(QStringLiteral("backc")) + rowOf(QStringLiteral("pass"));
    QTest::mouseClick(w.Button1, Qt::LeftButton); // the fake cancels the dialog
    EXPECT_EQ(w.path->text(), QStringLiteral("MsAccess"));

    const QString text = dir.path() + QStringLiteral("/notes.mde");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    // Closed so that the bytes are in the file before the window reads it.
    f.close();
    ts->dialogs.chooseOpen(text);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ไฟล์ที่เลือกไม่ใช่ฐานข้อมูลของโปรแกรม")));

    // A file without one of the rows it must hold.
    db::execute(*source.connect(), QStringLiteral("delete from change3"));
    // This file opens as a database, so the refusal has to come from looking at its content.
    ts->dialogs.chooseOpen(source.dbPath());
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ไฟล์ที่เลือกไม่ใช่ฐานข้อมูลของโปรแกรม")));
    // The clerk sees the same message as for the text file; the log is where the table at fault is
    // named.
    EXPECT_TRUE(testsupport::failureLogText().contains(QStringLiteral("change3")));

    EXPECT_EQ(rowOf(QStringLiteral("cus")) + rowOf(QStringLiteral("backc")) + rowOf(QStringLiteral("pass")), before);
    // A refused file does not even lead to a backup copy.
    EXPECT_TRUE(QDir(folder.file(QStringLiteral("dbbackup"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(w.g1->value(), 0);
}

TEST_F(SettingsImport, TwoSourceCustomersOfOneIdAreRefusedBeforeAnythingChanges)
{
    // A file whose customers lost their key.
    auto c = source.connect();
    // A table made from a select takes the columns and rows but no primary key or unique
    // constraint, which is what lets the second Z in below.
    c->run(QStringLiteral("create table cusx as select * from cus"));
    c->run(QStringLiteral("drop table cus"));
    // The stored queries on cus are left as they are.
    c->run(QStringLiteral("pragma legacy_alter_table = on"));
    c->run(QStringLiteral("alter table cusx rename to cus"));
    db::execute(*c, QStringLiteral("insert into cus (name, id) values ('Z', 'Z')"));
    // Gives up this connection before the window opens the same file.
    c.reset();
    shell::Tloadcon& w = open();
    const QString before = rowOf(QStringLiteral("cus"));
    ts->dialogs.chooseOpen(source.dbPath());
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    // The message ends with the id that occurs twice.
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ไฟล์ที่เลือกมีลูกค้ารหัสซ้ำ ไม่มีการโหลดข้อมูล: Z"));
    EXPECT_EQ(rowOf(QStringLiteral("cus")), before);
    // The password would be replaced by a full import, so its old value shows that the refusal
    // came before the other tables were written too.
    EXPECT_NE(value(QStringLiteral("select pass from pass")), QStringLiteral("digest-of-the-other"));
}

} // namespace
