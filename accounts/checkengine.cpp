// The per-customer check, read by kind code from the rows as entered.
#include "accounts/checkengine.h"

#include "db/dataset.h"
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace accounts {

using db::BetKind;

namespace {

// A customer's payout rate and discount percent of each kind (db::BetKind index).
struct Terms {
    // Both arrays start at zero, so a customer without an entry in the terms gets rate 0 and
    // percent 0.
    std::array<qint64, 10> rate{};
    std::array<qint64, 10> percent{};
};

// Every customer's terms by name; the first customer of a name (by id2) counts.
QHash<QString, Terms> readTerms(db::Connection& c)
{
    // Rate and discount columns alternate behind the name, so kind i has its rate at 1 + 2 * i and
    // its percent at 2 + 2 * i: for i = 3 these are 7 and 8. As i also indexes the arrays,
    // db::kinds() has to follow the BetKind order.
    QStringList cols;
    for (const db::KindInfo& k : db::kinds())
        cols << QString::fromLatin1(k.code) << QString::fromLatin1(k.discountColumn);
    QSqlQuery q = db::forwardQuery(c, QStringLiteral("SELECT name, %1 FROM cus ORDER BY id2").arg(cols.join(QStringLiteral(", "))));
    QHash<QString, Terms> out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        // insert() would replace an earlier entry; skipping known names keeps the one with the
        // lowest id2.
        if (out.contains(name))
            continue;
        Terms t;
        for (int i = 0; i < 10; ++i) {
            t.rate[i] = prize::wholeBaht(q.value(1 + 2 * i).toDouble());
            t.percent[i] = prize::wholeBaht(q.value(2 + 2 * i).toDouble());
        }
        out.insert(name, t);
    }
    return out;
}

} // namespace

QString checkKindName(BetKind kind, int lotteryVariant)
{
    // Any variant other than 1 or 2 is treated as 0, so the cases below need to tell only three
    // values apart.
    const int v = lotteryVariant == 1 || lotteryVariant == 2 ? lotteryVariant : 0;
    switch (kind) {
    case BetKind::H3: return QStringLiteral("3ตัวบน");
    case BetKind::T3: return QStringLiteral("3ตัวโต๊ด");
    case BetKind::L3: return QStringLiteral("3ตัวล่าง");
    case BetKind::H2: return QStringLiteral("2ตัวบน");
    case BetKind::L2: return QStringLiteral("2ตัวล่าง");
    case BetKind::T2:
        return v == 1 ? QStringLiteral("หัว2ตัว") : v == 2 ? QStringLiteral("เลข2X") : QStringLiteral("คู่โต๊ด");
    case BetKind::H1: return QStringLiteral("วิ่งบน");
    case BetKind::L1: return QStringLiteral("วิ่งล่าง");
    case BetKind::H4: return v == 0 ? QStringLiteral("4ตัว") : QStringLiteral("หัว3ตัวโต๊ด");
    case BetKind::H5: return v == 0 ? QStringLiteral("5ตัว") : QStringLiteral("หัว3ตัว");
    }
    return QString();
}

