/*
 * Turns the per-number totals of one bet kind into rows of another kind, and folds complete sets
 * of six 3-top arrangements into tod bets. runSpread looks up source, target and marker in
 * spreadInfo, reads the totals, lets spreadTargets work out the new rows without touching the
 * database, then inserts them and deletes the source rows. runFold works on a map of 3-top totals
 * that shrinks as sets are folded. Both open an IMMEDIATE transaction before they note the highest
 * id of tball, keep their reads and deletes to ids up to it, and commit once at the end.
 */
#include "exchange/spreadengine.h"

#include "db/dataset.h"
#include "exchange/boundstore.h"
#include "db/settings.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace exchange {

using db::BetKind;

namespace {

// SpreadWindow compares startCaption with this text to decide whether it shows a progress bar, so
// another wording here would also take the bar away.
const QString kStart = QStringLiteral("Start");
const QString kBegin = QStringLiteral("เริ่มต้น");

QString chars(std::initializer_list<QChar> cs)
{
    QString s;
    for (QChar c : cs)
        s += c;
    return s;
}

// Int of a non-negative real: the tiny step keeps 114 / 10 × 10 from reading as 113.999…
double whole(double v) { return std::trunc(v + 1e-9); }

// Int((a × m / 100 + a) / count)
double withMargin(double a, int margin, int count) { return whole((a * margin / 100.0 + a) / count); }

// The length must match exactly, so leading zeros count: 007 is a three-digit number and 7 is not.
// Comparing with '0' to '9' keeps out Thai digits, which QChar::isDigit would accept.
bool allDigits(const QString& num, int digits)
{
    if (num.size() != digits)
        return false;
    for (QChar ch : num)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

// The distinct arrangements of abc, each where it first occurs in arrangements().
QStringList distinctArrangements(const QString& num)
{
    // For 112, arrangements() gives 112, 121, 112, 121, 211, 211, and 112, 121, 211 remain. The
    // size of this list (6, 3 or 1) is what spreadTargets divides by.
    QStringList out;
    for (const QString& a : arrangements(num))
        if (!out.contains(a))
            out << a;
    return out;
}

// Reads three characters unchecked, so callers test the length first.
bool sixWay(const QString& n) { return n[0] != n[1] && n[1] != n[2] && n[0] != n[2]; }

// The form the book keeps a tod set under: the first arrangement of xyz that tot lists, else xyz as it stands.
QString todForm(const QString& xyz, const QSet<QString>& tot)
{
    // With 123 in tot, the digits 321 are tried as 321, 312, 231, 213, 132 and 123, and come back
    // as 123.
    for (const QString& a : arrangements(xyz))
        if (tot.contains(a))
            return a;
    return xyz;
}

QVector<SpreadTarget> groupTargets(const QString& num, double total, const QSet<QString>& tot)
{
    // Positions, not digits: 1234 gives 123, 124, 134 and 234. A repeated digit can give the same
    // number twice (1123 gives 123 two times), and each occurrence stays a target with its own
    // share.
    static const QVector<QVector<int>> four = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}};
    static const QVector<QVector<int>> five = {{0, 1, 2}, {0, 1, 3}, {0, 1, 4}, {0, 2, 3}, {0, 2, 4},
                                               {0, 3, 4}, {1, 2, 3}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}};
    const auto& subsets = num.size() == 4 ? four : five;
    // The number of subsets is also the divisor, 4 or 10. A total of 103 on four digits gives 25
    // each, and the remainder of 3 is dropped.
    const double amount = std::floor(std::trunc(total) / double(subsets.size()));
    QVector<SpreadTarget> out;
    for (const auto& s : subsets)
        out.append({todForm(chars({num[s[0]], num[s[1]], num[s[2]]}), tot), amount});
    return out;
}

QVector<SpreadTarget> runningTopTargets(const QString& num, double total, const SpreadOptions& o)
{
    // The steps are done in single precision. In double, a quotient close to a whole number could
    // truncate to a different amount.
    float a = float(total);
    if (o.deductDiscount)
        a = a - std::trunc(float(o.discount) / 100.0f * a);
    // 271 of the numbers 000 to 999 contain a given digit (1000 less the 729 without it), which is
    // also how many targets the loop below collects. With 1000 and a 10 percent discount, 900 /
    // 271 is 3.32, and adding 1 before truncating gives 4 on each.
    const float q = a / 271.0f;
    const double amount = std::trunc(q + 1.0f);
    QVector<SpreadTarget> out;
    for (int i = 0; i < 1000; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        if (n.contains(num[0]))
            out.append({n, amount});
    }
    return out;
}

