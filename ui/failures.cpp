/*
 * Turns a database error into a message box for the clerk and a line in the log. runStep, which
 * changeInOneTransaction also goes through, catches db::DbError and hands it to showFailure; that
 * sorts the text with classify, appends the log line and then opens the box with clerkMessage.
 * ignoreFailure and logFailure only log. g_shown remembers the last cause shown, so that its
 * follow-up failures in the same turn are logged without a box.
 */
#include "ui/failures.h"

#include "platform/paths.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

namespace ui {

namespace {

constexpr qint64 kDefaultCap = 1024 * 1024;
qint64 g_cap = 0;

// The failure shown in this turn of the event loop, and whether its box is still open.
struct Shown {
    bool boxOpen = false;
    // Outlives the box: it is still set after the clerk closes it, so a later step of the same
    // turn is not told again.
    bool thisTurn = false;
    FailureKind kind = FailureKind::Other;
};
Shown g_shown;

QString programFolder() { return platform::Paths::withSlash(platform::Paths::nativePath(platform::programFolder())); }

bool under(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The slash at the end keeps neighbours apart: data2/x is not under data. Both sides are made
    // absolute and cleaned first, so that ".." parts do not mislead the comparison.
    const QString root = platform::Paths::withSlash(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(root);
}

// The file a "Could not find file '...'" text names.
QString fileNamedIn(const QString& text)
{
    static const QString start = QStringLiteral("Could not find file '");
    const int at = text.indexOf(start);
    if (at < 0)
        return QString();
    const int from = at + start.size();
    const int to = text.indexOf(QLatin1Char('\''), from);
    return to < 0 ? QString() : text.mid(from, to - from);
}

bool has(const QString& text, const char* words) { return text.contains(QLatin1String(words), Qt::CaseInsensitive); }

QString kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::ReadOnlyFolder: return QStringLiteral("read-only");
    case FailureKind::DiskFull: return QStringLiteral("disk full");
    case FailureKind::ServerUnreachable: return QStringLiteral("server unreachable");
    case FailureKind::Damaged: return QStringLiteral("damaged file");
    case FailureKind::Other: break;
    }
    return QStringLiteral("failure");
}

// The turn ends when the loop that showed the box takes its next event: a loop of a step inside the turn (a copy
// that waits for its thread) does not end it.
void forgetAtNextTurn(int loopLevel)
{
    if (!QCoreApplication::instance())
        return;
    // With level 1 recorded, a firing inside a nested loop sees 2 and tries again 100 ms later;
    // only a firing at level 1 or below clears the mark.
    QTimer::singleShot(0, QCoreApplication::instance(), [loopLevel] {
        if (QThread::currentThread()->loopLevel() <= loopLevel)
            g_shown.thisTurn = false;
        else
            QTimer::singleShot(100, QCoreApplication::instance(), [loopLevel] { forgetAtNextTurn(loopLevel); });
    });
}

} // namespace

FailureKind classify(const QString& text, const QString& file)
{
    const QString named = fileNamedIn(text);
    const QString path = named.isEmpty() ? file : named;
    const bool onServer = under(path, platform::Paths::shareRoot());
    if (has(text, "readonly database") || has(text, "read-only file system"))
        return FailureKind::ReadOnlyFolder;
    if (has(text, "database or disk is full") || has(text, "no space left") || has(text, "file too large"))
        return FailureKind::DiskFull;
    if (has(text, "malformed") || has(text, "not a database") || has(text, "is damaged"))
        return FailureKind::Damaged;
    // These texts do not tell the cause by themselves, so the place decides: a path under the
    // share root means the server, a file that cannot be opened while the program folder is
    // unwritable means read-only, and the rest falls to Other.
    if (has(text, "Could not find file") || has(text, "unable to open database file") || has(text, "disk I/O error")) {
        if (onServer)
            return FailureKind::ServerUnreachable;
        // A folder SQLite cannot make its journal in.
        if (has(text, "unable to open database file") && !QFileInfo(programFolder()).isWritable())
            return FailureKind::ReadOnlyFolder;
    }
    return FailureKind::Other;
}

