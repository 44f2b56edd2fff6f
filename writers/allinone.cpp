#include "writers/allinone.h"

#include "writers/entrychecks.h"
#include "writers/numbers.h"
#include "writers/singlekind.h"
#include "writers/writerkit.h"

#include <QList>
#include <array>
#include <utility>

namespace writers {

namespace {

using db::BetKind;
using kit::RowOf;
namespace msg = messages;

enum Op { Plus, Minus, Times, Divide };
constexpr std::array<char16_t, 4> kOps{u'+', u'-', u'*', u'/'};

// The operators of an amount text and its operands.
struct Expression {
    std::array<bool, 4> leading{}; // the text begins with the operator
    std::array<bool, 4> infix{};   // it holds the operator, but not at its start
    QString left;                  // without a leading operator; else the text before the last operator
    QString right;                 // the text after the last operator, when one is infix

    explicit Expression(const QString& t)
    {
        int split = -1;
        bool anyLeading = false, anyInfix = false;
        for (int i = 0; i < 4; ++i) {
            const QChar op(kOps[i]);
            leading[i] = t.startsWith(op);
            infix[i] = !leading[i] && t.contains(op);
            split = std::max(split, int(t.lastIndexOf(op)));
            anyLeading = anyLeading || leading[i];
            anyInfix = anyInfix || infix[i];
        }
        left = anyLeading ? t.mid(1) : split >= 0 ? t.left(split) : t;
        right = anyInfix ? t.mid(split + 1) : QString();
    }

    bool none() const
    {
        for (int i = 0; i < 4; ++i)
            if (leading[i] || infix[i])
                return false;
        return true;
    }
};

bool isBottom(BetKind k) { return k == BetKind::L3 || k == BetKind::L2 || k == BetKind::L1; }

class AllInOne {
public:
    explicit AllInOne(const EntryInput& in) : m_in(in), m_b(in), m_n(in.fields.num), m_t(in.fields.n1), m_e(m_t) {}

    Plan write();

private:
    using Lookup = std::pair<BetKind, QString>;
    using Text = QString (*)(const QString&);

    // A case runs for a number of its length while the entry is not refused.
    bool at(int length, bool condition) const { return !m_b.refused() && m_n.size() == length && condition; }
    // Whether the case may write. While the check is on, a closed number refuses the entry with N and the case's
    // text (bottomText when given and a bottom kind is closed), and empties the number field for the clerk to key
    // it again.
    bool open(const QList<Lookup>& lookups, Text text, Text bottomText = nullptr);
    // The rows of one case, its amounts read first; true when written.
    bool rows(const QVector<RowOf>& rows)
    {
        kit::writeEntry(m_b, rows);
        return !m_b.refused();
    }
    // The set of N: N itself [first], its other orders [others]; nothing for three equal digits.
    void set(BetKind kind, const QString& first, const QString& others);
    void caption(const char* label1, const char* l1 = nullptr)
    {
        m_b.effects().label1 = QString::fromUtf8(label1);
        if (l1)
            m_b.effects().l1 = QString::fromUtf8(l1);
    }
    void marker(AllInOneKind k) { m_b.effects().lastAllInOne = k; }

