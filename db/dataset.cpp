#include "db/dataset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

Dataset::Dataset(const QString& connectionString) : m_connectionString(connectionString) {}

Dataset::Dataset(std::shared_ptr<Connection> connection)
    : m_connectionString(connection ? connection->connectionString() : QString()), m_connection(std::move(connection))
{
}

void Dataset::setConnectionString(const QString& connectionString)
{
    close();
    m_connectionString = connectionString;
    m_connection.reset();
}

QString Dataset::connectionString() const { return m_connectionString; }

void Dataset::setConnection(std::shared_ptr<Connection> connection)
{
    close();
    m_connection = std::move(connection);
    m_connectionString = m_connection ? m_connection->connectionString() : QString();
}

std::shared_ptr<Connection> Dataset::connection()
{
    if (!m_connection) {
        if (m_connectionString.isEmpty())
            throw DbError(QStringLiteral("The dataset has no connection string."));
        m_connection = Connection::open(m_connectionString);
    }
    return m_connection;
}

void Dataset::disconnect()
{
    close();
    m_connection.reset();
}

void Dataset::setSql(const QString& sql)
{
    close();
    m_sql = sql;
}

Dataset& Dataset::add(const QVariant& value)
{
    m_positional.push_back(value);
    return *this;
}

Dataset& Dataset::bind(const QString& name, const QVariant& value)
{
    const QString key = name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
    for (auto& p : m_named) {
        if (p.first == key) {
            p.second = value;
            return *this;
        }
    }
    m_named.push_back({key, value});
    return *this;
}

void Dataset::clearParams()
{
    m_positional.clear();
    m_named.clear();
}

void Dataset::prepare(QSqlQuery& q)
{
    q.setForwardOnly(true);
    if (!q.prepare(m_sql))
        throw DbError(q.lastError().text() + QStringLiteral(" [") + m_sql + QLatin1Char(']'));
    for (const auto& v : m_positional)
        q.addBindValue(v);
    for (const auto& p : m_named)
        q.bindValue(p.first, p.second);
}

void Dataset::run(QSqlQuery& q)
{
    prepare(q);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + m_sql + QLatin1Char(']'));
}

void Dataset::open()
{
    close();
    QSqlQuery q(connection()->database());
    run(q);
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        m_names << rec.fieldName(i);
    while (q.next()) {
        QVector<QVariant> row(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row[i] = q.value(i);
        m_rows.push_back(std::move(row));
    }
    m_pos = 0;
    m_active = true;
}

void Dataset::open(const QString& sql)
{
    close();
    m_sql = sql;
    open();
}

int Dataset::exec()
{
    close();
    QSqlQuery q(connection()->database());
    run(q);
    return q.numRowsAffected();
}

int Dataset::exec(const QString& sql)
{
    close();
    m_sql = sql;
    return exec();
}

void Dataset::close()
{
    m_names.clear();
    m_rows.clear();
    m_pos = 0;
    m_active = false;
}

bool Dataset::eof() const { return m_pos >= m_rows.size(); }
void Dataset::first() { m_pos = 0; }
void Dataset::next()
{
    if (m_pos < m_rows.size())
        ++m_pos;
}
void Dataset::prior()
{
    if (m_pos > 0)
        --m_pos;
}
void Dataset::last() { m_pos = m_rows.isEmpty() ? 0 : m_rows.size() - 1; }

int Dataset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Dataset::field(int i) const
{
    if (!m_active)
        throw DbError(QStringLiteral("Operation is not allowed when the object is closed."));
    if (i < 0 || i >= m_names.size())
        throw DbError(QStringLiteral("Item cannot be found in the collection (field %1).").arg(i));
    if (eof())
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    return m_rows[m_pos][i];
}

QVariant Dataset::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection (field %1).").arg(name));
    return field(i);
}

QString Dataset::asText(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

namespace {
void runOnce(QSqlQuery& q, const QString& sql, const QVariantList& params)
{
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    for (const auto& p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
}
}

QVariant scalar(Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(c.database());
    runOnce(q, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int execute(Connection& c, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(c.database());
    runOnce(q, sql, params);
    return q.numRowsAffected();
}

} // namespace db
