#include "layoff/cutroundengine.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "layoff/cutengine.h"

namespace layoff {

namespace {

// The kind of a sentall row: its name, else by its lay-off group and the column that holds its amount.
QString kindOfSentRow()
{
    QStringList codes, byGroup;
    for (const db::KindInfo& k : db::kinds()) {
        codes << QStringLiteral("'%1'").arg(QLatin1String(k.code));
        byGroup << QStringLiteral("WHEN rep = %1 AND coalesce(%2, 0) <> 0 THEN '%3'")
                       .arg(k.sentGroup)
                       .arg(QString(QLatin1Char(k.amount)), QString::fromLatin1(k.code));
    }
    return QStringLiteral("(CASE WHEN name IN (%1) THEN name %2 END)").arg(codes.join(QLatin1Char(',')), byGroup.join(QLatin1Char(' ')));
}

} // namespace

int readCutRoundCount(db::Connection& c)
{
    const QString stored = db::Settings(c).text(db::Back::CutRounds);
    const std::optional<int> made = db::settingtext::wholeNumber(stored);
    if (!made || *made < 0)
        throw CutRefused(QStringLiteral("จำนวนรอบการตัดยอดที่บันทึกไว้ไม่ถูกต้อง: ") + stored);
    return *made;
}

RecordedRows cutRoundRows(std::optional<int> round)
{
    // Before the first round there is nothing to show (the filler rows' cod "0" is no round).
    if (round && *round <= 0)
        return {QStringLiteral("SELECT * FROM qsentall WHERE 0"), {}};
    if (round)
        return {QStringLiteral("SELECT * FROM qsentall WHERE cod = ?"), {QString::number(*round)}};
    return {QStringLiteral("SELECT * FROM qsentallp"), {}};
}

int UndoCutRound(db::Connection& c, std::optional<int> round)
{
    const QString kind = kindOfSentRow();
    // One round: its rows; all rounds: every row but the fillers.
    const QString which = round ? QStringLiteral("cod = ?") : QStringLiteral("cod IS NOT '0'");
    const QVariantList params = round ? QVariantList{QString::number(*round)} : QVariantList{};
    const QString cus = round ? UndoRoundMarker + QString::number(*round) : UndoAllMarker;
    const BookRewrite rewrite(c);
    db::Transaction t(c, db::Transaction::Immediate);
    QVariantList insertParams{cus};
    insertParams += params;
    const int restored = db::execute(c,
                                     QStringLiteral("INSERT INTO tball (num, h, t, l, codeins, cus) SELECT num, "
                                                    "coalesce(h, 0), coalesce(t, 0), coalesce(l, 0), %1, ? FROM "
                                                    "sentall WHERE %2 AND %1 IS NOT NULL ORDER BY rowid")
                                         .arg(kind, which),
                                     insertParams);
    db::execute(c, QStringLiteral("DELETE FROM sentall WHERE %1 AND %2 IS NOT NULL").arg(which, kind), params);
    if (!round)
        db::execute(c, QStringLiteral("DELETE FROM sentall WHERE cod = '0'"));
    if (restored == 0)
        return 0; // nothing was there: the transaction ends without a change
    t.commit();
    return restored;
}

} // namespace layoff
