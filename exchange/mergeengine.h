#pragma once
// The merge of another PC's book into this one. The other file is checked first (its tables and columns, its round
// counters as whole numbers); then, in one IMMEDIATE transaction, its bet rows are added to tball and tballcus, its
// lay-off record (sentall, cutlog) is appended beside this PC's and the round counters grow by the other's. The
// other PC's rounds are numbered after this PC's: its end-of-period round k becomes round back8 + k here, its
// deduction round r of a kind becomes cutlogc(kind) + r, so that every round of either PC can still be listed and
// undone on its own. Rows that do not pass their check are left out and counted.
#include "db/connection.h"
#include "exchange/otherbookstore.h"

#include <QVector>
#include <functional>

namespace exchange {

struct MergeOptions {
    // "แยกข้อมูลสำรอง": the other's tballcus goes to tballcus; off, its tball rows go to both.
    bool separateEntered = true;
    int lotteryVariant = 0;
};

struct MergeResult {
    int bookRows = 0;    // rows added to tball
    int enteredRows = 0; // rows added to tballcus
    int sentRows = 0;    // rows appended to sentall
    int deductRows = 0;  // rows appended to cutlog
    int roundsBefore = 0; // this PC's end-of-period rounds before the merge
    int roundsAdded = 0;  // the other's
    QVector<RefusedRow> refused;
    // The rows the final message counts: those of the last bet stage.
    int shownRows(const MergeOptions& o) const { return o.separateEntered ? enteredRows : bookRows; }
};

// The stages, for the window's gauge.
enum class MergeStage { Bets, Sent, Deductions };

// Throws OtherBookRefused when the other file lacks a table or column the merge reads, or holds a round counter
// that is no whole number.
void checkOtherBook(OtherBook& other, const MergeOptions& options);

// The merge; other is noted as merged under digest. Throws OtherBookRefused (the checks above, also on this PC's own
// counters) or DbError; then the book is as it was.
MergeResult mergeBook(db::Connection& book, OtherBook& other, const MergeOptions& options, const QString& digest,
                      const std::function<void(MergeStage, int)>& progress = {});

} // namespace exchange
