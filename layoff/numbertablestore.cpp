/*
 * Turns a typed number or a digit fill into rows of kind and number, and keeps such rows in one of
 * two tables of the same shape. Input passes first through plain functions that touch no database:
 * a KindItem says how rowsOfItem expands the number, and fillNumbers lists a pattern. The
 * resulting rows go to NumberTable, which holds just its table name, so the caller supplies the
 * file or connection on each call. A copy from the server takes two steps in order: readForCopy
 * checks every row in memory, then replaceAll swaps the local list.
 */
#include "layoff/numbertablestore.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "writers/numbers.h"

namespace layoff {

using db::BetKind;

QStringList DistinctPermutations(const QString& number)
{
    // The set of a number with three equal digits (or of any other length) is the number alone.
    const QStringList set = writers::setOf(number);
    return set.isEmpty() ? QStringList{number} : set;
}

QString listedForm(BetKind kind, const QString& number, const QString& todGroupSplit)
{
    return kind == BetKind::T3 ? writers::groupForm(number, todGroupSplit) : number;
}

QString reversedPair(const QString& number)
{
    // back() and front() need at least one character. A single digit comes out doubled, and of a
    // longer number just the two ends remain: "123" gives "31".
    if (number.isEmpty())
        return number;
    return QString(number.back()) + number.front();
}

std::optional<int> wholeAmount(const QString& text)
{
    const std::optional<int> n = db::settingtext::wholeNumber(text);
    // Zero passes as a valid amount; a negative number is refused just like unreadable text.
    if (!n || *n < 0)
        return std::nullopt;
    return n;
}

namespace {

KindItem one(const char* caption, BetKind kind, int digits)
{
    return {QString::fromUtf8(caption), ItemRows::One, kind, digits};
}

KindItem permutations(const char* caption, BetKind kind)
{
    return {QString::fromUtf8(caption), ItemRows::Permutations, kind, 3};
}

QVector<KindItem> singleKinds()
{
    return {one("3ตัวบน", BetKind::H3, 3), one("3ตัวโต๊ด", BetKind::T3, 3), one("3ตัวล่าง", BetKind::L3, 3),
            one("2ตัวบน", BetKind::H2, 2), one("2ตัวล่าง", BetKind::L2, 2)};
}

QVector<KindItem> sets()
{
    // rowsOfItem does not read the kind of the two 2-digit items: their shape fixes H2 and L2
    // itself.
    return {permutations("3ตัวบนชุด", BetKind::H3), permutations("3ตัวล่างชุด", BetKind::L3),
            {QStringLiteral("2ตัวบนล่าง"), ItemRows::TopThenBottom, BetKind::H2, 2},
            {QStringLiteral("2ตัวบนล่าง+กลับ"), ItemRows::TopThenBottomReversed, BetKind::H2, 2}};
}

// In lottery variant 1 the t2 rows are the three-digit head numbers.
KindItem headNumbers() { return one("หัว3ตัวบน", BetKind::T2, 3); }

} // namespace

QVector<KindItem> ownLimitItems(int variant)
{
    QVector<KindItem> items = singleKinds();
    // The parentheses are needed because << binds tighter than ?:. Both choices add exactly one
    // item, so the positions after it are the same in every variant.
    items << (variant == 1 ? headNumbers() : one("คู่โต๊ด", BetKind::T2, 2)) << one("วิ่งบน", BetKind::H1, 1)
          << one("วิ่งล่าง", BetKind::L1, 1) << sets();
    return items;
}

QVector<KindItem> closedNumberItems(int variant)
{
    QVector<KindItem> items = singleKinds() << sets();
    // Appended last, so the first nine items keep their positions in every variant.
    if (variant == 1)
        items << headNumbers();
    return items;
}

QVector<ListedNumber> rowsOfItem(const KindItem& item, const QString& number, const QString& todGroupSplit)
{
    switch (item.rows) {
    case ItemRows::One:
        return {{item.kind, listedForm(item.kind, number, todGroupSplit), true}};
    case ItemRows::Permutations: {
        QVector<ListedNumber> out;
        // These skip listedForm, which changes nothing here as long as the items of this shape are
        // H3 or L3, as sets() builds them.
        for (const QString& p : DistinctPermutations(number))
            out.append({item.kind, p, false});
        return out;
    }
    case ItemRows::TopThenBottom:
        return {{BetKind::H2, number, true}, {BetKind::L2, number, true}};
    case ItemRows::TopThenBottomReversed: {
        // A double such as "11" equals its reverse, so each kind gets the same row twice.
        // NumberTable::add drops the second one, and tellListed is false, so no message is asked
        // for.
        const QString back = reversedPair(number);
        return {{BetKind::H2, number, false}, {BetKind::H2, back, false}, {BetKind::L2, number, false},
                {BetKind::L2, back, false}};
    }
    }
    return {};
}

const QVector<BetKind>& fillKinds()
{
    // Built once and kept for the program's life, so the returned reference stays valid.
    static const QVector<BetKind> list = {BetKind::H3, BetKind::L3, BetKind::H2, BetKind::L2};
    return list;
}

QStringList fillNumbers(BetKind kind, FillPosition position, QChar digit)
{
    const QString d(digit);
    QStringList out;
    if (kind == BetKind::H3 || kind == BetKind::L3) {
        for (int n = 0; n < 100; ++n) {
            // Padded to two digits so that left(1) and right(1) exist for n below 10. With digit
            // 5, n = 7 gives "07" and so "507", "057" or "075" for hundreds, tens or units.
            const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            switch (position) {
            case FillPosition::Hundreds: out << d + nn; break;
            case FillPosition::Tens: out << nn.left(1) + d + nn.right(1); break;
            case FillPosition::Units: out << nn + d; break;
            }
        }
        return out;
    }
    // Any kind other than H3 and L3 is treated as two-digit from here on.
    if (position == FillPosition::Hundreds)
        return out;
    for (int n = 0; n < 10; ++n)
        out << (position == FillPosition::Tens ? d + QString::number(n) : QString::number(n) + d);
    return out;
}

// ---- the table ----------------------------------------------------------------------------------------------------

NumberTable::NumberTable(Which which)
    : m_table(which == OwnLimits ? QStringLiteral("numlimit") : QStringLiteral("numlimit2"))
{
}

QVector<NumberRow> NumberTable::rowsOf(const db::FileRef& file, BetKind kind) const
{
    db::Dataset q(file);
    // A table name cannot be a bound value, so it is put into the text from the constructor's
    // fixed pair; the kind's code is bound.
    q.open(QStringLiteral("select id, num, h from %1 where codeins = ? order by id").arg(m_table), {db::codeOf(kind)});
    QVector<NumberRow> rows;
    for (q.first(); !q.eof(); q.next())
        rows.append({q.field(0).toLongLong(), q.text(1), q.text(2)});
    return rows;
}

QVector<ListedNumber> NumberTable::add(db::Connection& c, const QVector<ListedNumber>& numbers, int amount,
                                       const std::function<void(int)>& progress) const
{
    QVector<ListedNumber> listed;
    db::Transaction t(c);
    const QString exists = QStringLiteral("select count(*) from %1 where codeins = ? and num = ?").arg(m_table);
    const QString insert = QStringLiteral("insert into %1 (num, h, codeins) values (?, ?, ?)").arg(m_table);
    int done = 0;
    for (const ListedNumber& n : numbers) {
        const QString code = db::codeOf(n.kind);
        // The count runs on the connection that inserts, so it also sees rows added earlier in
        // this loop: a number repeated in the batch is inserted once and then reported as listed.
        // A listed number keeps its old amount.
        if (db::scalar(c, exists, {code, n.num}).toLongLong() > 0)
            listed.append(n);
        else
            db::execute(c, insert, {n.num, amount, code});
        // Skipped numbers count too, so progress ends at numbers.size().
        if (progress)
            progress(++done);
    }
    t.commit();
    return listed;
}

void NumberTable::removeKind(db::Connection& c, BetKind kind) const
{
    db::execute(c, QStringLiteral("delete from %1 where codeins = ?").arg(m_table), {db::codeOf(kind)});
}

void NumberTable::removeAll(db::Connection& c) const { db::execute(c, QStringLiteral("delete from %1").arg(m_table)); }

void NumberTable::update(db::Connection& c, qint64 id, BetKind kind, const QString& num, int amount) const
{
    db::Transaction t(c);
    // Leaving out the row's own id lets an edit of the amount alone pass. num is compared and
    // stored exactly as given, so the caller must bring it to its listedForm first.
    const QVariant other = db::scalar(
        c, QStringLiteral("select count(*) from %1 where codeins = ? and num = ? and id <> ?").arg(m_table),
        {db::codeOf(kind), num, id});
    if (other.toLongLong() > 0)
        throw ListRefused(QStringLiteral("มีเลขนี้แล้วในรายการ"));
    db::execute(c, QStringLiteral("update %1 set num = ?, h = ? where id = ?").arg(m_table), {num, amount, id});
    t.commit();
}

void NumberTable::remove(db::Connection& c, qint64 id) const
{
    db::execute(c, QStringLiteral("delete from %1 where id = ?").arg(m_table), {id});
}

QVector<NumberTable::Copied> NumberTable::readForCopy(const db::FileRef& server) const
{
    db::Dataset q(server);
    // Id order makes replaceAll insert the rows in the order the server's list shows them.
    q.open(QStringLiteral("select num, h, codeins from %1 order by id").arg(m_table));
    QVector<Copied> rows;
    auto orZero = [](const QString& s) { return s.isEmpty() ? QStringLiteral("0") : s; };
    for (q.first(); !q.eof(); q.next()) {
        // Blanks become "0" before the amount is checked, so an empty amount is copied as 0 and
        // not refused. codeins stays text and is not matched against the known kinds.
        const QString num = orZero(q.text(0)), amount = orZero(q.text(1)), codeins = orZero(q.text(2));
        const std::optional<int> h = wholeAmount(amount);
        if (!h)
            throw ListRefused(QStringLiteral("ข้อมูลจากServerไม่ถูกต้อง: ") + codeins + QLatin1Char(' ') + num +
                              QStringLiteral(" จำนวน ") + amount);
        rows.append({num, *h, codeins});
    }
    return rows;
}

void NumberTable::replaceAll(db::Connection& local, const QVector<Copied>& rows,
                             const std::function<void(int)>& progress) const
{
    db::Transaction t(local);
    // Inside the transaction, so a failed insert does not leave the local list emptied. With no
    // rows to copy the list simply ends up empty.
    removeAll(local);
    const QString insert = QStringLiteral("insert into %1 (num, h, codeins) values (?, ?, ?)").arg(m_table);
    for (int k = 0; k < rows.size(); ++k) {
        const Copied& r = rows.at(k);
        db::execute(local, insert, {r.num, r.amount, r.codeins});
        if (progress)
            progress(int(qint64(k + 1) * 100 / rows.size()));
    }
    t.commit();
}

} // namespace layoff
