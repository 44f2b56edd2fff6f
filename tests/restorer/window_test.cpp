/*
 * Drives the restorer's window through listing, choosing and restoring copies, with real files in
 * a program folder and scripted dialogs. Copies are laid out before open(), because showing the
 * window already lists dbbackup, and dialog answers are queued before the click that needs them.
 * Each book carries a marker in cus, "live" for the working file, so reading the markers back
 * tells which book ended up where. Refusals are checked more strictly, by comparing the live
 * file's bytes before and after.
 */
#include "restorer_support.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using restorertest::RestorerTest;

namespace {

// Subfolders are left out, and a folder that does not exist gives an empty list just as an empty
// one does.
QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

struct FolderCase {
    const char* name;
    // A pointer to member, because the cases are built before any window exists; the test applies
    // it to its own window with ->*.
    QRadioButton* restorer::TfrMain::*button;
    QString folder;
    QStringList listed;
};

class Folders : public RestorerTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(Folders, EachButtonListsItsFolder)
{
    // N000 is written before D001 but expected after it, so the list must be in name order and not
    // in order of creation.
    makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("n"));
    makeCopy(QStringLiteral("dbbackup/D001.mde"), QStringLiteral("d"));
    makeCopy(QStringLiteral("dbautotime/AutoTime005.mde"), QStringLiteral("t"));
    makeCopy(QStringLiteral("dbcompact/compact.mde"), QStringLiteral("c"));
    makeCopy(QStringLiteral("lastdb/lastdata.mde"), QStringLiteral("l"));
    writeFile(folder.file(QStringLiteral("lastdb/notes.txt")), "not a copy");
    const FolderCase& c = GetParam();
    restorer::TfrMain* w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("แสดงข้อมูลสำรอง2023"));
    // The first case clicks nothing, which checks the folder, rows and count the window shows by
    // itself when it opens.
    if (c.button != &restorer::TfrMain::RadioButton1) {
        QTest::mouseClick(w->RadioButton3, Qt::LeftButton); // from another folder than the one wanted
        QTest::mouseClick(w->*(c.button), Qt::LeftButton);
    }
    EXPECT_EQ(w->Edit1->text(), folder.path() + c.folder);
    EXPECT_EQ(rows(w->ListBox1), c.listed);
    // The second list holds the dates, one row for each file, and has to stay the same length as
    // the first for their rows to match.
    EXPECT_EQ(w->ListBox2->count(), c.listed.size());
    EXPECT_EQ(w->lblNumberFound->text(),
              QStringLiteral(" พบข้อมูลจำนวน.") + QString::number(c.listed.size()) + QStringLiteral("รายการ"));
    EXPECT_EQ(ts->dialogs.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Folders,
    ::testing::Values(FolderCase{"dbbackupAtStart", &restorer::TfrMain::RadioButton1, "dbbackup",
                                 {"D001.mde", "N000.mde"}},
                      FolderCase{"dbautotime", &restorer::TfrMain::RadioButton2, "dbautotime", {"AutoTime005.mde"}},
                      FolderCase{"dbcompact", &restorer::TfrMain::RadioButton3, "dbcompact", {"compact.mde"}},
                      FolderCase{"lastdbOnlyTheMask", &restorer::TfrMain::RadioButton4, "lastdb", {"lastdata.mde"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestorerTest, MaskOfEveryFileListsEveryFileOfTheFolder)
{
    makeCopy(QStringLiteral("lastdb/lastdata.mde"), QStringLiteral("l"));
    writeFile(folder.file(QStringLiteral("lastdb/notes.txt")), "x");
    // A name without a dot: "*.*" has to mean every file here, while an ordinary wildcard match
    // would demand a dot and drop README. The folder sub, made next, must stay out of the list.
    writeFile(folder.file(QStringLiteral("lastdb/README")), "x");
    QDir().mkpath(folder.file(QStringLiteral("lastdb/sub")));
    restorer::TfrMain* w = open();
    // Selecting the old mask makes the typed one replace it instead of being added to it. The
    // click on the folder button afterwards lists with the new mask.
    w->Edit2->selectAll();
    QTest::keyClicks(w->Edit2, QStringLiteral("*.*"));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    // README comes last, so the order ignores case; a case-sensitive sort would put its capital R
    // before the small letters.
    EXPECT_EQ(rows(w->ListBox1), (QStringList{"lastdata.mde", "notes.txt", "README"}));
}

TEST_F(RestorerTest, MissingFolderListsNothing)
{
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("dbcompact"))).removeRecursively());
    restorer::TfrMain* w = open();
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    // A folder that is gone is treated as an empty one: no rows, and a count of 0 in the label.
    EXPECT_EQ(w->ListBox1->count(), 0);
    EXPECT_EQ(w->lblNumberFound->text(), QStringLiteral(" พบข้อมูลจำนวน.0รายการ"));
}

