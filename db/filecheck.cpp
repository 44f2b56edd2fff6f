/*
 * Checks a database file at two depths. quickFileCheck() reads the schema and the settings row
 * through an open Connection, then compares the header with the file's size, and throws on a
 * fault. fullFileCheck() and integrityFault() let SQLite examine the content and return a
 * description of the damage, empty when none was found. FullFileCheck runs fullFileCheck() on a
 * thread of its own and emits finished; its destructor stops that run through CheckInterrupt,
 * which both threads reach under one lock.
 */
#include "db/filecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtEndian>
#include <sqlite3.h>

namespace db {

namespace {

constexpr int kHeaderSize = 100;

quint32 be32(const QByteArray& h, int at) { return qFromBigEndian<quint32>(h.constData() + at); }

} // namespace

void quickFileCheck(Connection& c)
{
    // Read first: a journal left by a crash is rolled back by this read, so the header below is the file's own.
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select type, name, sql from sqlite_master")))
        throw DbError(q.lastError().text());
    while (q.next()) {
    }
    if (!q.exec(QStringLiteral("select * from cstr")) || !q.next())
        throw DbError(QStringLiteral("The settings row cstr cannot be read: ") + q.lastError().text());
    // Ends the read on cstr, which stopped after its first row, so this query holds no lock while
    // the file is read directly.
    q.finish();

    QFile file(c.filePath());
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The database file cannot be read: ") + file.errorString());
    const QByteArray header = file.read(kHeaderSize);
    const qint64 size = file.size();
    // The length 16 is given so that the closing zero byte counts as part of the signature.
    if (header.size() < kHeaderSize || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        throw DbError(QStringLiteral("The file is not a database file"));
    const quint32 storedPageSize = qFromBigEndian<quint16>(header.constData() + 16);
    // The field has 16 bits, so a page size of 65536 is stored as 1.
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        throw DbError(QStringLiteral("The database file is damaged: page size %1").arg(storedPageSize));
    // The page count in the header counts only when it was written by the same change as the header.
    const quint32 pages = be32(header, 28);
    const bool countValid = pages > 0 && be32(header, 92) == be32(header, 24);
    // With a valid count only a file too short is refused: 10 pages of 4096 need 40960 bytes, and
    // more may follow. Without one the size must be whole pages, so 10000 bytes fail and the
    // message asks for 12288.
    if (countValid ? size < qint64(pages) * pageSize : size % pageSize != 0)
        throw DbError(QStringLiteral("The database file is damaged: %1 bytes where its pages need %2")
                          .arg(size)
                          .arg(countValid ? qint64(pages) * pageSize : (size / pageSize + 1) * pageSize));
}

// A stop() that came first is answered with false, yet the handle is stored all the same, so the
// caller has to detach() on that path too.
bool CheckInterrupt::attach(sqlite3* db)
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_db = db;
    return !m_stopped;
}

void CheckInterrupt::detach()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_db = nullptr;
}

void CheckInterrupt::stop()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    m_stopped = true;
    if (m_db)
        sqlite3_interrupt(m_db);
}

QString fullFileCheck(const QString& filePath, CheckInterrupt* interrupt)
{
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(filePath);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        // A failed open can still leave a handle to close; its message is copied before that.
        sqlite3_close(db);
        return QStringLiteral("The database file cannot be opened: ") + why;
    }
    if (interrupt && !interrupt->attach(db)) {
        interrupt->detach();
        sqlite3_close(db);
        return QStringLiteral("The check was stopped");
    }
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* st = nullptr;
    QStringList found;
    QString error;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
    } else {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            error = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    // Before the close, so that stop() on another thread cannot interrupt a handle already gone.
    if (interrupt)
        interrupt->detach();
    sqlite3_close(db);
    // Looked at before found: an interrupted check has no ok row and would otherwise be reported
    // as damage.
    if (!error.isEmpty())
        return QStringLiteral("The database file could not be checked: ") + error;
    if (found != QStringList{QStringLiteral("ok")})
        return QStringLiteral("The database file is damaged: ") + found.join(QStringLiteral("; "));
    return {};
}

FullFileCheck::FullFileCheck(const QString& filePath, QObject* parent) : QObject(parent), m_path(filePath) {}

FullFileCheck::~FullFileCheck()
{
    // The flag keeps run() from posting a result, the interrupt cuts the check short, and the join
    // is needed because the thread uses this object.
    m_stopping = true;
    m_interrupt.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void FullFileCheck::start()
{
    // A finished thread stays joinable until joined, so each object runs its check only once.
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this] { run(); });
}

void FullFileCheck::run()
{
    const QString damage = fullFileCheck(m_path, &m_interrupt);
    m_done = true;
    if (m_stopping)
        return;
    // Delivered on the object's own thread; a check released meanwhile delivers nothing.
    QMetaObject::invokeMethod(
        this, [this, damage] { emit finished(damage); }, Qt::QueuedConnection);
}

QString integrityFault(Connection& c)
{
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    // A failed statement throws, while damage comes back as text. integrity_check also compares
    // indexes with their tables, which quick_check leaves out.
    if (!q.exec(QStringLiteral("PRAGMA integrity_check")))
        throw DbError(failureText(q.lastError(), q.driver()));
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (found == QStringList{QStringLiteral("ok")})
        return QString();
    return QStringLiteral("The database file is damaged: ") + found.join(QStringLiteral("; "));
}

} // namespace db
