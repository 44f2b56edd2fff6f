/*
 * Copies rows from an old SQLite file into the tables of another one. carryOver() opens the
 * target, attaches the source to the same connection as "old", starts a transaction and hands the
 * connection to a Copier, which works through the list from settingsSteps() and, for a repair,
 * then copies the two bet tables. Old columns are found by position and written under the target's
 * names. A failure is thrown as db::DbError and leaves carryOver() before its commit, so a step
 * must not commit on its own.
 */
#include "updater/carryoverengine.h"

#include "db/connection.h"
#include "db/dataset.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <utility>

namespace updater {

namespace {

using Columns = QList<std::pair<int, QString>>; // source position -> target column

enum class Shape { OneRow, Rows };

struct Step {
    QString table;
    Shape shape;
    Columns columns;    // empty: every position both files have, to the target's column at the same position
    int orderBy = -1;   // source position of the entry order (rows)
    bool mayBeMissing;  // a table an older file may not have yet
    int updateGauge;    // gauge after the step (0: unchanged)
    int repairGauge;
};

Columns numbered(std::initializer_list<std::pair<int, const char*>> list)
{
    Columns out;
    for (const auto& [position, name] : list)
        out.append({position, QString::fromLatin1(name)});
    return out;
}

// The list is built on the first call and shared afterwards. Its order is also the order of the
// gauge: an update climbs 20, 40, 60, 80, 90, while a repair goes 30, 50, 60 and stays there,
// because carryOver() continues from 70 with the bets.
const QList<Step>& settingsSteps()
{
    static const QList<Step> steps = [] {
        const Columns customers = numbered({{0, "name"}, {1, "c3hp"}, {4, "c3tp"}, {7, "c3lp"}, {10, "c2hp"},
                                            {13, "c2lp"}, {16, "c2tp"}, {19, "c1hp"}, {22, "c1lp"}, {25, "c4hp"},
                                            {28, "c5hp"}, {31, "id"}, {32, "h3"}, {33, "t3"}, {34, "l3"},
                                            {35, "h2"}, {36, "t2"}, {37, "l2"}, {38, "h1"}, {39, "l1"},
                                            {40, "h4"}, {41, "h5"}});
        const Columns limits = numbered({{0, "num"}, {1, "h"}, {2, "codeins"}});
        const auto one = [](const char* table, bool mayBeMissing, int update, int repair) {
            return Step{QString::fromLatin1(table), Shape::OneRow, {}, -1, mayBeMissing, update, repair};
        };
        return QList<Step>{
            one("cstr", false, 20, 30),
            one("pass", false, 0, 0),
            one("acode", true, 0, 0),
            Step{QStringLiteral("cus"), Shape::Rows, customers, -1, false, 40, 50},
            one("change", false, 0, 0),
            one("change2", false, 60, 60),
            one("change3", false, 80, 0),
            one("backc", false, 90, 0),
            Step{QStringLiteral("numlimit"), Shape::Rows, limits, 3, false, 0, 0},
            Step{QStringLiteral("numlimit2"), Shape::Rows, limits, 3, true, 0, 0},
            one("autocut", false, 0, 0),
            one("limit", false, 0, 0),
            one("disp", false, 0, 0),
            one("auto", false, 0, 0),
            one("emenu", false, 0, 0),
        };
    }();
    return steps;
}

const Columns& betColumns()
{
    static const Columns columns =
        numbered({{0, "num"}, {1, "h"}, {2, "t"}, {3, "l"}, {4, "cus"}, {5, "tim"}, {7, "codeins"}, {8, "ti2"}});
    return columns;
}
// This position is missing from betColumns(): it sorts and delimits the copy, but its value is not
// written to the target.
constexpr int BetIdPosition = 6;
constexpr int BetChunk = 2000;

// Every name in a statement is quoted: the source's column names come from the old file.
QString ident(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// The index in the result is the column position the step lists refer to. SQLite answers
// table_info for an unknown table with no rows rather than an error, so the list is then empty.
// The schema goes in unquoted and has to be a plain word such as old or main.
QStringList columnsOf(db::Connection& c, const QString& schema, const QString& table)
{
    QSqlQuery q(c.database());
    if (!q.exec(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, ident(table))))
        throw db::DbError(q.lastError().text());
    QStringList names;
    while (q.next())
        names << q.value(1).toString();
    return names;
}

// The source file attached to the target's connection as "old" for as long as this lives.
class Attached {
public:
    Attached(db::Connection& c, const QString& sourcePath) : m_c(c)
    {
        // ATTACH would make an empty file in place of a missing one.
        if (!QFileInfo(sourcePath).isFile())
            throw db::DbError(QStringLiteral("Could not find file '%1'.").arg(sourcePath));
        db::execute(c, QStringLiteral("ATTACH DATABASE ? AS old"), {sourcePath});
    }
    ~Attached()
    {
        try {
            m_c.run(QStringLiteral("DETACH DATABASE old"));
        } catch (const db::DbError& e) {
            qWarning().noquote() << "the old database stays attached until its connection closes:" << e.text();
        }
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    db::Connection& m_c;
};

// Reads from schema old and writes to schema main of one connection. It keeps references to the
// connection and the gauge, so both must outlive it, and it leaves the transaction to its caller.
class Copier {
public:
    Copier(db::Connection& c, bool repair, const Gauge& gauge) : m_c(c), m_repair(repair), m_gauge(gauge) {}

