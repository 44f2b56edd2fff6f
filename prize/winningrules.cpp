/*
 * Decides which bets win against a draw and how often. The constructor prepares the exact winning
 * numbers of the kinds for the chosen variant; rule() then names the way a kind is matched, and
 * timesWon() applies it to one number. The free functions check typed draw fields and work out
 * repeated digits. WinningRules doesn't call those field checks itself, but its length tests let a
 * short or empty draw produce no winners for the missing parts.
 */
#include "prize/winningrules.h"

#include <cmath>

namespace prize {

using db::BetKind;

Draw Draw::typed(const QString& firstPrize, const QString& bottomTwo, const std::array<QString, 4>& bottomThree)
{
    return Draw{zeroFilledFirstPrize(firstPrize), bottomTwo, bottomThree};
}

QString zeroFilledFirstPrize(const QString& typed)
{
    if (typed.isEmpty())
        return QStringLiteral("000000");
    // "456" becomes "000456": the last three digits are the typed ones and the first three are
    // zeros.
    if (typed.size() == 3)
        return QStringLiteral("000") + typed;
    return typed;
}

const std::array<DrawField, 6>& drawFields()
{
    static const std::array<DrawField, 6> fields = {{
        {"h3", 6, "รางวัลที่1"},
        {"l2", 2, "2ตัวล่าง"},
        {"l31", 3, "3ตัวล่าง"},
        {"l32", 3, "3ตัวล่าง"},
        {"l33", 3, "3ตัวล่าง"},
        {"l34", 3, "3ตัวล่าง"},
    }};
    return fields;
}

bool fieldAccepted(int field, const QString& text)
{
    if (field < 0 || field >= int(drawFields().size()))
        return false;
    // Fields 2 to 5 are the bottom three-digit numbers. The first prize and the bottom two have no
    // such exception and are refused when empty.
    if (field >= 2 && text.isEmpty())
        return true;
    if (text.size() != drawFields()[field].length)
        return false;
    // Compared with '0' to '9' directly, so digits of other scripts, such as Thai numerals, are
    // refused.
    for (const QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

std::optional<int> refusedField(const Draw& draw)
{
    // Same order as drawFields(), since the position is used as the field number and returned to
    // the caller.
    const QString texts[6] = {draw.firstPrize,     draw.bottomTwo,      draw.bottomThree[0],
                              draw.bottomThree[1], draw.bottomThree[2], draw.bottomThree[3]};
    for (int i = 0; i < 6; ++i)
        if (!fieldAccepted(i, texts[i]))
            return i;
    return std::nullopt;
}

QString refusalText(int field)
{
    // field is used as an index unchecked and must be 0 to 5, as refusedField() returns it.
    const DrawField& f = drawFields()[field];
    return QString::fromUtf8(f.caption) + QStringLiteral(" ต้องเป็นตัวเลข %1 หลัก").arg(f.length);
}

// "112" gives repeated 1 and other 2, "454" gives 4 and 5, "777" gives 7 twice, and "123" gives
// nullopt.
std::optional<RepeatedDigit> repeatedDigitOf(const QString& lastThree)
{
    if (lastThree.size() != 3)
        return std::nullopt;
    const QChar a = lastThree[0], b = lastThree[1], c = lastThree[2];
    // A later test that holds overrides an earlier one, so three equal digits give that digit twice.
    std::optional<RepeatedDigit> r;
    if (a == b)
        r = RepeatedDigit{a, c};
    if (b == c)
        r = RepeatedDigit{b, a};
    if (a == c)
        r = RepeatedDigit{a, b};
    return r;
}

// With repeated 4 and other 5, "4454" passes three times: the 4s pair up as (0,1), (0,3) and
// (1,3), and the 5 at position 2 is left over for each pair. With 7 for both digits, "7712" passes
// 0 times, because its single pair leaves no third 7.
int positionPairsPassed(const QString& num, RepeatedDigit digit)
{
    const int n = int(num.size());
    int passed = 0;
    for (int i = 0; i < n; ++i) {
        if (num[i] != digit.repeated)
            continue;
        for (int j = i + 1; j < n; ++j) {
            if (num[j] != digit.repeated)
                continue;
            for (int k = 0; k < n; ++k)
                if (k != i && k != j && num[k] == digit.other) {
                    ++passed;
                    // One matching leftover is enough; without the break a pair would count again
                    // for a second copy of the other digit.
                    break;
                }
        }
    }
    return passed;
}

std::int64_t wholeBaht(double amount) { return std::int64_t(std::nearbyint(amount)); }

namespace {

// The distinct arrangements of three characters in the order abc, acb, bac, bca, cab, cba.
QStringList arrangements(const QString& x)
{
    if (x.size() != 3)
        return {};
    const QString a = x.left(1), b = x.mid(1, 1), c = x.right(1);
    QStringList out;
    // Equal digits make equal arrangements, which are kept once: "455" gives 455, 545, 554.
    for (const QString& s : {a + b + c, a + c + b, b + a + c, b + c + a, c + a + b, c + b + a})
        if (!out.contains(s))
            out << s;
    return out;
}

// Each non-empty text once, in the order given.
QStringList distinct(const QStringList& list)
{
    QStringList out;
    for (const QString& s : list)
        if (!s.isEmpty() && !out.contains(s))
            out << s;
    return out;
}

// Tests presence, not how often a digit occurs. That suffices because rule() picks Containment
// only when no two of the last three digits are equal. Empty digits would match any number, so
// timesWon() checks the length first.
bool containsEach(const QString& num, const QString& digits)
{
    for (const QChar d : digits)
        if (!num.contains(d))
            return false;
    return true;
}

} // namespace

WinningRules::WinningRules(Draw draw, int lotteryVariant)
    : m_draw(std::move(draw)), m_variant(lotteryVariant == 1 || lotteryVariant == 2 ? lotteryVariant : 0)
{
    // Refers to the member, as the parameter draw has been moved from by now.
    const QString& f = m_draw.firstPrize;
    m_lastThree = f.size() >= 3 ? f.right(3) : QString();
    m_repeated = repeatedDigitOf(m_lastThree);
    const QString x = m_lastThree;
    const QString a = x.left(1), b = x.mid(1, 1), c = x.right(1);
    const QString& bottom = m_draw.bottomTwo;

    // distinct() drops empty texts, so a bottom number that wasn't drawn never becomes a winning
    // number.
    auto set = [this](BetKind k, const QStringList& numbers) { m_exact[int(k)] = distinct(numbers); };
    set(BetKind::H3, {x});
    set(BetKind::T3, arrangements(x));
    set(BetKind::L3, {m_draw.bottomThree.begin(), m_draw.bottomThree.end()});
    set(BetKind::H2, {f.size() >= 2 ? f.right(2) : QString()});
    set(BetKind::L2, {bottom});
    // Last three digits 456 give 45, 54, 56, 65, 46, 64. Variant 1 uses the first two digits of
    // the first prize instead; variant 2 leaves the list empty because timesWon() compares
    // positions.
    if (m_variant == 0 && x.size() == 3)
        set(BetKind::T2, {a + b, b + a, b + c, c + b, a + c, c + a});
    else if (m_variant == 1)
        set(BetKind::T2, {f.size() >= 2 ? f.left(2) : QString()});
    set(BetKind::H1, {a, b, c});
    set(BetKind::L1, {bottom.size() >= 1 ? bottom.left(1) : QString(), bottom.size() >= 1 ? bottom.right(1) : QString()});
    // In variants 1 and 2 these kinds are played on the first three digits: "123456" gives H5 the
    // number 123 and H4 its six arrangements. Variant 0 matches them by the last three digits in
    // timesWon().
    if (m_variant != 0) {
        const QString head = f.size() >= 3 ? f.left(3) : QString();
        set(BetKind::H4, arrangements(head));
        set(BetKind::H5, {head});
    }
}

Rule WinningRules::rule(BetKind kind) const
{
    switch (kind) {
    case BetKind::T2:
        return m_variant == 2 ? Rule::TwoPositions : Rule::Exact;
    case BetKind::H4:
    case BetKind::H5:
        if (m_variant != 0)
            return Rule::Exact;
        return m_repeated ? Rule::PositionPairs : Rule::Containment;
    default:
        return Rule::Exact;
    }
}

int WinningRules::timesWon(BetKind kind, const QString& num) const
{
    if (num.isEmpty())
        return 0;
    switch (rule(kind)) {
    case Rule::Exact:
        return m_exact[int(kind)].contains(num) ? 1 : 0;
    case Rule::Containment:
        return m_lastThree.size() == 3 && containsEach(num, m_lastThree) ? 1 : 0;
    case Rule::PositionPairs:
        // Dereferencing is valid because rule() returns PositionPairs only when m_repeated is set.
        return positionPairsPassed(num, *m_repeated);
    case Rule::TwoPositions: {
        if (m_lastThree.size() != 3)
            return 0;
        // Positions past the end give a null character, which equals no digit. Against 456, "45"
        // wins by its first two positions, while "56" doesn't, since its 5 stands first.
        const auto at = [&num](int i) { return i < num.size() ? num[i] : QChar(); };
        const QString& x = m_lastThree;
        const bool won = (at(0) == x[0] && at(1) == x[1]) || (at(0) == x[0] && at(2) == x[2]) ||
                         (at(1) == x[1] && at(2) == x[2]);
        return won ? 1 : 0;
    }
    }
    return 0;
}

QStringList WinningRules::winningNumbers(BetKind kind) const
{
    return rule(kind) == Rule::Exact ? m_exact[int(kind)] : QStringList();
}

} // namespace prize
