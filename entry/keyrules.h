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

// The character a key press types, as the key filters take it: '\r' for Enter, '\b' for Backspace, the key's
// one character; null for keys that type none (arrows, Delete, Escape, Tab), which edit or move as usual.
QChar typedCharacter(int qtKey, const QString& text);

// The sound file a typed key plays while key sounds are on; empty for a key without one.
QString keySound(QChar key);

// The character that reaches a field for a typed one: itself, a replacement, or null (dropped). Enter and
// Backspace pass unchanged.
QChar numKey(QChar typed);
QChar amountKey(EntryMode mode, Field field, QChar typed);

// pg1 after a change of num, n1 or n2 while the number is numLength characters long; none leaves the bar.
std::optional<int> progressOnChange(Field changed, int numLength);

// The number Autorun steps num on to: the next one, two digits at least; "0" after text that is no number.
QString nextAutorunNumber(const QString& numText);

// Enter in num after the closed-number check.
struct NumEnter {
    bool writes = false;            // the amount is typed in num: Enter writes the entry
    std::optional<QString> refusal; // an empty entry, or a length the mode does not take
    int n1Width = 0;                // n1's width when Enter moves on to the amounts
};
NumEnter numEnter(EntryMode mode, const QString& numText);

// Enter in n1, n2 or nu3 after its checks, given which of n2 and nu3 the mode shows.
struct AmountEnter {
    Field next = Field::Num;        // the field that takes the focus
    bool completes = false;         // the entry ends here: written (when writes) and refreshed
    bool writes = false;            // the mode's writer runs on this Enter
    bool autorun = false;           // num steps on afterwards (with the box autorun ticked)
};
AmountEnter amountEnter(EntryMode mode, Field field, int numLength, bool n2Shown, bool nu3Shown);

} // namespace entry::keyrules
