#pragma once
#include <QSqlDatabase>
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

// "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + folder + "db\quibrel.mde;Persist Security Info=False"
QString jetConnectionString(const QString& dataSource);
// The Data Source of a connection string, as written (Windows form allowed).
QString dataSourceOf(const QString& connectionString);
// The native file a connection string names.
QString filePathOf(const QString& connectionString);

// One named Qt SQL connection on one SQLite file, closed and removed when the last owner lets go.
class Connection {
public:
    // Opens the file the connection string names. The file must exist: a missing file is an error
    // (SQLite would otherwise create an empty one).
    explicit Connection(const QString& connectionString);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static std::shared_ptr<Connection> open(const QString& connectionString);
    // For the schema code only: makes the file when it is missing.
    static std::shared_ptr<Connection> create(const QString& filePath);
    // Opens an existing file read-only: SQLite refuses every write on this connection, whoever owns the file.
    static std::shared_ptr<Connection> openReadOnly(const QString& connectionString);

    QSqlDatabase database() const;
    QString connectionString() const { return m_connectionString; }
    QString filePath() const { return m_path; }
    bool readOnly() const { return m_readOnly; }
    QString name() const { return m_name; }

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Runs one statement without parameters (pragmas, DDL).
    void run(const QString& sql);

    QStringList tableNames() const;
    int columnCount(const QString& table) const;

private:
    struct CreateTag {};
    struct ReadOnlyTag {};
    Connection(const QString& path, CreateTag);
    Connection(const QString& connectionString, ReadOnlyTag);
    void openFile(bool mayCreate);

    QString m_connectionString;
    QString m_path;
    QString m_name;
    bool m_inTransaction = false;
    bool m_readOnly = false;
};

// One operation in one transaction: rolled back unless commit() was reached.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    void commit();

private:
    Connection& m_c;
    bool m_done = false;
};

// Quotes a table name that SQLite needs quoted ("2hh", "limit"); names come from fixed lists, never from input.
QString quoted(const QString& table);

} // namespace db