    const EntryInput& m_in;
    PlanBuilder m_b;
    const QString m_n, m_t;
    const Expression m_e;
};

bool AllInOne::open(const QList<Lookup>& lookups, Text text, Text bottomText)
{
    if (!m_in.book.closedNumberCheck)
        return true;
    const ClosedNumberList& closed = m_in.book.closed;
    if (!closed.readError().isEmpty()) {
        m_b.refuse(closed.readError());
        return false;
    }
    bool hit = false, bottomHit = false;
    for (const auto& [kind, num] : lookups)
        if (closed.isClosed(kind, num)) {
            hit = true;
            bottomHit = bottomHit || isBottom(kind);
        }
    if (!hit)
        return true;
    m_b.refuse((bottomText && bottomHit ? bottomText : text)(m_n));
    m_b.effects().cleared = {Field::Num};
    return false;
}

void AllInOne::set(BetKind kind, const QString& first, const QString& others)
{
    QVector<RowOf> out;
    for (const QString& n : setOf(m_n))
        out.append({kind, n, n == m_n ? first : others});
    rows(out);
}

Plan AllInOne::write()
{
    if (!allDigits(m_n)) {
        m_b.refuse(msg::kAllInOneDigitsOnly);
        return m_b.finish(m_n);
    }
    const Expression& e = m_e;
    const QString& t = m_t;
    const QString& left = e.left;   // B of op B, A of A op B
    const QString& right = e.right; // B of A op B
    const QString r = m_n.size() == 2 ? QString(m_n.at(1)) + m_n.at(0) : QString();
    QString shown = m_n;

    // 1: a group takes the whole text, whatever it holds.
    const bool four = m_n.size() == 4;
    if (at(m_n.size(), four || m_n.size() == 5)) {
        shown = groupForm(m_n, m_in.book.todGroupSplit);
        if (rows({{four ? BetKind::H4 : BetKind::H5, shown, t}})) {
            caption(four ? "กลุ่ม4ตัว" : "กลุ่ม5ตัว");
            marker(four ? AllInOneKind::Group4 : AllInOneKind::Group5);
        }
    }
    // 2: a plain amount on three digits is 3 top.
    if (at(3, e.none())) {
        caption("3ตัวบน");
        if (open({{BetKind::H3, m_n}}, msg::closedTop) && rows({{BetKind::H3, m_n, t}}))
            marker(AllInOneKind::Top3);
    }
    // 3: a plain amount on one digit is running top.
    if (at(1, e.none()) && rows({{BetKind::H1, m_n, t}})) {
        caption("วิ่งบน");
        marker(AllInOneKind::RunTop);
    }
    // 4: the nineteen doors of the digit as 2 bottom.
    if (at(1, e.leading[Times])) {
        QVector<RowOf> doors;
        for (const QString& n : NineteenDoorList(m_n.at(0).digitValue()))
            doors.append({BetKind::L2, n, left});
        rows(doors);
    }
    // 5: A+B on three digits: A on 3 top, B on its tod.
    if (at(3, e.infix[Plus])) {
        caption("3ตัวบน+โต๊ด");
        marker(AllInOneKind::TopTod3);
        if (open({{BetKind::H3, m_n}}, msg::closedTopSpaced))
            rows({{BetKind::H3, m_n, left}, {BetKind::T3, kit::todNumber(m_in), right}});
    }
    // 6: *A on three digits is 3 tod.
    if (at(3, e.leading[Times]) && rows({{BetKind::T3, kit::todNumber(m_in), left}})) {
        caption("3ตัวโต๊ด", "โต๊ด");
        marker(AllInOneKind::Tod3);
    }
    // 7: *A on two digits is pair tod.
    if (at(2, e.leading[Times]) && rows({{BetKind::T2, m_n, left}}))
        caption("2ตัวโต๊ด", "โต๊ด");
    // 8: -A on three digits is 3 bottom.
    if (at(3, e.leading[Minus]) && open({{BetKind::L3, m_n}}, msg::closedBottom) &&
        rows({{BetKind::L3, m_n, left}})) {
        caption("3ตัวล่าง", "เงิน");
        marker(AllInOneKind::Bottom3);
    }
    // 9: -A on two digits is 2 bottom.
    if (at(2, e.leading[Minus]) && open({{BetKind::L2, m_n}}, msg::closedBottomSpaced) &&
        rows({{BetKind::L2, m_n, left}}))
        caption("2ตัวล่าง", "เงิน");
    // 10: -A on one digit is running bottom.
    if (at(1, e.leading[Minus]) && rows({{BetKind::L1, m_n, left}}))
        caption("วิ่งล่าง", "เงิน");
    // 11: the 3-top set, N itself with the left operand.
    if (at(3, e.leading[Plus] || e.infix[Times])) {
        caption("3ตัวชุด");
        marker(AllInOneKind::Top3);
        if (open({{BetKind::H3, m_n}}, msg::closedTop))
            set(BetKind::H3, left, e.leading[Plus] ? left : right);
    }
    // 12: the 3-bottom set.
    if (at(3, e.leading[Divide])) {
        caption("3ตัวล่างชุด", "3ตัวล่างชุด");
        marker(AllInOneKind::Bottom3);
        set(BetKind::L3, left, left);
    }
    // 13: A/B on three digits: A on 3 top, B on 3 bottom.
    if (at(3, e.infix[Divide]) &&
        open({{BetKind::H3, m_n}, {BetKind::L3, m_n}}, msg::closedTop, msg::closedBottom) &&
        rows({{BetKind::H3, m_n, left}, {BetKind::L3, m_n, right}})) {
        caption("3ตัวบน+ล่าง", "บน+ล่าง");
        marker(AllInOneKind::TopBottom3);
    }
    // 14: A+B on two digits: A on 2 top of N, B on 2 top of N reversed.
    if (at(2, e.infix[Plus]) && open({{BetKind::H2, m_n}, {BetKind::H2, r}}, msg::closedTopTrailing) &&
        rows({{BetKind::H2, m_n, left}, {BetKind::H2, r, right}}))
        caption("2ตัวบน+กลับ");
    // 15: A-B on two digits: the same on 2 bottom.
    if (at(2, e.infix[Minus]) && open({{BetKind::L2, m_n}, {BetKind::L2, r}}, msg::closedBottom) &&
        rows({{BetKind::L2, m_n, left}, {BetKind::L2, r, right}}))
        caption("2ตัวล่าง+กลับ");
    // 16: A/B on two digits: A on 2 top, B on 2 bottom.
    if (at(2, e.infix[Divide]) &&
        open({{BetKind::H2, m_n}, {BetKind::L2, m_n}}, msg::closedTop, msg::closedBottom) &&
        rows({{BetKind::H2, m_n, left}, {BetKind::L2, m_n, right}}))
        caption("2ตัวบน+ล่าง", "บน+ล่าง");
    // 17: a plain amount on two digits is 2 top.
    if (at(2, e.none()) && open({{BetKind::H2, m_n}}, msg::closedTop) && rows({{BetKind::H2, m_n, t}}))
        caption("2ตัวบน");

    return m_b.finish(shown);
}

} // namespace

Plan WriteAllInOne(const EntryInput& in) { return AllInOne(in).write(); }

} // namespace writers
