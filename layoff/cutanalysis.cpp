/*
 * Turns the figures of a cut into the texts the windows show, and typed text into checked numbers.
 * analyseCut multiplies the lowest and highest kept amounts by the rate, compares each payout with
 * the kept sum after any discount, and lets resultLine word the difference. Two roundings are used
 * side by side: whole() drops the fraction, wholeHalfEven() goes to the nearest number, so
 * swapping them changes the figures shown.
 */
#include "layoff/cutanalysis.h"

#include "db/settings.h"
#include "layoff/cutengine.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace layoff {

using db::BetKind;

namespace {

// Rows follow the values of BetKind and columns the variants 0, 1 and 2, since resultPageCaption
// indexes by both. Only the fifth, ninth and tenth rows differ between variants.
const char* const kResultCaptions[10][3] = {
    {"ผล3ตัวบน", "ผล3ตัวบน", "ผล3ตัวบน"},    {"ผล3ตัวโต๊ด", "ผล3ตัวโต๊ด", "ผล3ตัวโต๊ด"},
    {"ผล3ตัวล่าง", "ผล3ตัวล่าง", "ผล3ตัวล่าง"}, {"ผล2บน", "ผล2บน", "ผล2บน"},
    {"ผลคู่โต๊ด", "ผลหัว2ตัว", "ผล2ตัวX"},      {"ผล2ล่าง", "ผล2ล่าง", "ผล2ล่าง"},
    {"ผลวิ่งบน", "ผลวิ่งบน", "ผลวิ่งบน"},       {"ผลวิ่งล่าง", "ผลวิ่งล่าง", "ผลวิ่งล่าง"},
    {"ผล4ตัว", "ผล3ตัวโต๊ด", "ผลกลุ่ม4ตัว"},    {"ผล5ตัว", "ผลหัว3ตัว", "ผลกลุ่ม5ตัว"},
};

// Any variant but 1 or 2 falls back to column 0, which keeps the index inside the table.
int variantIndex(int lotteryVariant) { return lotteryVariant == 1 || lotteryVariant == 2 ? lotteryVariant : 0; }

// Int of the figures: the fraction dropped.
long long whole(double x)
{
    // Converting an infinity or NaN to an integer is undefined in C++, so these give 0.
    if (!std::isfinite(x))
        return 0;
    return static_cast<long long>(std::trunc(x));
}

QString number(long long x) { return QString::number(x); }

// The result line at one payout: profit, loss or break-even.
QString resultLine(const QString& lead, double result, Outcome& outcome, bool evenWithoutEquals)
{
    // The sign is tested before the fraction is dropped: a result of 0.4 counts as Profit though
    // its line shows 0. A loss is printed without its minus sign, -250.7 as 250.
    if (result > 0) {
        outcome = Outcome::Profit;
        return lead + QStringLiteral("กำไร=") + number(whole(result));
    }
    if (result < 0) {
        outcome = Outcome::Loss;
        return lead + QStringLiteral("ขาดทุน=") + number(whole(-result));
    }
    outcome = Outcome::Even;
    return lead + QStringLiteral("เท่าทุน") + (evenWithoutEquals ? QString() : QStringLiteral("="));
}

} // namespace

QString cutPageCaption(BetKind kind, int lotteryVariant)
{
    // Trimmed because the T2 caption of variant 2 starts with a blank.
    return QStringLiteral("ตัดยอด") + kindCaption(kind, lotteryVariant).trimmed();
}

QString resultPageCaption(BetKind kind, int lotteryVariant)
{
    return QString::fromUtf8(kResultCaptions[int(kind)][variantIndex(lotteryVariant)]);
}

int kindNumberCount(BetKind kind, int lotteryVariant)
{
    switch (kind) {
    case BetKind::H3:
    case BetKind::L3: return 1000;
    // Three digits in any order, repeats allowed: C(12,3) = 220, against 1000 ordered numbers.
    case BetKind::T3: return 220;
    case BetKind::H2:
    case BetKind::L2:
    case BetKind::T2: return 100;
    case BetKind::H1:
    case BetKind::L1: return 10;
    case BetKind::H4: return lotteryVariant == 1 ? 220 : 10000;
    case BetKind::H5: return lotteryVariant == 1 ? 1000 : 100000;
    }
    return 1;
}

long long wholeHalfEven(double x)
{
    if (!std::isfinite(x))
        return 0;
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back. 2.5 gives 2 and 3.5 gives 4.
    const int was = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(was);
    return static_cast<long long>(r);
}

