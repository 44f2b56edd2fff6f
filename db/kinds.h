#pragma once
#include <QString>
#include <array>
#include <optional>

namespace db {

// The ten bet kinds. Their index is the order of the rate and limit rows (change, change2, change3) and of the
// customer's rate columns: h3, t3, l3, h2, t2, l2, h1, l1, h4, h5. Every other order is spelt out where it is used,
// by code, never by position.
enum class BetKind : int { H3, T3, L3, H2, T2, L2, H1, L1, H4, H5 };

struct KindInfo {
    BetKind kind;
    const char* code;         // codeins and table-name stem: "h3"
    char amount;              // amount column: 'h', 't' or 'l'
    int sentGroup;            // SentGroup (sentall.rep): 1 three-digit, 2 two-digit, 3 running, 4, 5
    const char* totalsQuery;  // per-number totals view: "h3", "qt3" ...
    const char* discountColumn; // the customer's discount column: "c3hp" ...
    const char* ownLimitCode; // numlimit.codeins of the numbers' own limits the cuts apply; nullptr: none (h4)
};

const std::array<KindInfo, 10>& kinds();
const KindInfo& info(BetKind k);
std::optional<BetKind> kindFromCode(const QString& code);

inline QString codeOf(BetKind k) { return QString::fromLatin1(info(k).code); }
inline QString amountColumn(BetKind k) { return QString(QLatin1Char(info(k).amount)); }
// Family table names: code + suffix ("h3" + "cut").
inline QString familyTable(BetKind k, const char* suffix) { return codeOf(k) + QLatin1String(suffix); }
// The kept table (what the dealer keeps after a cut) and the sent table (what he lays off): "h3cut", "h3sent".
inline QString keptTable(BetKind k) { return familyTable(k, "cut"); }
inline QString sentTable(BetKind k) { return familyTable(k, "sent"); }

} // namespace db
