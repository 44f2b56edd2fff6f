/*
 * Splits one kind's book by a keep value, records one part in cutlog and can put recorded parts
 * back into tball. A cut raises the kind's counter in cutlogc, and that number ties together the
 * book marker and the cutlog rows of the round. A restore finds its rows by kind code and round,
 * but leaves the counter alone, so a later cut does not reuse a restored round's number.
 */
#include "layoff/deductcutengine.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "layoff/cutengine.h"

#include <limits>

namespace layoff {

using db::BetKind;

namespace {

// Indexed by int(kind), so the order must stay that of db::BetKind.
const char* const kMarkers[10] = {"3บนหักออก-",  "3โต๊ดหักออก-", "3ล่างหักออก-",   "2บนหักออก-", "คู่โต๊ดหักออก-",
                                  "2ล่างหักออก-", "วิ่งบนหักออก-", "วิ่งล่างหักออก-", "4ตัวหักออก-", "5ตัวหักออก-"};

// The kind's code doubles as its column name in cutlogc. Missing, negative or unreadable counters
// are refused instead of being taken as 0, which would start the numbering again over recorded
// rounds.
int roundsMade(db::Connection& c, BetKind kind)
{
    const QVariant stored = db::scalar(c, QStringLiteral("SELECT %1 FROM cutlogc LIMIT 1").arg(db::codeOf(kind)));
    if (!stored.isValid())
        throw CutRefused(QStringLiteral("ไม่พบตารางนับจำนวนครั้งการตัดยอดแบบหักออก (cutlogc)"));
    const QString text = db::Dataset::asText(stored);
    const std::optional<int> made = db::settingtext::wholeNumber(text);
    // The largest int is refused because DeductCutKind adds 1 to the result, which would overflow.
    if (!made || *made < 0 || *made == std::numeric_limits<int>::max())
        throw CutRefused(QStringLiteral("จำนวนครั้งการตัดยอดแบบหักออกที่บันทึกไว้ไม่ถูกต้อง: ") + text);
    return *made;
}

} // namespace

QString deductMarkerLabel(BetKind kind, int lotteryVariant)
{
    if (kind == BetKind::H5 && lotteryVariant == 1)
        return QStringLiteral("3ตัวหัวหักออก-");
    return QString::fromUtf8(kMarkers[int(kind)]);
}

int DeductCutKind(db::Connection& c, BetKind kind, const DeductRequest& request)
{
    // Checked before the transaction opens, so a refused value changes nothing. The upper bound of
    // 100 holds for per cent only; 150 is a valid keep value in baht.
    if (request.value < 0 || (request.percent && request.value > 100))
        throw CutRefused(request.percent ? QStringLiteral("ค่าเปอร์เซ็นต์ต้องเป็นตัวเลขตั้งแต่ 0 ถึง 100")
                                         : QStringLiteral("จำนวนที่ต้องการเก็บต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป"));
    // Declared before the transaction, so it is destroyed after the transaction has ended.
    const BookRewrite rewrite(c);
    db::Transaction t(c, db::Transaction::Immediate);
    const int round = roundsMade(c, kind) + 1;
    const QString code = db::codeOf(kind);
    // Raised inside the transaction, so a failed split gives the number back: with 4 stored this
    // is round 5, and after a failure 4 is still stored.
    db::execute(c, QStringLiteral("UPDATE cutlogc SET %1 = ?").arg(code), {QString::number(round)});

    CutOptions o;
    o.halfLimited = request.halfLimited;
    o.keepPercent = request.percent;
    o.bookFromSent = request.swap;
    o.marker = deductMarkerLabel(kind, request.lotteryVariant) + QString::number(round);
    // The split must come first: the book rows are replaced from the tables it fills.
    SplitKeptAndSent(c, kind, request.value, o);
    ReplaceBookRows(c, kind, request.value, o);

    const QString a = db::amountColumn(kind);
    const QString kept = db::keptTable(kind);
    const QString sent = db::sentTable(kind);
    // Zero amounts are left out. The two parameters are the kind's code and the round, by which a
    // restore finds the rows again.
    const QString record =
        QStringLiteral("INSERT INTO cutlog (num, h, codeins, nn) SELECT num, %1, ?, ? FROM %2 WHERE %1 <> 0 ORDER BY rowid");
    if (!request.swap) {
        db::execute(c, record.arg(a, sent), {code, QString::number(round)});
    } else {
        // The capped part leaves the book; the tables then say so: kept what stays, sent what was recorded.
        db::execute(c, record.arg(a, kept), {code, QString::number(round)});
        // The two tables trade contents through a temp table. With 100 kept and 50 sent for a
        // number, cutlog gets 100, and afterwards kept holds 50 and sent 100. A temp table lasts
        // as long as the connection, hence IF NOT EXISTS and the emptying before use.
        c.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS deductswap (num TEXT, a REAL)"));
        db::execute(c, QStringLiteral("DELETE FROM temp.deductswap"));
        db::execute(c, QStringLiteral("INSERT INTO temp.deductswap (num, a) SELECT num, %1 FROM %2 WHERE %1 <> 0 "
                                      "ORDER BY rowid").arg(a, kept));
        db::execute(c, QStringLiteral("DELETE FROM ") + kept);
        db::execute(c, QStringLiteral("INSERT INTO %1 (num, %2, codeins) SELECT num, %2, ? FROM %3 ORDER BY rowid")
                           .arg(kept, a, sent),
                    {code});
        db::execute(c, QStringLiteral("DELETE FROM ") + sent);
        db::execute(c, QStringLiteral("INSERT INTO %1 (num, %2) SELECT num, a FROM temp.deductswap ORDER BY rowid")
                           .arg(sent, a));
        db::execute(c, QStringLiteral("DELETE FROM temp.deductswap"));
    }
    t.commit();
    return round;
}

std::array<int, 10> readDeductRounds(db::Connection& c)
{
    std::array<int, 10> rounds{};
    // One bad counter throws for the whole call, so no partly filled array is returned.
    for (const db::KindInfo& k : db::kinds())
        rounds[int(k.kind)] = roundsMade(c, k.kind);
    return rounds;
}

RecordedRows deductRoundRows(BetKind kind, std::optional<int> round)
{
    if (round)
        return {QStringLiteral("SELECT * FROM cutlog WHERE codeins = ? AND nn = ?"),
                {db::codeOf(kind), QString::number(*round)}};
    return {QStringLiteral("SELECT * FROM qlog WHERE codeins = ?"), {db::codeOf(kind)}};
}

int RestoreDeductCut(db::Connection& c, BetKind kind, std::optional<int> round, const QString& cus)
{
    const QString code = db::codeOf(kind);
    const QString a = db::amountColumn(kind);
    const BookRewrite rewrite(c);
    db::Transaction t(c, db::Transaction::Immediate);
    int restored = 0;
    if (round) {
        const QString r = QString::number(*round);
        restored = db::execute(c,
                               QStringLiteral("INSERT INTO tball (num, %1, codeins, cus) SELECT num, h, codeins, ? "
                                              "FROM cutlog WHERE codeins = ? AND nn = ? ORDER BY rowid")
                                   .arg(a),
                               {cus, code, r});
        // Removed in the same transaction as the insert, so the same round cannot be put back
        // twice.
        db::execute(c, QStringLiteral("DELETE FROM cutlog WHERE codeins = ? AND nn = ?"), {code, r});
    } else {
        // qlog sums per number: rounds of 30 and 20 on one number come back as a single book row
        // of 50. The count returned is therefore of summed rows, not of the cutlog rows deleted
        // below.
        restored = db::execute(c,
                               QStringLiteral("INSERT INTO tball (num, %1, codeins, cus) SELECT num, h, codeins, ? "
                                              "FROM qlog WHERE codeins = ?")
                                   .arg(a),
                               {cus, code});
        db::execute(c, QStringLiteral("DELETE FROM cutlog WHERE codeins = ?"), {code});
    }
    if (restored == 0)
        return 0; // the transaction ends without a change
    db::execute(c, QStringLiteral("INSERT INTO tblog (s) VALUES (?)"), {QString::number(restored)});
    t.commit();
    return restored;
}

} // namespace layoff
