#include "db/onlinecopy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QTimer>
#include <QVariant>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

// One turn of the loop copies pages for about this long, then lets the other events through.
constexpr qint64 kTurnMilliseconds = 8;
constexpr int kPagesPerStep = 64;
// The file is locked by a writer (a peer's commit, or our own open write transaction): try again a little later.
constexpr int kBusyRetryMilliseconds = 50;

sqlite3* handleOf(const Connection& c)
{
    const QVariant v = c.database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

QString textOf(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Puts a file (or a folder's entries) on the disk.
QString syncPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDWR);
    if (fd < 0)
        return systemError();
    const bool synced = ::fsync(fd) == 0;
    const QString error = synced ? QString() : systemError();
    ::close(fd);
    return error;
}

// The whole file copied in one step from a read-only connection of its own: it holds its read lock throughout, so
// the copy is consistent whatever peers write (they wait as for any reader).
QString copyInOneGo(const QString& source, const QString& part)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    QString error;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        error = textOf(from);
    else if (sqlite3_open_v2(QFile::encodeName(part).constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr) != SQLITE_OK ||
             sqlite3_exec(to, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) !=
                 SQLITE_OK)
        error = textOf(to);
    if (error.isEmpty()) {
        sqlite3_busy_timeout(from, 5000);
        sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
        if (!backup) {
            error = textOf(to);
        } else {
            int rc = SQLITE_OK;
            for (int tries = 0; tries < 20; ++tries) {
                rc = sqlite3_backup_step(backup, -1);
                if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                    break;
                sqlite3_sleep(100);
            }
            const int finish = sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE)
                error = QString::fromUtf8(sqlite3_errstr(rc));
            else if (finish != SQLITE_OK)
                error = QString::fromUtf8(sqlite3_errstr(finish));
        }
    }
    sqlite3_close_v2(from);
    if (to && sqlite3_close(to) != SQLITE_OK && error.isEmpty())
        error = textOf(to);
    return error;
}

// What the copy needs once its pages are written: the part file on the disk, then in the target's place.
QString completeCopy(const QString& source, const QString& part, const QString& target, bool oneGo)
{
    if (oneGo)
        if (const QString error = copyInOneGo(source, part); !error.isEmpty())
            return error;
    if (const QString error = syncPath(part, false); !error.isEmpty())
        return error;
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0)
        return systemError();
    // The rename itself reaches the disk with the folder.
    return syncPath(QFileInfo(target).absolutePath(), true);
}

} // namespace

OnlineCopy::OnlineCopy(std::shared_ptr<Connection> source, const QString& target, QObject* parent)
    : QObject(parent), m_source(std::move(source)), m_target(target)
{
    m_turn = new QTimer(this);
    m_turn->setSingleShot(true);
    connect(m_turn, &QTimer::timeout, this, &OnlineCopy::step);
    m_startError = begin();
    // Also a failure to start is reported from the loop, as every other.
    m_turn->start(0);
}

OnlineCopy::~OnlineCopy()
{
    m_abandoned = true;
    if (m_worker.joinable())
        m_worker.join();
    if (!isRunning())
        return;
    closeDestination();
    QFile::remove(partFile());
}

QString OnlineCopy::begin()
{
    // A part file left by a run that ended mid-copy is a half copy: it goes.
    if (QFile::exists(partFile()) && !QFile::remove(partFile()))
        return QStringLiteral("ลบไฟล์ '%1' ไม่ได้").arg(partFile());
    sqlite3* source = handleOf(*m_source);
    if (!source)
        return QStringLiteral("No SQLite handle on '%1'.").arg(m_source->filePath());
    const int rc = sqlite3_open_v2(partFile().toUtf8().constData(), &m_destination,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No journal: until it is renamed the copy is nobody's file. Synced once it is complete, off the interface
    // thread, before the rename.
    if (rc != SQLITE_OK || sqlite3_exec(m_destination, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr,
                                        nullptr, nullptr) != SQLITE_OK)
        return textOf(m_destination);
    m_backup = sqlite3_backup_init(m_destination, "main", source, "main");
    return m_backup ? QString() : textOf(m_destination);
}

void OnlineCopy::step()
{
    if (!m_startError.isEmpty()) {
        end(m_startError);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    int rc = SQLITE_OK;
    do
        rc = sqlite3_backup_step(m_backup, kPagesPerStep);
    while (rc == SQLITE_OK && clock.elapsed() < kTurnMilliseconds);
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        // A peer's write starts the copy again: more pages remain than after the turn before.
        const int remaining = sqlite3_backup_remaining(m_backup);
        if (m_remaining >= 0 && remaining > m_remaining && ++m_restarts >= MaxRestarts) {
            closeDestination();
            QFile::remove(partFile());
            finishOnThread(true);
            return;
        }
        m_remaining = remaining;
        if (const int pages = sqlite3_backup_pagecount(m_backup); pages > 0)
            emit progress(int(qint64(pages - remaining) * 100 / pages));
        m_turn->start(rc == SQLITE_OK ? 0 : kBusyRetryMilliseconds);
        return;
    }
    if (rc != SQLITE_DONE) {
        end(QString::fromUtf8(sqlite3_errstr(rc))); // the handle holds no text of a backup step
        return;
    }
    rc = sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (rc != SQLITE_OK) {
        end(QString::fromUtf8(sqlite3_errstr(rc)));
        return;
    }
    if (sqlite3_close(m_destination) != SQLITE_OK) {
        end(textOf(m_destination));
        return;
    }
    m_destination = nullptr;
    emit progress(100);
    finishOnThread(false);
}

void OnlineCopy::finishOnThread(bool oneGo)
{
    m_turn->stop();
    m_worker = std::thread([this, oneGo, source = m_source->filePath(), part = partFile(), target = m_target] {
        const QString error = completeCopy(source, part, target, oneGo);
        if (m_abandoned)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                m_worker.join();
                end(error);
            },
            Qt::QueuedConnection);
    });
}

void OnlineCopy::closeDestination()
{
    if (m_backup)
        sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (m_destination)
        sqlite3_close_v2(m_destination);
    m_destination = nullptr;
}

void OnlineCopy::end(const QString& error)
{
    closeDestination();
    if (!error.isEmpty())
        QFile::remove(partFile());
    m_turn->stop();
    // The connection is let go: the file closes when nobody else holds it.
    m_source.reset();
    emit finished(error.isEmpty(), error);
}

} // namespace db
