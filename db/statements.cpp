#include "db/statements.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

namespace db {

struct KeptQuery {
    QSqlQuery query;
    bool inUse = false;
    // A statement that failed is not used again: the driver may have let it go.
    bool failed = false;
};

namespace {

// The kept statements of one Qt SQL connection: a child of its driver, so they go with the connection, and a
// closed or reopened file never meets a statement of the file before.
class StatementCache : public QObject {
public:
    using Kept = KeptQuery;
    // Statements built from values rather than parameters are not worth keeping without bound: past this many the
    // ones not in use are let go.
    static constexpr qsizetype kLimit = 64;

    static StatementCache& of(QSqlDriver* driver)
    {
        if (auto* c = driver->findChild<StatementCache*>(QString(), Qt::FindDirectChildrenOnly))
            return *c;
        return *new StatementCache(driver);
    }

    std::shared_ptr<Kept> find(const QString& sql)
    {
        std::shared_ptr<Kept> kept = m_kept.value(sql);
        if (kept && kept->failed && !kept->inUse) {
            m_kept.remove(sql);
            return nullptr;
        }
        return kept;
    }

    std::shared_ptr<Kept> add(const QString& sql, QSqlQuery query)
    {
        if (m_kept.size() >= kLimit)
            m_kept.removeIf([](const auto& kept) { return !kept.value()->inUse; });
        auto kept = std::make_shared<Kept>();
        kept->query = std::move(query);
        m_kept.insert(sql, kept);
        return kept;
    }

private:
    explicit StatementCache(QSqlDriver* driver) : QObject(driver) {}
    QHash<QString, std::shared_ptr<Kept>> m_kept;
};

} // namespace

KeptStatement::KeptStatement(Connection& c, const QString& sql) : m_sql(sql), m_query(&m_own)
{
    const QSqlDatabase d = c.database();
    QSqlDriver* driver = d.driver();
    // A connection serves the thread that made it; its statements are kept in that thread only.
    StatementCache* cache =
        driver && d.isOpen() && driver->thread() == QThread::currentThread() ? &StatementCache::of(driver) : nullptr;
    std::shared_ptr<KeptQuery> kept = cache ? cache->find(sql) : nullptr;
    if (kept && !kept->inUse) {
        m_kept = std::move(kept);
    } else {
        m_own = QSqlQuery(d);
        m_own.setForwardOnly(true);
        m_prepared = m_own.prepare(sql);
        if (m_prepared && cache && !kept)
            m_kept = cache->add(sql, std::move(m_own));
    }
    if (m_kept) {
        m_kept->inUse = true;
        m_query = &m_kept->query;
    }
}

KeptStatement::~KeptStatement()
{
    m_query->finish();
    if (m_kept)
        m_kept->inUse = false;
}

bool KeptStatement::exec(const QVariantList& params)
{
    if (!m_prepared)
        return false;
    for (qsizetype i = 0; i < params.size(); ++i)
        m_query->bindValue(int(i), params.at(i));
    if (m_query->exec())
        return true;
    if (m_kept)
        m_kept->failed = true;
    return false;
}

void failStatement(const QSqlQuery& q, const QString& sql)
{
    throw DbError(failureText(q.lastError(), q.driver()) + QStringLiteral(" [") + sql + QLatin1Char(']'));
}

void readRows(Connection& c, const QString& sql, const QVariantList& params,
              const std::function<void(const QSqlQuery&)>& row)
{
    KeptStatement st(c, sql);
    if (!st.exec(params))
        failStatement(st.query(), sql);
    QSqlQuery& q = st.query();
    while (q.next())
        row(q);
}

} // namespace db
