/*
 * Runs the queries behind the cut windows: aggregates over a kind's totals or kept table, and the
 * rates and percents held as one column per kind. Table and column names are pasted into the SQL,
 * so they must come from the program and not from input, while stored values are bound. The
 * figures of one result come from separate selects with no transaction opened here; a caller that
 * needs them to agree under concurrent writes must hold one.
 */
#include "layoff/cutanalysisstore.h"

#include "db/dataset.h"
#include "db/settings.h"

#include <QSqlError>
#include <QSqlQuery>

namespace layoff {

using db::BetKind;

namespace {

QString totalsOf(BetKind kind) { return db::quoted(QLatin1String(db::info(kind).totalsQuery)); }

QString shortest(const QVariant& v)
{
    if (v.isNull())
        return QString();
    return QString::number(v.toDouble(), 'g', 15);
}


// The columns are selected in the order of db::kinds(), and the position becomes the array index.
// Callers that index by BetKind rely on both orders being the same. Without a row, all ten values
// stay 0.
std::array<int, 10> wholeTexts(db::Connection& c, const QString& table)
{
    QStringList columns;
    for (const db::KindInfo& k : db::kinds())
        columns << QString::fromLatin1(k.code);
    std::array<int, 10> values{};
    QSqlQuery q = db::forwardQuery(c, QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(columns.join(QStringLiteral(", ")), table));
    if (q.next())
        for (int i = 0; i < 10; ++i)
            values[i] = db::settingtext::wholeNumber(db::Dataset::asText(q.value(i))).value_or(0);
    return values;
}

} // namespace

TotalsRange totalsRange(db::Connection& c, BetKind kind)
{
    const QString a = db::amountColumn(kind);
    TotalsRange r;
    r.smallest = shortest(db::scalar(c, QStringLiteral("SELECT min(%1) FROM %2").arg(a, totalsOf(kind))));
    r.largest = shortest(db::scalar(c, QStringLiteral("SELECT max(%1) FROM %2").arg(a, totalsOf(kind))));
    // avg skips NULL amounts and gives NULL without any, which reads as 0 here.
    r.average = wholeHalfEven(db::scalar(c, QStringLiteral("SELECT avg(%1) FROM %2").arg(a, totalsOf(kind))).toDouble());
    return r;
}

double kindTotal(db::Connection& c, BetKind kind)
{
    return db::scalar(c, QStringLiteral("SELECT coalesce(sum(%1), 0) FROM %2").arg(db::amountColumn(kind), totalsOf(kind)))
        .toDouble();
}

KeptFigures keptFigures(db::Connection& c, BetKind kind, const QString& keptTable)
{
    const QString a = db::amountColumn(kind);
    KeptFigures f;
    // count of the column leaves out NULL amounts but includes amounts of 0, so zero rows raise
    // the risk that analyseCut works out.
    f.count = db::scalar(c, QStringLiteral("SELECT count(%1) FROM %2").arg(a, keptTable)).toInt();
    f.lowest = db::scalar(c, QStringLiteral("SELECT coalesce(min(%1), 0) FROM %2").arg(a, keptTable)).toDouble();
    f.highest = db::scalar(c, QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(a, keptTable)).toDouble();
    f.sum = db::scalar(c, QStringLiteral("SELECT coalesce(sum(%1), 0) FROM %2").arg(a, keptTable)).toDouble();
    return f;
}

QList<QPair<QString, double>> numberAmounts(db::Connection& c, BetKind kind, const QString& table)
{
    QSqlQuery q = db::forwardQuery(c, QStringLiteral("SELECT num, %1 FROM %2 ORDER BY num").arg(db::amountColumn(kind), table));
    QList<QPair<QString, double>> rows;
    while (q.next())
        rows.append({q.value(0).toString(), q.value(1).toDouble()});
    return rows;
}

std::array<int, 10> readPayoutRates(db::Connection& c) { return wholeTexts(c, QStringLiteral("change")); }

std::array<int, 10> readDiscountPercents(db::Connection& c) { return wholeTexts(c, QStringLiteral("change3")); }

void saveDiscountPercent(db::Connection& c, BetKind kind, int percent)
{
    // There is no WHERE: the percent goes into whatever rows change3 has. It is stored as text,
    // the form wholeTexts parses.
    db::execute(c, QStringLiteral("UPDATE change3 SET %1 = ?").arg(db::codeOf(kind)), {QString::number(percent)});
}

std::array<int, 10> takeCustomerAverageDiscounts(db::Connection& c)
{
    // Both lists are filled in one loop, so the average at position i belongs to the column set by
    // parameter i.
    QStringList averages, sets;
    for (const db::KindInfo& k : db::kinds()) {
        averages << QStringLiteral("avg(%1)").arg(QLatin1String(k.discountColumn));
        sets << QStringLiteral("%1 = ?").arg(QLatin1String(k.code));
    }
    std::array<int, 10> values{};
    QVariantList params;
    {
        // The enclosing block destroys this select before the UPDATE runs on the same connection.
        QSqlQuery q = db::forwardQuery(c, QStringLiteral("SELECT %1 FROM cus").arg(averages.join(QStringLiteral(", "))));
        // An aggregate without GROUP BY gives a row even when cus is empty; its NULLs then read as
        // 0. Discounts of 12 and 13 average 12.5 and are stored as 12.
        const bool any = q.next();
        for (int i = 0; i < 10; ++i) {
            values[i] = any ? int(wholeHalfEven(q.value(i).toDouble())) : 0;
            params << QString::number(values[i]);
        }
    }
    // Overwrites the percents of all kinds, those set by saveDiscountPercent included, and with
    // zeros when there are no customers.
    db::execute(c, QStringLiteral("UPDATE change3 SET %1").arg(sets.join(QStringLiteral(", "))), params);
    return values;
}

} // namespace layoff
