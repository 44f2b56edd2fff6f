#pragma once
// What the writer tables build their expected plans from.
#include "writers/plan.h"

#include <QStringList>
#include <ostream>

namespace writers {
// gtest prints a row that differs as its text.
inline void PrintTo(const BetRow& r, std::ostream* os)
{
    *os << r.num.toStdString() << ' ' << db::info(r.kind).code << ' ' << r.amount << ' ' << r.cus.toStdString();
}
} // namespace writers

namespace testsupport {

// One row per number, all of one kind and amount, for one customer, in the order given.
inline QVector<writers::BetRow> betRows(db::BetKind kind, const QStringList& nums, qint64 amount, const QString& cus)
{
    QVector<writers::BetRow> out;
    for (const QString& n : nums)
        out.append({n, kind, amount, cus});
    return out;
}

// An entry as the form hands it over: the number, the first amount, the customer (mirrored), the book's options.
inline writers::EntryInput entryOf(const QString& num, const QString& n1, const QString& cus = QStringLiteral("สมชาย"))
{
    writers::EntryInput in;
    in.fields.num = num;
    in.fields.n1 = n1;
    in.customer = {cus, 1};
    in.book.maxAmountPerEntry = 1000;
    return in;
}

} // namespace testsupport
