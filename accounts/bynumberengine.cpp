// Totals by number, by kind code, in grouped reads.
#include "accounts/bynumberengine.h"

#include "db/dataset.h"
#include "prize/winningrules.h"

#include <QSqlError>
#include <QSqlQuery>

namespace accounts {

using db::BetKind;

namespace {

const QString kSheetWord = QStringLiteral("แผ่นที่");

// The kinds of each number length, with the column each one's amount stands in.
struct Group {
    QList<BetKind> kinds;
};

const std::array<Group, 5>& groups()
{
    // The order matters twice: customerTotals() reads its passes in it, and bookTotals() takes
    // index g as group g + 2.
    static const std::array<Group, 5> list = {{{{BetKind::H3, BetKind::T3, BetKind::L3}},
                                                {{BetKind::H2, BetKind::T2, BetKind::L2}},
                                                {{BetKind::H1, BetKind::L1}},
                                                {{BetKind::H4}},
                                                {{BetKind::H5}}}};
    return list;
}

// Returns one "?" per kind and appends the codes to params in the same order. The marks are
// positional, so a caller must add its other values in the order in which their marks stand in the
// SQL.
QString codeList(const QList<BetKind>& kinds, QVariantList& params)
{
    QStringList marks;
    for (BetKind k : kinds) {
        marks << QStringLiteral("?");
        params << db::codeOf(k);
    }
    return marks.join(QStringLiteral(", "));
}

qint64 whole(const QVariant& v) { return prize::wholeBaht(v.toDouble()); }

// Lines of num, h, t, l (and cus, name when the query gives them) appended to out.
void readLines(QSqlQuery& q, bool withCustomer, QVector<NumberLine>& out)
{
    while (q.next()) {
        NumberLine l;
        l.num = q.value(0).toString();
        l.h = whole(q.value(1));
        l.t = whole(q.value(2));
        l.l = whole(q.value(3));
        // The query returns the customer key and no separate name, so both fields get the same
        // text.
        if (withCustomer) {
            l.cus = q.value(4).toString();
            l.name = l.cus;
        }
        out << l;
    }
}

void readKindTotals(db::Connection& c, const QString& table, const QString& condition, QVariantList params,
                    const QList<BetKind>& kinds, NumberTotals& out)
{
    // The CASE picks the amount column that belongs to each row's kind, so one grouped query can
    // total kinds that keep their amounts in different columns.
    QStringList whens;
    for (BetKind k : kinds)
        whens << QStringLiteral("WHEN '%1' THEN b.%2").arg(db::codeOf(k), db::amountColumn(k));
    // The codes go ahead of the condition's values because the IN list stands before the condition
    // in the statement.
    QVariantList all;
    const QString in = codeList(kinds, all);
    all += params;
    QSqlQuery q = db::forwardQuery(c,
                      QStringLiteral("SELECT b.codeins, sum(CASE b.codeins %1 END) FROM %2 b WHERE b.codeins IN (%3)%4 "
                                     "GROUP BY b.codeins")
                          .arg(whens.join(QLatin1Char(' ')), table, in, condition),
                      all);
    // A kind without rows returns no group and so keeps nullopt in kindTotals, which lets a report
    // tell it from a total of 0. Codes that kindFromCode does not know are skipped.
    while (q.next())
        if (const auto k = db::kindFromCode(q.value(0).toString()))
            out.kindTotals[int(*k)] = whole(q.value(1));
}

} // namespace

QString amountsByColumn(const QList<BetKind>& kinds)
{
    QStringList out;
    // Yields three expressions in the order h, t, l, because readLines() takes the amounts by
    // position. A column that none of the kinds uses becomes the constant 0 instead of being left
    // out.
    for (const char* col : {"h", "t", "l"}) {
        QStringList whens;
        for (BetKind k : kinds)
            if (db::amountColumn(k) == QLatin1String(col))
                whens << QStringLiteral("WHEN '%1' THEN b.%2").arg(db::codeOf(k), db::amountColumn(k));
        out << (whens.isEmpty() ? QStringLiteral("0")
                                : QStringLiteral("coalesce(sum(CASE b.codeins %1 ELSE 0 END), 0)")
                                      .arg(whens.join(QLatin1Char(' '))));
    }
    return out.join(QStringLiteral(", "));
}

std::optional<BetKind> kindOfListPosition(int position)
{
    static const BetKind order[] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2,
                                    BetKind::T2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};
    if (position < 1 || position > 10)
        return std::nullopt;
    // Position 5 reads order[4], which is L2, and position 6 reads order[5], which is T2. The list
    // has its own order, so a position must not be cast to BetKind.
    return order[position - 1];
}

