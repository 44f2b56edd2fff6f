/*
 * The usual path of a command is a question or the confirmation code, a safety copy where data is
 * replaced, the change inside ui::changeInOneTransaction, then a message and an update of the
 * entry form, with an early return when a step fails. Commands on the book write main.localFile,
 * those on lay-offs main.workingFile, and the tod grouping writes both when they differ. Updates
 * reach the entry form through the callbacks in entryFormCommands(), and the latest round's report
 * through a registered function, so neither class has to be known here.
 */
#include "shell/maintenance.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "db/schema.h"
#include "db/settings.h"
#include "layoff/cutstore.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/accesscodes.h"
#include "shell/appstate.h"
#include "shell/bookresetstore.h"
#include "shell/customerlist.h"
#include "shell/customerstore.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"
#include "ui/failures.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace shell {

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }

void inform(const QString& text) { boxes().message(text, platform::BoxKind::Information); }

// The safety copy of the file a command changes, under its letter; false when it failed (and said so).
bool copyBefore(const QString& letter, const db::FileRef& file)
{
    QString path;
    // A path that cannot be read from the connection string counts as a failed copy: the caller
    // gets false and must leave the file unchanged.
    try {
        path = db::filePathOf(file->connectionString());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    // The number in the copy's name comes from the local file's counter even when path is another
    // file: letter O at counter 7 gives dbbackup/O007.mde.
    return PreOperationCopy(letter, path);
}

// Only the customers the entry form made for a customer's further sheets go; a customer whose name merely holds
// "แผ่น" stays.
void deleteSheetCustomers(const db::FileRef& file)
{
    CustomerStore customers(file->connection());
    // The percent signs match the marker anywhere in a name, so the query is only a first sieve;
    // sheetOwner decides which customers go.
    for (const auto& [id2, name] :
         customers.named(QLatin1Char('%') + db::SessionContext::sheetNameMarker() + QLatin1Char('%')))
        if (sheetOwner(name))
            customers.remove(id2);
}

void deleteFolderIfThere(const QString& folder)
{
    // A folder that does not exist is no failure. One that cannot be deleted gives a warning, and
    // the command goes on.
    if (QFileInfo(folder).isDir() && !DeleteFolderTree(folder))
        boxes().message(QStringLiteral("ลบโฟลเดอร์ไม่สำเร็จ: ") + folder, platform::BoxKind::Warning);
}

// sentall2 as it stands: the cut round of the file, its rows and their total.
QString layoffsMark(db::Connection& c)
{
    const QString round = db::Settings(c).text(db::Back::CutRounds);
    const layoff::CutStore::Latest latest = layoff::CutStore(c).latestLayoffs();
    // Round 3 with 25 rows totalling 1250 gives "3/25/1250". Seventeen significant digits keep a
    // double exact, so two different totals cannot end up as the same mark.
    return round + QLatin1Char('/') + QString::number(latest.rows) + QLatin1Char('/') +
           QString::number(latest.total, 'g', 17);
}

std::function<void(db::SessionContext&)>& latestRoundReport()
{
    // Built on the first call, so a registration made early in the program's start still finds it
    // ready.
    static std::function<void(db::SessionContext&)> open;
    return open;
}

} // namespace

// ---- the entry form's commands --------------------------------------------------------------------------------

void Tmain::refreshEntryTotals()
{
    // Two things can be missing, the open form and the callback registered for it; without either,
    // the call does nothing. The three methods below keep the same rule.
    if (QWidget* form = entryForm(); form && entryFormCommands().refreshTotals)
        entryFormCommands().refreshTotals(form);
}

void Tmain::setEntryAutoSendMode(const QString& mode)
{
    if (QWidget* form = entryForm(); form && entryFormCommands().setAutoSendMode)
        entryFormCommands().setAutoSendMode(form, mode);
}

void Tmain::showEntryTodGroupSplit(bool split)
{
    if (QWidget* form = entryForm(); form && entryFormCommands().showTodGroupSplit)
        entryFormCommands().showTodGroupSplit(form, split);
}

void Tmain::setEntryKeepLimits(const QStringList& limits)
{
    if (QWidget* form = entryForm(); form && entryFormCommands().applyKeepLimits)
        entryFormCommands().applyKeepLimits(form, limits);
}

// ---- delete-all -------------------------------------------------------------------------------------------------

