#pragma once
// What the cut windows show about a cut and the values they take from the user, without the database: the analysis
// of a kind's kept amounts (ShowCutAnalysis), the keep amount a capital covers, the page captions by lottery
// variant, and the checks of the numbers typed into the keep, percent and capital fields.
#include "db/kinds.h"

#include <QString>
#include <array>
#include <optional>

namespace layoff {

// The kinds in the order of the cut and result pages.
inline constexpr std::array<db::BetKind, 10> kCutPageOrder = {
    db::BetKind::H3, db::BetKind::T3, db::BetKind::L3, db::BetKind::H2, db::BetKind::L2,
    db::BetKind::T2, db::BetKind::H1, db::BetKind::L1, db::BetKind::H4, db::BetKind::H5};

// "ตัดยอด3ตัวบน" .. ; "ผล3ตัวบน" .. ; by lottery variant.
QString cutPageCaption(db::BetKind kind, int lotteryVariant);
QString resultPageCaption(db::BetKind kind, int lotteryVariant);
// KindNumberCount: how many different numbers the kind can have. In lottery variant 1 h5 stands for the
// three-digit heads (1000) and h4 for their tod (220).
int kindNumberCount(db::BetKind kind, int lotteryVariant);

// The kept table's figures: the rows with an amount, the smallest and largest amount, their sum (0s when empty).
struct KeptFigures {
    int count = 0;
    double lowest = 0;
    double highest = 0;
    double sum = 0;
};

// How the two windows' analyses differ.
struct AnalysisStyle {
    QString titleLead = QStringLiteral("ผลการวิเคราะห์การตัดยอดที่");
    QString keepText;                       // the keep edit's text
    QString keepSuffix = QStringLiteral("บาท"); // or "%"
    std::optional<int> discount;            // the preview's discount percent; none: the deduction cut's plain sum
    bool keptSumExact = false;              // the kept line shows the sum with its fraction
    bool lowBreakEvenWithoutEquals = false; // the h1 page of the deduction cut
};

enum class Outcome { Profit, Loss, Even };

struct CutAnalysis {
    QString title, highest, lowest, kept, atHighest, atLowest;
    Outcome highestOutcome = Outcome::Even;
    Outcome lowestOutcome = Outcome::Even;
    int risk = 0; // per cent of the kind's possible numbers kept
};

// ShowCutAnalysis: the payouts if the number with the largest or the smallest kept amount won at rate, the share of
// the numberCount possible numbers kept (in integers), the kept sum after the discount and the result in each case.
CutAnalysis analyseCut(const KeptFigures& kept, int rate, int numberCount, const AnalysisStyle& style);
// The title's first piece of the preview cut's result page of kind.
QString previewTitleLead(db::BetKind kind);

// ComputeKeepFromCapital: the kind's takings after discount (net) and the keep amount net + extra covers at rate;
// no keep amount when the rate is 0.
struct CapitalKeep {
    long long net = 0;
    std::optional<long long> keep;
};
CapitalKeep keepFromCapital(double kindTotal, int discount, int extra, int rate);

// A whole number from 0 up typed into the field named field ("จำนวนที่ต้องการเก็บ" ..); the refusal names it.
struct FieldValue {
    std::optional<int> value;
    QString refusal;
};
FieldValue wholeField(const QString& text, const QString& field);
// The same, at most 100.
FieldValue percentField(const QString& text, const QString& field);

// The whole number nearest to x, halves to the even neighbour.
long long wholeHalfEven(double x);

} // namespace layoff