QString clerkMessage(FailureKind kind, const QString& what)
{
    QString reason;
    switch (kind) {
    case FailureKind::ReadOnlyFolder:
        reason = QStringLiteral("โฟลเดอร์โปรแกรม %1 เป็นแบบอ่านอย่างเดียว จึงบันทึกข้อมูลไม่ได้\n"
                                "ให้เปิดสิทธิ์การเขียนของโฟลเดอร์นี้ แล้วลองใหม่")
                     .arg(QDir::toNativeSeparators(programFolder()));
        break;
    case FailureKind::DiskFull:
        reason = QStringLiteral("ดิสก์เต็ม จึงบันทึกข้อมูลไม่ได้\nให้ลบแฟ้มที่ไม่ใช้ออกจากดิสก์ แล้วลองใหม่");
        break;
    case FailureKind::ServerUnreachable:
        reason = QStringLiteral("ติดต่อแฟ้มข้อมูลของเครื่อง Server ไม่ได้\n"
                                "ให้ตรวจดูว่าเครื่อง Server เปิดอยู่และสายแลนต่ออยู่ แล้วลองใหม่");
        break;
    case FailureKind::Damaged:
        reason = QStringLiteral("แฟ้มข้อมูลเสียหาย\nให้ปิดโปรแกรม แล้วกู้แฟ้มข้อมูลคืนจากสำเนาสำรอง");
        break;
    case FailureKind::Other:
        reason = QStringLiteral("โปรแกรมทำงานนี้ไม่สำเร็จ\nรายละเอียดบันทึกไว้ในแฟ้ม %1 ให้แจ้งผู้ดูแลโปรแกรม")
                     .arg(QDir::toNativeSeparators(FailureLog::path()));
        break;
    }
    return what.isEmpty() ? reason : what + QStringLiteral("ไม่สำเร็จ\n") + reason;
}

void showFailure(const db::DbError& e, const QString& what)
{
    // A refusal is shown in its own words and not logged. While another box is open it takes the
    // common way below, which logs it and shows nothing.
    if (dynamic_cast<const db::Refusal*>(&e) && !g_shown.boxOpen) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return;
    }
    const FailureKind kind = classify(e.text());
    // A cause around the program (a folder, a disk, the server, the file) fails every step after the first alike.
    const bool told =
        g_shown.boxOpen || (kind != FailureKind::Other && g_shown.thisTurn && g_shown.kind == kind);
    // One arg call fills all four places in a single pass, so a %1 inside the driver's text is
    // left as it is; chained calls would replace it.
    FailureLog::append(QStringLiteral("[%1]%2%3 %4")
                           .arg(kindName(kind), what.isEmpty() ? QString() : QStringLiteral(" ") + what,
                                told ? QStringLiteral(" (not shown: told already)") : QString(), e.text()));
    if (told)
        return;
    // Set before the box opens, because events handled while it is open can bring in another
    // failure, which must find boxOpen true.
    g_shown.boxOpen = true;
    g_shown.thisTurn = true;
    g_shown.kind = kind;
    forgetAtNextTurn(QThread::currentThread()->loopLevel());
    platform::dialogs().message(clerkMessage(kind, what), platform::BoxKind::Error);
    g_shown.boxOpen = false;
}

void logFailure(const QString& why, const QString& technicalText)
{
    FailureLog::append(QStringLiteral("[ignored] %1 %2").arg(why, technicalText));
}

bool runStep(const std::function<void()>& step, const QString& what)
{
    // Only db::DbError, refusals included, is caught; any other exception passes on to the caller.
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        showFailure(e, what);
        return false;
    }
}

bool ignoreFailure(const QString& why, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        logFailure(why, e.text());
        return false;
    }
}

bool changeInOneTransaction(const db::FileRef& file, const std::function<void(db::Connection&)>& change,
                            const QString& what)
{
    return runStep(
        [&] {
            // Getting the connection is part of the step, so a DbError from it is shown as well.
            // When change throws, commit is skipped and t is destroyed by the unwinding before
            // runStep opens its box.
            db::Connection& c = file->connection();
            db::Transaction t(c);
            change(c);
            t.commit();
        },
        what);
}

QString FailureLog::path() { return programFolder() + QStringLiteral("quibrel.log"); }

qint64 FailureLog::cap() { return g_cap > 0 ? g_cap : kDefaultCap; }

void FailureLog::setCap(qint64 bytes) { g_cap = bytes; }

void FailureLog::append(const QString& line)
{
    // Converted before it is measured, since the cap is in bytes: a Thai letter takes three in
    // UTF-8.
    const QByteArray text =
        (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + line + QLatin1Char('\n')).toUtf8();
    qWarning().noquote() << line;
    const QString log = path();
    // With a cap of 100, a log of 80 bytes and a line of 30 make 110 and move the log away; a sum
    // of exactly 100 still fits.
    if (QFileInfo(log).size() + text.size() > cap()) {
        // Oldest first: QFile::rename does not overwrite an existing file, so each name has to be
        // free before the next file takes it.
        QFile::remove(log + QStringLiteral(".2"));
        QFile::rename(log + QStringLiteral(".1"), log + QStringLiteral(".2"));
        QFile::rename(log, log + QStringLiteral(".1"));
    }
    QFile f(log);
    // A line longer than the cap is cut to it, so that the file never passes its cap.
    if (f.open(QIODevice::Append))
        f.write(text.left(int(cap())));
}

void resetFailures() { g_shown = Shown{}; }

} // namespace ui
