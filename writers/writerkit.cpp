/*
 * Holds the steps the entry writers share: choosing the stored tod number, reading an amount by
 * the rule of its kind, and adding an entry's rows to the plan all together or not at all.
 */
#include "writers/writerkit.h"

#include "writers/entrychecks.h"
#include "writers/numbers.h"

namespace writers::kit {

QString todNumber(const EntryInput& in)
{
    const QString& num = in.fields.num;
    const QString& key = in.book.todKey;
    // Equal sorted characters mean the key is a reordering of the number: key 312 is kept for 123,
    // while key 456 gives way to the form from todKeyOf.
    if (key.size() == num.size() && sortedCharacters(key) == sortedCharacters(num))
        return key;
    return todKeyOf(num, in.book.todGroupSplit);
}

std::optional<qint64> betAmount(PlanBuilder& b, const QString& text, db::BetKind kind)
{
    const bool running = kind == db::BetKind::H1 || kind == db::BetKind::L1;
    return running ? b.amount(text) : cappedAmount(b, text);
}

void writeEntry(PlanBuilder& b, const QVector<RowOf>& rows)
{
    QVector<qint64> amounts;
    for (const RowOf& r : rows) {
        const auto a = betAmount(b, r.amount, r.kind);
        // Nothing has been added to the builder yet, so returning here drops the good amounts too.
        if (!a)
            return;
        amounts << *a;
    }
    if (rows.isEmpty())
        return;
    b.log(QString::number(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        b.bet(rows[i].kind, rows[i].num, amounts[i]);
}

} // namespace writers::kit