QString previewTitleLead(BetKind kind)
{
    if (kind == BetKind::H1)
        return QStringLiteral("ผลการวิเคราะห์การตัดยอดวิ่งบนที่");
    if (kind == BetKind::L1)
        return QStringLiteral("ผลการวิเคราะห์การตัดยอดวิ่งล่างที่");
    return QStringLiteral("ผลการวิเคราะห์การตัดยอดที่");
}

CutAnalysis analyseCut(const KeptFigures& kept, int rate, int numberCount, const AnalysisStyle& style)
{
    CutAnalysis a;
    // Without kept rows all figures are 0, so both results come out as break-even.
    const long long lo = kept.count > 0 ? wholeHalfEven(kept.lowest) : 0;
    const long long hi = kept.count > 0 ? wholeHalfEven(kept.highest) : 0;
    const double sum = kept.count > 0 ? kept.sum : 0;
    // Widened and multiplied before the division, which drops the fraction: 37 kept of 220 gives
    // 3700 / 220 = 16.
    a.risk = numberCount > 0 ? int((static_cast<long long>(kept.count) * 100) / numberCount) : 0;
    const QString risk = QStringLiteral("โดยมีความเสี่ยง=") + QString::number(a.risk) + QStringLiteral("%");
    a.title = style.titleLead + style.keepText + style.keepSuffix;
    a.highest = QStringLiteral("ความน่าจะเป็นสูงสุดที่ต้องจ่าย=") + number(rate * hi) + risk;
    a.lowest = QStringLiteral("ความน่าจะเป็นต่ำสุดที่ต้องจ่าย=") + number(rate * lo) + risk;
    double left = sum;
    // A discount of 0 is still a discount and shows "0%"; only an empty optional selects the plain
    // sum.
    if (style.discount) {
        left = sum - sum * *style.discount / 100.0;
        a.kept = QStringLiteral("ยอดรวมที่เก็บไว้หลังจากหัก") + QString::number(*style.discount) + QStringLiteral("%=") +
                 number(whole(left));
    } else {
        a.kept = QStringLiteral("ยอดรวมที่เก็บไว้=") +
                 (style.keptSumExact ? QString::number(sum, 'g', 15) : number(whole(sum)));
    }
    // With a sum of 12000, a discount of 10 and a rate of 500, left is 10800. A highest amount of
    // 25 pays 12500, a loss of 1700; a lowest of 5 pays 2500, a profit of 8300.
    a.atHighest = resultLine(QStringLiteral("ความน่าจะเป็นจากเงินสูงสุดที่เก็บคือ"), left - double(rate) * hi,
                             a.highestOutcome, false);
    a.atLowest = resultLine(QStringLiteral("ความน่าจะเป็นจากเงินต่ำสุดที่เก็บคือ"), left - double(rate) * lo,
                            a.lowestOutcome, style.lowBreakEvenWithoutEquals);
    return a;
}

CapitalKeep keepFromCapital(double kindTotal, int discount, int extra, int rate)
{
    CapitalKeep k;
    // Both steps round down, so for positive figures the payout on keep stays within net + extra.
    // A total of 10000 less 15% nets 8500; with extra 1000 and rate 120, 9500 / 120 gives 79,
    // which pays 9480.
    k.net = whole(kindTotal - discount * kindTotal / 100.0);
    if (rate != 0)
        k.keep = whole(double(k.net + extra) / rate);
    return k;
}

FieldValue wholeField(const QString& text, const QString& field)
{
    const std::optional<int> v = db::settingtext::wholeNumber(text);
    // The plus sign is tested on the text itself, so "+5" is refused whatever wholeNumber makes of
    // it.
    if (!v || *v < 0 || text.contains(QLatin1Char('+')))
        return {std::nullopt, QStringLiteral("กรุณาป้อน") + field + QStringLiteral("เป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป")};
    return {v, QString()};
}

FieldValue percentField(const QString& text, const QString& field)
{
    // Text that is no whole number keeps the refusal of wholeField; only a value over 100 gets the
    // range message.
    FieldValue f = wholeField(text, field);
    if (f.value && *f.value > 100)
        return {std::nullopt, QStringLiteral("กรุณาป้อน") + field + QStringLiteral("เป็นตัวเลขตั้งแต่ 0 ถึง 100")};
    return f;
}

} // namespace layoff
