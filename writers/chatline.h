#pragma once
// Chat lines: one bet per line, "number-amounts" with one to three amounts separated by "/" ("815-150/600/200").
// Reading a line gives the bets it makes by the length of its number; writing a bet row gives its line. The import
// window, the Line-input writer (mode 244), the window's display fields and the text export all use these.
#include "db/kinds.h"

#include <QString>
#include <QVector>
#include <optional>

namespace writers::chatline {

// How a line with three amounts orders them (backc.back24): top/tod/bottom ("0") or top/bottom/tod ("1").
enum class AmountOrder : quint8 { TopTodBottom, TopBottomTod };

// Why a line makes no bet.
enum class Refusal : quint8 {
    None,
    NoHyphen,      // no "-" between number and amounts
    BadNumber,     // the number is not 1 to 5 digits
    BadShape,      // no bet pattern has this many amounts for a number of this length
    BadAmount,     // an amount that is not a whole number of baht (empty, a fraction, a sign, letters, too large)
    DropsAmount,   // an amount the number's pattern has no bet for is not zero: part of the bet would be lost
    NothingToBet,  // every amount is zero
};
QString refusalText(Refusal r);

// One bet of a line. The number it is stored under is the line's number, except for the 3-tod bet (TodKey) and
// the groups (their stored form under TodGroupSplit); the writer decides those.
struct Bet {
    db::BetKind kind = db::BetKind::H3;
    qint64 amount = 0;
    bool operator==(const Bet&) const = default;
};

struct Reading {
    QString number;  // the text before the first hyphen, blanks trimmed
    QString amounts; // the text after it, blanks trimmed
    // The amounts as the number's pattern reads them, for the display fields: "0" where the line gives none.
    QString top = QStringLiteral("0"), tod = QStringLiteral("0"), bottom = QStringLiteral("0");
    QVector<Bet> bets; // in the order they are written; empty when refused
    Refusal refusal = Refusal::None;

    bool refused() const { return refusal != Refusal::None; }
};

// A whole line: split at its first hyphen only.
Reading readLine(const QString& line, AmountOrder order);
// A number and its amounts text as the entry form holds them (num and n1).
Reading readEntry(const QString& number, const QString& amounts, AmountOrder order);

// The line of a bet row of the book, in the order top/tod/bottom; nullopt for a row that has no line form (a
// number that is not 1 to 5 digits, a negative or all-zero row, amounts the number's length cannot carry, an
// amount that is not a whole number the import reads back).
std::optional<QString> lineOf(const QString& num, double h, double t, double l);

// The line that states the order of three amounts, in the words the import window shows ("เลข - บน/โต๊ด/ล่าง"): the
// export heads its lines with it, so that whoever receives them reads them in the order they were written.
QString orderLine(AmountOrder order);
// The order a line states (blanks ignored, as the import's check removes them); nullopt for any other line.
std::optional<AmountOrder> statedOrder(const QString& line);

} // namespace writers::chatline
