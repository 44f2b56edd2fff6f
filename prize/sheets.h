#pragma once
// The sheet layouts of the exports, laid into a Workbook: the totals sheet of one kind, the combined sheet of three
// sections, the entry log and the winners workbook. The number column is text, so leading zeros stay; amounts are
// numbers; every totals cell is a =SUM over the rows written (0 when there are none).
#include "prize/exportstore.h"
#include "prize/workbook.h"

#include <QList>
#include <QString>
#include <array>

namespace prize {

// TotalsSheetLayout: "เลข" and "จำนวน", a row per number, "ยอดรวม=" and the total, and in F1 the title with the count.
void layTotalsSheet(Sheet& s, const QList<NumberAmounts>& rows, const QString& title);
// The combined sheet: three digits in A-D, two digits in F-I, running digits in K-M, silver separators.
void layCombinedSheet(Sheet& s, const std::array<QList<NumberAmounts>, 3>& sections);

// The entry log: the seven columns of the bet row, totals of the three amounts, the count in I1.
class LogSheet {
public:
    explicit LogSheet(Sheet& s);
    void add(const LogRow& r);
    // The totals row and the count, after the last row.
    void finish();
    int rows() const { return m_rows; }

private:
    Sheet& m_sheet;
    int m_rows = 0;
    double m_sums[3] = {0, 0, 0};
};

// The winners of all ten kinds on four sheets, blocks of four columns (name, customer, number, amount); a bet that
// wins more than once shows the count after its number ("1121 x3").
struct WinnersBlock {
    db::BetKind kind;
    const char* sheet;
    int firstColumn;
    const char* title;
};
const std::array<WinnersBlock, 10>& winnersBlocks();
void layWinnersBlock(Sheet& s, int firstColumn, const QString& title, const QList<WinningBet>& bets);
// The number as the winners lists show it: with " x<count>" when it wins more than once.
QString shownNumber(const WinningBet& bet);

} // namespace prize