QVector<SpreadTarget> runningBottomTargets(const QString& num, double total)
{
    // 19 two-digit numbers contain a given digit: the double, nine with it in front and nine with
    // it behind. A total of 100 gives 5 on each, and the rest is dropped.
    const float q = float(total) / 19.0f;
    const double amount = std::trunc(q);
    const QChar d = num[0];
    QStringList targets{chars({d, d})};
    if (d == QLatin1Char('0')) {
        for (int k = 1; k <= 9; ++k)
            targets << chars({d, QChar('0' + k)});
        for (int k = 1; k <= 9; ++k)
            targets << chars({QChar('0' + k), d});
    } else {
        // k runs from 1 to 9, so 0 takes the place where k meets the digit itself; otherwise the
        // double would come again and 0 would be left out. For 3 the order is 31, 32, 30, 34 and
        // so on.
        for (int k = 1; k <= 9; ++k)
            targets << (QChar('0' + k) == d ? chars({d, QLatin1Char('0')}) : chars({d, QChar('0' + k)}));
        for (int k = 1; k <= 9; ++k)
            targets << (QChar('0' + k) == d ? chars({QLatin1Char('0'), d}) : chars({QChar('0' + k), d}));
    }
    QVector<SpreadTarget> out;
    for (const QString& t : targets)
        out.append({t, amount});
    return out;
}

qint64 lastBookId(db::Connection& c)
{
    // coalesce makes an empty book read as 0, so the bound then matches no positive id.
    return db::scalar(c, QStringLiteral("SELECT coalesce(max(id), 0) FROM tball")).toLongLong();
}

// The per-number totals of kind among the rows up to lastId.
QVector<NumberTotal> totalsUpTo(db::Connection& c, BetKind kind, qint64 lastId)
{
    // The order by num matters to runFold, which puts the tod bet on the first arrangement it
    // meets.
    QSqlQuery q = prepared(c, QStringLiteral("SELECT num, sum(%1) FROM tball WHERE codeins = ? AND id <= ? "
                                             "GROUP BY num ORDER BY num")
                                  .arg(db::amountColumn(kind)));
    execBound(q, {db::codeOf(kind), lastId});
    QVector<NumberTotal> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toDouble()});
    return out;
}

db::Back marginColumn(Spread which)
{
    // Every value but TodToTop lands on the two-top column, so this is meant for the two windows
    // that have a margin; SpreadWindow tests hasMargin before it asks.
    return which == Spread::TodToTop ? db::Back::TodSpreadMargin : db::Back::TopTwoSpreadMargin;
}

} // namespace

const SpreadInfo& spreadInfo(Spread which)
{
    // The entries are picked by the value of the enum, so they must stand in the order of Spread;
    // a new kind needs its row at the same position.
    static const SpreadInfo all[] = {
        {Spread::TodToTop, BetKind::T3, BetKind::H3, 3, QStringLiteral("กระจาย3ตัวโต๊ด"), QStringLiteral("กระจายโต๊ด"),
          QStringLiteral("กระจาย3ตัวโต๊ดเรียบร้อย"), QStringLiteral("T"), kStart},
        {Spread::RunTopToTop, BetKind::H1, BetKind::H3, 1, QStringLiteral("กระจายเลขวิ่งบน"),
          QStringLiteral("กระจายวิ่ง"), QStringLiteral("กระจายวิ่งบนเรียบร้อย"), QStringLiteral("1H"), kBegin},
        {Spread::TwoTopToTop, BetKind::H2, BetKind::H3, 2, QStringLiteral("กระจาย2ตัวบน"), QStringLiteral("กระจาย2ตัว"),
          QStringLiteral("กระจาย2ตัวบนเรียบร้อย"), QStringLiteral("2H"), kStart},
        {Spread::FourToTod, BetKind::H4, BetKind::T3, 4, QStringLiteral("กระจายเลข4ตัว"), QStringLiteral("กระจาย4ตัว"),
          QStringLiteral("กระจาย4ตัวบนเรียบร้อย"), QStringLiteral("4H"), kStart},
        {Spread::FiveToTod, BetKind::H5, BetKind::T3, 5, QStringLiteral("กระจายเลข5ตัว"), QStringLiteral("กระจาย5ตัว"),
          QStringLiteral("กระจาย5ตัวบนเรียบร้อย"), QStringLiteral("5H"), kStart},
        {Spread::RunBottomToTwo, BetKind::L1, BetKind::L2, 1, QStringLiteral("กระจายเลขวิ่งล่าง"),
          QStringLiteral("กระจายวิ่ง"), QStringLiteral("กระจายวิ่งล่างเรียบร้อย"), QStringLiteral("1L"), kBegin},
    };
    return all[int(which)];
}

