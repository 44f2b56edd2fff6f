#pragma once
#include "db/connection.h"

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// A query in the manner of the desktop original: SQL text, parameters, then open (rows are read into
// memory, so the cursor moves freely and the statement holds no lock) or exec.
// Every statement runs on the dataset's connection; the caller names its file through the connection string.
class Dataset {
public:
    Dataset() = default;
    explicit Dataset(const QString& connectionString);
    explicit Dataset(std::shared_ptr<Connection> connection);

    // Gives the dataset its own connection on the file the string names (opened at the first statement).
    void setConnectionString(const QString& connectionString);
    QString connectionString() const;
    void setConnection(std::shared_ptr<Connection> connection);
    // The connection, opened now when it is not yet open.
    std::shared_ptr<Connection> connection();
    // Lets go of the connection (the original's "disconnect"); the next statement opens it again.
    void disconnect();

    void setSql(const QString& sql);
    QString sql() const { return m_sql; }

    // Parameters: "?" placeholders take add() in order; ":name" placeholders take bind(name, value).
    Dataset& add(const QVariant& value);
    Dataset& bind(const QString& name, const QVariant& value);
    void clearParams();

    void open();                     // runs a SELECT and keeps its rows; throws DbError
    void open(const QString& sql);   // setSql + open (parameters kept)
    int exec();                      // runs a statement that changes data; rows affected; throws DbError
    int exec(const QString& sql);
    void close();
    bool active() const { return m_active; }

    bool eof() const;
    bool bof() const { return m_pos <= 0; }
    void first();
    void next();
    void prior();
    void last();
    int recNo() const { return m_pos; }
    int recordCount() const { return m_rows.size(); }
    int fieldCount() const { return m_names.size(); }
    QString fieldName(int i) const { return m_names.value(i); }
    QStringList fieldNames() const { return m_names; }
    int fieldIndex(const QString& name) const; // -1 when absent

    QVariant field(int i) const;
    QVariant field(const QString& name) const;
    QString text(int i) const { return asText(field(i)); }
    QString text(const QString& name) const { return asText(field(name)); }

    // The book shows whole numbers without a decimal point: 300.0 -> "300".
    static QString asText(const QVariant& v);

private:
    void prepare(class QSqlQuery& q);
    void run(class QSqlQuery& q);

    QString m_connectionString;
    std::shared_ptr<Connection> m_connection;
    QString m_sql;
    QVector<QVariant> m_positional;
    QVector<QPair<QString, QVariant>> m_named;
    QStringList m_names;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
    bool m_active = false;
};

// One statement, one value: the first column of the first row, or an invalid QVariant.
QVariant scalar(Connection& c, const QString& sql, const QVariantList& params = {});
// One statement that changes data; rows affected.
int execute(Connection& c, const QString& sql, const QVariantList& params = {});

} // namespace db
