/*
 * Reorders the characters of a number into its stored form or its permutations, with no state kept
 * between calls.
 */
#include "writers/numbers.h"

#include <algorithm>

namespace writers {

QString sortedCharacters(const QString& text)
{
    QString s = text;
    std::sort(s.begin(), s.end(), [](QChar x, QChar y) { return x.unicode() < y.unicode(); });
    return s;
}

QString groupForm(const QString& number, const QString& todGroupSplit)
{
    // With "0", 321 and 213 are both stored as 123; with another setting they stay apart.
    return todGroupSplit == QLatin1String("0") ? sortedCharacters(number) : number;
}

QStringList sixOrders(const QString& three)
{
    const QChar a = three.at(0), b = three.at(1), c = three.at(2);
    auto w = [](QChar x, QChar y, QChar z) {
        const QChar chars[] = {x, y, z};
        return QString(chars, 3);
    };
    return {w(a, b, c), w(a, c, b), w(b, a, c), w(b, c, a), w(c, a, b), w(c, b, a)};
}

QStringList setOf(const QString& three)
{
    if (three.size() != 3 || (three[0] == three[1] && three[1] == three[2]))
        return {};
    QStringList set;
    // 112 yields 112 121 112 121 211 211, of which 112, 121 and 211 are kept.
    for (const QString& o : sixOrders(three))
        if (!set.contains(o))
            set << o;
    return set;
}

} // namespace writers
