/*
 * Copies the bets, lay-off rows and deduction log of another book into this one. mergeBook reads
 * the other file's counters, then takes the write lock, reads this book's counters and walks the
 * other tables through OtherRows; this book's counters are the offsets for the renumbered rounds.
 * A row that fails its check goes to result.refused and the walk goes on, while a damaged table,
 * an unusable counter or a database error throws before the commit at the end. The new counters
 * and the note of the taken file belong to that same transaction.
 */
#include "exchange/mergeengine.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "db/settings.h"
#include "exchange/boundstore.h"
#include "exchange/exchangeengine.h"

#include <QSqlError>
#include <QSqlQuery>
#include <array>

namespace exchange {

using db::BetKind;

namespace {

// The readers below address columns by their position in these lists, so a change of order here
// must be made in the r.value(i) calls too. Note that the lay-off list has l before t, the bet
// list t before l.
const QStringList kBetColumns = {QStringLiteral("num"), QStringLiteral("h"),   QStringLiteral("t"),
                                 QStringLiteral("l"),   QStringLiteral("cus"), QStringLiteral("codeins")};
const QStringList kSentColumns = {QStringLiteral("num"), QStringLiteral("h"),   QStringLiteral("l"),
                                  QStringLiteral("t"),   QStringLiteral("cus"), QStringLiteral("rep"),
                                  QStringLiteral("cod"), QStringLiteral("no"),  QStringLiteral("name")};
const QStringList kDeductColumns = {QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("codeins"),
                                    QStringLiteral("nn")};

// The kind codes double as the column names of cutlogc, so this one list serves both the column
// check and the SELECT in deductCounters.
QStringList kindCodes()
{
    QStringList codes;
    for (const auto& k : db::kinds())
        codes << QString::fromLatin1(k.code);
    return codes;
}

// Reads a table of the other file row by row; throws OtherBookRefused when the file fails under the read.
class OtherRows {
public:
    OtherRows(OtherBook& other, const QString& table, const QStringList& columns)
        : m_table(table), m_query(other.connection().database())
    {
        m_query.setForwardOnly(true);
        // Counted beforehand only for percent(). The rowid order of the SELECT makes row() a
        // stable position in the table, which the refused list shows to the user.
        m_total = db::scalar(other.connection(), QStringLiteral("SELECT count(*) FROM %1").arg(db::quoted(table)))
                      .toLongLong();
        if (!m_query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                              .arg(columns.join(QStringLiteral(", ")), db::quoted(table))))
            fail();
    }
    bool next()
    {
        if (m_query.next()) {
            ++m_row;
            return true;
        }
        // next() gives false both at the end and on a read error. Without this test a table
        // damaged halfway would count as fully read and the merge would commit a part of it.
        if (m_query.lastError().isValid())
            fail();
        return false;
    }
    QVariant value(int i) const { return m_query.value(i); }
    int row() const { return m_row; }
    // 100LL keeps the product in 64 bits, as an int would overflow from about 21 million rows. An
    // empty table counts as done instead of dividing by zero.
    int percent() const { return m_total > 0 ? int(m_row * 100LL / m_total) : 100; }

private:
    [[noreturn]] void fail()
    {
        throw OtherBookRefused(QStringLiteral("อ่านตาราง %1 ของไฟล์นี้ไม่ได้ ไฟล์อาจเสียหาย").arg(m_table));
    }
    QString m_table;
    QSqlQuery m_query;
    qint64 m_total = 0;
    int m_row = 0;
};

// Why a bet row (num, h, t, l, cus, codeins) cannot be taken; empty when it can.
QString betFault(const OtherRows& r, int lotteryVariant)
{
    const std::optional<BetKind> kind = db::kindFromCode(r.value(5).toString());
    if (!kind)
        return QStringLiteral("รหัสประเภท \"%1\" ไม่ใช่ประเภทของโปรแกรมนี้").arg(r.value(5).toString());
    if (QString f = numberFault(r.value(0).toString(), *kind, lotteryVariant); !f.isEmpty())
        return f;
    // Turns the kind's amount letter into its column in kBetColumns: h gives 1, t gives 2, l gives
    // 3.
    const int own = 1 + int(QStringLiteral("htl").indexOf(QLatin1Char(db::info(*kind).amount)));
    // The kind's own column must hold an amount, so NULL is refused there by amountOf. The other
    // two may be NULL or 0, but text that is no number is refused in them as well.
    for (int c = 1; c <= 3; ++c) {
        if (c != own && r.value(c).isNull())
            continue;
        QString why;
        const std::optional<double> v = amountOf(r.value(c), false, &why);
        if (!v)
            return why;
        if (c != own && *v != 0)
            return QStringLiteral("มีจำนวนเงินในช่องของประเภทอื่น");
    }
    if (r.value(4).toString().size() > 50)
        return QStringLiteral("ชื่อลูกค้ายาวเกิน 50 ตัวอักษร");
    return {};
}

// Accepts 1 to 50 ASCII digits. QChar::isDigit would also let Thai digits through. Lay-off rows
// use this instead of numberFault because their kind may be empty, so no digit count is known.
bool plainDigits(const QString& s)
{
    if (s.isEmpty() || s.size() > 50)
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

std::array<int, 10> deductCounters(db::Connection& c, bool other)
{
    std::array<int, 10> n{};
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM cutlogc").arg(kindCodes().join(QStringLiteral(", ")))))
        throw db::DbError(q.lastError().text());
    if (!q.next())
        return n; // no row: no deduction rounds to count from
    // Slot i follows the order of db::kinds(), whereas mergeBook looks counters up by int(kind).
    // The two orders must agree, or a kind would be numbered from another kind's counter.
    for (int i = 0; i < 10; ++i) {
        const std::optional<int> v = counterOf(q.value(i));
        if (!v)
            throw OtherBookRefused(other ? QStringLiteral("ตัวนับรอบการตัดยอดแบบหักออก (cutlogc) ของไฟล์นี้ไม่ใช่จำนวนเต็ม")
                                         : QStringLiteral("ตัวนับรอบการตัดยอดแบบหักออก (cutlogc) ของเครื่องนี้ไม่ใช่จำนวนเต็ม"));
        n[i] = *v;
    }
    return n;
}

int periodRounds(db::Connection& c, bool other)
{
    const QVariant v = db::scalar(c, QStringLiteral("SELECT back8 FROM backc"));
    // An invalid value is tested for first because counterOf would read it as 0. So a missing
    // back8 is refused here, unlike a missing cutlogc row, which means zero rounds.
    const std::optional<int> n = v.isValid() ? counterOf(v) : std::nullopt;
    if (!n)
        throw OtherBookRefused(other ? QStringLiteral("ตัวนับรอบการตัดยอด (backc.back8) ของไฟล์นี้ไม่ใช่จำนวนเต็ม")
                                     : QStringLiteral("ตัวนับรอบการตัดยอด (backc.back8) ของเครื่องนี้ไม่ใช่จำนวนเต็ม"));
    return *n;
}

} // namespace

void checkOtherBook(OtherBook& other, const MergeOptions& options)
{
    other.require(QStringLiteral("tball"), kBetColumns);
    if (options.separateEntered)
        other.require(QStringLiteral("tballcus"), kBetColumns);
    other.require(QStringLiteral("sentall"), kSentColumns);
    other.require(QStringLiteral("backc"), {QStringLiteral("back8")});
    other.require(QStringLiteral("cutlog"), kDeductColumns);
    other.require(QStringLiteral("cutlogc"), kindCodes());
    // Called for their exceptions only: an unusable counter is reported during the check, before
    // anything is written.
    periodRounds(other.connection(), true);
    deductCounters(other.connection(), true);
}

MergeResult mergeBook(db::Connection& book, OtherBook& other, const MergeOptions& options, const QString& digest,
                      const std::function<void(MergeStage, int)>& progress)
{
    // All checks of the other file come before the transaction, so an unsuitable file is refused
    // without locking the book.
    checkOtherBook(other, options);
    const int otherRounds = periodRounds(other.connection(), true);
    const std::array<int, 10> otherDeducts = deductCounters(other.connection(), true);

    db::Transaction t(book, db::Transaction::Immediate);
    MergeResult result;
    // This book's counters are read under the IMMEDIATE lock. No other connection can then add a
    // round between this read and the update of the counters, which would give two rounds the same
    // number.
    result.roundsBefore = periodRounds(book, false);
    result.roundsAdded = otherRounds;
    const std::array<int, 10> ownDeducts = deductCounters(book, false);
    // Called for accepted rows only, at row numbers divisible by 512: row 512 of 2048 reports 25
    // percent.
    auto report = [&](MergeStage s, const OtherRows& r) {
        if (progress && (r.row() % 512 == 0))
            progress(s, r.percent());
    };

    // Bet rows.
    BetWorkTable work(book);
    // Accepted rows are gathered in the work table and then copied to one or both targets. When
    // one source table feeds both, each row is thus checked once, a refusal is listed once, and
    // both targets get the same rows.
    auto copyBets = [&](const QString& table, bool toBook, bool toEntered) {
        OtherRows r(other, table, kBetColumns);
        while (r.next()) {
            if (const QString fault = betFault(r, options.lotteryVariant); !fault.isEmpty()) {
                result.refused.append({table, r.row(), r.value(0).toString(), fault});
                continue;
            }
            work.add({r.value(0).toString(), r.value(1).toDouble(), r.value(2).toDouble(), r.value(3).toDouble(),
                      r.value(4), r.value(5).toString()});
            report(MergeStage::Bets, r);
        }
        if (toBook)
            result.bookRows += work.copyInto(QStringLiteral("tball"));
        if (toEntered)
            result.enteredRows += work.copyInto(QStringLiteral("tballcus"));
        work.clear();
    };
    copyBets(QStringLiteral("tball"), true, !options.separateEntered);
    // Logs how many rows reached tball. The tballcus pass below leaves that count as it is.
    db::execute(book, QStringLiteral("INSERT INTO tblog (s) VALUES (?)"), {QString::number(result.bookRows)});
    if (options.separateEntered)
        copyBets(QStringLiteral("tballcus"), false, true);
    work.drop();

    // The lay-off rows of the end-of-period rounds, numbered after this PC's; filler ("0") and automatic-cut rows
    // (no round) keep their mark.
    {
        QSqlQuery into = prepared(book, QStringLiteral("INSERT INTO sentall (num, h, l, t, cus, rep, cod, no, name) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        OtherRows r(other, QStringLiteral("sentall"), kSentColumns);
        while (r.next()) {
            QString fault;
            const QString num = r.value(0).toString();
            if (!plainDigits(num))
                fault = QStringLiteral("เลขต้องเป็นตัวเลข");
            // NULL amounts are allowed here, unlike in bet rows, and are bound below as NULL.
            // amountOf fills fault when it refuses, which also ends the loop.
            for (int c = 1; c <= 3 && fault.isEmpty(); ++c)
                if (!r.value(c).isNull() && !amountOf(r.value(c), false, &fault))
                    break;
            // NULL or blank text counts as 0 here, so rows without a round pass this check.
            const std::optional<int> cod = counterOf(r.value(6));
            if (fault.isEmpty() && !cod)
                fault = QStringLiteral("รอบการตัดยอด \"%1\" ไม่ใช่จำนวนเต็ม").arg(r.value(6).toString());
            const QString name = r.value(8).toString();
            if (fault.isEmpty() && !name.isEmpty() && !db::kindFromCode(name))
                fault = QStringLiteral("รหัสประเภท \"%1\" ไม่ใช่ประเภทของโปรแกรมนี้").arg(name);
            if (fault.isEmpty() && (r.value(4).toString().size() > 50 || r.value(7).toString().size() > 50))
                fault = QStringLiteral("ข้อความยาวเกิน 50 ตัวอักษร");
            if (!fault.isEmpty()) {
                result.refused.append({QStringLiteral("sentall"), r.row(), num, fault});
                continue;
            }
            // With 3 rounds on this PC, the other's round 2 becomes "5". A round of 0 is bound in
            // its original form, not as a number made from it.
            const QVariant round = *cod > 0 ? QVariant(QString::number(result.roundsBefore + *cod)) : r.value(6);
            execBound(into, {num, r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), round, r.value(7),
                             r.value(8)});
            ++result.sentRows;
            report(MergeStage::Sent, r);
        }
    }
    // Grows by the other's counter, not by the rows taken: 3 and 4 give 7 even if every row of
    // round 4 was refused.
    db::Settings(book).setCutRounds(result.roundsBefore + otherRounds);

    // The deduction log, each kind's rounds numbered after this PC's.
    {
        QSqlQuery into = prepared(book, QStringLiteral("INSERT INTO cutlog (num, h, codeins, nn) VALUES (?, ?, ?, ?)"));
        OtherRows r(other, QStringLiteral("cutlog"), kDeductColumns);
        while (r.next()) {
            QString fault;
            const QString num = r.value(0).toString();
            const std::optional<BetKind> kind = db::kindFromCode(r.value(2).toString());
            const std::optional<int> nn = counterOf(r.value(3));
            if (!kind)
                fault = QStringLiteral("รหัสประเภท \"%1\" ไม่ใช่ประเภทของโปรแกรมนี้").arg(r.value(2).toString());
            else
                fault = numberFault(num, *kind, options.lotteryVariant);
            // The result is dropped because fault alone decides below; this relies on amountOf
            // writing a reason whenever it refuses. NULL is refused here.
            if (fault.isEmpty())
                amountOf(r.value(1), false, &fault);
            // Rounds start at 1. With a counter of 5 on this PC, a round 0 would become 5 and mix
            // with this PC's own fifth round.
            if (fault.isEmpty() && (!nn || *nn < 1))
                fault = QStringLiteral("รอบการตัดยอดแบบหักออก \"%1\" ไม่ใช่จำนวนเต็ม").arg(r.value(3).toString());
            if (!fault.isEmpty()) {
                result.refused.append({QStringLiteral("cutlog"), r.row(), num, fault});
                continue;
            }
            const int i = int(*kind);
            execBound(into, {num, r.value(1).toDouble(), db::codeOf(*kind), QString::number(ownDeducts[i] + *nn)});
            ++result.deductRows;
            report(MergeStage::Deductions, r);
        }
    }
    for (const auto& k : db::kinds()) {
        const int i = int(k.kind);
        // A kind without rounds in the other file keeps its counter untouched. Otherwise 5 here
        // and 2 there give 7, matching the numbers written to cutlog above.
        if (otherDeducts[i] > 0)
            db::execute(book, QStringLiteral("UPDATE cutlogc SET %1 = ?").arg(QString::fromLatin1(k.code)),
                        {QString::number(ownDeducts[i] + otherDeducts[i])});
    }
    // Noted before the commit, so a merge that fails leaves no mark of the file as taken.
    noteTaken(book, MergedFile, digest);
    t.commit();
    return result;
}

} // namespace exchange
