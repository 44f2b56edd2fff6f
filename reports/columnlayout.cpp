// The band layout of the kept, sent, round and log reports.
#include "reports/columnlayout.h"

namespace reports {

using report::Item;

// from and to are shares of one column's width, not millimetres, so the same cell fits a layout of
// any column count. The name stays empty, which makes the field's name the item's name.
Cell Cell::of(const QString& header, const QString& field, double from, double to, Qt::Alignment align)
{
    Cell c;
    c.header = header;
    c.field = field;
    c.from = from;
    c.to = to;
    c.align = align;
    return c;
}

Cell Cell::equals(double from, double to)
{
    Cell c;
    c.kind = Kind::Equals;
    c.from = from;
    c.to = to;
    return c;
}

// There is no field to borrow a name from, so one is set here; otherwise the item would be unnamed
// and print hooks could not tell it by name.
Cell Cell::rowNumber(const QString& header, double from, double to)
{
    Cell c;
    c.kind = Kind::RowNumber;
    c.name = QStringLiteral("count");
    c.header = header;
    c.from = from;
    c.to = to;
    c.align = Qt::AlignRight;
    return c;
}

// mask goes to the three amounts and to their total alike, so both are rounded and grouped the
// same way. The number cell gets none: a '#' mask treats its text as a whole number, so 007 would
// lose its zeros.
ColumnLayout threeAmountsLayout(const QString& title, int zoom, const QString& mask)
{
    ColumnLayout l;
    l.title = title;
    l.columns = 3;
    l.zoom = zoom;
    l.cells = {Cell::of(QStringLiteral("เลข"), QStringLiteral("num"), 0.02, 0.25, Qt::AlignHCenter),
               Cell::of(QStringLiteral("บน"), QStringLiteral("h"), 0.26, 0.50).masked(mask),
               Cell::of(QStringLiteral("โต๊ด"), QStringLiteral("t"), 0.51, 0.75).masked(mask),
               Cell::of(QStringLiteral("ล่าง"), QStringLiteral("l"), 0.76, 0.99).masked(mask)};
    l.sums = {{QStringLiteral("ยอดรวม="), {QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("t")}}};
    l.sumMask = mask;
    return l;
}

ColumnLayout numberAndAmountLayout(const QString& title, const QString& amount, bool equalsSign, const QString& mask)
{
    ColumnLayout l;
    l.title = title;
    const QString num = QStringLiteral("num");
    const QString amountHeader = QStringLiteral("จำนวน");
    if (equalsSign)
        l.cells = {Cell::of(QStringLiteral("เลข"), num, 0.04, 0.34, Qt::AlignHCenter), Cell::equals(0.36, 0.44),
                   Cell::of(amountHeader, amount, 0.46, 0.94).masked(mask)};
    else
        l.cells = {Cell::of(QStringLiteral("เลข"), num, 0.04, 0.40, Qt::AlignHCenter),
                   Cell::of(amountHeader, amount, 0.44, 0.94).masked(mask)};
    l.sums = {{QStringLiteral("ยอดรวม="), {amount}}};
    l.sumMask = mask;
    return l;
}

ColumnLayout sideBySideLayout(const QString& title, const QString& second, const QStringList& headers,
                              const QStringList& sumLabels)
{
    ColumnLayout l;
    l.title = title;
    l.titleOnEveryPage = false;
    l.columns = 4;
    l.zoom = 150;
    const QString h = QStringLiteral("h");
    // value() gives an empty string when the list is too short, so a missing header only leaves
    // out that header cell.
    l.cells = {Cell::of(QStringLiteral("เลข"), QStringLiteral("num"), 0.03, 0.31, Qt::AlignHCenter),
               Cell::of(headers.value(0), h, 0.34, 0.64), Cell::of(headers.value(1), second, 0.66, 0.96)};
    l.sums = {{sumLabels.value(0), {h}}, {sumLabels.value(1), {second}}};
    return l;
}

ColumnLayout betLogLayout(const QString& title, const Cell& first, const QString& timeField)
{
    ColumnLayout l;
    l.title = title;
    l.orientation = QPageLayout::Portrait;
    l.columns = 1;
    l.zoom = 80;
    l.footer = false;
    // first has to end by 0.09, where the number cell begins, 17.1 mm into the 190 mm column. From
    // there each cell starts where the one before it ends, so their frames meet.
    l.cells = {first,
               Cell::of(QStringLiteral("เลข"), QStringLiteral("num"), 0.09, 0.21, Qt::AlignHCenter),
               Cell::of(QStringLiteral("บน"), QStringLiteral("h"), 0.21, 0.33),
               Cell::of(QStringLiteral("โต๊ด"), QStringLiteral("t"), 0.33, 0.45),
               Cell::of(QStringLiteral("ล่าง"), QStringLiteral("l"), 0.45, 0.57),
               Cell::of(QStringLiteral("รหัสการป้อน"), QStringLiteral("cus"), 0.57, 0.78, Qt::AlignLeft),
               Cell::of(QStringLiteral("เวลาป้อน"), timeField, 0.78, 1.0, Qt::AlignHCenter)};
    return l;
}

report::Report makeColumnReport(const ColumnLayout& l)
{
    report::Report r;
    r.title = l.title;
    r.orientation = l.orientation;
    r.columns = l.columns;
    r.zoom = l.zoom;
    // The A4 width less both side margins: 277 mm in landscape and 190 mm in portrait at the
    // default margin of 10. A margin changed on the returned report would no longer match the
    // positions computed from this.
    const double width = (l.orientation == QPageLayout::Landscape ? 297 : 210) - 2 * r.margin;
    const double cw = width / l.columns;

    report::Band& titled = l.titleOnEveryPage ? r.pageHeader : r.titleBand;
    // This assignment replaces the band's items, so it has to come before the page number is
    // appended: titled may be that same page header.
    titled = {12, {Item::title()}};
    if (l.pageNumberInHeader) {
        // The page number on every page, in the page header; beside the title when the title is there too.
        r.pageHeader.height = 12;
        r.pageHeader.items << Item::label(QStringLiteral("หน้าที่"), width - 40, 20, Qt::AlignRight).size(14)
                           << Item::pageNumber(width - 19, 18).named(QStringLiteral("page"));
    }

    r.columnHeader.height = 8;
    r.detail.height = 7;
    for (const Cell& c : l.cells) {
        // Measured from the left of its own column. With 3 landscape columns of 92.33 mm, a cell
        // from 0.26 to 0.50 starts at 24.0 mm and is 22.2 mm wide.
        const double x = c.from * cw;
        const double w = (c.to - c.from) * cw;
        Item item;
        switch (c.kind) {
        case Cell::Kind::Field:
            item = Item::field(c.field, x, w, c.align).masked(c.mask).framed();
            break;
        case Cell::Kind::Equals:
            item = Item::label(QStringLiteral("="), x, w, Qt::AlignHCenter);
            break;
        case Cell::Kind::RowNumber:
            item = Item::rowNumber(x, w, c.align).framed();
            break;
        }
        r.detail.items << item.named(c.name.isEmpty() ? c.field : c.name).size(l.detailPoints);
        if (!c.header.isEmpty())
            r.columnHeader.items << Item::label(c.header, x, w, Qt::AlignHCenter).framed();
    }

    // Without a footer the sums are not printed, nor is the page number unless it already went
    // into the header.
    if (!l.footer)
        return r;
    r.pageFooter.height = 9;
    r.pageFooter.items << Item::printedAt(0, 62);
    // Each sum takes 77 mm: label 36, gap 1, value 38, then 2 more. Two end at 216 mm, short of
    // the landscape page label at 237; a third would reach 293, past the 277 mm band. In portrait
    // only one fits before the label at 150.
    double x = 64;
    int n = 0;
    for (const FooterSum& s : l.sums) {
        r.pageFooter.items << Item::label(s.label, x, 36, Qt::AlignRight)
                           << Item::sum(s.fields, x + 37, 38).masked(l.sumMask).named(
                                  QStringLiteral("sum%1").arg(++n));
        x += 77;
    }
    if (!l.pageNumberInHeader)
        r.pageFooter.items << Item::label(QStringLiteral("หน้าที่"), width - 40, 20, Qt::AlignRight)
                           << Item::pageNumber(width - 19, 18).named(QStringLiteral("page"));
    return r;
}

} // namespace reports
