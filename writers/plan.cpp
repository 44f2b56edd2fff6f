/*
 * Collects the rows of one entry in memory and settles at the end whether they stand. The
 * PlanBuilder calls fill a single Plan; a refusal is remembered but stops nothing by itself, so
 * writers return early when an amount is missing. finish must come last: it checks the customer
 * name, empties a refused plan and sets the status from what is left.
 */
#include "writers/plan.h"

#include <QRegularExpression>
#include <algorithm>

namespace writers {

using namespace messages;

QList<db::BetKind> kindsOf(KindSet s)
{
    QList<db::BetKind> out;
    // The result follows the order of db::kinds(), not the order of the bits.
    for (const auto& k : db::kinds())
        if (s & kindBit(k.kind))
            out << k.kind;
    return out;
}

namespace {
// Text columns of the bet tables hold at most 50 characters.
constexpr int kTextColumnLength = 50;
}

QString stagingTableName(StagingTable t)
{
    switch (t) {
    case StagingTable::None: break;
    case StagingTable::Tball24: return QStringLiteral("tball24");
    case StagingTable::Tball64: return QStringLiteral("tball64");
    case StagingTable::Tball60: return QStringLiteral("tball60");
    case StagingTable::Tball120: return QStringLiteral("tball120");
    case StagingTable::Tball220: return QStringLiteral("tball220");
    }
    return {};
}

KindSet Plan::kindsTouched() const
{
    KindSet out = 0;
    for (const QVector<BetRow>* rows : {&tball, &tballcus})
        for (const BetRow& r : *rows)
            out |= kindBit(r.kind);
    return out;
}

Amount readAmount(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+$"));
    if (!form.match(text).hasMatch())
        return {AmountCheck::Malformed, 0};
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    // The pattern has already ensured digits, so a failure here means the value does not fit an
    // int, as with 3000000000.
    if (!ok)
        return {AmountCheck::TooLarge, 0};
    return {AmountCheck::Ok, v};
}

PlanBuilder::PlanBuilder(EntryInput in) : m_in(std::move(in)) {}

std::optional<qint64> PlanBuilder::amount(const QString& text)
{
    const Amount a = readAmount(text);
    switch (a.check) {
    case AmountCheck::Ok:
        return a.value;
    case AmountCheck::TooLarge:
        refuse(amountOverCap(m_in.book.maxAmountPerEntry));
        return std::nullopt;
    case AmountCheck::Malformed:
        break;
    }
    refuse(kBadAmount);
    return std::nullopt;
}

void PlanBuilder::refuse(const QString& why)
{
    // The first reason wins; later refusals of the same entry do not replace it.
    if (!m_plan.refused())
        m_plan.refusal = why;
}

void PlanBuilder::bet(db::BetKind kind, const QString& num, qint64 amount)
{
    const BetRow row{num, kind, amount, m_in.customer.name};
    m_plan.tball.append(row);
    if (m_in.customer.index > 0)
        m_plan.tballcus.append(row);
}

void PlanBuilder::log(const QString& count) { m_plan.logCounts << count; }

void PlanBuilder::stage(StagingTable table, db::BetKind kind, const QString& num, qint64 amount)
{
    m_plan.staging.table = table;
    m_plan.staging.rows.append({num, kind, amount, m_in.customer.name});
}

Plan PlanBuilder::finish(const QString& shownNumber)
{
    // A name of 50 characters passes and one of 51 is refused. This check must stand before the
    // clearing below, which then removes the rows. An entry without rows is not refused for its
    // name.
    if (m_plan.writesRows() && m_in.customer.name.size() > kTextColumnLength)
        refuse(kCustomerNameTooLong);
    if (m_plan.refused()) {
        m_plan.tball.clear();
        m_plan.tballcus.clear();
        m_plan.logCounts.clear();
        // effects is not cleared, because it is applied for a refused plan too.
        m_plan.staging = {};
    }
    m_plan.status = m_plan.writesRows() ? entered(shownNumber) : kNothingWritten;
    // The caller gets a copy, so a bet added to the builder afterwards would not reach it.
    return m_plan;
}

} // namespace writers