report::Rows NumberTotals::asRows() const
{
    report::Rows r;
    r.names = {QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("t"), QStringLiteral("l"),
               QStringLiteral("cus"), QStringLiteral("name")};
    for (const NumberLine& l : lines)
        r.values << QVector<QVariant>{l.num, l.h, l.t, l.l, l.cus, l.name};
    return r;
}

QString customerCondition(const QString& column, const CustomerChoice& who, QVariantList& params)
{
    // The name is the first value in both forms, as both begin with "= ?".
    params << who.name;
    if (!who.withSheets)
        return column + QStringLiteral(" = ?");
    // The sheet names: the customer's name and "แผ่นที่" as their beginning, then one digit or more and nothing
    // else. Compared by substr and ltrim, so no character of the name acts as a pattern.
    const QString prefix = who.name + kSheetWord;
    const int length = int(prefix.toUcs4().size()); // SQLite counts characters, not UTF-16 units
    // The values follow the five marks. For the name "abc" the prefix has 3 + 7 = 10 characters:
    // with "12" behind it the length 12 exceeds 10 and the rest from character 11 is digits only,
    // so it matches. The bare prefix fails the length test, and "1x" leaves "x" after ltrim.
    params << length << prefix << length << length + 1;
    return QStringLiteral("(%1 = ? OR (substr(%1, 1, ?) = ? AND length(%1) > ? AND "
                          "ltrim(substr(%1, ?), '0123456789') = ''))")
        .arg(column);
}

NumberTotals customerTotals(db::Connection& c, const CustomerChoice& who, int kindChoice)
{
    // The lines and the kind totals are separate queries; one transaction around both lets them
    // describe the same state of the book.
    db::Transaction read(c, db::Transaction::Join);
    NumberTotals out;
    const std::optional<BetKind> one = kindOfListPosition(kindChoice);
    QList<QList<BetKind>> passes;
    if (one)
        passes << QList<BetKind>{*one};
    else
        for (const Group& g : groups())
            passes << g.kinds;
    for (const QList<BetKind>& kinds : passes) {
        QVariantList params;
        const QString in = codeList(kinds, params);
        const QString match = customerCondition(QStringLiteral("b.cus"), who, params);
        // With one kind chosen, numbers whose amounts add up to 0 are dropped. In the passes over
        // whole groups they stay as lines.
        const QString having =
            one ? QStringLiteral(" HAVING sum(b.%1) <> 0").arg(db::amountColumn(*one)) : QString();
        QSqlQuery q = db::forwardQuery(c,
                          QStringLiteral("SELECT b.num, %1, b.cus FROM tballcus b WHERE b.codeins IN (%2) AND %3 AND "
                                         "b.cus IN (SELECT name FROM cus) GROUP BY b.cus, b.num%4 "
                                         "ORDER BY b.cus, b.num")
                              .arg(amountsByColumn(kinds), in, match, having),
                          params);
        readLines(q, true, out.lines);
    }
    // A fresh list with the condition's values alone, since readKindTotals() puts the kind codes
    // in front itself.
    QVariantList params;
    const QString match = customerCondition(QStringLiteral("b.cus"), who, params);
    QList<BetKind> all;
    if (one)
        all << *one;
    else
        for (const db::KindInfo& k : db::kinds())
            all << k.kind;
    readKindTotals(c, QStringLiteral("tballcus"), QStringLiteral(" AND ") + match, params, all, out);
    read.commit();
    return out;
}

NumberTotals bookTotals(db::Connection& c, Book book, int group)
{
    // An unknown group gives an empty result before anything is read.
    if (group < 1 || group > 6)
        return {};
    const QString table = book == Book::Entered ? QStringLiteral("tballcus") : QStringLiteral("tball");
    db::Transaction read(c, db::Transaction::Join);
    NumberTotals out;
    QList<BetKind> summed;
    for (int g = 0; g < int(groups().size()); ++g) {
        // Group 1 takes each pass; otherwise group 3, for example, takes only g = 1, the two-digit
        // kinds. The kinds read are collected in summed, so the totals cover just those.
        if (group != 1 && group != g + 2)
            continue;
        const QList<BetKind>& kinds = groups()[g].kinds;
        summed += kinds;
        QVariantList params;
        const QString in = codeList(kinds, params);
        QSqlQuery q = db::forwardQuery(c,
                          QStringLiteral("SELECT b.num, %1 FROM %2 b WHERE b.codeins IN (%3) GROUP BY b.num "
                                         "ORDER BY b.num")
                              .arg(amountsByColumn(kinds), table, in),
                          params);
        readLines(q, false, out.lines);
    }
    readKindTotals(c, table, QString(), {}, summed, out);
    read.commit();
    return out;
}

} // namespace accounts