void deleteAllData(Tmain& main)
{
    if (!askConfirmationCode())
        return;
    // The way back: made before the question, so it is there also when the answer is No.
    if (!LastDataCopy())
        return;
    if (!boxes().ask(QStringLiteral("คุณจะลบข้อมูลทั้งหมดหรือไม่ ?")))
        return;
    const db::FileRef local = main.localFile;
    // Tables, counters and marks change together, so a counter cannot restart over a book that is
    // still full.
    const bool done = ui::changeInOneTransaction(local, [&local](db::Connection& c) {
        db::schema::recreateBetTables(c);
        layoff::CutStore cuts(c);
        cuts.clearKeptAndSent();
        cuts.clearLayoffRecords();
        BookResetStore book(c);
        book.clearSent();
        book.clearLocks();
        deleteSheetCustomers(local);
        db::Settings s(c);
        // The next PreOperationCopy takes number 1, for example B001.mde, and stores 2.
        s.setSafetyCopyCounter(1);
        s.setTickCounter(0);
        s.setArrivalFlag(false);
        s.setCutRounds(0);
        // The rounds start again at 0, so a new cut could repeat an old round, row count and
        // total; a mark left standing would make it look halved already.
        s.setHalvedLayoffsMark(QStringLiteral(""));
        cuts.resetCutCounters();
        book.startBatch();
    });
    if (!done)
        return;
    // The counter in memory follows the one in the file, and only after the transaction has
    // succeeded; after a failure both keep their old values.
    app().TickCounter = 0;
    // Every numbered and automatic copy belongs to the period that has gone; lastdb, dbcompact and the first-run
    // copy stay.
    deleteFolderIfThere(app().AppFolder + QStringLiteral("dbbackup"));
    // The name is joined straight onto AppFolder, which must therefore end with a separator.
    // Deleted files cannot be rolled back, so the folders go only once the transaction is through.
    deleteFolderIfThere(app().AppFolder + QStringLiteral("dbautotime"));
    // The open form belongs to the emptied book; it is closed here and a new one is made after the
    // message.
    if (QWidget* form = main.entryForm())
        form->close();
    inform(QStringLiteral("ลบข้อมูลเรียบร้อย"));
    main.RecreateEntryForm();
}

// ---- the current book reloaded ----------------------------------------------------------------------------------

void copyEnteredBetsBack(Tmain& main)
{
    // Here the question comes before the copy, unlike in deleteAllData, so a No makes no file and
    // uses up no copy number.
    if (!boxes().ask(QStringLiteral("คุณจะถ่ายโอนข้อมูลสำรองไปข้อมูลประมวลผลหรือไม่ ?"))) {
        inform(QStringLiteral("ยกเลิกการถ่ายโอนข้อมูล"));
        return;
    }
    if (!copyBefore(copyletter::CopyBack, main.localFile))
        return;
    if (!ui::changeInOneTransaction(main.localFile, [](db::Connection& c) { db::schema::rebuildCurrentBook(c); }))
        return;
    inform(QStringLiteral("ถ่ายโอนข้อมูลสำรองไปข้อมูลประมวลผลเรียบร้อย"));
    main.refreshEntryTotals();
}

void loadSentBets(Tmain& main)
{
    if (!boxes().ask(QStringLiteral("คุณจะLoadข้อมูลที่ส่งไปServerทั้งหมดหรือไม่ ?"))) {
        inform(QStringLiteral("ยกเลิกการLoadข้อมูล"));
        return;
    }
    if (!copyBefore(copyletter::LoadSent, main.localFile))
        return;
    const bool done =
        ui::changeInOneTransaction(main.localFile, [](db::Connection& c) { BookResetStore(c).reloadFromSent(); });
    // The totals are refreshed only after a successful change; until then the form still matches
    // the file.
    if (!done)
        return;
    inform(QStringLiteral("Loadข้อมูลที่ส่งไปServerทั้งหมดเรียบร้อย"));
    main.refreshEntryTotals();
}

void loadSampleBets(Tmain& main)
{
    if (!boxes().ask(QStringLiteral("คุณจะloadตัวอย่างตารางข้อมูลหรือไม่ ?")))
        return;
    // No safety copy is made, because the samples are added to the book and replace nothing.
    const bool done =
        ui::changeInOneTransaction(main.localFile, [](db::Connection& c) { BookResetStore(c).addSamples(); });
    if (!done)
        return;
    inform(QStringLiteral("loadตัวอย่างตารางข้อมูลเรียบร้อย"));
    main.refreshEntryTotals();
}

// Asks nothing, shows no success message and refreshes no totals; a caller that wants these must
// do them itself.
bool addServerRestartRows(Tmain& main)
{
    return ui::changeInOneTransaction(main.localFile,
                                      [](db::Connection& c) { BookResetStore(c).addServerRestartRows(); });
}

// ---- lay-offs ---------------------------------------------------------------------------------------------------

// The lay-off records live in the file the cuts write: the working file.
void clearAccumulatedLayoffs(Tmain& main)
{
    if (!boxes().ask(QStringLiteral("คุณจะลบข้อมูลยอดเกินอั้นสะสมทั้งหมดหรือไม่ ?"))) {
        inform(QStringLiteral("ยกเลิกการข้อมูลยอดเกินอั้นสะสม"));
        return;
    }
    // The copy must be of the working file, since that is the one emptied below; on a LAN client
    // it can differ from the local file.
    if (!copyBefore(copyletter::ClearLayoffs, main.workingFile))
        return;
    if (!ui::changeInOneTransaction(main.workingFile, [](db::Connection& c) { layoff::CutStore(c).clearLayoffs(); }))
        return;
    inform(QStringLiteral("ลบข้อมูลยอดเกินอั้นสะสมเรียบร้อย"));
}

