#include "db/onlinecopy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTimer>
#include <QVariant>
#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
    if (!isRunning())
        return;
    closeDestination();
    QFile::remove(partFile());
}

QString OnlineCopy::begin()
{
    // A part file left by a run that ended mid-copy is a half copy: it goes.
    if (QFile::exists(partFile()) && !QFile::remove(partFile()))
        return QStringLiteral("Cannot remove '%1'.").arg(partFile());
    sqlite3* source = handleOf(*m_source);
    if (!source)
        return QStringLiteral("No SQLite handle on '%1'.").arg(m_source->filePath());
    const int rc = sqlite3_open_v2(partFile().toUtf8().constData(), &m_destination,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // No journal: until it is renamed the copy is nobody's file. Synced at its commit, before the rename.
    if (rc != SQLITE_OK || sqlite3_exec(m_destination, "PRAGMA journal_mode=OFF; PRAGMA synchronous=FULL", nullptr,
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
    switch (rc) {
    case SQLITE_OK: m_turn->start(0); return;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: m_turn->start(kBusyRetryMilliseconds); return;
    case SQLITE_DONE: break;
    default: end(QString::fromUtf8(sqlite3_errstr(rc))); return; // the handle holds no text of a backup step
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
    if (std::rename(QFile::encodeName(partFile()).constData(), QFile::encodeName(m_target).constData()) != 0) {
        end(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    end(QString());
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