QStringList arrangements(const QString& n)
{
    // A number of any other length comes back alone, so the callers' loops still have one form to
    // work with.
    if (n.size() != 3)
        return {n};
    const QChar a = n[0], b = n[1], c = n[2];
    return {chars({a, b, c}), chars({a, c, b}), chars({b, a, c}), chars({b, c, a}), chars({c, a, b}), chars({c, b, a})};
}

// The length test comes before sixWay, which would otherwise read past the end of a shorter
// number.
bool todSpreads(const QString& num, bool threeWayOnly) { return !(threeWayOnly && num.size() == 3 && sixWay(num)); }

QVector<SpreadTarget> spreadTargets(Spread which, const QString& num, double total, const SpreadOptions& o,
                                    const QSet<QString>& tot)
{
    switch (which) {
    case Spread::TodToTop: {
        if (!todSpreads(num, o.threeWayOnly))
            return {};
        // 111 has one arrangement and gets the whole total once; aab gets a third on each of its three.
        const QStringList forms = distinctArrangements(num);
        // The margin counts only for six-way numbers: 123 with 100 at 20 percent gets 120 / 6 = 20
        // on each, while 112 with 100 gets 33 on each of its three whatever the margin is.
        const double amount =
            forms.size() == 6 ? withMargin(total, o.margin, 6) : whole(total / double(forms.size()));
        QVector<SpreadTarget> out;
        for (const QString& f : forms)
            out.append({f, amount});
        return out;
    }
    case Spread::RunTopToTop: return runningTopTargets(num, total, o);
    case Spread::TwoTopToTop: {
        QVector<SpreadTarget> out;
        // The ten targets put each digit in front: 45 becomes 045 to 945. A total of 100 at 20
        // percent gives 120 / 10 = 12 on each.
        const double amount = withMargin(total, o.margin, 10);
        for (int k = 0; k <= 9; ++k)
            out.append({QString::number(k) + num, amount});
        return out;
    }
    case Spread::FourToTod:
    case Spread::FiveToTod: return groupTargets(num, total, tot);
    case Spread::RunBottomToTwo: return runningBottomTargets(num, total);
    }
    return {};
}

QVector<NumberTotal> readTotals(db::Connection& c, BetKind kind)
{
    // The largest id possible as the bound takes in the whole table.
    return totalsUpTo(c, kind, std::numeric_limits<qint64>::max());
}

std::optional<int> marginOf(const QString& text)
{
    const std::optional<int> m = db::settingtext::wholeNumber(text);
    if (!m || *m < 0)
        return std::nullopt;
    return m;
}

int runningTopDiscount(db::Connection& c)
{
    // change3 lists the kinds h3 .. h5; the running-top discount is its column h1.
    return db::settingtext::wholeNumber(db::Dataset::asText(db::scalar(c, QStringLiteral("SELECT h1 FROM change3"))))
        .value_or(0);
}

QString storedMargin(db::Connection& c, Spread which) { return db::Settings(c).text(marginColumn(which)); }

void storeMargin(db::Connection& c, Spread which, const QString& text)
{
    const std::optional<int> m = marginOf(text);
    if (!m)
        throw SpreadRefused(QStringLiteral("ส่วนต่างต้องเป็นจำนวนเต็มตั้งแต่ 0 ขึ้นไป"));
    // Stores the parsed number, not the typed text, so storedMargin gives back something marginOf
    // accepts.
    db::Settings(c).setText(marginColumn(which), QString::number(*m));
}

