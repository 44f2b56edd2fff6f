#pragma once
#include "db/connection.h"

#include <QSqlQuery>

#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace db {

// A query: SQL text and its parameters, then open (rows are read into memory, so the cursor moves freely and the
// statement holds no lock) or exec. Every statement runs on the dataset's file, which the window owns and its
// datasets share; a dataset never opens a connection of its own.
class Dataset {
public:
    Dataset() = default;
    explicit Dataset(FileRef file);
    explicit Dataset(std::shared_ptr<Connection> connection);

    void setFile(FileRef file);
    const FileRef& file() const { return m_file; }
    QString connectionString() const;
    // The file's connection, opened now when it is not yet open; throws DbError.
    std::shared_ptr<Connection> connection();

    // Each runs sql with exactly these parameters ("?" placeholders in order): nothing of an earlier statement,
    // failed or not, is bound to the next one.
    void open(const QString& sql, const QVariantList& params = {}); // a SELECT, its rows kept; throws DbError
    int exec(const QString& sql, const QVariantList& params = {});  // a change; rows affected; throws DbError
    // A SELECT kept for open(): the dataset is closed until then.
    void setQuery(const QString& sql, const QVariantList& params = {});
    // Runs the kept SELECT (the latest one opened, or the one setQuery gave) again with its parameters.
    void open();
    void close();
    bool active() const { return m_active; }
    QString sql() const { return m_sql; }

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
    void read(const QString& sql, const QVariantList& params);

    FileRef m_file;
    QString m_sql;
    QVariantList m_params;
    QStringList m_names;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
    bool m_active = false;
};

// One statement, one value: the first column of the first row, or an invalid QVariant.
QVariant scalar(Connection& c, const QString& sql, const QVariantList& params = {});
// One statement that changes data; rows affected.
int execute(Connection& c, const QString& sql, const QVariantList& params = {});
// One statement whose rows are read forward once, straight from the driver.
QSqlQuery forwardQuery(Connection& c, const QString& sql, const QVariantList& params = {});

} // namespace db
