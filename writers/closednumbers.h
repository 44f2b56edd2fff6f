#pragma once
// The closed-number check of the entry form: before an entry is written, its number is looked up in
// numlimit2 for the kinds the mode writes, and a closed number refuses the entry.
#include "db/connection.h"

#include <QString>

namespace writers {

struct ClosedNumberVerdict {
    bool refused = false;
    QString message;          // the warning: the text of the last hit of the refusing section
    bool focusNum = true;     // give num the focus after clearing it (the mode-4 two-digit section does not)
};

// CheckClosedNumbers over the local file. checkOn is ClosedNumberCheck (backc.back23 = "1"); while it is off no
// lookup is made. mode is CurrentEntryMode, num the number field, todKey the form a 3-tod row is stored under.
// A failing lookup throws db::DbError; the key press then ends.
ClosedNumberVerdict CheckClosedNumbers(db::Connection& local, bool checkOn, int mode, const QString& num,
                                       const QString& todKey);

} // namespace writers
