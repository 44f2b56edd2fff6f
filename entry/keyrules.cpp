/*
 * Works out what a keystroke or an Enter in an entry field leads to, by combining the mode's row
 * from modeInfo with the field and the number's length. The functions keep no state: numEnter and
 * amountEnter each build a step record and ask writesOn whether this Enter writes, while the cap,
 * key, sound and progress functions answer on their own. modeInfo can return null, and each
 * function that calls it has an answer for that case.
 */
#include "entry/keyrules.h"

#include "writers/messages.h"
#include "writers/numbers.h"

namespace entry::keyrules {

namespace {

// ASCII digits only. QChar::isDigit would also take Thai and other Unicode digits, which the key
// filters below drop.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QChar kEnter(u'\r');
const QChar kBackspace(u'\b');

} // namespace

// The first row that fits wins, so the order of lengthSteps matters where two rows could match. X
// counts only among the first three characters: 12X fits a With row of length 3, while 123X is
// treated as having none. A row marked neither With nor Without fits both.
const LengthStep* lengthStep(EntryMode mode, const QString& numText)
{
    const ModeInfo* m = modeInfo(mode);
    if (!m)
        return nullptr;
    const bool wildcard = numText.left(3).contains(QLatin1Char('X'));
    for (const LengthStep& step : m->lengthSteps) {
        if (step.length != numText.size() || (step.x == LengthStep::X::Without && wildcard) ||
            (step.x == LengthStep::X::With && !wildcard))
            continue;
        return &step;
    }
    return nullptr;
}

// In a mode with oneDigitWritesOnN1, a one-character number is written by the Enter in n1 and by
// no other, whatever the mode's writesOn says.
bool writesOn(EntryMode mode, Field field, int numLength)
{
    const ModeInfo* m = modeInfo(mode);
    if (!m)
        return false;
    if (m->oneDigitWritesOnN1 && numLength == 1)
        return field == Field::N1;
    return m->writesOn == field;
}

// A mode without a row, or with an empty digits list, accepts every length. A false answer
// therefore proves that the mode has a row.
bool digitsAccepted(EntryMode mode, int length)
{
    const ModeInfo* m = modeInfo(mode);
    return !m || m->digits.isEmpty() || m->digits.contains(length);
}

// The comparison is strict: with a cap of 100, an amount of 100 passes and 101 does not. Text that
// fails to read for a reason other than its size does not count as over the cap.
bool overCap(const QString& amount, int cap)
{
    const writers::Amount a = writers::readAmount(amount);
    return a.check == writers::AmountCheck::TooLarge || (a.check == writers::AmountCheck::Ok && a.value > cap);
}

// Stops at the first amount over the cap. With slashedAmounts and a cap of 100, 50/200 is split
// into 50 and 200, and the 200 brings the warning. A mode without a row is still capped, each
// amount taken whole.
std::optional<QString> capRefusal(EntryMode mode, int numLength, const QStringList& amounts, int cap)
{
    const ModeInfo* m = modeInfo(mode);
    if (numLength < 2 || (m && m->amountExpression))
        return std::nullopt;
    for (const QString& amount : amounts) {
        const QStringList parts = m && m->slashedAmounts ? amount.split(QLatin1Char('/')) : QStringList{amount};
        for (const QString& part : parts)
            if (overCap(part, cap))
                return writers::messages::amountOverCap(cap);
    }
    return std::nullopt;
}

// Reads the amount whole, without the split at slashes that capRefusal makes. A mode without a row
// does warn.
std::optional<QString> liveCapWarning(EntryMode mode, int numLength, const QString& amount, int cap)
{
    const ModeInfo* m = modeInfo(mode);
    if (numLength < 2 || (m && !m->liveCapWarning) || !overCap(amount, cap))
        return std::nullopt;
    return writers::messages::amountOverCap(cap);
}

std::optional<QString> todKeyFor(EntryMode mode, const QString& numText, const QString& todGroupSplit)
{
    const ModeInfo* m = modeInfo(mode);
    if (numText.size() != 3 || !m || !m->keepsTodKey)
        return std::nullopt;
    return writers::todKeyOf(numText, todGroupSplit);
}

QChar numKey(QChar typed)
{
    if (typed == kEnter || typed == kBackspace || isDigit(typed))
        return typed;
    // Only a lower-case x is the wildcard; the field shows it as X.
    return typed == QLatin1Char('x') ? QChar(u'X') : QChar();
}

QChar amountKey(EntryMode mode, Field field, QChar typed)
{
    // These pass in every mode and field, even when modeInfo finds nothing. The operators further
    // down pass in n1 alone.
    if (typed == kEnter || typed == kBackspace || isDigit(typed) || typed == QLatin1Char('-'))
        return typed;
    if (field != Field::N1)
        return QChar();
    // All in One takes an amount expression; Line Input its amounts separated by slashes.
    const ModeInfo* m = modeInfo(mode);
    const bool expression = m && m->amountExpression &&
                            (typed == QLatin1Char('*') || typed == QLatin1Char('+') || typed == QLatin1Char('/'));
    const bool slashed = m && m->slashedAmounts && typed == QLatin1Char('/');
    return expression || slashed ? typed : QChar();
}

QChar typedCharacter(int qtKey, const QString& text)
{
    switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kBackspace;
    // Qt gives some of these keys a control character as their text, Tab and Escape among them.
    // Without these cases the one-character test at the end would pass it on as typed.
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QChar();
    default:
        break;
    }
    return text.size() == 1 ? text.at(0) : QChar();
}

