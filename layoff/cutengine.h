#pragma once
// The kind cut every cut engine runs. A kind's per-number totals are split into what the dealer keeps (the kind's
// kept table) and what he lays off (its sent table): by the kind's keep limit, then by the numbers' own limits,
// which replace the kind's limit in both directions, or half and half for numbers with an own limit while
// HalfLimitedNumbers is on. Then, as the engine asks, the kind's bet rows in tball become one row of the kept amount
// per number under a marker, and the laid-off rows are recorded per round. Each step is one statement over whole
// tables. Totals are read with their halves: nothing is rounded away after a half split.
//
// A kind's cut runs inside one IMMEDIATE transaction (the end-of-period cut: one for all ten kinds): a failure leaves
// the kind as it was, and rows that a LAN client writes meanwhile wait for the commit instead of being replaced away
// unseen.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>
#include <array>
#include <limits>
#include <functional>

namespace layoff {

// A cut refused before it changed anything; the text says why.
class CutRefused : public db::Refusal {
public:
    using db::Refusal::Refusal;
};

// A setting of the connection changed for a step of a cut and put back afterwards.
class PragmaDuring {
public:
    PragmaDuring(db::Connection& c, const QString& name, const QString& during);
    ~PragmaDuring();
    PragmaDuring(const PragmaDuring&) = delete;
    PragmaDuring& operator=(const PragmaDuring&) = delete;

private:
    db::Connection& m_c;
    QString m_name;
    int m_was;
};

// Held while a cut or an undo runs, which changes most pages of the book in one transaction: the pages its deletes
// free are left as they are instead of being overwritten, and the changed pages stay in memory until the commit.
class BookRewrite {
public:
    explicit BookRewrite(db::Connection& c);

private:
    PragmaDuring m_freedPagesLeft;
    PragmaDuring m_changedPagesKept;
};

// Markers of the rows the cuts write into tball (cus).
inline const QString PeriodEndMarker = QStringLiteral("ตัดยอด-"); // followed by the round
inline const QString AutomaticMarker = QStringLiteral("การตัดยอด");

// The kind's name in the cut windows' texts by lottery variant: "3ตัวบน", "คู่โต๊ด" (variant 1 "หัว2ตัว") ...
QString kindCaption(db::BetKind kind, int lotteryVariant);

// A kind whose keep limit is no number ("ไม่อั้น"): it keeps its whole total, nothing is laid off.
inline constexpr int NoKeepLimit = std::numeric_limits<int>::max();

// The ten keep limits of change2 by db::BetKind, each a whole number of baht from 0 up, NoKeepLimit for a text that
// is no number. Throws CutRefused naming the first kind whose number is negative or not whole (DbError when change2
// cannot be read).
std::array<int, 10> readKeepLimits(db::Connection& c, int lotteryVariant = 0);

// What the engines differ in.
struct CutOptions {
    // S6: the numbers' own limits (numlimit rows of the kind's own-limit code) replace the keep limit.
    bool ownLimits = true;
    // HalfLimitedNumbers: a number with an own limit is kept half and laid off half.
    bool halfLimited = false;
    // The automatic cut: a number below its own limit leaves the kept rows of amount 0 in place.
    bool zeroRowsStayBelowOwnLimit = false;
    // S7: whose bet rows become one row of the kept amount under marker.
    enum class Book { AllNumbers, NumbersOverLimit };
    Book book = Book::AllNumbers;
    QString marker;
    // S9: every sent row is appended to sentall with this cod and the kind's code as name.
    QString round;
    // S9: the sent rows are the latest round's too (sentall2).
    bool latestRound = false;
    // The rows of amount 0 the end-of-period cut adds to sentall for each kind (cod "0").
    bool zeroSentRows = false;
    // The deduction cut in percent: every number keeps limit per cent of its total (T×V\100, rounded down) and
    // lays off the rest, instead of keeping the total up to limit baht.
    bool keepPercent = false;
    // S7 from the sent rows: the deduction cut's swap keeps the excess on the book.
    bool bookFromSent = false;
    // Where the split goes, when not the kind's kept and sent tables: the preview's scratch tables. The names are
    // the program's own, never input.
    QString keptTable;
    QString sentTable;
    // Named: the sent part without the numbers that have an own limit of the kind's code, also in the half split.
    QString sentWithoutLimitedTable;
};

// The tables a split of kind with options writes.
struct CutTables {
    QString kept;
    QString sent;
    QString sentWithoutLimited; // empty: none
};
CutTables tablesOf(db::BetKind kind, const CutOptions& options);

// The sent amounts halved, the other half moved onto the kept amounts: kept + sent stays the total. The sent table
// without limited numbers is halved too. In the caller's transaction.
void HalveSentAmounts(db::Connection& c, db::BetKind kind, const CutTables& tables);

// RoundSentAmounts: the choices of "เลือกค่าปัดเศษ".
enum class Rounding { FiveTen, ZeroTen, FiftyHundred, ZeroHundred };
// Every sent amount rounded by the choice ("5-10" up to the next 5, "0-10" to the nearer 10 keeping a final 5,
// "50-100" up to the next 50, "0-100" to the nearer 100 keeping a final 50); the difference comes off or goes onto
// the number's kept amount, and a rise never takes more than the number keeps, so kept + sent stays the total and
// neither goes below 0. Amounts with halves are rounded the same way. In the caller's transaction.
void RoundSentAmounts(db::Connection& c, db::BetKind kind, const CutTables& tables, Rounding rounding);

// The end-of-period cut of round: every kind's book rows under "ตัดยอด-" + round, recorded in sentall and sentall2.
CutOptions periodEndOptions(int round, bool halfLimited);
// The automatic cut: own limits without the half split (none for h4 and h5, whose rows are replaced only for the
// numbers over the limit), the book rows under "การตัดยอด", recorded in sentall under round.
CutOptions automaticOptions(db::BetKind kind, const QString& round);

// S1 .. S6 on c, inside the caller's transaction: the kind's kept and sent tables hold the split afterwards.
void SplitKeptAndSent(db::Connection& c, db::BetKind kind, int limit, const CutOptions& options);
// S6: the numbers' own limits override the split by the keep limit; the last limit row of a number counts.
void ApplyNumberLimits(db::Connection& c, db::BetKind kind, const CutOptions& options);

// S7 alone, inside the caller's transaction: the kind's bet rows become the kept rows (options.bookFromSent: the
// sent rows) under options.marker.
void ReplaceBookRows(db::Connection& c, db::BetKind kind, int limit, const CutOptions& options);

// Whether the kind has bet rows in tball.
bool kindHasBets(db::Connection& c, db::BetKind kind);

// The cut of one kind as options say (S1 .. S9 and the zero rows) in one IMMEDIATE transaction on c, which must have
// none open. True when the kind had bet rows. Throws DbError; then nothing of the kind has changed.
bool cutKind(db::Connection& c, db::BetKind kind, int limit, const CutOptions& options);

// ---- the end-of-period cut ----------------------------------------------------------------------------------------

inline constexpr std::array<db::BetKind, 10> kPeriodEndOrder = {
    db::BetKind::H3, db::BetKind::T3, db::BetKind::L3, db::BetKind::H2, db::BetKind::L2,
    db::BetKind::T2, db::BetKind::H1, db::BetKind::L1, db::BetKind::H4, db::BetKind::H5};

// What the window shows between the kinds; the steps are called after the commit, so that the window's pauses
// never hold the write lock.
struct PeriodEndSteps {
    std::function<void(db::BetKind kind, int limit, bool hasBets)> beforeKind;
    std::function<void(db::BetKind kind, bool hadBets)> afterKind;
};

// CutAllKindsOverLimit, in one IMMEDIATE transaction: the keep limits checked, the round counter backc.back8 moved
// on, sentall2 emptied, then each kind of kPeriodEndOrder cut. Returns the round. Throws CutRefused (a bad keep limit
// or counter: nothing changed) or DbError: a kind whose split fails is left as it was, the round and the kinds
// before it are committed and the kinds after it untouched; a failure while the book rows are replaced or the round
// is recorded changes nothing.
int CutAllKindsOverLimit(db::Connection& c, bool halfLimited, const PeriodEndSteps& steps = {}, int lotteryVariant = 0);

// ---- the automatic cut ----------------------------------------------------------------------------------------------

// The kinds by the automatic cut's numbers 1 .. 10.
inline constexpr std::array<db::BetKind, 10> kAutomaticOrder = {
    db::BetKind::H3, db::BetKind::T3, db::BetKind::L3, db::BetKind::H5, db::BetKind::H4,
    db::BetKind::T2, db::BetKind::H2, db::BetKind::L2, db::BetKind::H1, db::BetKind::L1};

// The round an automatic cut records in sentall.cod: the marker and the count of automatic cuts, "การตัดยอด-12".
// Never a number, so no end-of-period round or filler row takes it.
QString automaticRound(int count);

} // namespace layoff
