#pragma once
// The undo of end-of-period cut rounds (UndoCutRound): the laid-off rows of one round, or of all rounds, copied from
// sentall back into the book under "คืนค่า-" + round or "คืนค่าทั้งหมด" and removed from sentall, in one IMMEDIATE
// transaction. A row's kind is its recorded name; a row recorded without one (merged from an older file) takes the
// kind its lay-off group and amount column tell, and a row whose kind cannot be told stays in sentall. The filler
// rows (cod "0") are never put into the book.
#include "db/connection.h"
#include "layoff/deductcutengine.h"

#include <optional>

namespace layoff {

inline const QString UndoRoundMarker = QStringLiteral("คืนค่า-"); // followed by the round
inline const QString UndoAllMarker = QStringLiteral("คืนค่าทั้งหมด");

// The end-of-period rounds made (backc.back8); throws CutRefused when it is not a whole number from 0 up.
int readCutRoundCount(db::Connection& c);
// The sentall rows of round (qsentall), without a round those of all rounds (qsentallp): what Tsentout prints.
RecordedRows cutRoundRows(std::optional<int> round);
// The undo of round, without a round of all rounds. Returns the rows put back into the book (0: none were there;
// nothing was written).
int UndoCutRound(db::Connection& c, std::optional<int> round);

} // namespace layoff
