#include "db/connection.h"

#include "platform/paths.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstring>
#include <map>
#include <sqlite3.h>

namespace db {

DbError::DbError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}

QString failureText(const QSqlError& error, const QSqlDriver* driver)
{
    QString text = error.text();
    // SQLITE_IOERR and SQLITE_FULL, primary or extended.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    if ((code != SQLITE_IOERR && code != SQLITE_FULL) || !driver)
        return text;
    const QVariant v = driver->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return text;
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    if (const int err = handle ? sqlite3_system_errno(handle) : 0)
        text += QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(err)) + QLatin1Char(')');
    return text;
}

QString jetConnectionString(const QString& dataSource)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dataSource +
           QStringLiteral(";Persist Security Info=False");
}

QString dataSourceOf(const QString& connectionString)
{
    static const QRegularExpression re(QStringLiteral("(?:^|;)\\s*Data Source\\s*=([^;]*)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(connectionString);
    return m.hasMatch() ? m.captured(1).trimmed() : connectionString.trimmed();
}

QString filePathOf(const QString& connectionString)
{
    const QString source = dataSourceOf(connectionString);
    const QString path = platform::Paths::nativePath(source);
    // A LAN path whose server name could reach outside the share root is never opened.
    if (platform::Paths::isRefused(path))
        throw DbError(QStringLiteral("ชื่อเครื่องหรือ Ip ของServerไม่ถูกต้อง: ") + source);
    return path;
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(filePathOf(a)), fb(filePathOf(b));
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    return ca.isEmpty() || cb.isEmpty() ? fa.absoluteFilePath() == fb.absoluteFilePath() : ca == cb;
}

namespace {
QString nextName()
{
    static QAtomicInt counter;
    return QStringLiteral("quibrel-%1").arg(counter.fetchAndAddRelaxed(1));
}
}

Connection::Connection(const QString& connectionString, const QString& path, Kind kind)
    : m_connectionString(connectionString), m_path(path), m_name(nextName()), m_readOnly(kind == Kind::ReadOnly)
{
    openFile(kind == Kind::Create);
}

namespace {
// The shared connections by file, held by their users: a file nobody holds is closed.
std::map<QString, std::weak_ptr<Connection>>& sharedConnections()
{
    static std::map<QString, std::weak_ptr<Connection>> map;
    return map;
}

QString fileKey(const QString& path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}
} // namespace

std::shared_ptr<Connection> Connection::openReadOnly(const QString& connectionString)
{
    return std::shared_ptr<Connection>(
        new Connection(connectionString, filePathOf(connectionString), Kind::ReadOnly));
}

std::shared_ptr<Connection> Connection::openReadOnlyFile(const QString& filePath)
{
    const QString path = QFileInfo(filePath).absoluteFilePath();
    return std::shared_ptr<Connection>(new Connection(jetConnectionString(path), path, Kind::ReadOnly));
}

std::shared_ptr<Connection> Connection::openPrivate(const QString& connectionString)
{
    return std::shared_ptr<Connection>(new Connection(connectionString, filePathOf(connectionString), Kind::Shared));
}

std::shared_ptr<Connection> Connection::open(const QString& connectionString)
{
    const QString path = filePathOf(connectionString);
    auto& map = sharedConnections();
    const QString key = fileKey(path);
    if (auto held = map[key].lock())
        return held;
    std::shared_ptr<Connection> c(new Connection(connectionString, path, Kind::Shared));
    map[key] = c;
    // Drop entries of files nobody holds any more, so the map stays as small as the open files.
    std::erase_if(map, [](const auto& e) { return e.second.expired(); });
    return c;
}

std::shared_ptr<Connection> Connection::create(const QString& filePath)
{
    return std::shared_ptr<Connection>(new Connection(jetConnectionString(filePath), filePath, Kind::Create));
}

namespace {

// A statement that finds the file locked tries again every millisecond for some five seconds. SQLite's own wait
// sleeps longer and longer, up to 100 ms at a time, and so lets a clerk's entry sit up to 50 ms past the end of a
// transfer's step it waited for.
int retryEveryMillisecond(void*, int tries)
{
    if (tries >= 5000)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// False when the driver gives no SQLite handle: then SQLite's own wait has to do.
bool retryEveryMillisecondOn(const QSqlDatabase& d)
{
    const QVariant v = d.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    return handle && sqlite3_busy_handler(handle, retryEveryMillisecond, nullptr) == SQLITE_OK;
}

} // namespace

void Connection::openFile(bool mayCreate)
{
    if (!mayCreate && !QFileInfo(m_path).isFile())
        throw DbError(QStringLiteral("Could not find file '%1'.").arg(m_path));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        d.setDatabaseName(m_path);
        // LAN peers write the same file: wait for their lock instead of failing at once.
        d.setConnectOptions(m_readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                                       : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!d.open()) {
            const QString why = d.lastError().text();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            throw DbError(why);
        }
    }
    try {
        // A rollback journal: WAL does not work on a network share.
        run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        run(QStringLiteral("PRAGMA synchronous=FULL"));
        if (!retryEveryMillisecondOn(database()))
            run(QStringLiteral("PRAGMA busy_timeout=5000"));
        // A file that is not a database fails here rather than at the first real statement.
        run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        {
            QSqlDatabase d = QSqlDatabase::database(m_name, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection()
{
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (m_inTransaction)
            d.rollback();
        d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

void Connection::begin(bool immediate)
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("A transaction is already open on %1").arg(m_path));
    if (immediate) {
        // The driver's commit and rollback end it as they end one it began itself.
        run(QStringLiteral("BEGIN IMMEDIATE"));
        m_inTransaction = true;
        return;
    }
    QSqlDatabase d = database();
    if (!d.transaction())
        throw DbError(failureText(d.lastError(), d.driver()));
    m_inTransaction = true;
}

void Connection::commit()
{
    QSqlDatabase d = database();
    if (!d.commit()) {
        const QString why = failureText(d.lastError(), d.driver());
        d.rollback();
        m_inTransaction = false;
        throw DbError(why);
    }
    m_inTransaction = false;
}

void Connection::rollback()
{
    if (!m_inTransaction)
        return;
    database().rollback();
    m_inTransaction = false;
}

void Connection::run(const QString& sql)
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw DbError(failureText(q.lastError(), q.driver()));
}

QStringList Connection::tableNames() const
{
    QStringList names;
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view')")))
        throw DbError(q.lastError().text());
    while (q.next())
        names << q.value(0).toString();
    return names;
}

int Connection::columnCount(const QString& table) const
{
    QSqlQuery q(database());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted(table))))
        throw DbError(q.lastError().text());
    return q.record().count();
}

bool Connection::fileMoved() const
{
    // A reopen that failed left nothing open: the file is still to be found again.
    if (!database().isOpen())
        return true;
    const QVariant v = database().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3* handle = *static_cast<sqlite3* const*>(v.constData());
    int moved = 0;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    if (moved != 0)
        return true;
    // SQLite follows links as it opens a file: a share (a link, a mount) gone since leaves the file it reached
    // where it was, though the path as named no longer leads to it.
    const char* opened = sqlite3_db_filename(handle, "main");
    if (!opened || !*opened)
        return false;
    const QString named = QFileInfo(m_path).canonicalFilePath();
    return named.isEmpty() || named != QFileInfo(QString::fromUtf8(opened)).canonicalFilePath();
}

void Connection::reopen()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("%1 cannot be opened again inside a transaction").arg(m_path));
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    openFile(false);
}

