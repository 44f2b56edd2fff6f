#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>
#include <stdexcept>

namespace db {

// A failed statement: carries the driver's text so a handler can show it and stop.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// A step refused before it changed anything, for a reason the clerk can mend (a bad setting, a row already listed):
// the text is the clerk's own message and is shown as it stands.
class Refusal : public DbError {
public:
    using DbError::DbError;
};

// The driver's text of a failed statement; a failed read or write of the file also gets the system's reason
// ("No space left on device", "File too large"), which tells a full disk from a failing one.
QString failureText(const QSqlError& error, const QSqlDriver* driver);

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "db\quibrel.mde;Persist Security Info=False"
QString jetConnectionString(const QString& dataSource);
// The Data Source of a connection string, as written (Windows form allowed).
QString dataSourceOf(const QString& connectionString);
// The native file a connection string names; throws DbError for a LAN path that leaves the share root.
QString filePathOf(const QString& connectionString);
// Whether two connection strings name one file; throws DbError as filePathOf.
bool sameFile(const QString& a, const QString& b);

// One named Qt SQL connection on one SQLite file, closed and removed when the last owner lets go.
class Connection {
public:
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The program's one connection on the file the connection string names, opened when nobody holds it yet.
    // The file must exist: a missing file is an error (SQLite would otherwise create an empty one).
    // Every window and step that writes a file shares this connection, so one never waits on another's lock.
    static std::shared_ptr<Connection> open(const QString& connectionString);
    // For the schema code only: makes the file when it is missing.
    static std::shared_ptr<Connection> create(const QString& filePath);
    // A connection of its own, read-only: SQLite refuses every write on it, whoever owns the file.
    static std::shared_ptr<Connection> openReadOnly(const QString& connectionString);
    // The same on a file named by its path as it stands (a file the user chose): no connection string is parsed.
    static std::shared_ptr<Connection> openReadOnlyFile(const QString& filePath);
    // A connection of its own that writes, for a worker thread: a Qt SQL connection serves only the thread that
    // made it, so a worker never takes the program's. The file must exist, as for open().
    static std::shared_ptr<Connection> openPrivate(const QString& connectionString);

    QSqlDatabase database() const;
    QString connectionString() const { return m_connectionString; }
    QString filePath() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    QString name() const { return m_name; }

    // immediate: the write lock is taken at once (waiting for a peer that holds it), so that what the transaction
    // reads before it writes cannot change under it.
    void begin(bool immediate = false);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Runs one statement without parameters (pragmas, DDL).
    void run(const QString& sql);

    QStringList tableNames() const;
    int columnCount(const QString& table) const;

    // True when the file this connection holds open is no longer the file at its path: removed, renamed or put
    // back from a copy meanwhile (a peer's restore or update of the server's book). What it writes then is lost.
    bool fileMoved() const;
    // Opens the file at its path again, for every owner of this connection; throws DbError (also inside a
    // transaction, which it would end). After a failure fileMoved() stays true, so a later reopen can try again.
    void reopen();

private:
    enum class Kind { Shared, Create, ReadOnly };
    Connection(const QString& connectionString, const QString& path, Kind kind);
    void openFile(bool mayCreate);

    QString m_connectionString;
    QString m_path;
    QString m_name;
    bool m_inTransaction = false;
    bool m_readOnly = false;
};

// One operation in one transaction: rolled back unless commit() was reached.
// Begin opens a transaction of its own (an error when one is already open on the connection); Join takes part in
// the open one and leaves its commit or rollback to the owner, or begins one when none is open. Immediate is Begin
// with the write lock taken at the start: for a check and a write on a file that LAN peers write too.
class Transaction {
public:
    enum Mode { Begin, Join, Immediate };
    explicit Transaction(Connection& c, Mode mode = Begin);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    // True when this guard began the transaction it ends.
    bool owns() const { return m_own; }

private:
    Connection& m_c;
    bool m_own;
    bool m_done = false;
};

// One file a window works on: its datasets share it, and it opens the program's connection on the file at the
// first statement (a file that is missing fails that statement, not the window's creation).
class File {
public:
    explicit File(const QString& connectionString);
    explicit File(std::shared_ptr<Connection> open);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    static std::shared_ptr<File> make(const QString& connectionString);
    static std::shared_ptr<File> of(std::shared_ptr<Connection> open);

    QString connectionString() const { return m_connectionString; }
    // The connection, opened now when it is not yet; throws DbError.
    Connection& connection();
    // The same on the file as it stands at its path: one put back or replaced meanwhile (a restore, an update on a
    // LAN peer) is opened again first, since the old one takes no more writes. Inside a transaction the
    // connection is left as it is. Throws DbError.
    Connection& currentConnection();
    std::shared_ptr<Connection> shared();
    bool isOpen() const { return bool(m_connection); }
    // Lets go of the connection; the next statement opens it again.
    void release() { m_connection.reset(); }

private:
    QString m_connectionString;
    std::shared_ptr<Connection> m_connection;
};
using FileRef = std::shared_ptr<File>;

// Quotes a table name that SQLite needs quoted ("2hh", "limit"); names come from fixed lists, never from input.
QString quoted(const QString& table);

} // namespace db
