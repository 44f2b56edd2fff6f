#pragma once
// The winning rules: which bets win against a draw result, and how many times. One answer for the prize check of
// the kept amounts, the winners workbook and report, and the per-customer check.
//
//     const prize::Draw draw = prize::Draw::typed("123456", "78", {"111", "222", "333", "444"});
//     const prize::WinningRules rules(draw, variant);
//     rules.timesWon(db::BetKind::T3, "654");   // 1
//     rules.timesWon(db::BetKind::H4, "1245");  // 0
//     rules.winningNumbers(db::BetKind::H3);   // {"456"}: the kinds won by exact numbers
#include "db/kinds.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace prize {

// The draw result, as table checkdata keeps it.
struct Draw {
    QString firstPrize;                // h3: six digits
    QString bottomTwo;                 // l2: two digits
    std::array<QString, 4> bottomThree; // l31 .. l34: three digits each

    // The fields as typed, the first prize zero-filled (zeroFilledFirstPrize).
    static Draw typed(const QString& firstPrize, const QString& bottomTwo, const std::array<QString, 4>& bottomThree);
    bool operator==(const Draw&) const = default;
};

// The first prize as the check reads it: three characters get "000" before them, an empty field is "000000", any
// other length stays as typed.
QString zeroFilledFirstPrize(const QString& typed);

// The draw fields in table order (checkdata: h3, l2, l31, l32, l33, l34), with their lengths and captions.
struct DrawField {
    const char* column;  // "h3"
    int length;          // 6
    const char* caption; // "รางวัลที่1"
};
const std::array<DrawField, 6>& drawFields();

// Whether a typed field can be part of a draw: digits only, exactly its length; a three-digit bottom field may
// also be empty (not drawn). The first prize is checked after zeroFilledFirstPrize.
bool fieldAccepted(int field, const QString& text);
// The first field of draw that fieldAccepted refuses, in drawFields() order; nullopt when all are accepted.
std::optional<int> refusedField(const Draw& draw);
// What the user is told about a refused field: "รางวัลที่1 ต้องเป็นตัวเลข 6 หลัก".
QString refusalText(int field);

// Two of the last three digits of the first prize are equal: the repeated digit and the other one (with three
// equal digits both are that digit).
struct RepeatedDigit {
    QChar repeated;
    QChar other;
    bool operator==(const RepeatedDigit&) const = default;
};
std::optional<RepeatedDigit> repeatedDigitOf(const QString& lastThree);

// How the numbers of a kind are matched against the draw.
enum class Rule {
    Exact,         // equals one of winningNumbers()
    Containment,   // group kinds: contains each of the last three digits
    PositionPairs, // group kinds with a repeated digit: once for every passing position pair
    TwoPositions,  // pair tod of variant 2: agrees with the last three digits in two positions
};

class WinningRules {
public:
    // lotteryVariant: 0, 1 (three-digit heads) or 2; any other value reads as 0.
    WinningRules(Draw draw, int lotteryVariant);

    const Draw& draw() const { return m_draw; }
    int lotteryVariant() const { return m_variant; }
    std::optional<RepeatedDigit> repeatedDigit() const { return m_repeated; }

    Rule rule(db::BetKind kind) const;
    // How many times a bet of kind on num wins (0: it does not). A number listed twice among a kind's winning
    // numbers (a draw with a repeated digit) still wins once; only the position-pair rule counts more than once.
    int timesWon(db::BetKind kind, const QString& num) const;
    // The winning numbers of a kind with the Exact rule, each once, in the order of the rule's list; empty for the
    // other rules.
    QStringList winningNumbers(db::BetKind kind) const;

private:
    Draw m_draw;
    int m_variant;
    QString m_lastThree; // X
    std::optional<RepeatedDigit> m_repeated;
    std::array<QStringList, 10> m_exact;
};

// The position pairs of the group rule for a repeated digit: a pair (i, j) passes when both characters equal the
// repeated digit and one of the remaining characters equals the other digit. The count of passing pairs.
int positionPairsPassed(const QString& num, RepeatedDigit digit);

// A whole number of baht from an amount that may carry a fraction: halves go to the even neighbour.
std::int64_t wholeBaht(double amount);

} // namespace prize