Transaction::Transaction(Connection& c, Mode mode) : m_c(c), m_own(mode != Join || !c.inTransaction())
{
    if (m_own)
        m_c.begin(mode == Immediate);
}

Transaction::~Transaction()
{
    if (m_own && !m_done)
        m_c.rollback();
}

void Transaction::commit()
{
    m_done = true;
    if (m_own)
        m_c.commit();
}

File::File(const QString& connectionString) : m_connectionString(connectionString) {}

File::File(std::shared_ptr<Connection> open)
    : m_connectionString(open ? open->connectionString() : QString()), m_connection(std::move(open))
{
}

std::shared_ptr<File> File::make(const QString& connectionString) { return std::make_shared<File>(connectionString); }

std::shared_ptr<File> File::of(std::shared_ptr<Connection> open) { return std::make_shared<File>(std::move(open)); }

Connection& File::connection() { return *shared(); }

Connection& File::currentConnection()
{
    Connection& c = connection();
    if (!c.inTransaction() && c.fileMoved())
        c.reopen();
    return c;
}

std::shared_ptr<Connection> File::shared()
{
    if (!m_connection) {
        if (m_connectionString.isEmpty())
            throw DbError(QStringLiteral("The dataset has no connection string."));
        m_connection = Connection::open(m_connectionString);
    }
    return m_connection;
}

QString quoted(const QString& table)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    static const QStringList reserved = {QStringLiteral("limit"), QStringLiteral("check"),
                                         QStringLiteral("order"), QStringLiteral("group")};
    if (plain.match(table).hasMatch() && !reserved.contains(table, Qt::CaseInsensitive))
        return table;
    QString t = table;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace db