SpreadResult runSpread(db::Connection& c, Spread which, const SpreadOptions& options,
                       const std::function<void(int)>& progress)
{
    const SpreadInfo& info = spreadInfo(which);
    if (options.margin < 0)
        throw SpreadRefused(QStringLiteral("ส่วนต่างต้องเป็นจำนวนเต็มตั้งแต่ 0 ขึ้นไป"));
    // Must come before lastBookId: the write lock is held from here, so no other connection can
    // add or change rows between the reading of the totals and the delete.
    db::Transaction t(c, db::Transaction::Immediate);
    const qint64 lastId = lastBookId(c);
    const QVector<NumberTotal> rows = totalsUpTo(c, info.source, lastId);
    // All numbers are checked before the first insert, so one bad number refuses the whole run.
    // spreadTargets relies on this check, as it indexes the digits without testing the length.
    for (const NumberTotal& r : rows)
        if (!allDigits(r.num, info.sourceDigits))
            throw SpreadRefused(QStringLiteral("เลข \"%1\" ไม่ใช่เลข %2 หลัก ยกเลิกการกระจาย").arg(r.num).arg(info.sourceDigits));
    QSet<QString> tot;
    if (which == Spread::FourToTod || which == Spread::FiveToTod) {
        QSqlQuery q = prepared(c, QStringLiteral("SELECT num FROM tot"));
        execBound(q, {});
        while (q.next())
            tot.insert(q.value(0).toString());
    }
    QSqlQuery insert = prepared(c, QStringLiteral("INSERT INTO tball (num, %1, cus, codeins) VALUES (?, ?, ?, ?)")
                                       .arg(db::amountColumn(info.target)));
    QSqlQuery removeNumber =
        prepared(c, QStringLiteral("DELETE FROM tball WHERE codeins = ? AND num = ? AND id <= ?"));
    const QString target = db::codeOf(info.target);
    const QString source = db::codeOf(info.source);
    // With threeWayOnly, six-way numbers get no targets and must keep their rows, so sources are
    // deleted number by number. In all other runs each number is spread and one delete for the
    // whole kind does it.
    const bool perNumber = which == Spread::TodToTop && options.threeWayOnly;
    SpreadResult result;
    result.numbers = rows.size();
    for (int i = 0; i < rows.size(); ++i) {
        const QVector<SpreadTarget> targets = spreadTargets(which, rows[i].num, rows[i].total, options, tot);
        for (const SpreadTarget& s : targets)
            execBound(insert, {s.num, s.amount, info.marker, target});
        result.rowsWritten += targets.size();
        if (perNumber && !targets.isEmpty()) {
            execBound(removeNumber, {source, rows[i].num, lastId});
            result.rowsRemoved += removeNumber.numRowsAffected();
        }
        // 100LL makes the product 64 bits wide, so a long list cannot overflow int. Three numbers
        // report 33, 66 and 100.
        if (progress)
            progress(int((i + 1) * 100LL / rows.size()));
    }
    // No entry of spreadInfo has the same source and target, so the rows just inserted are not hit
    // by this delete.
    if (!perNumber)
        result.rowsRemoved = db::execute(c, QStringLiteral("DELETE FROM tball WHERE codeins = ? AND id <= ?"),
                                         {source, lastId});
    t.commit();
    return result;
}

FoldResult runFold(db::Connection& c, const std::function<void(int)>& progress,
                   const std::function<void(const QString&, double)>& step)
{
    db::Transaction t(c, db::Transaction::Immediate);
    const qint64 lastId = lastBookId(c);
    const QVector<NumberTotal> rows = totalsUpTo(c, BetKind::H3, lastId);
    // Holds the totals not folded yet. rows stays unchanged for the loop, so a number missing here
    // was already taken by an earlier set.
    QMap<QString, double> list;
    for (const NumberTotal& r : rows)
        list.insert(r.num, r.total);
    QSqlQuery remove = prepared(c, QStringLiteral("DELETE FROM tball WHERE codeins = 'h3' AND num = ? AND id <= ?"));
    QSqlQuery tod = prepared(c, QStringLiteral("INSERT INTO tball (num, t, cus, codeins) VALUES (?, ?, ?, 't3')"));
    QSqlQuery rest = prepared(c, QStringLiteral("INSERT INTO tball (num, h, cus, codeins) VALUES (?, ?, ?, 'h3')"));
    FoldResult result;
    for (int i = 0; i < rows.size(); ++i) {
        const QString& n = rows[i].num;
        const auto here = list.constFind(n);
        if (here != list.constEnd() && allDigits(n, 3) && sixWay(n)) {
            // Starts with the number itself, which is forms[0]; hence the loop below begins at 1.
            // set and b hold copies because removing from list later makes the iterator here
            // invalid.
            QVector<NumberTotal> set{{n, *here}};
            double b = *here;
            const QStringList forms = arrangements(n);
            for (int k = 1; k < forms.size(); ++k)
                if (const auto p = list.constFind(forms[k]); p != list.constEnd()) {
                    b = std::min(b, *p);
                    set.append({forms[k], *p});
                }
            // An arrangement without bets leaves the set short of six, and a zero total makes b
            // zero; either way the rows stay as they are.
            if (set.size() == 6 && b > 0) {
                for (const QString& f : forms) {
                    execBound(remove, {f, lastId});
                    result.rowsRemoved += remove.numRowsAffected();
                    list.remove(f);
                }
                // Totals of 30, 20, 50, 20, 40 and 25 give b = 20 and a tod bet of 100. The rests
                // are 10, 30, 20 and 5, and the two arrangements at 20 leave none. Since rows is
                // sorted, n is the lowest of the six.
                execBound(tod, {n, 5 * b, FoldTodMarker});
                for (const NumberTotal& p : set) {
                    if (p.total - b > 0)
                        execBound(rest, {p.num, p.total - b, FoldRestMarker});
                    // Gets the total from before b was taken off, also for an arrangement that
                    // leaves no rest.
                    if (step)
                        step(p.num, p.total);
                }
                ++result.sets;
            }
        }
        if (progress)
            progress(int((i + 1) * 100LL / rows.size()));
    }
    t.commit();
    return result;
}

} // namespace exchange
