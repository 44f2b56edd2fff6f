// The search windows' reads and changes, every value a bound parameter.
#include "accounts/searchstore.h"

#include "accounts/bynumberengine.h"
#include "db/dataset.h"
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace accounts {

using db::BetKind;

namespace {

// Finds bets by number, customer or id, and changes or deletes rows in either of two bet tables.
// Reads copy their results into report::Rows or grid rows, so nothing returned depends on the open
// query. For a change, checkEdit turns typed texts into a RowEdit, and updateShownRow and
// deleteShownRows then touch a row only while it still holds the values that were shown. Columns
// are read by position, so each SELECT list must change together with its reader.
report::Rows readRows(QSqlQuery& q, const QStringList& names)
{
    report::Rows out;
    out.names = names;
    while (q.next()) {
        QVector<QVariant> row;
        for (int i = 0; i < names.size(); ++i)
            row << q.value(i);
        out.values << row;
    }
    return out;
}

// gridRows reads these by index, from num at 0 to ti2 at 8, so a new column belongs at the end or
// the indexes must move.
const QString kRowColumns = QStringLiteral("num, h, t, l, cus, tim, id, codeins, ti2");

QVector<entry::BetGridRow> gridRows(QSqlQuery& q)
{
    QVector<entry::BetGridRow> out;
    while (q.next()) {
        entry::BetGridRow r;
        r.num = q.value(0).toString();
        // A NULL amount becomes 0 here; asShown relies on that when it compares.
        r.h = q.value(1).toDouble();
        r.t = q.value(2).toDouble();
        r.l = q.value(3).toDouble();
        r.cus = q.value(4).toString();
        r.tim = q.value(5).toString();
        r.id = q.value(6).toInt();
        r.codeins = q.value(7).toString();
        r.ti2 = q.value(8).toString();
        out << r;
    }
    return out;
}

// The row of shown.id while it still holds what was shown; its parameters appended to params.
QString asShown(const entry::BetGridRow& shown, QVariantList& params)
{
    // The values are appended in the order of the marks below, after those the caller has already
    // put in. tim and ti2 are not compared. The coalesce lets a NULL amount match the 0 that was
    // shown, as a plain comparison with NULL is never true.
    params << shown.id << shown.num << shown.h << shown.t << shown.l << shown.cus << shown.codeins;
    return QStringLiteral("id = ? AND coalesce(num, '') = ? AND coalesce(h, 0) = ? AND coalesce(t, 0) = ? AND "
                          "coalesce(l, 0) = ? AND coalesce(cus, '') = ? AND coalesce(codeins, '') = ?");
}

std::optional<qint64> wholeFromZero(const QString& text)
{
    bool ok = false;
    // Spaces around the number are allowed: " 300 " gives 300. Empty text, "12.5", "-1" and a
    // number too large for 64 bits give nullopt.
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0)
        return std::nullopt;
    return v;
}

} // namespace

QList<BetKind> findCustomerKinds(int position)
{
    switch (position) {
    case 1: return {BetKind::H3, BetKind::T3, BetKind::L3};
    case 2: return {BetKind::H2, BetKind::T2, BetKind::L2};
    case 3: return {BetKind::H1, BetKind::L1};
    case 4: return {BetKind::H4};
    case 5: return {BetKind::H5};
    // Any other position gives an empty list.
    default: return {};
    }
}

report::Rows customersOfNumber(db::Connection& c, const QList<BetKind>& kinds, const QString& num)
{
    // One mark for each kind: three kinds give "?, ?, ?" and four parameters, the number last as
    // in the SQL text.
    QStringList marks;
    QVariantList params;
    for (BetKind k : kinds) {
        marks << QStringLiteral("?");
        params << db::codeOf(k);
    }
    params << num;
    // The customer is selected twice to fill both cus and name. Bets whose customer is not in the
    // cus table are left out, and each customer's bets on the number are grouped into one row.
    QSqlQuery q = db::forwardQuery(c,
                      QStringLiteral("SELECT b.cus, b.cus, b.num, %1 FROM tballcus b WHERE b.codeins IN (%2) AND "
                                     "b.num = ? AND b.cus IN (SELECT name FROM cus) GROUP BY b.cus, b.num "
                                     "ORDER BY b.cus")
                          .arg(amountsByColumn(kinds), marks.join(QStringLiteral(", "))),
                      params);
    return readRows(q, {QStringLiteral("cus"), QStringLiteral("name"), QStringLiteral("num"), QStringLiteral("h"),
                        QStringLiteral("t"), QStringLiteral("l")});
}

// A table name cannot be a bound parameter, so it is picked here from two fixed names.
QString tableName(BetTable t) { return t == BetTable::Book ? QStringLiteral("tball") : QStringLiteral("tballcus"); }

QVector<entry::BetGridRow> numberRows(db::Connection& c, BetTable table, const QString& num, BetKind kind)
{
    QSqlQuery q = db::forwardQuery(c,
                      QStringLiteral("SELECT %1 FROM %2 WHERE codeins = ? AND num = ? ORDER BY id")
                          .arg(kRowColumns, tableName(table)),
                      {db::codeOf(kind), num});
    return gridRows(q);
}