CustomerWinnings checkCustomers(db::Connection& c, const prize::WinningRules& rules)
{
    // This order becomes the order of the result rows, and so of the printed check; within a kind
    // they follow customer and number.
    static const BetKind order[] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2,
                                    BetKind::T2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};
    db::Transaction read(c, db::Transaction::Join);
    const QHash<QString, Terms> terms = readTerms(c);
    CustomerWinnings out;
    for (BetKind kind : order) {
        // The code comes first because its mark stands before those of the number list in the
        // statement.
        QVariantList params = {db::codeOf(kind)};
        QString numbers;
        // For an exact kind the database can filter by number. For the other rules all numbers of
        // the kind are read, and timesWon() below decides on each.
        if (rules.rule(kind) == prize::Rule::Exact) {
            // Only the winning numbers are read; a kind without one reads nothing.
            const QStringList winning = rules.winningNumbers(kind);
            if (winning.isEmpty())
                continue;
            QStringList marks;
            for (const QString& n : winning) {
                marks << QStringLiteral("?");
                params << n;
            }
            numbers = QStringLiteral(" AND b.num IN (%1)").arg(marks.join(QStringLiteral(", ")));
        }
        QSqlQuery q = db::forwardQuery(c,
                          QStringLiteral("SELECT b.cus, b.num, sum(b.%1) FROM tballcus b WHERE b.codeins = ?%2 AND "
                                         "b.cus IN (SELECT name FROM cus) GROUP BY b.cus, b.num ORDER BY b.cus, b.num")
                              .arg(db::amountColumn(kind), numbers),
                          params);
        const QString thai = checkKindName(kind, rules.lotteryVariant());
        while (q.next()) {
            const QString num = q.value(1).toString();
            const int times = rules.timesWon(kind, num);
            if (times <= 0)
                continue;
            WinningRow r;
            r.cus = q.value(0).toString();
            r.name = r.cus;
            r.num = num;
            r.h = prize::wholeBaht(q.value(2).toDouble());
            const Terms t = terms.value(r.cus);
            r.ch3 = t.rate[int(kind)];
            r.percent = t.percent[int(kind)];
            r.thai = thai;
            // A number that wins twice is entered as two equal rows. Each prints as its own line
            // and wonBy() adds both payouts, so the repeats must not be merged.
            for (int i = 0; i < times; ++i)
                out.rows << r;
        }
    }
    read.commit();
    return out;
}

report::Rows CustomerWinnings::winners() const
{
    // The map reduces a customer's many rows to one entry and sorts the list by customer key.
    QMap<QString, QString> names;
    for (const WinningRow& r : rows)
        names.insert(r.cus, r.name);
    report::Rows out;
    out.names = {QStringLiteral("cus"), QStringLiteral("name")};
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        out.values << QVector<QVariant>{it.key(), it.value()};
    return out;
}

report::Rows CustomerWinnings::rowsOf(const QString& cus) const
{
    report::Rows out;
    out.names = {QStringLiteral("thai"), QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("pay"),
                 QStringLiteral("ch3")};
    for (const WinningRow& r : rows)
        if (r.cus == cus)
            out.values << QVector<QVariant>{r.thai, r.num, r.h, r.payout(), r.ch3};
    return out;
}

qint64 CustomerWinnings::wonBy(const QString& cus) const
{
    // Uses the same rows and the same payout() as rowsOf(), so the result equals the sum of the
    // printed pay column.
    qint64 w = 0;
    for (const WinningRow& r : rows)
        if (r.cus == cus)
            w += r.payout();
    return w;
}

QString drawDateText(const QDate& date)
{
    // The table is indexed by month() - 1, so date has to be valid: an invalid QDate returns month
    // 0.
    static const char* const months[] = {"มกราคม", "กุมภาพันธ์", "มีนาคม",  "เมษายน",  "พฤษภาคม",  "มิถุนายน",
                                         "กรกฏาคม", "สิงหาคม",  "กันยายน", "ตุลาคม", "พฤษจิกายน", "ธันวาคม"};
    // Years below 2500 are taken as Gregorian and moved to the Buddhist era: 2024 becomes 2567,
    // while 2567 stays as it is.
    const int year = date.year() < 2500 ? date.year() + 543 : date.year();
    return QString::number(date.day()) + QStringLiteral(" / ") + QString::fromUtf8(months[date.month() - 1]) +
           QStringLiteral(" / ") + QString::number(year);
}

QString settlementText(qint64 won, qint64 due)
{
    // The larger amount stands first in both texts, so the difference is positive: won 500 and due
    // 300 give "500 - 300 = 200" to pay out, the reverse gives the same sum to collect. Equal
    // amounts return the caption without a figure.
    if (won > due)
        return QStringLiteral("ต้องจ่ายคืน  =  %1 - %2 = %3").arg(won).arg(due).arg(won - due);
    if (won < due)
        return QStringLiteral("ต้องเรียกเก็บเพิ่ม  =  %1 - %2 = %3").arg(due).arg(won).arg(due - won);
    return QStringLiteral("ยอดเรียกเก็บ=");
}

} // namespace accounts
