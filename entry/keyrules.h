#pragma once
// The keying rules of the entry modes as pure functions over the mode table: what typing a number of some length
// shows, which Enter writes, which lengths Enter accepts, the amount cap and the stored form of a 3-tod number.
// The form applies them to its widgets; nothing here touches one.
#include "entry/modes.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace entry::keyrules {

// What typing this number shows and where Autoinput jumps; nullptr when the mode has no step for it.
const LengthStep* lengthStep(EntryMode mode, const QString& numText);

// Whether the Enter in field completes the entry of a number numLength characters long.
bool writesOn(EntryMode mode, Field field, int numLength);

// Whether Enter in num accepts a number of this length; the message to show when not is the mode's digitMessage.
bool digitsAccepted(EntryMode mode, int length);

// An amount over the cap: a whole number above it, or one too large to read.
bool overCap(const QString& amount, int cap);

// The cap on Enter: the warning when one of the amounts is over it, none when they all pass. Numbers shorter
// than two characters and amount expressions are not capped here (their writer checks amount by amount); slashed
// amounts are capped one by one, as their writer bets them.
std::optional<QString> capRefusal(EntryMode mode, int numLength, const QStringList& amounts, int cap);

// The warning while an amount is typed, when it is over the cap and the mode warns at once.
std::optional<QString> liveCapWarning(EntryMode mode, int numLength, const QString& amount, int cap);

// TodKey for a number typed in this mode: the stored form of a 3-character number in a mode that keeps it; none
// leaves TodKey as it was.
std::optional<QString> todKeyFor(EntryMode mode, const QString& numText, const QString& todGroupSplit);

// The character that reaches a field for a typed one: itself, a replacement, or null (dropped). Enter and
// Backspace pass unchanged.
QChar numKey(QChar typed);
QChar amountKey(EntryMode mode, Field field, QChar typed);

} // namespace entry::keyrules
