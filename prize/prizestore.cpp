/*
 * Reads and writes the prize tables with SQL whose column lists come from db::kinds(), so slot i
 * of a PerKind belongs to the i-th kind of that list. Functions given a File read through a
 * Dataset on its shared handle; the writers take a Connection and commit as their last step, so an
 * error thrown on the way skips the commit.
 */
#include "prize/prizestore.h"

#include "db/dataset.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace prize {

using db::BetKind;

namespace {

// The separator goes between the codes and not after the last: h3 and t3 with " = ?, " give "h3 =
// ?, t3", and storeDiscounts adds the closing " = ?" itself.
QString codes(const QString& separator)
{
    QStringList out;
    for (const auto& k : db::kinds())
        out << QLatin1String(k.code);
    return out.join(separator);
}

PerKind<QString> firstRow(db::File& file, const QString& table)
{
    db::Dataset d(db::File::of(file.shared()));
    d.open(QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(codes(QStringLiteral(", ")), table));
    PerKind<QString> out;
    if (d.eof())
        return out;
    // The columns come back in the order codes() listed them, so one index serves both the row and
    // the array.
    for (int i = 0; i < 10; ++i)
        out[i] = d.text(i);
    return out;
}

} // namespace

std::optional<Draw> readDraw(db::File& file)
{
    db::Dataset d(db::File::of(file.shared()));
    d.open(QStringLiteral("SELECT h3, l2, l31, l32, l33, l34 FROM checkdata LIMIT 1"));
    if (d.eof())
        return std::nullopt;
    return Draw{d.text(0), d.text(1), {d.text(2), d.text(3), d.text(4), d.text(5)}};
}

void storeDraw(db::Connection& c, const Draw& draw)
{
    const QVariantList values = {draw.firstPrize,     draw.bottomTwo,      draw.bottomThree[0],
                                 draw.bottomThree[1], draw.bottomThree[2], draw.bottomThree[3]};
    db::Transaction t(c, db::Transaction::Join);
    // The UPDATE has no WHERE; a count of 0 means the table is empty, and the same values in the
    // same order then serve the INSERT.
    if (db::execute(c, QStringLiteral("UPDATE checkdata SET h3 = ?, l2 = ?, l31 = ?, l32 = ?, l33 = ?, l34 = ?"),
                    values) == 0)
        db::execute(c, QStringLiteral("INSERT INTO checkdata (h3, l2, l31, l32, l33, l34) VALUES (?, ?, ?, ?, ?, ?)"),
                    values);
    t.commit();
}

PerKind<QString> readRates(db::File& file) { return firstRow(file, QStringLiteral("change")); }

PerKind<QString> readDiscounts(db::File& file) { return firstRow(file, QStringLiteral("change3")); }

void storeDiscounts(db::Connection& c, const PerKind<int>& discounts)
{
    QVariantList values;
    for (int d : discounts)
        values << QString::number(d);
    db::Transaction t(c, db::Transaction::Join);
    const QString sets = codes(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    if (db::execute(c, QStringLiteral("UPDATE change3 SET ") + sets, values) == 0)
        db::execute(c,
                    QStringLiteral("INSERT INTO change3 (%1, hb, lb) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', '0')")
                        .arg(codes(QStringLiteral(", "))),
                    values);
    t.commit();
}

PerKind<std::int64_t> averageDiscounts(db::File& file)
{
    QStringList averages;
    for (const auto& k : db::kinds())
        averages << QStringLiteral("avg(%1)").arg(QLatin1String(k.discountColumn));
    // An aggregate without GROUP BY gives one row even when cus is empty, so the ten averages are
    // read from a single row.
    db::Dataset d(db::File::of(file.shared()));
    d.open(QStringLiteral("SELECT %1 FROM cus").arg(averages.join(QStringLiteral(", "))));
    PerKind<std::int64_t> out{};
    for (int i = 0; i < 10 && !d.eof(); ++i)
        out[i] = wholeBaht(d.field(i).toDouble()); // NULL (no customers) reads as 0
    return out;
}

// The commit waits for the last kind, so a failure midway never commits a mix of new and old
// totals.
void keepCurrentBook(db::Connection& c)
{
    db::Transaction t(c);
    for (const auto& k : db::kinds()) {
        const QString kept = db::keptTable(k.kind);
        const QString amount = db::amountColumn(k.kind);
        // The INSERT only adds rows, so the totals kept earlier have to go first or they would be
        // counted again.
        db::execute(c, QStringLiteral("DELETE FROM ") + kept);
        db::execute(c, QStringLiteral("INSERT INTO %1 (num, %2) SELECT num, %2 FROM %3")
                           .arg(kept, amount, QLatin1String(k.totalsQuery)));
    }
    t.commit();
}

void forEachKept(db::Connection& c, BetKind kind,
                 const std::function<void(const QString& num, double amount)>& row)
{
    const QString sql =
        QStringLiteral("SELECT num, %1 FROM %2").arg(db::amountColumn(kind), db::keptTable(kind));
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    // exec reports failure by its return value; it becomes a DbError here, with the statement in
    // brackets for the log.
    if (!q.exec(sql))
        throw db::DbError(q.lastError().text() + QStringLiteral(" [") + sql + QLatin1Char(']'));
    while (q.next())
        row(q.value(0).toString(), q.value(1).toDouble());
}

} // namespace prize
