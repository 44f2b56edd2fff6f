// The copy of the program folder to a removable drive, with the drives of the test's drive provider.
#include "db/dataset.h"
#include "shell/tusbdetec.h"
#include "shell_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QTimer>

using shelltest::ShellTest;

namespace {

// Fixture of the drive copy tests: plugIn sets the drives the program sees, open starts the
// program and its copy window, and filesBelow and autorun read back what the copy left. The drives
// are temporary folders, so a drive's root is simply the folder's path.
class DriveCopy : public ShellTest {
protected:
    void TearDown() override
    {
        // The window goes before the base class takes down what it works with. If it has been
        // deleted already, the QPointer is null and the delete does nothing.
        delete window.data();
        ShellTest::TearDown();
    }

    // Starts the program, waits for its first-run copy and opens the copy window. Failures throw
    // because gtest's ASSERT macros cannot leave a function that returns a value.
    shell::TUSBDetec& open()
    {
        start();
        // The first-run copy of the start is in the folder that goes to the drive.
        if (!firstRunCopyEnded())
            throw std::runtime_error("the first-run copy did not end");
        // Boxes of the start are dropped, so a test can compare the whole list of texts with those
        // of the copy.
        ts->dialogs.clear();
        shell::showDriveCopy(nullptr);
        window = ui::SingleInstance<shell::TUSBDetec>::instance();
        if (!window)
            throw std::runtime_error("no drive copy window");
        return *window;
    }

    // Only the provider's list changes; an open window follows when Timer1Timer runs.
    void plugIn(const QList<platform::Volume>& volumes) { ts->drives.volumes = volumes; }

    // The files below a folder, relative to it, in name order.
    static QStringList filesBelow(const QString& folder)
    {
        // The cut by length needs a folder without a trailing "/": below "/tmp/a" the path
        // "/tmp/a/db/x" loses 7 characters and gives "db/x".
        QStringList out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next().mid(folder.size() + 1);
        // QDirIterator promises no order, and the lists are compared item by item.
        out.sort();
        return out;
    }

    static QString autorun(const QString& root)
    {
        QFile f(root + QStringLiteral("/autorun.inf"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("<none>");
        // Decoding with the Thai code page makes the comparison cover the file's encoding as well
        // as its words.
        return QTextCodec::codecForName("windows-874")->toUnicode(f.readAll());
    }

    QTemporaryDir stick, card;
    QPointer<shell::TUSBDetec> window;
};

TEST_F(DriveCopy, FindsTheFirstRemovableDriveAndFollowsPluggingInAndOut)
{
    shell::TUSBDetec& w = open();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("ไม่มีusb Driveเชื่อมต่อกับคอมพิวเตอร์"));
    EXPECT_TRUE(w.Timer1->isActive());

    plugIn({{stick.path(), QStringLiteral("Kingston")}, {card.path(), QStringLiteral("card")}});
    // Calling the timer's slot directly spares the test a wait for the interval.
    w.Timer1Timer();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("มีusb Driveชื่อKINGSTONเชื่อมต่อที่") + stick.path());
    ASSERT_TRUE(w.target());
    EXPECT_EQ(w.target()->root, stick.path());

    plugIn({});
    w.Timer1Timer();
    EXPECT_EQ(w.Label2->text(), QStringLiteral("ไม่มีusb Drive"));
    EXPECT_FALSE(w.target());
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("ไม่มีUSBเชื่อมต่อกับระบบ"));
}

