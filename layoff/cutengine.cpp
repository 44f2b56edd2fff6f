#include "layoff/cutengine.h"

#include "db/dataset.h"
#include "db/schema.h"
#include "db/settings.h"

#include <QtGlobal>

#include <exception>
#include <limits>
#include <optional>
#include <vector>

namespace layoff {

using db::BetKind;

PragmaDuring::PragmaDuring(db::Connection& c, const QString& name, const QString& during)
    : m_c(c), m_name(name), m_was(db::scalar(c, QStringLiteral("PRAGMA ") + name).toInt())
{
    m_c.run(QStringLiteral("PRAGMA %1 = %2").arg(name, during));
}

PragmaDuring::~PragmaDuring()
{
    // secure_delete reads FAST back as 2, which it would take for on.
    const QString was =
        m_name == QLatin1String("secure_delete") && m_was == 2 ? QStringLiteral("FAST") : QString::number(m_was);
    try {
        m_c.run(QStringLiteral("PRAGMA %1 = %2").arg(m_name, was));
    } catch (const db::DbError& e) {
        // Only later statements on this connection differ; nothing of the book is at stake.
        qWarning("PRAGMA %s could not be set back: %s", qPrintable(m_name), qPrintable(e.text()));
    }
}

namespace {

// The cache, in KiB as cache_size takes it when negative, that holds the whole file.
QString wholeFileCache(db::Connection& c)
{
    const qint64 kib =
        db::scalar(c, QStringLiteral("SELECT page_count * page_size / 1024 FROM pragma_page_count, pragma_page_size"))
            .toLongLong();
    return QString::number(-qBound(qint64(2048), kib + 1024, qint64(262144)));
}

} // namespace

// SQLite as built here overwrites every page a delete frees with zeros, and so writes each one twice more (journal
// and file): for a cut, which frees most of the book, more than all the rest of its work. During a cut freed pages
// are left as they are (secure_delete FAST still clears what is deleted inside the pages written anyway); the bets
// themselves stay in tballcus regardless.
//
// A kind's bets sit on nearly every page of tball, so its delete changes them all. With the connection's usual cache
// of 2 MB the changed pages are spilled into the file long before the commit, each spill syncing the journal first:
// the cut keeps a cache as large as the file (up to 256 MB), which it fills only as far as it reads and changes pages,
// and gives it back afterwards.
BookRewrite::BookRewrite(db::Connection& c)
    : m_freedPagesLeft(c, QStringLiteral("secure_delete"), QStringLiteral("FAST")),
      m_changedPagesKept(c, QStringLiteral("cache_size"), wholeFileCache(c))
{
}

namespace {

// The kept rows and the book rows made of them hold only numbers and codes that passed the same length checks in the
// book already: checked again row by row they cost a seventh of the cut.
class ChecksPassed : public PragmaDuring {
public:
    explicit ChecksPassed(db::Connection& c)
        : PragmaDuring(c, QStringLiteral("ignore_check_constraints"), QStringLiteral("ON"))
    {
    }
};

// Table and column names come from the fixed kind table, never from input.
struct Names {
    QString kept, sent, amount, totals, code;
};

Names namesOf(BetKind kind, const CutOptions& options = {})
{
    const db::KindInfo& k = db::info(kind);
    const CutTables t = tablesOf(kind, options);
    return {t.kept, t.sent, db::amountColumn(kind), db::quoted(QLatin1String(k.totalsQuery)), db::codeOf(kind)};
}

// The kind's totals view, num and amount, from the summary: one row per number instead of a pass over the kind's
// bets. The summary cannot tell a total of 0 from one of bets without amounts (the view gives no amount) nor an empty
// number from a missing one, and a total it keeps by adding and taking away is exact only when whole: those numbers
// are summed from their bets as the view sums them, one seek each. In the order of num, as three selects read in
// turn (one would sort them all again); each takes the kind's code.
QStringList summaryTotalsSql(const Names& n)
{
    return {QStringLiteral("SELECT num, sum(%1) AS %1 FROM tball WHERE codeins = ? AND num IS NULL GROUP BY num"),
            QStringLiteral("SELECT num, sum(%1) AS %1 FROM tball WHERE codeins = ? AND num = '' GROUP BY num"),
            QStringLiteral("SELECT s.num AS num, CASE WHEN s.a <> 0 AND s.a = CAST(s.a AS INTEGER) THEN s.a ELSE "
                           "(SELECT sum(b.%1) FROM tball b WHERE b.codeins = s.codeins AND b.num = s.num) END AS %1 "
                           "FROM tballsum s WHERE s.codeins = ? AND s.num <> ''")};
}

// The whole number nearest to x, halves to the even neighbour (SQLite's round() takes them away from zero).
QString wholeHalfEven(const QString& x)
{
    return QStringLiteral("(CASE WHEN abs(%1 - CAST(%1 AS INTEGER)) = 0.5 THEN CAST(%1 AS INTEGER) + "
                          "abs(CAST(%1 AS INTEGER) % 2) * (CASE WHEN %1 > 0 THEN 1 ELSE -1 END) ELSE round(%1) END)")
        .arg(x);
}

// One row per number with an own limit of code: its number and limit m. A number listed twice takes its last row.
QString ownLimitsSql()
{
    return QStringLiteral("SELECT num, %1 AS m FROM numlimit WHERE id IN (SELECT max(id) FROM numlimit "
                          "WHERE codeins = ? GROUP BY num)")
        .arg(wholeHalfEven(QStringLiteral("h")));
}

// The kind's numbers that have an own limit: num, total and m. Parameter: the own-limit code.
QString limitedTotalsSql(const Names& n)
{
    return QStringLiteral("SELECT v.num AS num, v.%1 AS total, o.m AS m FROM %2 v JOIN (%3) o ON o.num = v.num")
        .arg(n.amount, n.totals, ownLimitsSql());
}

struct ZeroRows {
    int count = 0;           // rows every run
    int withoutBets = 0;     // further rows, first, when the kind has no bets
    int base = 0;            // num = base + i
};

ZeroRows zeroRowsOf(BetKind kind)
{
    switch (kind) {
    case BetKind::H2:
    case BetKind::L2: return {100, 0, 0};
    case BetKind::T2:
    case BetKind::H1:
    case BetKind::L1: return {50, 200, 0};
    case BetKind::H4: return {50, 200, 1234};
    case BetKind::H5: return {50, 200, 12345};
    default: return {};
    }
}

// AddZeroSentRows: rows of amount 0 in sentall, num the decimal text of base + 1 .. base + count.
void addZeroSentRows(db::Connection& c, BetKind kind, int count, int base)
{
    if (count <= 0)
        return;
    const Names n = namesOf(kind);
    db::execute(c,
                QStringLiteral("WITH RECURSIVE i (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM i WHERE n < ?) "
                               "INSERT INTO sentall (num, %1, rep, cod, name) "
                               "SELECT CAST(? + n AS TEXT), 0, ?, '0', ? FROM i ORDER BY n")
                    .arg(n.amount),
                {count, base, db::info(kind).sentGroup, n.code});
}

const char* const kCaptions[10][3] = {
    {"3ตัวบน", "3ตัวบน", "3ตัวบน"},          {"3ตัวโต๊ด", "3ตัวโต๊ด", "3ตัวโต๊ด"},
    {"3ตัวล่าง", "3ตัวล่าง", "3ตัวล่าง"},      {"2ตัวบน", "2ตัวบน", "2ตัวบน"},
    {"คู่โต๊ด", "หัว2ตัว", " 2ตัวX"},           {"2ตัวล่าง", "2ตัวล่าง", "2ตัวล่าง"},
    {"วิ่งบน", "วิ่งบน", "วิ่งบน"},             {"วิ่งล่าง", "วิ่งล่าง", "วิ่งล่าง"},
    {"กลุ่ม4ตัว", "หัว3ตัวโต๊ด", "กลุ่ม4ตัว"}, {"กลุ่ม5ตัว", "หัว3ตัว", "กลุ่ม5ตัว"},
};

} // namespace

QString kindCaption(BetKind kind, int lotteryVariant)
{
    const int v = lotteryVariant == 1 || lotteryVariant == 2 ? lotteryVariant : 0;
    return QString::fromUtf8(kCaptions[int(kind)][v]);
}

std::array<int, 10> readKeepLimits(db::Connection& c, int lotteryVariant)
{
    const QVector<QString> texts = db::Settings(c).keepLimitTexts();
    std::array<int, 10> limits{};
    for (const db::KindInfo& k : db::kinds()) {
        const QString& text = texts[int(k.kind)];
        if (!db::settingtext::keepLimit(text)) {
            limits[int(k.kind)] = NoKeepLimit;
            continue;
        }
        const std::optional<int> limit = db::settingtext::wholeNumber(text);
        if (!limit || *limit < 0)
            throw CutRefused(QStringLiteral("ค่าอั้น") + kindCaption(k.kind, lotteryVariant).trimmed() +
                             QStringLiteral("ต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: ") + text);
        limits[int(k.kind)] = *limit;
    }
    return limits;
}

CutOptions periodEndOptions(int round, bool halfLimited)
{
    CutOptions o;
    o.halfLimited = halfLimited;
    o.marker = PeriodEndMarker + QString::number(round);
    o.round = QString::number(round);
    o.latestRound = true;
    o.zeroSentRows = true;
    return o;
}

CutOptions automaticOptions(BetKind kind, const QString& round)
{
    CutOptions o;
    const bool group = kind == BetKind::H4 || kind == BetKind::H5;
    o.ownLimits = !group;
    o.zeroRowsStayBelowOwnLimit = true;
    o.book = group ? CutOptions::Book::NumbersOverLimit : CutOptions::Book::AllNumbers;
    o.marker = AutomaticMarker;
    o.round = round;
    return o;
}

QString automaticRound(int count) { return AutomaticMarker + QLatin1Char('-') + QString::number(count); }

CutTables tablesOf(BetKind kind, const CutOptions& options)
{
    return {options.keptTable.isEmpty() ? db::keptTable(kind) : options.keptTable,
            options.sentTable.isEmpty() ? db::sentTable(kind) : options.sentTable, options.sentWithoutLimitedTable};
}

void SplitKeptAndSent(db::Connection& c, BetKind kind, int limit, const CutOptions& options)
{
    const Names n = namesOf(kind, options);
    // S1: the kind's kept and sent tables start empty.
    db::execute(c, QStringLiteral("DELETE FROM ") + n.kept);
    db::execute(c, QStringLiteral("DELETE FROM ") + n.sent);
    if (!options.sentWithoutLimitedTable.isEmpty())
        db::execute(c, QStringLiteral("DELETE FROM ") + options.sentWithoutLimitedTable);
    // S2: the totals, read once: the sent part is made from the kept rows before they are capped.
    {
        const ChecksPassed checked(c);
        if (db::schema::betSummaryKept(c))
            for (const QString& totals : summaryTotalsSql(n))
                db::execute(c,
                            QStringLiteral("INSERT INTO %1 (num, %2, codeins) SELECT num, %2, ? FROM (%3) ORDER BY num")
                                .arg(n.kept, n.amount, totals.arg(n.amount)),
                            {n.code, n.code});
        else
            db::execute(c, QStringLiteral("INSERT INTO %1 (num, %2, codeins) SELECT num, %2, ? FROM %3")
                               .arg(n.kept, n.amount, n.totals),
                        {n.code});
    }
    if (options.keepPercent) {
        // limit per cent of every total stays, rounded down; the rest is laid off.
        const QString kept = QStringLiteral("CAST(%1 * ? / 100.0 AS INTEGER)").arg(n.amount);
        db::execute(c,
                    QStringLiteral("INSERT INTO %1 (num, %2) SELECT num, %2 - %4 FROM %3 WHERE %2 - %4 > 0 "
                                   "ORDER BY rowid")
                        .arg(n.sent, n.amount, n.kept, kept),
                    {limit, limit});
        db::execute(c, QStringLiteral("UPDATE %1 SET %2 = %3").arg(n.kept, n.amount, kept), {limit});
    } else {
        // S4 and S5: a number over the limit lays off the excess; one at or below it has no sent row.
        db::execute(c,
                    QStringLiteral("INSERT INTO %1 (num, %2) SELECT num, %2 - ? FROM %3 WHERE %2 > ? ORDER BY rowid")
                        .arg(n.sent, n.amount, n.kept),
                    {limit, limit});
        // S3: the kept part is the total up to the limit.
        db::execute(c, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 >= ?").arg(n.kept, n.amount), {limit, limit});
    }
    if (options.ownLimits && db::info(kind).ownLimitCode)
        ApplyNumberLimits(c, kind, options);
    if (!options.sentWithoutLimitedTable.isEmpty()) {
        // The limited numbers leave it in both modes: what is left was laid off by the keep value alone.
        const char* ownCode = options.ownLimits ? db::info(kind).ownLimitCode : nullptr;
        db::execute(c,
                    QStringLiteral("INSERT INTO %1 (num, %2) SELECT num, %2 FROM %3 WHERE num NOT IN (SELECT num FROM "
                                   "numlimit WHERE codeins = ? AND num IS NOT NULL) ORDER BY rowid")
                        .arg(options.sentWithoutLimitedTable, n.amount, n.sent),
                    {ownCode ? QString::fromLatin1(ownCode) : QString()});
    }
}

namespace {

// Whether the kind's numbers have own limit rows: without one, the own limits change nothing.
bool hasOwnLimitRows(db::Connection& c, BetKind kind)
{
    const char* ownCode = db::info(kind).ownLimitCode;
    return ownCode && db::scalar(c, QStringLiteral("SELECT EXISTS (SELECT 1 FROM numlimit WHERE codeins = ?)"),
                                 {QString::fromLatin1(ownCode)})
                          .toBool();
}

} // namespace

void ApplyNumberLimits(db::Connection& c, BetKind kind, const CutOptions& options)
{
    if (!hasOwnLimitRows(c, kind))
        return;
    const QString code = QString::fromLatin1(db::info(kind).ownLimitCode);
    const Names n = namesOf(kind, options);
    const int half = options.halfLimited ? 1 : 0;
    // Kept: half the total, or the total up to the own limit.
    db::execute(c,
                QStringLiteral("UPDATE %1 SET %2 = CASE WHEN ? = 1 THEN s.total / 2.0 WHEN s.total >= s.m THEN s.m "
                               "ELSE s.total END FROM (%3) AS s WHERE %1.num = s.num")
                    .arg(n.kept, n.amount, limitedTotalsSql(n)),
                {half, code});
    // Sent: the other half, or what is over the own limit.
    db::execute(c, QStringLiteral("DELETE FROM %1 WHERE num IN (SELECT num FROM (%2))").arg(n.sent, ownLimitsSql()),
                {code});
    db::execute(c,
                QStringLiteral("INSERT INTO %1 (num, %2) SELECT num, CASE WHEN ? = 1 THEN total / 2.0 ELSE total - m END "
                               "FROM (%3) WHERE CASE WHEN ? = 1 THEN total <> 0 ELSE total > m END")
                    .arg(n.sent, n.amount, limitedTotalsSql(n)),
                {half, code, half});
    // Rows of amount 0 go once the kind has own limits (the automatic cut: once a number reached its own limit).
    // The sent rows written above are never 0.
    if (options.zeroRowsStayBelowOwnLimit && !options.halfLimited)
        db::execute(c,
                    QStringLiteral("DELETE FROM %1 WHERE %2 = 0 AND EXISTS (SELECT 1 FROM numlimit o LEFT JOIN %3 v "
                                   "ON v.num = o.num WHERE o.codeins = ? AND coalesce(v.%2, 0) >= %4)")
                        .arg(n.kept, n.amount, n.totals, wholeHalfEven(QStringLiteral("o.h"))),
                    {code});
    else
        db::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2 = 0").arg(n.kept, n.amount));
}

bool kindHasBets(db::Connection& c, BetKind kind)
{
    return db::scalar(c, QStringLiteral("SELECT EXISTS (SELECT 1 FROM tball WHERE codeins = ?)"), {db::codeOf(kind)})
        .toBool();
}

namespace {

// S1 .. S6 and S8: the kind's kept and sent tables.
void splitAndGroup(db::Connection& c, BetKind kind, int limit, const CutOptions& options)
{
    SplitKeptAndSent(c, kind, limit, options);
    db::execute(c, QStringLiteral("UPDATE %1 SET rep = ?").arg(db::sentTable(kind)), {db::info(kind).sentGroup});
}

// When every number of the kind's summary became one kept row of its total up to the limit or of its share (no own
// limits, no number empty or missing), the summary rows are set in place to what the kept rows will give: up to the
// limit most change only their count, and only those over the limit move in the amount index. Making them again
// from the new book rows costs more than the rest of the book's rewrite. Runs before the bets go: a total the summary
// cannot give exactly is summed from them as the split summed it.
bool setSummaryInPlace(db::Connection& c, BetKind kind, int limit, const CutOptions& options)
{
    if (options.book != CutOptions::Book::AllNumbers || options.bookFromSent ||
        (options.ownLimits && hasOwnLimitRows(c, kind)))
        return false;
    const QString code = db::codeOf(kind);
    if (db::scalar(c, QStringLiteral("SELECT EXISTS (SELECT 1 FROM tballsum WHERE codeins = ? AND num = '')"), {code})
            .toBool())
        return false;
    const QString amount = db::amountColumn(kind);
    if (options.keepPercent) {
        // Every number's share changes its amount: one pass, the total taken as the split took it.
        const QString share = QStringLiteral("CAST(%1 * ? / 100.0 AS INTEGER)");
        db::execute(c,
                    QStringLiteral("UPDATE tballsum SET a = CASE WHEN a <> 0 AND a = CAST(a AS INTEGER) THEN %1 ELSE "
                                   "coalesce((SELECT %2 FROM tball b WHERE b.codeins = tballsum.codeins AND "
                                   "b.num = tballsum.num), 0) END, n = 1 WHERE codeins = ?")
                        .arg(share.arg(QStringLiteral("a")), share.arg(QStringLiteral("sum(b.%1)").arg(amount))),
                    {limit, limit, code});
        return true;
    }
    db::execute(c,
                QStringLiteral("UPDATE tballsum SET a = (SELECT CASE WHEN sum(b.%1) >= ? THEN ? ELSE "
                               "coalesce(sum(b.%1), 0) END FROM tball b WHERE b.codeins = tballsum.codeins AND "
                               "b.num = tballsum.num) WHERE codeins = ? AND (a = 0 OR a <> CAST(a AS INTEGER))")
                    .arg(amount),
                {limit, limit, code});
    db::execute(c, QStringLiteral("UPDATE tballsum SET a = ? WHERE codeins = ? AND a > ? AND a = CAST(a AS INTEGER)"),
                {limit, code, limit});
    db::execute(c, QStringLiteral("UPDATE tballsum SET n = 1 WHERE codeins = ? AND n <> 1"), {code});
    return true;
}

// S7 of the kinds, in their order: their bet rows become the kept rows under the marker. The bet summary follows
// for all of them at once instead of row by row.
void replaceBookRows(db::Connection& c, const std::vector<BetKind>& kinds, const std::array<int, 10>& limits,
                     const CutOptions& options)
{
    if (kinds.empty())
        return;
    QStringList codes;
    for (BetKind kind : kinds)
        codes << db::codeOf(kind);
    db::schema::SummaryPause summary(c);
    if (summary.active() && db::schema::betSummaryKept(c))
        for (BetKind kind : kinds)
            if (setSummaryInPlace(c, kind, limits[int(kind)], options))
                summary.keepInStep(db::codeOf(kind));
    // The entry time is given once: as the default it is worked out again for every row. The rows pass the length
    // checks: numbers and codes come from the book, and the marker is checked here.
    std::optional<ChecksPassed> checked;
    if (options.marker.size() <= 50)
        checked.emplace(c);
    // The sent rows carry no code: the kind's own, from the kind table, stands in.
    const QString insert = QStringLiteral("INSERT INTO tball (num, %1, codeins, cus, tim) SELECT num, %1, %4, ?, "
                                          "datetime('now', 'localtime') FROM %2%3 ORDER BY rowid");
    auto codeOfRows = [&options](BetKind kind) {
        return options.bookFromSent ? QStringLiteral("'%1'").arg(db::codeOf(kind)) : QStringLiteral("codeins");
    };
    if (options.book == CutOptions::Book::AllNumbers) {
        // Deleting row by row costs as much as the rest of the cut; when no other row is left, the table is
        // cleared in one step.
        if (!db::schema::holdsOtherCodes(c, QStringLiteral("tball"), codes))
            summary.clearBetRows();
        else
            summary.deleteBetRows(codes);
        for (BetKind kind : kinds) {
            const Names n = namesOf(kind, options);
            db::execute(c, insert.arg(n.amount, options.bookFromSent ? n.sent : n.kept, QString(), codeOfRows(kind)),
                        {options.marker});
        }
    } else {
        for (BetKind kind : kinds) {
            const Names n = namesOf(kind, options);
            // Without own limits a number has a sent row exactly when its total is over the limit.
            db::execute(
                c, QStringLiteral("DELETE FROM tball WHERE codeins = ? AND num IN (SELECT num FROM %1)").arg(n.sent),
                {n.code});
            const QString overLimit = QStringLiteral(" WHERE num IN (SELECT num FROM %1)").arg(n.sent);
            db::execute(c, insert.arg(n.amount, n.kept, overLimit, codeOfRows(kind)), {options.marker});
        }
    }
    summary.resume(codes);
}

} // namespace

void ReplaceBookRows(db::Connection& c, BetKind kind, int limit, const CutOptions& options)
{
    std::array<int, 10> limits{};
    limits[int(kind)] = limit;
    replaceBookRows(c, {kind}, limits, options);
}

void HalveSentAmounts(db::Connection& c, BetKind kind, const CutTables& tables)
{
    const QString a = db::amountColumn(kind);
    db::execute(c,
                QStringLiteral("UPDATE %1 SET %3 = %3 + s.part / 2.0 FROM (SELECT num, sum(%3) AS part FROM %2 WHERE "
                               "%3 > 0 GROUP BY num) AS s WHERE %1.num = s.num")
                    .arg(tables.kept, tables.sent, a));
    // A number whose own limit kept nothing has no kept row yet.
    db::execute(c,
                QStringLiteral("INSERT INTO %1 (num, %3, codeins) SELECT num, %3 / 2.0, ? FROM %2 WHERE %3 > 0 AND "
                               "num NOT IN (SELECT num FROM %1 WHERE num IS NOT NULL) ORDER BY rowid")
                    .arg(tables.kept, tables.sent, a),
                {db::codeOf(kind)});
    db::execute(c, QStringLiteral("UPDATE %1 SET %2 = %2 / 2.0 WHERE %2 > 0").arg(tables.sent, a));
    if (!tables.sentWithoutLimited.isEmpty())
        db::execute(c, QStringLiteral("UPDATE %1 SET %2 = %2 / 2.0 WHERE %2 > 0").arg(tables.sentWithoutLimited, a));
}

void RoundSentAmounts(db::Connection& c, BetKind kind, const CutTables& tables, Rounding rounding)
{
    const bool tens = rounding == Rounding::FiveTen || rounding == Rounding::ZeroTen;
    const bool up = rounding == Rounding::FiveTen || rounding == Rounding::FiftyHundred;
    const int step = tens ? 10 : 100;
    const int half = step / 2;
    const QString a = db::amountColumn(kind);
    // v: what the amount holds over the last full step; d: the change, a rise no more than the number keeps.
    const QString v = QStringLiteral("(s.%1 - %2 * CAST(s.%1 / %2 AS INTEGER))").arg(a).arg(step);
    const QString wanted = QStringLiteral("CASE WHEN %1 = 0 OR %1 = %2 THEN 0 WHEN %1 > %2 THEN %3 - %1 ELSE %4 END")
                               .arg(v)
                               .arg(half)
                               .arg(step)
                               .arg(up ? QStringLiteral("%1 - %2").arg(half).arg(v) : QStringLiteral("-%1").arg(v));
    c.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS cutrounding (num TEXT, d REAL)"));
    db::execute(c, QStringLiteral("DELETE FROM temp.cutrounding"));
    db::execute(c,
                QStringLiteral("INSERT INTO temp.cutrounding (num, d) SELECT s.num, min(%3, coalesce((SELECT "
                               "sum(k.%4) FROM %2 k WHERE k.num = s.num), 0)) FROM %1 s WHERE s.%4 > 0")
                    .arg(tables.sent, tables.kept, wanted, a));
    db::execute(c, QStringLiteral("DELETE FROM temp.cutrounding WHERE d = 0"));
    db::execute(c,
                QStringLiteral("UPDATE %1 SET %2 = %2 + r.d FROM temp.cutrounding r WHERE %1.num = r.num")
                    .arg(tables.sent, a));
    db::execute(c,
                QStringLiteral("UPDATE %1 SET %2 = %2 - r.d FROM temp.cutrounding r WHERE %1.num = r.num")
                    .arg(tables.kept, a));
    db::execute(c,
                QStringLiteral("INSERT INTO %1 (num, %2, codeins) SELECT num, -d, ? FROM temp.cutrounding WHERE "
                               "num NOT IN (SELECT num FROM %1 WHERE num IS NOT NULL)")
                    .arg(tables.kept, a),
                {db::codeOf(kind)});
    // A number rounded down to nothing has nothing to lay off.
    db::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2 = 0").arg(tables.sent, a));
    if (!tables.sentWithoutLimited.isEmpty()) {
        // The numbers without an own limit are laid off as rounded there too.
        db::execute(c,
                    QStringLiteral("UPDATE %1 SET %2 = %2 + r.d FROM temp.cutrounding r WHERE %1.num = r.num")
                        .arg(tables.sentWithoutLimited, a));
        db::execute(c, QStringLiteral("DELETE FROM %1 WHERE %2 = 0").arg(tables.sentWithoutLimited, a));
    }
    db::execute(c, QStringLiteral("DELETE FROM temp.cutrounding"));
}

namespace {

// S9 and the zero rows.
void recordSent(db::Connection& c, BetKind kind, const CutOptions& options, bool hadBets)
{
    const Names n = namesOf(kind, options);
    db::execute(c,
                QStringLiteral("INSERT INTO sentall (num, %1, rep, cod, name) SELECT num, %1, rep, ?, ? FROM %2 "
                               "ORDER BY rowid")
                    .arg(n.amount, n.sent),
                {options.round, n.code});
    if (options.latestRound)
        db::execute(c, QStringLiteral("INSERT INTO sentall2 (num, %1, rep) SELECT num, %1, rep FROM %2 ORDER BY rowid")
                           .arg(n.amount, n.sent));
    if (options.zeroSentRows) {
        const ZeroRows z = zeroRowsOf(kind);
        if (!hadBets)
            addZeroSentRows(c, kind, z.withoutBets, z.base);
        addZeroSentRows(c, kind, z.count, z.base);
    }
}

} // namespace

bool cutKind(db::Connection& c, BetKind kind, int limit, const CutOptions& options)
{
    const BookRewrite rewrite(c);
    db::Transaction t(c, db::Transaction::Immediate);
    const bool hadBets = kindHasBets(c, kind);
    splitAndGroup(c, kind, limit, options);
    std::array<int, 10> limits{};
    limits[int(kind)] = limit;
    replaceBookRows(c, {kind}, limits, options);
    recordSent(c, kind, options, hadBets);
    t.commit();
    return hadBets;
}

int CutAllKindsOverLimit(db::Connection& c, bool halfLimited, const PeriodEndSteps& steps, int lotteryVariant)
{
    // One commit for the round: a commit per kind would write most of the book once per kind.
    const BookRewrite rewrite(c);
    db::Transaction t(c, db::Transaction::Immediate);
    const std::array<int, 10> limits = readKeepLimits(c, lotteryVariant);
    db::Settings settings(c);
    const QString stored = settings.text(db::Back::CutRounds);
    const std::optional<int> made = db::settingtext::wholeNumber(stored);
    if (!made || *made < 0 || *made == std::numeric_limits<int>::max())
        throw CutRefused(QStringLiteral("จำนวนรอบการตัดยอดที่บันทึกไว้ไม่ถูกต้อง: ") + stored);
    const int round = *made + 1;
    settings.setCutRounds(round);
    db::execute(c, QStringLiteral("DELETE FROM sentall2"));

    const CutOptions options = periodEndOptions(round, halfLimited);
    std::array<bool, 10> hadBets{};
    std::vector<BetKind> cut;
    std::exception_ptr failure;
    for (BetKind kind : kPeriodEndOrder) {
        hadBets[int(kind)] = kindHasBets(c, kind);
        // A kind whose split fails is undone alone.
        c.run(QStringLiteral("SAVEPOINT kind"));
        try {
            splitAndGroup(c, kind, limits[int(kind)], options);
            c.run(QStringLiteral("RELEASE kind"));
        } catch (const db::DbError&) {
            failure = std::current_exception();
            try {
                c.run(QStringLiteral("ROLLBACK TO kind"));
                c.run(QStringLiteral("RELEASE kind"));
            } catch (const db::DbError&) {
                // The database ended the whole transaction itself (a full disk, a lost file): nothing was cut.
                std::rethrow_exception(failure);
            }
            break;
        }
        cut.push_back(kind);
    }
    replaceBookRows(c, cut, limits, options);
    for (BetKind kind : cut)
        recordSent(c, kind, options, hadBets[int(kind)]);
    t.commit();

    // The window's steps once the write lock is given back: its pauses never keep LAN clients waiting.
    for (std::size_t i = 0; i < kPeriodEndOrder.size(); ++i) {
        const BetKind kind = kPeriodEndOrder[i];
        if (steps.beforeKind)
            steps.beforeKind(kind, limits[int(kind)], hadBets[int(kind)]);
        if (i == cut.size())
            std::rethrow_exception(failure);
        if (steps.afterKind)
            steps.afterKind(kind, hadBets[int(kind)]);
    }
    return round;
}

} // namespace layoff