QString keySound(QChar key)
{
    QString name;
    if (key == kEnter)
        name = QStringLiteral("enter");
    else if (key == QLatin1Char('*'))
        name = QStringLiteral("mu");
    else if (key == QLatin1Char('+'))
        name = QStringLiteral("pl");
    else if (key == QLatin1Char('-'))
        name = QStringLiteral("su");
    else if (key == QLatin1Char('/'))
        name = QStringLiteral("de");
    else if (isDigit(key))
        name = QString(key);
    else
        return QString();
    return QStringLiteral("sound\\") + name + QStringLiteral(".wav");
}

std::optional<int> progressOnChange(Field changed, int numLength)
{
    // Each table has one place per length from 1 to 5, so this check guards the index. A change of
    // n1 with a 3-character number reads n1[2], which is 60.
    if (numLength < 1 || numLength > 5)
        return std::nullopt;
    static const int num[] = {10, 20, 30, 30, 40};
    static const int n1[] = {40, 50, 60, 60, 60};
    static const int n2[] = {70, 80, 90, 100, 100};
    switch (changed) {
    case Field::Num: return num[numLength - 1];
    case Field::N1: return n1[numLength - 1];
    case Field::N2: return n2[numLength - 1];
    case Field::Nu3:
    case Field::None: break;
    }
    return std::nullopt;
}

// 07 gives 8 and then 08; 99 gives 100. Empty text fails the conversion, so it gives 0, without
// the padding.
QString nextAutorunNumber(const QString& numText)
{
    bool ok = false;
    const int n = numText.toInt(&ok, 10);
    if (!ok)
        return QStringLiteral("0");
    QString next = QString::number(n + 1);
    if (next.size() < 2)
        next.prepend(QLatin1Char('0'));
    return next;
}

// When num itself takes the amount, an empty entry is the only refusal and digitsAccepted is not
// asked. n1Width then stays 0, as Enter does not move on to n1.
NumEnter numEnter(EntryMode mode, const QString& numText)
{
    NumEnter step;
    const ModeInfo* m = modeInfo(mode);
    step.writes = writesOn(mode, Field::Num, numText.size());
    if (step.writes) {
        if (numText.isEmpty())
            step.refusal = QStringLiteral("คุณยังไม่ได้ป้อนข้อมูล");
        return step;
    }
    // m needs no null test before digitMessage is read, because digitsAccepted returns false only
    // for a mode with a row.
    if (!digitsAccepted(mode, numText.size()))
        step.refusal = *m->digitMessage;
    step.n1Width = m && m->amountExpression ? 425 : 185;
    return step;
}

// n1 just hands the focus to n2 when n2 is shown; otherwise n1 ends the entry. n2 ends it even
// when nu3 is shown: nu3 then takes the focus and num does not step on. completes and writes are
// separate, so an entry can end on an Enter that writes nothing.
AmountEnter amountEnter(EntryMode mode, Field field, int numLength, bool n2Shown, bool nu3Shown)
{
    const ModeInfo* m = modeInfo(mode);
    AmountEnter step;
    if (field == Field::N1 && n2Shown) {
        step.next = Field::N2;
        return step;
    }
    step.completes = true;
    step.writes = writesOn(mode, field, numLength);
    if (field == Field::N2 && nu3Shown) {
        step.next = Field::Nu3;
        return step;
    }
    step.autorun = field != Field::Nu3 && m && m->autorunAfter == field;
    return step;
}

} // namespace entry::keyrules
