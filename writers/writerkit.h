#pragma once
// What the straight, single-kind and All-in-One writers share beyond writers/entrychecks.h: the stored form of a
// 3-tod number and the rows of one entry read and capped before any is written.
#include "writers/plan.h"

namespace writers::kit {

// The number a 3-tod row of the entry stores: TodKey, or the number's own tod form when TodKey was kept from
// another number (a stale key would bet a number the clerk never keyed).
QString todNumber(const EntryInput& in);

// The amount of a bet of the kind: capped unless the kind is a running digit, so the third amount and the
// two-digit bets keyed by one digit are capped too. None after refusing the plan.
std::optional<qint64> betAmount(PlanBuilder& b, const QString& text, db::BetKind kind);

// One row of an entry with the text of its amount.
struct RowOf {
    db::BetKind kind;
    QString num;
    QString amount;
};

// Writes the rows of one entry: every amount is read first, so a bad one refuses the entry before any row; then
// the log row with their count and the rows in order. No rows: no log row.
void writeEntry(PlanBuilder& b, const QVector<RowOf>& rows);

} // namespace writers::kit
