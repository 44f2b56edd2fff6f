#pragma once
// Exchange files with other dealers: this program's own SQLite file named ".mdb", whose table tball holds num, h, t,
// l and codeins in this order, one row per number and kind with the amount in the kind's column. The export writes
// the laid-off amounts of the latest cut into a fresh file; the import adds the rows of such a file to the book as
// one customer's bets, all or nothing. Which files were taken is kept in the book (exchlog), so that taking the same
// file again is asked first.
#include "db/connection.h"
#include "db/kinds.h"
#include "exchange/otherbookstore.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace exchange {

// The items of the export kind list: "รวมเลข" (all ten kinds), then one kind each.
QStringList exportItems();
// The kinds an item exports, in their order.
QVector<db::BetKind> exportKinds(int item);

// Writes the sent tables of kinds (the latest cut, on the file the cuts write) as a new exchange file at target:
// made beside it under a part name, complete and closed before it takes target's place. Returns the rows written.
// progress gets the percent of rows done. Throws DbError; then target is as it was.
int exportLatestCut(db::Connection& cutFile, const QVector<db::BetKind>& kinds, const QString& target,
                    const std::function<void(int)>& progress = {});

struct ExchangeRow {
    QString num;
    db::BetKind kind;
    double amount = 0;
};
struct ExchangeFile {
    QVector<ExchangeRow> rows;    // the rows that can be taken
    QVector<RefusedRow> refused;  // the others, with why
};
// The rows of an exchange file, each checked (kind code one of the ten, a whole amount >= 0 in the kind's column and
// nothing in the others, the number of the kind's digits). Throws OtherBookRefused when the file has no tball of
// this layout.
ExchangeFile readExchangeFile(OtherBook& file, int lotteryVariant);

// What a taken file was: "import" or "merge".
inline const QString ImportedFile = QStringLiteral("import");
inline const QString MergedFile = QStringLiteral("merge");
// Whether a file of this digest was taken as what before.
bool alreadyTaken(db::Connection& book, const QString& what, const QString& digest);
// Notes the file as taken, inside the caller's transaction.
void noteTaken(db::Connection& book, const QString& what, const QString& digest);

// The rows into tball and tballcus under customer, and the file noted as imported, in one IMMEDIATE transaction.
// Throws DbError; then nothing is written.
int importRows(db::Connection& book, const QVector<ExchangeRow>& rows, const QString& customer, const QString& digest,
               const std::function<void(int)>& progress = {});

// The key (id) of the customer of that name in the working file; the name itself when none is found.
QString customerKey(db::Connection& working, const QString& name);

} // namespace exchange
