/*
 * Lays amounts, log entries and winners into Sheet cells, with rows and columns counted from 1.
 * Under a single heading row the data starts in row 2, so n rows put the totals in row n + 2; the
 * winners blocks have a title above their headings and start in row 3. Each total is passed to
 * setSum both as a cell range and as a sum added up here, so the two must cover the same rows.
 * LogSheet does the same for rows that arrive one by one: constructor, then add for each entry,
 * then finish.
 */
#include "prize/sheets.h"

namespace prize {

using db::BetKind;

namespace {

const QString kTotal = QStringLiteral("ยอดรวม=");

// An amount as the sheets write it: a number when it is one, else the text as stored.
void setAmount(Sheet& s, int row, int col, const QString& text, double* sum)
{
    // An empty text, or one such as "1,000", does not parse: it is shown as stored and adds
    // nothing to the sum, just as a spreadsheet SUM skips text cells.
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (ok) {
        s.setNumber(row, col, v);
        *sum += v;
    } else {
        s.setText(row, col, text);
    }
}

} // namespace

void layTotalsSheet(Sheet& s, const QList<NumberAmounts>& rows, const QString& title)
{
    double sum = 0;
    int row = 1;
    for (const NumberAmounts& r : rows) {
        ++row;
        s.setNumberText(row, 1, r.num);
        // A number without amounts counts as 0; value() does not fail on a missing position as an
        // index would.
        const double v = r.amounts.value(0);
        s.setNumber(row, 2, v);
        sum += v;
    }
    const int n = int(rows.size());
    s.fillRow(1, colour::Yellow);
    s.boldRow(1);
    s.boldColumn(1);
    s.boldColumn(2);
    // Three numbers fill rows 2 to 4 and the total goes to row 5 over B2 to B4. With no rows the
    // range ends at row 1, before its start.
    s.setSum(n + 2, 2, QStringLiteral("B"), 2, n + 1, sum);
    s.setText(n + 2, 1, kTotal);
    s.fillCell(n + 2, 1, colour::Red);
    s.fillCell(n + 2, 2, colour::Red);
    s.setText(1, 1, QStringLiteral("เลข"));
    s.setText(1, 2, QStringLiteral("จำนวน"));
    s.setText(1, 6, title + QStringLiteral("จำนวน%1รายการ").arg(n));
}

void layCombinedSheet(Sheet& s, const std::array<QList<NumberAmounts>, 3>& sections)
{
    // The headings set the width of a section: the first is the number column, each other one an
    // amount. The second section starts at 6 with four headings, so it fills 6 to 9 and its
    // separator is 10, just before the third at 11.
    static const struct {
        int first;
        QStringList headings;
    } layout[3] = {
        {1, {QStringLiteral("เลข3ตัว"), QStringLiteral("บน"), QStringLiteral("โต๊ด"), QStringLiteral("ล่าง")}},
        {6, {QStringLiteral("เลข2ตัว"), QStringLiteral("บน"), QStringLiteral("ล่าง"), QStringLiteral("โต๊ด")}},
        {11, {QStringLiteral("เลขวิ่ง"), QStringLiteral("บน"), QStringLiteral("ล่าง")}},
    };
    for (int sec = 0; sec < 3; ++sec) {
        const int k = layout[sec].first;
        const QStringList& headings = layout[sec].headings;
        const int amounts = int(headings.size()) - 1;
        for (int j = 0; j < headings.size(); ++j)
            s.setText(1, k + j, headings[j]);
        QVector<double> sums(amounts, 0);
        int row = 1;
        for (const NumberAmounts& r : sections[sec]) {
            ++row;
            s.setNumberText(row, k, r.num);
            // Amounts are matched to headings by position, so the caller must supply them in
            // heading order, which is not the same in the first two sections. Missing ones are
            // written as 0.
            for (int j = 0; j < amounts; ++j) {
                const double v = r.amounts.value(j);
                s.setNumber(row, k + 1 + j, v);
                sums[j] += v;
            }
        }
        // Each section has its own length, so the totals of the three may stand in different rows.
        const int n = int(sections[sec].size());
        s.setText(n + 2, k, kTotal);
        s.fillCell(n + 2, k, colour::Yellow);
        for (int j = 0; j < amounts; ++j) {
            s.setSum(n + 2, k + 1 + j, columnLetter(k + 1 + j), 2, n + 1, sums[j]);
            s.fillCell(n + 2, k + 1 + j, colour::Red);
        }
        s.boldColumn(k);
        if (sec < 2)
            s.fillColumn(k + amounts + 1, colour::Silver);
    }
    // Styled after the separator columns, so that the heading row's yellow is the later fill where
    // they cross.
    s.fillRow(1, colour::Yellow);
    s.boldRow(1);
}

// Only a reference to the sheet is kept, so the sheet must outlive this object.
LogSheet::LogSheet(Sheet& s) : m_sheet(s)
{
    const QStringList headings = {QStringLiteral("เลข"), QStringLiteral("บน"),   QStringLiteral("โต๊ด"),
                                  QStringLiteral("ล่าง"), QStringLiteral("รหัส"), QStringLiteral("เวลา"),
                                  QStringLiteral("ลำดับ")};
    for (int j = 0; j < headings.size(); ++j)
        s.setText(1, j + 1, headings[j]);
    s.fillRow(1, colour::Yellow);
    s.boldRow(1);
    for (int col = 1; col <= 4; ++col)
        s.boldColumn(col);
}

void LogSheet::add(const LogRow& r)
{
    // The count goes up before it is used and the 1 skips the headings: the first entry lands in
    // row 2.
    const int row = ++m_rows + 1;
    m_sheet.setNumberText(row, 1, r.num);
    setAmount(m_sheet, row, 2, r.h, &m_sums[0]);
    setAmount(m_sheet, row, 3, r.t, &m_sums[1]);
    setAmount(m_sheet, row, 4, r.l, &m_sums[2]);
    m_sheet.setText(row, 5, r.cus);
    m_sheet.setText(row, 6, r.tim);
    // The id becomes a number cell where it can, but it has no total, so its sum is thrown away.
    double ignored = 0;
    setAmount(m_sheet, row, 7, r.id, &ignored);
}

// Nothing may be added afterwards: the next entry would also go to row n + 2 and overwrite the
// totals.
void LogSheet::finish()
{
    const int n = m_rows;
    m_sheet.setText(n + 2, 1, kTotal);
    m_sheet.fillCell(n + 2, 1, colour::Blue);
    for (int j = 0; j < 3; ++j) {
        m_sheet.setSum(n + 2, 2 + j, columnLetter(2 + j), 2, n + 1, m_sums[j]);
        m_sheet.fillCell(n + 2, 2 + j, colour::Red);
    }
    m_sheet.setText(1, 9, QStringLiteral("จำนวน%1รายการ").arg(n));
}

const std::array<WinnersBlock, 10>& winnersBlocks()
{
    // Blocks on one sheet start five columns apart (1, 6, 11): four columns of data and one
    // separator.
    static const std::array<WinnersBlock, 10> blocks = {{
        {BetKind::H3, "Sheet1", 1, "เลข3ตัวบนที่ถูกรางวัล"},
        {BetKind::T3, "Sheet1", 6, "เลข3ตัวโต๊ดที่ถูกรางวัล"},
        {BetKind::L3, "Sheet1", 11, "เลข3ตัวล่างที่ถูกรางวัล"},
        {BetKind::H2, "Sheet2", 1, "เลข2ตัวบนที่ถูกรางวัล"},
        {BetKind::T2, "Sheet2", 6, "เลข2ตัวโต๊ดที่ถูกรางวัล"},
        {BetKind::L2, "Sheet2", 11, "เลข2ตัวล่างที่ถูกรางวัล"},
        {BetKind::H1, "Sheet3", 1, "เลขวิ่งบนที่ถูกรางวัล"},
        {BetKind::L1, "Sheet3", 6, "เลขวิ่งล่างที่ถูกรางวัล"},
        {BetKind::H4, "Sheet4", 1, "เลข4ตัวที่ถูกรางวัล"},
        {BetKind::H5, "Sheet4", 6, "เลข5ตัวที่ถูกรางวัล"},
    }};
    return blocks;
}

QString shownNumber(const WinningBet& bet)
{
    return bet.times > 1 ? bet.num + QStringLiteral(" x%1").arg(bet.times) : bet.num;
}

void layWinnersBlock(Sheet& s, int k, const QString& title, const QList<WinningBet>& bets)
{
    s.setText(1, k + 1, title);
    const QStringList headings = {QStringLiteral("ชื่อ"), QStringLiteral("รหัสลูกค้า"), QStringLiteral("เลขที่ถูก"),
                                  QStringLiteral("จำนวน")};
    for (int j = 0; j < 4; ++j)
        s.setText(2, k + j, headings[j]);
    int row = 2;
    for (const WinningBet& b : bets) {
        ++row;
        s.setText(row, k, b.name);
        s.setText(row, k + 1, b.customer);
        s.setNumberText(row, k + 2, shownNumber(b));
        s.setNumber(row, k + 3, b.amount);
    }
    s.fillColumn(k + 4, colour::Silver);
    s.fillRow(1, colour::Yellow);
    s.boldRow(1);
    for (int j = 0; j < 4; ++j)
        s.boldColumn(k + j);
    // Two bets fill rows 3 and 4, so the coloured closing bar is row 5. It marks the end of the
    // list and holds no total.
    const int closing = int(bets.size()) + 3;
    s.fillCell(closing, k, colour::Yellow);
    for (int j = 1; j <= 3; ++j)
        s.fillCell(closing, k + j, colour::Red);
}

} // namespace prize