// There is one slot: a later registration replaces the earlier one, and an empty function switches
// the report off.
void setLatestRoundReport(std::function<void(db::SessionContext&)> open) { latestRoundReport() = std::move(open); }

void halveLatestLayoffs(Tmain& main)
{
    // The transaction also succeeds when there was nothing to do, so done alone cannot tell the
    // two outcomes apart.
    bool halvedBefore = false;
    const bool done = ui::changeInOneTransaction(main.workingFile, [&](db::Connection& c) {
        db::Settings s(c);
        // The mark is what sentall2 held after the last halving: while it still holds that, the cut's amounts are
        // halved already.
        const QString mark = s.halvedLayoffsMark();
        if (!mark.isEmpty() && mark == layoffsMark(c)) {
            halvedBefore = true;
            return;
        }
        layoff::CutStore(c).halveLatestLayoffs();
        // The mark is taken again after the halving, because the total has changed. If 1250 became
        // 625, "3/25/625" is stored; a second run computes the same text and stops, while a new
        // cut gives another text and may be halved. Storing the mark from before would let the
        // same cut be halved twice.
        s.setHalvedLayoffsMark(layoffsMark(c));
    });
    if (!done)
        return;
    if (halvedBefore) {
        inform(QStringLiteral("ยอดส่งล่าสุดปรับเหลือ 50% แล้ว ไม่มีการเปลี่ยนแปลง"));
        return;
    }
    inform(QStringLiteral("ปรับยอดส่งออก50%เรียบร้อย"));
    if (latestRoundReport())
        latestRoundReport()(main.context());
}

// ---- settings -------------------------------------------------------------------------------------------------

void switchAutomaticRefresh(Tmain& main)
{
    if (!main.entryForm())
        return;
    // No is not a cancel here: it switches the refresh off, and that answer is stored as well.
    const bool on = boxes().ask(QStringLiteral("คุณจะเปิดการRefressข้อมูลโดยอัตโนมัติหรือไม่ ?"));
    if (!ui::changeInOneTransaction(main.workingFile, [on](db::Connection& c) { db::Settings(c).setArrivalFlag(on); }))
        return;
    main.setEntryAutoSendMode(db::settingtext::of(on));
}

void switchTodGroup(Tmain& main, bool split)
{
    if (!askConfirmationCode())
        return;
    // One function serves both files, so they receive the same value.
    const auto store = [split](db::Connection& c) { db::Settings(c).setTodGroupSplit(split); };
    if (!ui::changeInOneTransaction(main.workingFile, store))
        return;
    // The entry form reads the setting from the local file: a LAN client keeps it there too.
    if (main.localFile != main.workingFile && !ui::changeInOneTransaction(main.localFile, store))
        return;
    // The session holds its own settings in memory, so they are brought in line once the files
    // have taken the value.
    main.context().takeStored([split](db::SessionSettings& s) { s.todGroupSplit = db::settingtext::of(split); });
    inform(split ? QStringLiteral("แยกกลุ่มตัวโต๊ด") : QStringLiteral("รวมกลุ่มตัวโต๊ด"));
    main.showEntryTodGroupSplit(split);
}

// ---- the network test -------------------------------------------------------------------------------------------

QString networkTestFolderName()
{
    static const QString alphabet = QStringLiteral("0123456789ABCDEFGHJKLMNPQRSTUVWXYZ");
    QString name;
    // The alphabet has 34 characters, so bounded() gives 0 to 33 and there are 34^8, about 1.8
    // million million, names. A name already in the share would spoil the test, which only looks
    // whether the folder is there.
    for (int i = 0; i < 8; ++i)
        name += alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size())));
    return name;
}

void testNetwork(const QString& server)
{
    // Server PC1 gives the share \\PC1\db.
    const QString share = QStringLiteral("\\\\") + server + QStringLiteral("\\db");
    const QString folder = platform::Paths::nativePath(share + QLatin1Char('\\') + networkTestFolderName());
    // Whether the folder can be made is the test: the outcome is read from the folder itself.
    if (!QDir().mkdir(folder))
        qWarning().noquote() << "The network test could not make" << folder;
    if (!QFileInfo(folder).isDir()) {
        boxes().message(QStringLiteral("ระบบไม่สามารถเชื่อมต่อกับฐานข้อมูล"), platform::BoxKind::Error);
        return;
    }
    inform(QStringLiteral("ระบบสามารถเชื่อมต่อกับฐานข้อมูลได้"));
    shellOpen(share);
    // The test folder stays for the pause, so it can be seen in the share just opened, and is
    // removed afterwards.
    PauseTwoSeconds();
    if (!QDir().rmdir(folder))
        boxes().message(QStringLiteral("ลบโฟลเดอร์ทดสอบไม่สำเร็จ: ") + folder, platform::BoxKind::Error);
}

} // namespace shell