QVector<entry::BetGridRow> pageAfter(db::Connection& c, BetTable table, int afterId, int count)
{
    // Pages follow the id, not an offset: after a page ending at id 250 the next starts above 250,
    // even if earlier rows were deleted meanwhile.
    QSqlQuery q = db::forwardQuery(c,
                      QStringLiteral("SELECT %1 FROM %2 WHERE id > ? ORDER BY id LIMIT ?")
                          .arg(kRowColumns, tableName(table)),
                      {afterId, count});
    return gridRows(q);
}

QList<int> numberLengths(BetKind kind, int lotteryVariant)
{
    switch (kind) {
    case BetKind::H3:
    case BetKind::T3:
    case BetKind::L3: return {3};
    case BetKind::H2:
    case BetKind::L2: return {2};
    // The only kind with two lengths, and only in variant 2.
    case BetKind::T2: return lotteryVariant == 2 ? QList<int>{2, 3} : QList<int>{2};
    case BetKind::H1:
    case BetKind::L1: return {1};
    case BetKind::H4: return {lotteryVariant == 1 ? 3 : 4};
    case BetKind::H5: return {lotteryVariant == 1 ? 3 : 5};
    }
    // Reached only by a value outside the listed kinds; checkEdit then refuses every number.
    return {};
}

std::optional<QString> checkEdit(BetKind kind, int lotteryVariant, const QString& num, const QString& h,
                                 const QString& t, const QString& l, const QString& cus, RowEdit* edit)
{
    // The first failed check returns its message. edit is written only after all have passed, so a
    // refusal leaves the caller's value as it was; it must not be null.
    const QList<int> lengths = numberLengths(kind, lotteryVariant);
    bool digits = !num.isEmpty();
    // Compared with '0' to '9' directly, so Thai numerals, which QChar::isDigit would accept, are
    // refused.
    for (const QChar ch : num)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!digits || !lengths.contains(int(num.size()))) {
        // The message names each length allowed, as "2 หรือ 3" for T2 in variant 2.
        QStringList n;
        for (int len : lengths)
            n << QString::number(len);
        return QStringLiteral("เลขต้องเป็นตัวเลข %1 หลัก").arg(n.join(QStringLiteral(" หรือ ")));
    }
    const auto hv = wholeFromZero(h), tv = wholeFromZero(t), lv = wholeFromZero(l);
    if (!hv || !tv || !lv)
        return QStringLiteral("จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป");
    // Trimming serves the test for blanks only: the code is stored as typed, and its outer spaces
    // count towards the 50.
    if (cus.trimmed().isEmpty() || cus.size() > 50)
        return QStringLiteral("รหัสลูกค้าต้องไม่ว่างและยาวไม่เกิน 50 ตัวอักษร");
    *edit = {num, *hv, *tv, *lv, cus};
    return std::nullopt;
}

bool updateShownRow(db::Connection& c, BetTable table, const entry::BetGridRow& shown, const RowEdit& edit)
{
    db::Transaction t(c);
    // The new values come first because the SET marks precede the WHERE marks; asShown appends the
    // rest.
    QVariantList params = {edit.num, edit.h, edit.t, edit.l, edit.cus};
    const QString where = asShown(shown, params);
    QSqlQuery q = db::forwardQuery(
        c, QStringLiteral("UPDATE %1 SET num = ?, h = ?, t = ?, l = ?, cus = ? WHERE %2").arg(tableName(table), where),
        params);
    // False means that no row matched: it was changed or deleted after it was shown, and nothing
    // was written.
    const bool done = q.numRowsAffected() == 1;
    t.commit();
    return done;
}

int deleteShownRows(db::Connection& c, BetTable table, const QVector<entry::BetGridRow>& shown)
{
    db::Transaction t(c);
    int deleted = 0;
    for (const entry::BetGridRow& r : shown) {
        QVariantList params;
        const QString where = asShown(r, params);
        QSqlQuery q = db::forwardQuery(c, QStringLiteral("DELETE FROM %1 WHERE %2").arg(tableName(table), where), params);
        // A row that changed since it was shown adds 0, so five rows with one changed return 4,
        // and the caller can tell that some stayed.
        deleted += q.numRowsAffected();
    }
    // Committed once after the last row, not row by row.
    t.commit();
    return deleted;
}

std::optional<QString> customerIdOf(db::Connection& c, const QString& name)
{
    // If several customers share the name, the one with the lowest id2 is taken. nullopt means
    // that no customer has it.
    QSqlQuery q = db::forwardQuery(c, QStringLiteral("SELECT id FROM cus WHERE name = ? ORDER BY id2 LIMIT 1"), {name});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

report::Rows customerLog(db::Connection& c, const QString& cus, std::optional<BetKind> kind)
{
    QVariantList params = {cus};
    QString filter;
    if (kind) {
        // The filter and its parameter are added together, the code after the customer, to keep
        // marks and values in step.
        filter = QStringLiteral(" AND codeins = ?");
        params << db::codeOf(*kind);
    }
    QSqlQuery q = db::forwardQuery(c,
                      QStringLiteral("SELECT id, num, h, t, l, cus, tim FROM tballcus WHERE cus = ?%1 ORDER BY id")
                          .arg(filter),
                      params);
    return readRows(q, {QStringLiteral("id"), QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("t"),
                        QStringLiteral("l"), QStringLiteral("cus"), QStringLiteral("tim")});
}

} // namespace accounts
