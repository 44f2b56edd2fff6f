#include "writers/chatline.h"

#include "writers/entrychecks.h"
#include "writers/plan.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>
#include <utility>

namespace writers::chatline {

using db::BetKind;

QString refusalText(Refusal r)
{
    switch (r) {
    case Refusal::None: break;
    case Refusal::NoHyphen: return QStringLiteral("ไม่มีเครื่องหมาย - ระหว่างเลขกับจำนวนเงิน");
    case Refusal::BadNumber: return QStringLiteral("เลขต้องเป็นตัวเลข 1-5 ตัว");
    case Refusal::BadShape: return QStringLiteral("จำนวนเงินไม่ตรงกับรูปแบบของเลขนี้");
    case Refusal::BadAmount: return QStringLiteral("จำนวนเงินไม่ถูกต้อง");
    case Refusal::DropsAmount: return QStringLiteral("มีจำนวนเงินที่เลขนี้บันทึกไม่ได้");
    case Refusal::NothingToBet: return QStringLiteral("ไม่มีจำนวนเงินที่จะบันทึก");
    }
    return {};
}

namespace {

constexpr int kMaxDigits = 5;

// One amount of the line: the display field it shows in and the kind it bets; none when the number's pattern has
// no bet for it (it must then be zero).
struct Place {
    QString Reading::*field;
    std::optional<BetKind> kind;
};

std::optional<BetKind> byLength(int length, BetKind one, BetKind two, BetKind three)
{
    switch (length) {
    case 1: return one;
    case 2: return two;
    case 3: return three;
    default: return std::nullopt;
    }
}

// The amounts A, B, C of the line by their place, B standing for tod and C for bottom, and what each bets for a
// number of this length. False when no pattern of that length takes so many amounts.
bool placesOf(int length, int slashes, QVector<Place>& places)
{
    const bool known = length >= 1 && length <= kMaxDigits;
    switch (slashes) {
    case 0: {
        static const BetKind single[] = {BetKind::H1, BetKind::H2, BetKind::H3, BetKind::H4, BetKind::H5};
        places = {{&Reading::top, known ? std::optional(single[length - 1]) : std::nullopt}};
        return known;
    }
    case 1:
        // Three digits: top and tod; one or two: top and bottom.
        if (length == 3) {
            places = {{&Reading::top, BetKind::H3}, {&Reading::tod, BetKind::T3}};
            return true;
        }
        places = {{&Reading::top, byLength(length, BetKind::H1, BetKind::H2, BetKind::H3)},
                 {&Reading::bottom, byLength(length, BetKind::L1, BetKind::L2, BetKind::L3)}};
        return length == 1 || length == 2;
    default:
        // Two digits bet only the tod amount.
        places = {{&Reading::top, length == 3 ? std::optional(BetKind::H3) : std::nullopt},
                 {&Reading::tod, length == 3   ? std::optional(BetKind::T3)
                                 : length == 2 ? std::optional(BetKind::T2)
                                               : std::nullopt},
                 {&Reading::bottom, length == 3 ? std::optional(BetKind::L3) : std::nullopt}};
        return slashes == 2 && (length == 2 || length == 3);
    }
}

// A whole number of baht: digits only, within what an entry's amount holds.
std::optional<qint64> wholeAmount(const QString& text)
{
    if (text.isEmpty() || !allDigits(text))
        return std::nullopt;
    const Amount a = readAmount(text);
    if (a.check != AmountCheck::Ok)
        return std::nullopt;
    return a.value;
}

} // namespace

Reading readEntry(const QString& number, const QString& amounts, AmountOrder order)
{
    Reading r;
    r.number = number.trimmed();
    r.amounts = amounts.trimmed();
    QStringList parts = r.amounts.split(QLatin1Char('/'));
    for (QString& p : parts)
        p = p.trimmed();
    const int slashes = int(parts.size()) - 1;
    if (slashes == 2 && order == AmountOrder::TopBottomTod)
        std::swap(parts[1], parts[2]);

    QVector<Place> places;
    const bool shaped = placesOf(int(r.number.size()), slashes, places);
    for (int i = 0; i < places.size(); ++i)
        r.*(places[i].field) = parts.value(i);

    if (r.number.isEmpty() || r.number.size() > kMaxDigits || !allDigits(r.number)) {
        r.refusal = Refusal::BadNumber;
        return r;
    }
    if (!shaped) {
        r.refusal = Refusal::BadShape;
        return r;
    }
    QVector<Bet> bets;
    bool dropped = false;
    for (int i = 0; i < places.size(); ++i) {
        const auto amount = wholeAmount(parts.value(i));
        if (!amount) {
            r.refusal = Refusal::BadAmount;
            return r;
        }
        // "A/B" with a top amount bets its second amount too, also when that is zero.
        const bool pairedWithTop = slashes == 1 && i == 1 && !bets.isEmpty();
        if (*amount == 0 && !pairedWithTop)
            continue;
        if (places[i].kind)
            bets.append({*places[i].kind, *amount});
        else
            dropped = true;
    }
    if (dropped)
        r.refusal = Refusal::DropsAmount;
    else if (bets.isEmpty())
        r.refusal = Refusal::NothingToBet;
    else
        r.bets = bets;
    return r;
}

Reading readLine(const QString& line, AmountOrder order)
{
    const qsizetype hyphen = line.indexOf(QLatin1Char('-'));
    if (hyphen < 0) {
        Reading r;
        r.number = line.trimmed();
        r.refusal = Refusal::NoHyphen;
        return r;
    }
    return readEntry(line.left(hyphen), line.mid(hyphen + 1), order);
}

namespace {

// An amount of a bet row as the import reads it back: a whole number within what an entry's amount holds; none for
// a fraction (or a value too large), whose line the import would refuse.
std::optional<QString> amountText(double v)
{
    if (v != std::floor(v) || v > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return QString::number(qint64(v));
}

} // namespace

QString orderLine(AmountOrder order)
{
    return order == AmountOrder::TopTodBottom ? QStringLiteral("เลข - บน/โต๊ด/ล่าง") : QStringLiteral("เลข - บน/ล่าง/โต๊ด");
}

std::optional<AmountOrder> statedOrder(const QString& line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    QString bare = line;
    bare.remove(blanks);
    for (const AmountOrder order : {AmountOrder::TopTodBottom, AmountOrder::TopBottomTod}) {
        QString stated = orderLine(order);
        stated.remove(QLatin1Char(' '));
        if (bare == stated)
            return order;
    }
    return std::nullopt;
}

std::optional<QString> lineOf(const QString& num, double h, double t, double l)
{
    const qsizetype length = num.size();
    if (length < 1 || length > kMaxDigits || !allDigits(num) || h < 0 || t < 0 || l < 0 ||
        (h == 0 && t == 0 && l == 0))
        return std::nullopt;
    const auto H = amountText(h), T = amountText(t), L = amountText(l);
    if (!H || !T || !L)
        return std::nullopt;
    const QString n = num + QLatin1Char('-');
    const QChar slash(u'/');
    if (length == 3)
        return n + *H + slash + *T + slash + *L;
    if (length >= 4)
        return t == 0 && l == 0 ? std::optional(n + *H) : std::nullopt;
    if (t == 0)
        return n + *H + slash + *L;
    // A pair tod: two digits only, alone.
    if (length == 2 && h == 0 && l == 0)
        return n + QStringLiteral("0/") + *T + QStringLiteral("/0");
    return std::nullopt;
}

} // namespace writers::chatline