TEST_F(RestorerTest, SubfolderCopyShowsItsOwnPathAndItsDateBesideIt)
{
    const QString top = makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("n"));
    const QString deep = makeCopy(QStringLiteral("dbbackup/old/2023/U007.mde"), QStringLiteral("u"));
    const QDateTime topTime(QDate(2024, 2, 1), QTime(9, 15));
    const QDateTime deepTime(QDate(2023, 11, 30), QTime(18, 40));
    // The times are set after both copies are written, since writing would stamp them with the
    // present time. Fixed, different times make it visible if a date lands beside the wrong name.
    for (const auto& [path, time] : {std::pair{top, topTime}, std::pair{deep, deepTime}}) {
        QFile f(path);
        // setFileTime() needs an open file, and ReadWrite opens it without truncating the copy.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    restorer::TfrMain* w = open();
    EXPECT_EQ(rows(w->ListBox1), QStringList{"N000.mde"}); // off at start
    QTest::mouseClick(w->CheckBox1, Qt::LeftButton, {}, QPoint(8, w->CheckBox1->height() / 2)); // on its box
    // The list is checked only after this click, so the test requires the ticked box to count at
    // the next listing and says nothing of the tick alone.
    QTest::mouseClick(w->RadioButton1, Qt::LeftButton); // the folder shown, again
    ASSERT_EQ(rows(w->ListBox1), (QStringList{"N000.mde", "U007.mde"}));
    EXPECT_EQ(rows(w->ListBox2), (QStringList{restorer::fileTimeText(topTime), restorer::fileTimeText(deepTime)}));

    clickEntry(QStringLiteral("U007.mde"));
    // The list shows the bare name U007.mde, yet the choice must resolve to the full path two
    // folders down, dbbackup/old/2023.
    EXPECT_EQ(w->chosenCopy(), deep);
    EXPECT_EQ(w->lblFile->text(), deep);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("U007.mde"));
    EXPECT_EQ(w->lblSize->text(), QString::number(QFileInfo(deep).size()) + QStringLiteral(" bytes"));
    EXPECT_EQ(w->lblModified->text(), restorer::fileTimeText(deepTime));
    // Choosing in the name list moves the date list to the same row, here row 1, the second entry.
    EXPECT_EQ(w->ListBox2->currentRow(), 1);

    // The arrow keys choose as a click does.
    QTest::keyClick(w->ListBox1, Qt::Key_Up);
    EXPECT_EQ(w->chosenCopy(), top);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("N000.mde"));
    EXPECT_EQ(w->ListBox2->currentRow(), 0);
}

TEST_F(RestorerTest, EntryGoneSinceListedLeavesTheDetailsAndIsRefused)
{
    makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("n"));
    const QString gone = makeCopy(QStringLiteral("dbbackup/N001.mde"), QStringLiteral("g"));
    restorer::TfrMain* w = open();
    clickEntry(QStringLiteral("N000.mde"));
    // Removed behind the window's back: the list is not refreshed, so the entry can still be
    // clicked.
    ASSERT_TRUE(QFile::remove(gone));
    clickEntry(QStringLiteral("N001.mde"));
    // The choice and the details part ways here. The choice moves to the missing file, while the
    // labels keep N000, the last entry that could be read. The button below must act on the
    // choice, or it would restore a file the user did not click.
    EXPECT_EQ(w->chosenCopy(), gone);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("N000.mde"));

    const QByteArray live = bytesOf(folder.dbPath());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    // A single box means the refusal came before the question about saving the old data.
    ASSERT_EQ(ts->dialogs.count(), 1);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ข้อมูลที่เลือกใช้แทนฐานข้อมูลไม่ได้")));
    EXPECT_EQ(bytesOf(folder.dbPath()), live);
}

TEST_F(RestorerTest, ButtonBeforeAnyEntryAsksForOneAndChangesNothing)
{
    makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("n"));
    restorer::TfrMain* w = open();
    w->ListBox1->setFocus(); // the focus makes a row current; it chooses nothing
    const QByteArray live = bytesOf(folder.dbPath());
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts(), QStringList{"กรุณาเลือกข้อมูลที่ต้องการก่อน"});
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Information);
    EXPECT_EQ(bytesOf(folder.dbPath()), live);
    // No R copy either: without a choice the work stops before the live file is kept.
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))), QStringList{"N000.mde"});
}