TEST_F(DriveCopy, CopiesTheProgramFolderWithAConsistentDatabaseAndWritesAutorun)
{
    exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('123', 50, 'A', 'h3')"));
    // The unnamed QFile creates an empty file and closes it at the end of the statement.
    QFile(folder.file(QStringLiteral("dbbackup/N001.mde"))).open(QIODevice::WriteOnly);
    // What a database copy leaves while it runs does not go.
    QFile(folder.file(QStringLiteral("dbbackup/N002.mde.part-1234abcd"))).open(QIODevice::WriteOnly);
    plugIn({{stick.path(), QStringLiteral("stick")}});
    shell::TUSBDetec& w = open();
    const QString target = stick.path() + QStringLiteral("/quibrel");

    QTest::mouseClick(w.Button3, Qt::LeftButton);

    EXPECT_EQ(ts->dialogs.texts(),
              (QStringList{QStringLiteral("กำลังcopyโปรแกรมกรุณาอย่าถอดUSBจนกว่าจะขึ้นcopyโปรแกรมเรียบร้อย"),
                           QStringLiteral("copyโปรแกรมเรียบร้อย")}));
    // absolutePath drops a trailing "/", which would make filesBelow cut the first letter of each
    // name.
    QStringList expected = filesBelow(QDir(folder.path()).absolutePath());
    // The source still holds the partial file after the copy, so it has to be taken out of the
    // expected list.
    expected.removeAll(QStringLiteral("dbbackup/N002.mde.part-1234abcd"));
    EXPECT_EQ(filesBelow(target), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("db/quibrel.mde")));
    auto copy = db::Connection::openReadOnly(db::jetConnectionString(target + QStringLiteral("/db/quibrel.mde")));
    EXPECT_EQ(testsupport::readText(*copy, QStringLiteral("select num from tball")), QStringLiteral("123"));
    EXPECT_EQ(testsupport::readText(*copy, QStringLiteral("pragma integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(autorun(stick.path()), QStringLiteral("open=quibrel\\quibrel.exe\r\nICON=quibrel\\quibrel.exe\r\n"
                                                    "label=quibrel\r\naction=เปิดโปรแกรมQuibrel\r\n"
                                                    "shellexecute=quibrel\\quibrel.exe\r\n"));
}

TEST_F(DriveCopy, ASecondCopyAsksBeforeReplacing)
{
    plugIn({{stick.path(), QStringLiteral("stick")}});
    shell::TUSBDetec& w = open();
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    QFile old(stick.path() + QStringLiteral("/autorun.inf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A marker in place of the real content: it must survive the answer No and be gone after Yes.
    old.write("old");
    old.close();
    // This row is newer than the first copy, so a count of 1 on the drive shows that the database
    // was replaced too.
    exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('45', 5, 'A', 'h2')"));

    ts->dialogs.clear();
    // The answer serves one question; the click further down gets the default, Yes.
    ts->dialogs.answer(platform::Answer::No);
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts(), (QStringList{QStringLiteral("มีโปรแกรมในUSBอยู่แล้ว จะเขียนทับไฟล์เดิมหรือไม่ ?"),
                                                QStringLiteral("ยกเลิกการcopyโปรแกรม")}));
    EXPECT_EQ(autorun(stick.path()), QStringLiteral("old"));

    ts->dialogs.clear();
    QTest::mouseClick(w.Button3, Qt::LeftButton); // Yes
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("copyโปรแกรมเรียบร้อย"));
    EXPECT_TRUE(autorun(stick.path()).startsWith(QStringLiteral("open=")));
    auto copy = db::Connection::openReadOnly(db::jetConnectionString(stick.path() + QStringLiteral("/quibrel/db/quibrel.mde")));
    EXPECT_EQ(testsupport::readText(*copy, QStringLiteral("select count(*) from tball")), QStringLiteral("1"));
}

TEST_F(DriveCopy, AFailedCopyIsReportedAndWritesNoAutorun)
{
    // A file where the program's folder on the drive should be.
    QFile blocker(stick.path() + QStringLiteral("/quibrel"));
    // A plain file under that name keeps the folder from being made, with no need for a full or
    // write-protected drive.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    plugIn({{stick.path(), QStringLiteral("stick")}});
    shell::TUSBDetec& w = open();
    QTest::mouseClick(w.Button3, Qt::LeftButton);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("copyโปรแกรมไม่สำเร็จ")));
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_EQ(autorun(stick.path()), QStringLiteral("<none>"));
}

} // namespace
