/*
 * Takes the settings of another database file over in two halves. readSettingsSource gathers
 * everything in a SourceSettings and throws DbError when a table is too narrow, before anything is
 * written; writeImportedSettings then replaces the rows in the target. Values are read by position
 * and written by name, so the position and column lists must agree. The writing half opens no
 * transaction itself: the caller must supply one if the import is to be all or nothing.
 */
#include "shell/settingsimportstore.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "db/password.h"
#include "shell/customerstore.h"

#include <QSet>

namespace shell {

namespace {

// cus by position: name, the ten discount columns (each followed by two spare ones), id, the ten payout rates.
constexpr int kCustomerPositions[] = {0, 1, 4, 7, 10, 13, 16, 19, 22, 25, 28, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41};
constexpr int kCustomerIdPosition = 31;
// Entry n names the value read from kCustomerPositions[n]: position 4, third in that list, goes to
// c3tp. Both lists have 22 entries and must change together.
const QStringList kCustomerColumns = {
    QStringLiteral("name"), QStringLiteral("c3hp"), QStringLiteral("c3tp"), QStringLiteral("c3lp"), QStringLiteral("c2hp"),
    QStringLiteral("c2lp"), QStringLiteral("c2tp"), QStringLiteral("c1hp"), QStringLiteral("c1lp"), QStringLiteral("c4hp"),
    QStringLiteral("c5hp"), QStringLiteral("id"),   QStringLiteral("h3"),   QStringLiteral("t3"),   QStringLiteral("l3"),
    QStringLiteral("h2"),   QStringLiteral("t2"),   QStringLiteral("l2"),   QStringLiteral("h1"),   QStringLiteral("l1"),
    QStringLiteral("h4"),   QStringLiteral("h5")};
constexpr int kBackcCopied = 19; // back .. back19

// The first count values of the first row of a one-row table; throws DbError when it lacks them.
QVariantList firstRow(db::Dataset& d, const QString& table, int count)
{
    // Only the order of the source's columns counts, not their names; columns beyond count are
    // ignored.
    d.open(QStringLiteral("select * from ") + db::quoted(table));
    if (d.eof() || d.fieldCount() < count)
        throw db::DbError(QStringLiteral("The table %1 has no row of %2 columns.").arg(table).arg(count));
    QVariantList values;
    for (int i = 0; i < count; ++i)
        values << d.field(i);
    d.close();
    return values;
}

QString placeholders(int n) { return QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")); }

// Empties a one-row table and inserts its one row.
void replaceRow(db::Connection& c, const QString& table, const QStringList& columns, const QVariantList& values)
{
    // Deleting first works whether or not the table has a row. There must be as many values as
    // columns, one for each placeholder.
    db::execute(c, QStringLiteral("delete from ") + db::quoted(table));
    db::execute(c, QStringLiteral("insert into %1 (%2) values (%3)")
                       .arg(db::quoted(table), columns.join(QStringLiteral(", ")), placeholders(int(columns.size()))),
                values);
}

QStringList kindColumns()
{
    QStringList cols;
    for (const db::KindInfo& k : db::kinds())
        cols << QLatin1String(k.code);
    return cols;
}

} // namespace

SourceSettings readSettingsSource(const QString& sourcePath)
{
    db::Dataset d(db::Connection::openReadOnlyFile(sourcePath));
    SourceSettings s;
    s.password = firstRow(d, QStringLiteral("pass"), 1).value(0);
    d.open(QStringLiteral("select * from cus"));
    // The highest position read below is 41, so a narrower table stops the import before any row
    // is read.
    if (d.fieldCount() < 42)
        throw db::DbError(QStringLiteral("The table cus has %1 columns, not 43.").arg(d.fieldCount()));
    QSet<QString> ids;
    for (d.first(); !d.eof(); d.next()) {
        QVariantList row;
        for (int p : kCustomerPositions)
            row << d.field(p);
        // id is the customers' unique key: two of one id cannot both come over.
        const QString id = d.text(kCustomerIdPosition);
        // Keeps the first repeated id: 5, 7, 5, 7 reports 5. The row is still added, so the caller
        // must look at sharedId before writing.
        if (ids.contains(id) && s.sharedId.isNull())
            s.sharedId = id;
        ids.insert(id);
        s.customers.append(row);
    }
    d.close();
    s.rates = firstRow(d, QStringLiteral("change"), 12);
    s.limits = firstRow(d, QStringLiteral("change2"), 10);
    s.discounts = firstRow(d, QStringLiteral("change3"), 12);
    s.backc = firstRow(d, QStringLiteral("backc"), kBackcCopied);
    return s;
}

void writeImportedSettings(db::Connection& c, const SourceSettings& source, const std::function<void(int)>& show)
{
    db::storePassword(c, source.password);
    CustomerStore customers(c);
    // The old customers go first, or an imported id could clash with one still there.
    customers.removeAll();
    for (const QVariantList& row : source.customers)
        customers.insert(kCustomerColumns, row);
    // show is called unchecked, so it must hold a function.
    show(50);
    // Rates and discounts were read as 12 values and limits as 10, so db::kinds() must give ten
    // codes, in the column order of the source tables.
    const QStringList twelve = kindColumns() << QStringLiteral("hb") << QStringLiteral("lb");
    replaceRow(c, QStringLiteral("change"), twelve, source.rates);
    replaceRow(c, QStringLiteral("change2"), kindColumns(), source.limits);
    show(60);
    replaceRow(c, QStringLiteral("change3"), twelve, source.discounts);
    QStringList backc = {QStringLiteral("back")};
    // The first column has no number; back2 to back19 add 18 names, which makes 19 for the 19
    // values read.
    for (int i = 2; i <= kBackcCopied; ++i)
        backc << QStringLiteral("back%1").arg(i);
    // The columns after back19 of the new row stay empty.
    replaceRow(c, QStringLiteral("backc"), backc, source.backc);
}

} // namespace shell
