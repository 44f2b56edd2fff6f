/*
 * Turns the winning bets of one kind into a printable document. build() asks winningBets() for the
 * bets under the stored rules, rowsOf() flattens them into named columns, and report::layout()
 * places those columns. Layout and rows are joined by column name alone, so a name changed in one
 * has to change in the other. openWinnersReport() passes a factory for the window to
 * OpenReportWindow.
 */
#include "prize/tcheckre.h"

#include "platform/platform.h"
#include "prize/exportstore.h"
#include "prize/sheets.h"

namespace prize {

using report::Item;

Tcheckre::Tcheckre(db::FileRef file, WinningRules rules, db::BetKind kind)
    : ReportWindow(std::move(file)), m_rules(std::move(rules)), m_kind(kind)
{
}

report::Rows Tcheckre::rowsOf(const QList<WinningBet>& bets)
{
    report::Rows rows;
    // The values below follow this order. build() takes the kind's name from the last value of the
    // first row, so "thai" has to stay at the end.
    rows.names = {QStringLiteral("name"), QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("ch3"),
                  QStringLiteral("pay"), QStringLiteral("thai")};
    for (const WinningBet& b : bets)
        rows.values.append({b.name, shownNumber(b), b.amount, b.rate, b.amount * b.rate * b.times, b.kindName});
    return rows;
}

report::Document Tcheckre::build()
{
    const report::Rows rows = rowsOf(winningBets(*file(), m_rules, m_kind));
    report::Report r;
    r.title = QStringLiteral("h3right");
    r.orientation = QPageLayout::Portrait;
    // The kind's name, from the view (every row carries it); an empty report has none to print.
    const QString kindName = rows.count() ? rows.values.first().last().toString() : QString();
    r.pageHeader = {12, {Item::label(kindName, 0, 0, Qt::AlignRight).size(22).named(QStringLiteral("thai"))}};
    // Left edge and width of each column, with a gap of 2 between neighbours: 0 + 60 is followed
    // by 62. The total in the summary repeats 158 and 32 to stand under the "pay" column.
    const double widths[5][2] = {{0, 60}, {62, 30}, {94, 30}, {126, 30}, {158, 32}};
    const char* headers[5] = {"ชื่อ", "เลข", "จำนวน", "ราคาต่อตัว", "จำนวนที่จ่าย"};
    const char* fields[5] = {"name", "num", "h", "ch3", "pay"};
    for (int i = 0; i < 5; ++i) {
        r.columnHeader.items << Item::label(QString::fromUtf8(headers[i]), widths[i][0], widths[i][1],
                                            i == 0 ? Qt::AlignLeft : Qt::AlignRight)
                                    .size(16);
        r.detail.items << Item::field(QString::fromLatin1(fields[i]), widths[i][0], widths[i][1],
                                      i == 0 ? Qt::AlignLeft : Qt::AlignRight)
                              .named(QString::fromLatin1(fields[i]));
    }
    r.columnHeader.height = 9;
    r.detail.height = 7;
    r.summary = {9,
                 {Item::label(QStringLiteral("ยอดรวม="), 120, 36, Qt::AlignRight),
                  Item::sum({QStringLiteral("pay")}, 158, 32, Qt::AlignRight).named(QStringLiteral("total"))}};
    return report::layout(r, rows, platform::clock().now());
}

bool openWinnersReport(db::FileRef file, const WinningRules& rules, db::BetKind kind)
{
    // The constructor takes file and rules by value, so the window keeps its own copies although
    // the lambda captures by reference.
    return reports::OpenReportWindow(
        [&] { return std::make_unique<Tcheckre>(file, rules, kind); }, reports::OpenOptions{.minimiseMain = false});
}

} // namespace prize