// The double click asks what the button asks, and both restore the same way.
struct WayCase {
    const char* name;
    bool doubleClick;
};

class Restore : public RestorerTest, public ::testing::WithParamInterface<WayCase> {
protected:
    // Reaches the restore by the way under test. The dialogs come up during these clicks, so their
    // answers must already be queued when this is called.
    void restoreChosen(const QString& name)
    {
        if (GetParam().doubleClick) {
            doubleClickEntry(name);
        } else {
            clickEntry(name);
            QTest::mouseClick(window->BitBtn1, Qt::LeftButton);
        }
    }
};

TEST_P(Restore, ReplacesTheLiveFileAfterKeepingItAsAnRCopy)
{
    // Set before the copies are made, so N003 carries the counter 7 as well. Keeping the live file
    // uses 7 for R007, and the restored N003 would bring 7 back; the test therefore expects 8 in
    // the live file at the end.
    exec(QStringLiteral("update backc set back = '7'"));
    makeCopy(QStringLiteral("dbbackup/N003.mde"), QStringLiteral("chosen"));
    makeCopy(QStringLiteral("dbbackup/N004.mde"), QStringLiteral("other"));
    open();
    // No declines only the copy to a place of the user's choice. The R copy in dbbackup is made
    // all the same.
    ts->dialogs.answer(platform::Answer::No);
    restoreChosen(QStringLiteral("N003.mde"));

    ASSERT_EQ(ts->dialogs.texts(),
              (QStringList{"คุณจะสำรองข้อมูลเดิมก่อนจะแทนที่ข้อมูลหรือไม่ ?", "แทนที่ฐานข้อมูลสำเร็จ"}));
    EXPECT_EQ(ts->dialogs.boxes.first().boxKind, platform::BoxKind::Confirmation);
    EXPECT_EQ(ts->dialogs.boxes.first().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("chosen"));
    // The live file as it was, kept first under "R" and the counter.
    EXPECT_EQ(customers(folder.file(QStringLiteral("dbbackup/R007.mde"))), QStringLiteral("live"));
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))), (QStringList{"N003.mde", "N004.mde", "R007.mde"}));
    // The list shows the new copy.
    EXPECT_EQ(rows(window->ListBox1), (QStringList{"N003.mde", "N004.mde", "R007.mde"}));
    // The restored file carries the counter on: the next copy does not take R007's name again.
    EXPECT_EQ(value(QStringLiteral("select back from backc")), QStringLiteral("8"));
    // Restoring does not start the main program; that belongs to closing the window.
    EXPECT_EQ(ts->shell.started.size(), 0);
}

TEST_P(Restore, SavesTheLiveFileWhereTheUserSaysThenReplaces)
{
    makeCopy(QStringLiteral("dbautotime/AutoTime005.mde"), QStringLiteral("timed"));
    // Given without an extension: the program adds .mde itself, and the message must name the file
    // as written, mine.mde.
    const QString saved = folder.file(QStringLiteral("mine"));
    restorer::TfrMain* w = open();
    QTest::mouseClick(w->RadioButton2, Qt::LeftButton);
    ts->dialogs.answer(platform::Answer::Yes);
    ts->dialogs.chooseSave(saved);
    restoreChosen(QStringLiteral("AutoTime005.mde"));

    EXPECT_EQ(ts->dialogs.texts(), (QStringList{"คุณจะสำรองข้อมูลเดิมก่อนจะแทนที่ข้อมูลหรือไม่ ?",
                                                 "สำรองฐานข้อมูลไปที่ " + saved + ".mdeเรียบร้อย",
                                                 "แทนที่ฐานข้อมูลสำเร็จ"}));
    // The save dialog is a box of its own but adds nothing to texts(). Box 1 is therefore the save
    // dialog, while text 1 is the message that the file was saved.
    EXPECT_EQ(ts->dialogs.boxes.at(1).kind, QStringLiteral("save"));
    EXPECT_EQ(ts->dialogs.boxes.at(1).filter, QStringLiteral("mde (*.mde)"));
    EXPECT_EQ(customers(saved + ".mde"), QStringLiteral("live"));
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("timed"));
}

