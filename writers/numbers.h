#pragma once
// Digit helpers shared by the writers and the entry form.
#include <QString>
#include <QStringList>

namespace writers {

// The characters of a text sorted ascending by character code: 9527 -> 2579.
QString sortedCharacters(const QString& text);

// The stored form of a group or tod number: as keyed, or its characters sorted when TodGroupSplit is "0".
QString groupForm(const QString& number, const QString& todGroupSplit);

// TodKey of a three-character number: the form its 3-tod row is stored under.
inline QString todKeyOf(const QString& number, const QString& todGroupSplit)
{
    return groupForm(number, todGroupSplit);
}

// The six orders of a three-character number abc: abc, acb, bac, bca, cab, cba (repeats kept).
QStringList sixOrders(const QString& three);

// The set of a three-character number: its distinct orders in the order they first occur (six for three
// different characters, three for two equal ones), none for three equal characters.
QStringList setOf(const QString& three);

} // namespace writers
