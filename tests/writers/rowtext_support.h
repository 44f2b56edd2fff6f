#pragma once
// Plans read as short texts, so that a table of cases states its rows on one line: "h3 123 10, t3 123 20".
#include "tests/writers/plan_support.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace testsupport {

inline QString rowText(const QVector<writers::BetRow>& rows)
{
    QStringList out;
    for (const writers::BetRow& r : rows)
        out << QStringLiteral("%1 %2 %3").arg(QLatin1String(db::info(r.kind).code), r.num).arg(r.amount);
    return out.join(QStringLiteral(", "));
}

// Rows of one kind and amount: "h2 00 11 22" with amount 50 is "h2 00 50, h2 11 50, h2 22 50".
inline QString sameRows(const char* kind, const QStringList& nums, qint64 amount)
{
    QStringList out;
    for (const QString& n : nums)
        out << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), n).arg(amount);
    return out.join(QStringLiteral(", "));
}

// Every row of the plan is the customer's, and tballcus mirrors tball row for row.
inline void expectMirrored(const writers::Plan& plan, const QString& cus)
{
    EXPECT_EQ(plan.tballcus, plan.tball);
    for (const writers::BetRow& r : plan.tball)
        EXPECT_EQ(r.cus, cus) << r.num.toStdString();
}

// What a table case states of a plan besides its rows: mirrored rows of the customer, log counts, status, refusal.
inline void expectOutcome(const writers::Plan& plan, const QString& cus, const QStringList& log, const QString& status,
                          const QString& refusal)
{
    expectMirrored(plan, cus);
    EXPECT_EQ(plan.logCounts, log);
    EXPECT_EQ(plan.status, status);
    EXPECT_EQ(plan.refusal, refusal);
}

} // namespace testsupport