    void run(const Step& step)
    {
        if (!oldHas(step.table)) {
            if (!step.mayBeMissing)
                throw db::DbError(QStringLiteral("ฐานข้อมูลเดิมไม่มีตาราง '%1'").arg(step.table));
            qWarning().noquote() << "the old database has no table" << step.table << "- the new one keeps its rows";
        } else if (step.shape == Shape::OneRow) {
            oneRow(step.table);
        } else {
            rows(step.table, step.columns, step.orderBy);
        }
        const int at = m_repair ? step.repairGauge : step.updateGauge;
        if (at > 0)
            gauge(at, true);
    }

    // Every bet row in entry order, the gauge running from `from` to `to`.
    void bets(const QString& table, int from, int to)
    {
        if (!oldHas(table))
            throw db::DbError(QStringLiteral("ฐานข้อมูลเดิมไม่มีตาราง '%1'").arg(table));
        // oldColumns() puts the id's name last. insertSql() reads only as many names as there are
        // target columns, so the id serves the WHERE and ORDER BY alone.
        const QStringList source = oldColumns(table, betColumns(), BetIdPosition);
        const QString id = ident(source.last());
        const QString insert = insertSql(table, betColumns(), source);
        const qint64 total = db::scalar(m_c, QStringLiteral("SELECT count(*) FROM old.%1").arg(ident(table))).toLongLong();
        db::execute(m_c, QStringLiteral("DELETE FROM main.%1").arg(ident(table)));
        QVariant last; // the id of the last row copied
        qint64 copied = 0;
        // Each turn copies the ids above last up to boundary. With 5000 rows of distinct ids the
        // first two turns copy 2000 each; the third finds no boundary, copies the remaining 1000
        // without an upper limit and ends the loop. With exactly 4000 the count ends it after the
        // second turn.
        while (copied < total) {
            const QString after = last.isValid() ? QStringLiteral(" WHERE %1 > ?").arg(id) : QString();
            QVariantList params;
            if (last.isValid())
                params << last;
            // The id of the 2000th row still to be copied: OFFSET 1999 skips the ones before it.
            // Fewer rows left give no result, which is read below as the last turn.
            const QVariant boundary = db::scalar(
                m_c, QStringLiteral("SELECT %1 FROM old.%2%3 ORDER BY %1 LIMIT 1 OFFSET %4")
                         .arg(id, ident(table), after)
                         .arg(BetChunk - 1),
                params);
            QString range = after;
            // The upper end is inclusive, so rows sharing the boundary id go in the same turn; the
            // next one starts strictly above it and would lose them. The parameters follow the
            // order of the question marks, last before boundary.
            if (boundary.isValid()) {
                range += (last.isValid() ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + id +
                         QStringLiteral(" <= ?");
                params << boundary;
            }
            const int n = db::execute(m_c, insert + range + QStringLiteral(" ORDER BY ") + id, params);
            if (n <= 0)
                break;
            copied += n;
            last = boundary;
            // total is above 0 inside the loop, so the division holds. From 70 to 85 with 5000
            // rows, 2000 copied give 70 + 2000 * 15 / 5000 = 76.
            gauge(from + int(copied * (to - from) / total), false);
            if (!boundary.isValid())
                break;
        }
        // Rows without an id cannot be put in entry order: such a file is not repaired by halves.
        const qint64 now = db::scalar(m_c, QStringLiteral("SELECT count(*) FROM main.%1").arg(ident(table))).toLongLong();
        if (now != total)
            throw db::DbError(QStringLiteral("copyได้ %1 จาก %2 แถวของ '%3' ตามลำดับการป้อน")
                                  .arg(now)
                                  .arg(total)
                                  .arg(table));
    }

    void gauge(int percent, bool beep)
    {
        if (m_gauge)
            m_gauge(percent, beep);
    }

private:
    // Table names are case-insensitive in SQLite, but comparing the name column as text is not,
    // hence NOCASE.
    bool oldHas(const QString& table)
    {
        return db::scalar(m_c,
                          QStringLiteral("SELECT count(*) FROM old.sqlite_master WHERE type = 'table' AND "
                                         "name = ? COLLATE NOCASE"),
                          {table})
                   .toInt()
               > 0;
    }

    // The source's names of the given positions (and of orderBy, last, when there is one).
    QStringList oldColumns(const QString& table, const Columns& columns, int orderBy)
    {
        const QStringList old = columnsOf(m_c, QStringLiteral("old"), table);
        QStringList names;
        QList<int> positions;
        for (const auto& [position, target] : columns)
            positions << position;
        if (orderBy >= 0)
            positions << orderBy;
        // A position beyond the old table stops the copy. The customer list goes up to 41, so the
        // old cus needs at least 42 columns.
        for (int p : positions) {
            if (p >= old.size())
                throw db::DbError(QStringLiteral("ตาราง '%1' ของฐานข้อมูลเดิมไม่มีช่องที่ %2")
                                      .arg(table)
                                      .arg(p));
            names << old.at(p);
        }
        return names;
    }

    QString insertSql(const QString& table, const Columns& columns, const QStringList& source)
    {
        QStringList target;
        QStringList from;
        for (int i = 0; i < columns.size(); ++i) {
            target << ident(columns.at(i).second);
            from << ident(source.at(i));
        }
        // arg() with several strings replaces in one pass, so a percent sign inside a column name
        // is not taken for a placeholder.
        return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM old.%1")
            .arg(ident(table), target.join(QStringLiteral(", ")), from.join(QStringLiteral(", ")));
    }

    void oneRow(const QString& table)
    {
        const QStringList old = columnsOf(m_c, QStringLiteral("old"), table);
        const QStringList target = columnsOf(m_c, QStringLiteral("main"), table);
        Columns columns;
        // With 5 old columns and 7 in the target, the first 5 are copied and an existing target
        // row keeps its last 2 values.
        for (int i = 0; i < std::min(old.size(), target.size()); ++i)
            columns.append({i, target.at(i)});
        const QStringList source = old.mid(0, columns.size());
        QStringList to;
        QStringList from;
        for (int i = 0; i < columns.size(); ++i) {
            to << ident(columns.at(i).second);
            from << ident(source.at(i));
        }
        const QString t = ident(table);
        // The UPDATE uses this as a subquery, where a missing old row would turn into nulls; its
        // EXISTS test prevents that.
        const QString first = QStringLiteral("SELECT %1 FROM old.%2 LIMIT 1").arg(from.join(QStringLiteral(", ")), t);
        // The first old row over the target's row; without an old row the target keeps its own.
        db::execute(m_c, QStringLiteral("UPDATE main.%1 SET (%2) = (%3) WHERE EXISTS (SELECT 1 FROM old.%1)")
                             .arg(t, to.join(QStringLiteral(", ")), first));
        // An empty target table has no row to update, so the old row is inserted; when the old
        // table is empty too, this inserts nothing.
        if (db::scalar(m_c, QStringLiteral("SELECT count(*) FROM main.%1").arg(t)).toInt() == 0)
            db::execute(m_c, QStringLiteral("INSERT INTO main.%1 (%2) %3").arg(t, to.join(QStringLiteral(", ")), first));
    }

    void rows(const QString& table, const Columns& columns, int orderBy)
    {
        const QStringList source = oldColumns(table, columns, orderBy);
        db::execute(m_c, QStringLiteral("DELETE FROM main.%1").arg(ident(table)));
        QString sql = insertSql(table, columns, source);
        // The order of insertion decides how SQLite hands out new row ids, so sorting here carries
        // the old order over.
        if (orderBy >= 0)
            sql += QStringLiteral(" ORDER BY ") + ident(source.last());
        db::execute(m_c, sql);
    }

    db::Connection& m_c;
    bool m_repair;
    const Gauge& m_gauge;
};

void carryOver(const QString& sourcePath, const QString& targetPath, bool repair, const Gauge& gauge)
{
    auto target = db::Connection::open(db::jetConnectionString(targetPath));
    // The order of these objects matters: they are destroyed in reverse, so the transaction ends
    // before Attached detaches the file, which SQLite refuses while a transaction still uses it,
    // and the connection goes last.
    Attached old(*target, sourcePath);
    db::Transaction step(*target);
    Copier copier(*target, repair, gauge);
    for (const Step& s : settingsSteps())
        copier.run(s);
    if (repair) {
        copier.gauge(70, true);
        copier.bets(QStringLiteral("tball"), 70, 85);
        copier.gauge(85, true);
        copier.bets(QStringLiteral("tballcus"), 85, 100);
    }
    step.commit();
}

} // namespace

void CarryOverSettings(const QString& sourcePath, const QString& targetPath, const Gauge& gauge)
{
    carryOver(sourcePath, targetPath, false, gauge);
}

void CarryOverForRepair(const QString& sourcePath, const QString& targetPath, const Gauge& gauge)
{
    carryOver(sourcePath, targetPath, true, gauge);
}

qint64 betRowCount(const QString& path)
{
    auto c = db::Connection::open(db::jetConnectionString(path));
    return db::scalar(*c, QStringLiteral("SELECT count(*) FROM tball")).toLongLong();
}

} // namespace updater
