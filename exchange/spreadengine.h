#pragma once
// Spreading one bet kind over another and the fold of six 3-top arrangements into one tod bet. A run reads the
// source rows when it starts, writes the targets, and deletes exactly the rows it read, in one IMMEDIATE
// transaction on the book: a row keyed meanwhile waits for the commit and stays on the book unspread, never lost
// and never spread twice.
#include "db/connection.h"
#include "db/kinds.h"

#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace exchange {

// A run refused before it wrote anything; the text says why, in the window's words.
class SpreadRefused : public db::DbError {
public:
    using db::DbError::DbError;
};

// The six spreading windows.
enum class Spread { TodToTop, RunTopToTop, TwoTopToTop, FourToTod, FiveToTod, RunBottomToTwo };

struct SpreadInfo {
    Spread which;
    db::BetKind source;
    db::BetKind target;
    int sourceDigits;       // the digits a source number has
    QString caption;        // the window's title
    QString marker;         // cus of the rows written
    QString finished;       // the final message
    QString safetyLetter;   // prefix of the safety copy made before the run writes
    QString startCaption;   // "Start" or "เริ่มต้น"
};
const SpreadInfo& spreadInfo(Spread which);

// What a run takes besides the book.
struct SpreadOptions {
    int margin = 0;             // percent added before dividing (tod and two-top windows); a whole number >= 0
    bool threeWayOnly = false;  // the tod window's "กระจายเฉพาะเลข3ประตู"
    int discount = 0;           // running top: the discount percent of change3.h1
    bool deductDiscount = false; // running top: "หัก%ส่วนลด"
};

struct SpreadTarget {
    QString num;
    double amount = 0;
    bool operator==(const SpreadTarget&) const = default;
};

// The rows one source total becomes (empty: the number is not spread, its rows stay). tot holds the form under which
// the book keeps each tod set (the lookup table tot); only the group windows use it.
QVector<SpreadTarget> spreadTargets(Spread which, const QString& num, double total, const SpreadOptions& options,
                                    const QSet<QString>& tot = {});
// Whether the tod window spreads num: every number with a repeated digit, the six-way ones unless threeWayOnly.
bool todSpreads(const QString& num, bool threeWayOnly);

// One per-number total of the book.
struct NumberTotal {
    QString num;
    double total = 0;
};
// The per-number totals of kind in tball, by number.
QVector<NumberTotal> readTotals(db::Connection& c, db::BetKind kind);
// The margin text as the runs take it: a whole number >= 0, else nullopt.
std::optional<int> marginOf(const QString& text);
// The running-top discount percent (change3.h1), 0 when it is no whole number.
int runningTopDiscount(db::Connection& c);
// The stored margin of the tod (back12) or two-top (back11) window, as text.
QString storedMargin(db::Connection& c, Spread which);
// Stores a margin that marginOf takes; throws SpreadRefused for any other text.
void storeMargin(db::Connection& c, Spread which, const QString& text);

struct SpreadResult {
    int numbers = 0;     // source numbers read
    int rowsWritten = 0;
    int rowsRemoved = 0; // source rows deleted
};
// The run. progress gets the percent of source numbers done. Throws SpreadRefused (a source number that is not of
// the kind's digits, a negative margin) or DbError; then the book is as it was.
SpreadResult runSpread(db::Connection& c, Spread which, const SpreadOptions& options,
                       const std::function<void(int)>& progress = {});

// ---- the fold of six arrangements into tod --------------------------------------------------------------------

inline const QString FoldTodMarker = QStringLiteral("3บน==>>");
inline const QString FoldRestMarker = QStringLiteral("=3บน=");

// The six arrangements of abc in the order abc, acb, bac, bca, cab, cba.
QStringList arrangements(const QString& num);

struct FoldResult {
    int sets = 0;        // sets folded
    int rowsRemoved = 0; // h3 rows deleted
};
// Every set of three different digits whose six arrangements all have a 3-top total: the least total b of the six
// leaves each arrangement, 5 × b goes to one tod bet on the arrangement first in number order, and what each had
// above b stays as a 3-top rest. step(number, total) is called for each arrangement written; progress with the
// percent of the list done. Throws DbError; then the book is as it was.
FoldResult runFold(db::Connection& c, const std::function<void(int)>& progress = {},
                   const std::function<void(const QString&, double)>& step = {});

} // namespace exchange