INSTANTIATE_TEST_SUITE_P(Ways, Restore,
                         ::testing::Values(WayCase{"button", false}, WayCase{"doubleClick", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestorerTest, YesThenCancelledSaveStillReplaces)
{
    makeCopy(QStringLiteral("dbcompact/compact.mde"), QStringLiteral("compact"));
    restorer::TfrMain* w = open();
    QTest::mouseClick(w->RadioButton3, Qt::LeftButton);
    clickEntry(QStringLiteral("compact.mde"));
    // With no chooseSave() queued, the double answers the save dialog as cancelled. The
    // replacement goes on, and the R copy checked at the end still preserves the old data.
    ts->dialogs.answer(platform::Answer::Yes); // and the save dialog is cancelled
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_EQ(ts->dialogs.texts(),
              (QStringList{"คุณจะสำรองข้อมูลเดิมก่อนจะแทนที่ข้อมูลหรือไม่ ?", "แทนที่ฐานข้อมูลสำเร็จ"}));
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("compact"));
    EXPECT_EQ(customers(folder.file(QStringLiteral("dbbackup/R001.mde"))), QStringLiteral("live")); // as installed
}

// A copy that is not a sound book of this program is refused before anything is written.
struct RefusedCase {
    const char* name;
    // Gets the path of a good copy and damages it in place. An ASSERT inside leaves only this
    // function, so the test body carries on after a failed one.
    std::function<void(const QString& path)> spoil;
};

class Refused : public RestorerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, LeavesTheLiveFileAsItWas)
{
    const QString path = makeCopy(QStringLiteral("lastdb/lastdata.mde"), QStringLiteral("bad"));
    // Runs before the window opens, and each connection made inside is released when the function
    // returns, so the window meets a finished file.
    GetParam().spoil(path);
    const QByteArray live = bytesOf(folder.dbPath());
    restorer::TfrMain* w = open();
    w->Edit2->selectAll();
    QTest::keyClicks(w->Edit2, QStringLiteral("*.*"));
    QTest::mouseClick(w->RadioButton4, Qt::LeftButton);
    doubleClickEntry(QStringLiteral("lastdata.mde")); // refused before the question

    // No answer is queued, as the refusal must be the only box.
    ASSERT_EQ(ts->dialogs.count(), 1);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ข้อมูลที่เลือกใช้แทนฐานข้อมูลไม่ได้\n")))
        << ts->dialogs.lastText().toStdString();
    EXPECT_TRUE(ts->dialogs.lastText().contains(path));
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Warning);
    EXPECT_EQ(bytesOf(folder.dbPath()), live);
    // The refused copy lies in lastdb, so dbbackup has to stay empty; an R file there would mean
    // the live book was copied before the check.
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(
        RefusedCase{"damagedPages",
                    [](const QString& path) {
                        QFile f(path);
                        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                        // Taken before writing so the file keeps its length: of 40960 bytes, the
                        // first 4096 stay and the other 36864 are overwritten. The intact start
                        // still looks like a database, so a check of the header alone would let it
                        // through.
                        const qint64 size = f.size();
                        // Every page but the first (the header and the table list) overwritten.
                        ASSERT_TRUE(f.seek(4096));
                        f.write(QByteArray(int(size - 4096), char(0x5a)));
                    }},
        RefusedCase{"foreignDatabase",
                    [](const QString& path) {
                        // The good copy has to go first, or the new table would be created inside
                        // a book that already has one called tball.
                        QFile::remove(path);
                        auto c = db::Connection::create(path);
                        // A table of the right name with two familiar columns is not enough to
                        // pass as a book of this program.
                        c->run(QStringLiteral("CREATE TABLE tball (num TEXT, cus TEXT)"));
                    }},
        RefusedCase{"bookWithoutBets",
                    [](const QString& path) {
                        auto c = db::Connection::open(db::jetConnectionString(path));
                        // Everything but tballcus stays in place, which makes that table a
                        // required one, unlike the two dropped in the older-release test below.
                        c->run(QStringLiteral("DROP TABLE tballcus"));
                    }},
        RefusedCase{"notADatabase",
                    [](const QString& path) {
                        QFile f(path);
                        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                        f.write("numbers of the week\n123 100\n");
                    }},
        RefusedCase{"emptyFile",
                    [](const QString& path) {
                        QFile f(path);
                        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestorerTest, CopyOfAnOlderReleaseWithoutTheUpgradeTablesIsAccepted)
{
    const QString path = makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("old"));
    {
        auto c = db::Connection::open(db::jetConnectionString(path));
        // The counterpart to the refused cases: a copy lacking acode and numlimit2 must still be
        // accepted, so the check may not demand every table of the current book.
        c->run(QStringLiteral("DROP TABLE acode"));
        c->run(QStringLiteral("DROP TABLE numlimit2"));
    }
    open();
    ts->dialogs.answer(platform::Answer::No);
    doubleClickEntry(QStringLiteral("N000.mde"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("แทนที่ฐานข้อมูลสำเร็จ"));
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("old"));
}

TEST_F(RestorerTest, RunningMainProgramIsNotReplacedUnder)
{
    makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("n"));
    // Makes the process double report one running quibrel. The restore must then stop with a
    // single message, before the question and before any R copy.
    ts->processes.setCount(QStringLiteral("quibrel"), 1);
    const QByteArray live = bytesOf(folder.dbPath());
    open();
    doubleClickEntry(QStringLiteral("N000.mde"));
    ASSERT_EQ(ts->dialogs.count(), 1);
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ปิดโปรแกรมQuibrelก่อนแทนที่ฐานข้อมูล")));
    EXPECT_EQ(bytesOf(folder.dbPath()), live);
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))), QStringList{"N000.mde"});
}

