#pragma once
// The deduction cut (DeductCutKind): one kind's book split by a keep value the dealer types, in baht or per cent;
// the kept part replaces the kind's bet rows in tball under the kind's deduction marker and round, the other part
// is recorded in cutlog under that round (with the swap the roles change: the excess stays on the book). Each kind
// counts its rounds in cutlogc. RestoreDeductCut puts the rows of one round or of all rounds back into the book.
// Every cut and restore is one IMMEDIATE transaction: a failure leaves the book, cutlog and the counter as they were.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace layoff {

// "3บนหักออก-" ..; h5 in lottery variant 1 "3ตัวหัวหักออก-".
QString deductMarkerLabel(db::BetKind kind, int lotteryVariant);

struct DeductRequest {
    int value = 0;        // baht, or per cent (0 .. 100)
    bool percent = false; // "ค่าเปอร์เซ็นต์": every number keeps value per cent, rounded down
    bool swap = false;    // "สลับยอด": the excess stays on the book, the capped part is recorded
    bool halfLimited = false;
    int lotteryVariant = 0;
};

// One deduction round of kind: the counter moved on, the kind's kept and sent tables emptied and split (S1 .. S6,
// the own limits in baht), the book rows replaced, the recorded part appended to cutlog. Afterwards the kept table
// holds what stays on the book and the sent table what the round recorded. Returns the round. Throws CutRefused
// (a value below 0 or a percent above 100, a counter that is not a whole number; nothing written) or DbError
// (nothing written).
int DeductCutKind(db::Connection& c, db::BetKind kind, const DeductRequest& request);

// The rounds made per kind (cutlogc) in db::BetKind order. Throws CutRefused for a counter that is not a whole number.
std::array<int, 10> readDeductRounds(db::Connection& c);

// A statement and its parameters, for the report of what was recorded.
struct RecordedRows {
    QString statement;
    QVariantList params;
};
// The cutlog rows of kind and round; without a round the rows of all its rounds (qlog).
RecordedRows deductRoundRows(db::BetKind kind, std::optional<int> round);

// RestoreDeductCut: the rows of the round (without: of all rounds, summed per number as qlog gives them) back into
// tball under cus, a tblog row with their count, the cutlog rows removed; one transaction. Returns the rows put
// back; 0: nothing was there, and nothing is written (no tblog row).
int RestoreDeductCut(db::Connection& c, db::BetKind kind, std::optional<int> round, const QString& cus);

} // namespace layoff
