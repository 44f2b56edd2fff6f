#include "entry/keyrules.h"

#include "writers/messages.h"
#include "writers/numbers.h"

namespace entry::keyrules {

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QChar kEnter(u'\r');
const QChar kBackspace(u'\b');

} // namespace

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

bool writesOn(EntryMode mode, Field field, int numLength)
{
    const ModeInfo* m = modeInfo(mode);
    if (!m)
        return false;
    if (m->oneDigitWritesOnN1 && numLength == 1)
        return field == Field::N1;
    return m->writesOn == field;
}

bool digitsAccepted(EntryMode mode, int length)
{
    const ModeInfo* m = modeInfo(mode);
    return !m || m->digits.isEmpty() || m->digits.contains(length);
}

bool overCap(const QString& amount, int cap)
{
    const writers::Amount a = writers::readAmount(amount);
    return a.check == writers::AmountCheck::TooLarge || (a.check == writers::AmountCheck::Ok && a.value > cap);
}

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

} // namespace entry::keyrules