TEST_F(RestorerTest, DamagedLiveFileIsKeptByItsBytesAndReplaced)
{
    makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("good"));
    QByteArray damaged = bytesOf(folder.dbPath());
    // Replaces everything after the first 4096 bytes with filler of equal length, so the live file
    // keeps its size and start but its tables cannot be read.
    damaged.replace(4096, damaged.size() - 4096, QByteArray(damaged.size() - 4096, char(0x5a)));
    writeFile(folder.dbPath(), damaged);
    // Occupies the name R000, so the search for a free one has to move on to R001 and leave this
    // file alone.
    writeFile(folder.file(QStringLiteral("dbbackup/R000.mde")), "older");
    open();
    ts->dialogs.answer(platform::Answer::No);
    doubleClickEntry(QStringLiteral("N000.mde"));

    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("แทนที่ฐานข้อมูลสำเร็จ"));
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("good"));
    // Its counter cannot be read: the copy takes the first free name, the older copy stays.
    EXPECT_EQ(bytesOf(folder.file(QStringLiteral("dbbackup/R000.mde"))), QByteArray("older"));
    // Compared byte for byte, since a damaged book cannot be copied by reading its tables;
    // whatever is left of it must survive unchanged.
    EXPECT_EQ(bytesOf(folder.file(QStringLiteral("dbbackup/R001.mde"))), damaged);
}

TEST_F(RestorerTest, MissingLiveFileIsPutBack)
{
    makeCopy(QStringLiteral("dbbackup/N000.mde"), QStringLiteral("back"));
    ASSERT_TRUE(QFile::remove(folder.dbPath()));
    open();
    ts->dialogs.answer(platform::Answer::No);
    doubleClickEntry(QStringLiteral("N000.mde"));
    EXPECT_EQ(ts->dialogs.lastText(), QStringLiteral("แทนที่ฐานข้อมูลสำเร็จ"));
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("back"));
    // With no live file there is nothing to keep, so no R copy appears, and its absence must not
    // stop the restore.
    EXPECT_EQ(filesIn(folder.file(QStringLiteral("dbbackup"))), QStringList{"N000.mde"});
}

TEST_F(RestorerTest, FailedSafetyCopyStopsTheReplacement)
{
    // The chosen copy lies in dbautotime because dbbackup is about to be turned into a plain file.
    makeCopy(QStringLiteral("dbautotime/AutoTime005.mde"), QStringLiteral("t"));
    // A file where the copy folder should be: the R copy cannot be written.
    ASSERT_TRUE(QDir(folder.file(QStringLiteral("dbbackup"))).removeRecursively());
    writeFile(folder.file(QStringLiteral("dbbackup")), "");
    const QByteArray live = bytesOf(folder.dbPath());
    restorer::TfrMain* w = open();
    QTest::mouseClick(w->RadioButton2, Qt::LeftButton);
    ts->dialogs.answer(platform::Answer::No);
    doubleClickEntry(QStringLiteral("AutoTime005.mde"));
    // The last box is the failure itself: once the old data cannot be kept, the live file may not
    // be touched, and its marker is still "live".
    EXPECT_TRUE(ts->dialogs.lastText().startsWith(QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ")));
    EXPECT_FALSE(ts->dialogs.texts().contains(QStringLiteral("แทนที่ฐานข้อมูลสำเร็จ")));
    EXPECT_EQ(customers(folder.dbPath()), QStringLiteral("live"));
}

TEST_F(RestorerTest, ClosingStartsTheMainProgramByItsFullPath)
{
    restorer::TfrMain* w = open();
    w->close();
    // Deferred deletions wait for an event loop, which the test does not run, so they are
    // delivered by hand. The QPointer then turns null, and TearDown() has nothing left to delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()); // released
    EXPECT_EQ(ts->shell.startedPrograms(), QStringList{folder.path() + "quibrel.exe"});
}

} // namespace
