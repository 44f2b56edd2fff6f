#pragma once
// The band layout shared by the kept, sent, round and log reports, as data: a title, the cells of one row (repeated
// in N columns across the page), and the sums of the page footer. Each report states what it differs in.
#include "report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

struct Cell {
    enum class Kind { Field, Equals, RowNumber };
    Kind kind = Kind::Field;
    QString header; // the column header over it; empty: none
    QString field;  // Field
    double from = 0, to = 1; // share of the column's width
    Qt::Alignment align = Qt::AlignHCenter;
    QString mask; // Field: see report::formatMasked
    QString name; // the item's name in the laid-out pages; empty: the field's name

    static Cell of(const QString& header, const QString& field, double from, double to,
                   Qt::Alignment align = Qt::AlignRight);
    static Cell equals(double from, double to);
    // The count of rows printed up to this one, named "count".
    static Cell rowNumber(const QString& header, double from, double to);
    Cell& masked(const QString& m) { mask = m; return *this; }
    Cell& named(const QString& n) { name = n; return *this; }
};

// A footer label followed by the running sum of one or more fields added.
struct FooterSum {
    QString label;
    QStringList fields;
};

struct ColumnLayout {
    QString title;
    bool titleOnEveryPage = true;     // page header (true) or title band (first page only)
    bool pageNumberInHeader = false;  // "หน้าที่" and the page number beside the title, not in the footer
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int columns = 1;
    int zoom = 100;
    QList<Cell> cells;
    double detailPoints = 14;
    bool footer = true;               // the date and time of printing, the sums and (unless in the header) the page
    QList<FooterSum> sums;
    QString sumMask;                  // the sums through this mask
};

// The report of that layout. Names in the pages: the sums "sum1", "sum2" .., the page number "page".
report::Report makeColumnReport(const ColumnLayout& l);

// "เลข" and "จำนวน" over num and one amount field ("=" between them in the running-digit and deduction reports), and
// "ยอดรวม=" with its running sum in the footer, both through mask: the per-kind reports. Title place, columns and zoom
// are the caller's.
ColumnLayout numberAndAmountLayout(const QString& title, const QString& amount, bool equalsSign,
                                   const QString& mask = QString());

// Two kinds side by side on the first page's title, 4 columns at zoom 150: "เลข" over num, then h and second under
// their headers, each with its footer sum (labels in the same order).
ColumnLayout sideBySideLayout(const QString& title, const QString& second, const QStringList& headers,
                              const QStringList& sumLabels);

// The sent and round reports, 3 columns: "เลข", "บน", "โต๊ด", "ล่าง" over num, h, t, l and "ยอดรวม=" with the running
// sum of all three, through mask; the title on every page.
ColumnLayout threeAmountsLayout(const QString& title, int zoom, const QString& mask = QString());

// A log of bet rows, one row a line on a portrait page without a footer: the first cell ("ลำดับ"), the number, the
// three amounts, "รหัสการป้อน" (cus) and "เวลาป้อน" (timeField).
ColumnLayout betLogLayout(const QString& title, const Cell& first, const QString& timeField);

} // namespace reports
