// Laying the bands out into pages.
#include "db/dataset.h"
#include "report/report.h"

#include <algorithm>
#include <cmath>

namespace report {

QVariant Rows::value(int row, const QString& field) const
{
    const int i = indexOf(field);
    if (i < 0 || row < 0 || row >= count())
        return QVariant();
    return values[row].value(i);
}

Rows rowsOf(db::Dataset& d)
{
    Rows out;
    out.names = d.fieldNames();
    out.values.reserve(d.recordCount());
    const int n = d.fieldCount();
    for (d.first(); !d.eof(); d.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i)
            row[i] = d.field(i);
        out.values.append(std::move(row));
    }
    return out;
}

Item Item::label(const QString& text, double x, double width, Qt::Alignment align)
{
    Item i;
    i.text = text;
    i.x = x;
    i.width = width;
    i.align = align | Qt::AlignVCenter;
    return i;
}

Item Item::title(double x, double width, Qt::Alignment align)
{
    Item i = label(QString(), x, width, align);
    i.kind = Kind::Title;
    i.style.pointSize = 18;
    return i;
}

Item Item::field(const QString& f, double x, double width, Qt::Alignment align)
{
    Item i = label(QString(), x, width, align);
    i.kind = Kind::Field;
    i.fields = {f};
    return i;
}

Item Item::sum(const QStringList& fs, double x, double width, Qt::Alignment align)
{
    Item i = label(QString(), x, width, align);
    i.kind = Kind::Sum;
    i.fields = fs;
    return i;
}

Item Item::pageNumber(double x, double width, Qt::Alignment align)
{
    Item i = label(QString(), x, width, align);
    i.kind = Kind::PageNumber;
    return i;
}

Item Item::printedAt(double x, double width, Qt::Alignment align)
{
    Item i = label(QString(), x, width, align);
    i.kind = Kind::PrintedAt;
    return i;
}

Item Item::rowNumber(double x, double width, Qt::Alignment align)
{
    Item i = label(QString(), x, width, align);
    i.kind = Kind::RowNumber;
    return i;
}

QStringList Page::textList() const
{
    QStringList out;
    out.reserve(texts.size());
    for (const TextItem& t : texts)
        out << t.text;
    return out;
}

QList<TextItem> Page::named(const QString& name) const
{
    QList<TextItem> out;
    for (const TextItem& t : texts)
        if (t.name == name)
            out << t;
    return out;
}

const TextItem* Page::find(const QString& text) const
{
    for (const TextItem& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

QString formatMasked(const QVariant& value, const QString& mask)
{
    if (mask.isEmpty())
        return db::Dataset::asText(value);
    if (value.isNull() || !value.isValid())
        return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    // nearbyint follows the default rounding mode: halves to the even neighbour, as the book rounds.
    const qint64 whole = static_cast<qint64>(std::nearbyint(d));
    if (whole == 0)
        return QString();
    QString digits = QString::number(whole < 0 ? -whole : whole);
    if (mask.contains(QLatin1Char(',')))
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {

double sumOf(const Rows& rows, int row, const QStringList& fields)
{
    double s = 0;
    for (const QString& f : fields)
        s += rows.value(row, f).toDouble();
    return s;
}

class Layouter {
public:
    Layouter(const Report& r, const Rows& rows, const QDateTime& printedAt)
        : m_r(r), m_rows(rows), m_printedAt(printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
    {
        const bool landscape = r.orientation == QPageLayout::Landscape;
        m_paper = landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        m_left = r.margin;
        m_width = m_paper.width() - 2 * r.margin;
        m_columns = std::max(1, r.columns);
        m_columnWidth = m_width / m_columns;
        // The running sums are kept per set of fields, so that every Sum item over the same fields agrees.
        for (const Band* b : {&r.titleBand, &r.pageHeader, &r.columnHeader, &r.detail, &r.summary, &r.pageFooter})
            for (const Item& i : b->items)
                if (i.kind == Item::Kind::Sum && !m_sumKeys.contains(i.fields))
                    m_sumKeys << i.fields;
        m_sums.fill(0, int(m_sumKeys.size()));
    }

    Document run()
    {
        Document d;
        d.title = m_r.title;
        d.orientation = m_r.orientation;
        d.paper = m_paper;
        d.zoom = m_r.zoom;

        const double bottom = m_paper.height() - m_r.margin - m_r.pageFooter.height;
        int next = 0;
        bool summaryDone = !m_r.summary.present();
        while (true) {
            Page p;
            p.number = int(d.pages.size()) + 1;
            m_page = p.number;
            double y = m_r.margin;
            if (p.number == 1)
                y = band(p, m_r.titleBand, BandKind::Title, m_left, m_width, y);
            y = band(p, m_r.pageHeader, BandKind::PageHeader, m_left, m_width, y);
            const double headerTop = y;
            if (m_r.columnHeader.present()) {
                for (int c = 0; c < m_columns; ++c)
                    band(p, m_r.columnHeader, BandKind::ColumnHeader, columnLeft(c), m_columnWidth, headerTop);
                y += m_r.columnHeader.height;
            }
            const double detailTop = y;
            // Rows flow down a column, then into the next one.
            const int perColumn =
                m_r.detail.present() ? std::max(1, int(std::floor((bottom - detailTop) / m_r.detail.height + 1e-9)))
                                     : 0;
            int placed = 0;
            double lastBottom = detailTop;
            while (next < m_rows.count() && perColumn > 0 && placed < perColumn * m_columns) {
                const int c = placed / perColumn;
                const double rowTop = detailTop + (placed % perColumn) * m_r.detail.height;
                m_row = next;
                for (int k = 0; k < m_sumKeys.size(); ++k)
                    m_sums[k] += sumOf(m_rows, next, m_sumKeys[k]);
                band(p, m_r.detail, BandKind::Detail, columnLeft(c), m_columnWidth, rowTop);
                lastBottom = std::max(lastBottom, rowTop + m_r.detail.height);
                ++placed;
                ++next;
            }
            // A report without a detail band prints no rows: without this it would add pages for ever.
            const bool rowsDone = next >= m_rows.count() || perColumn == 0;
            if (rowsDone && !summaryDone) {
                // The summary follows the last row; when it does not fit it starts the next page.
                if (lastBottom + m_r.summary.height <= bottom + 1e-9 || placed == 0) {
                    band(p, m_r.summary, BandKind::Summary, m_left, m_width, lastBottom);
                    summaryDone = true;
                }
            }
            band(p, m_r.pageFooter, BandKind::PageFooter, m_left, m_width, bottom);
            d.pages.append(std::move(p));
            if (rowsDone && summaryDone)
                break;
        }
        return d;
    }

private:
    double columnLeft(int c) const { return m_left + c * m_columnWidth; }

    QString textOf(const Item& i) const
    {
        switch (i.kind) {
        case Item::Kind::Text: return i.text;
        case Item::Kind::Title: return m_r.title;
        case Item::Kind::Field: return formatMasked(m_rows.value(m_row, i.fields.value(0)), i.mask);
        case Item::Kind::RowNumber: return QString::number(m_row + 1);
        case Item::Kind::PageNumber: return QString::number(m_page);
        case Item::Kind::PrintedAt: return m_printedAt;
        case Item::Kind::Sum: return formatMasked(m_sums.value(int(m_sumKeys.indexOf(i.fields))), i.mask);
        }
        return QString();
    }

    // Lays one band out at top; returns the top of what follows.
    double band(Page& p, const Band& b, BandKind kind, double left, double width, double top)
    {
        if (!b.present())
            return top;
        const bool detail = kind == BandKind::Detail;
        for (const Item& i : b.items) {
            const double w = i.width > 0 ? i.width : width - i.x;
            const QRectF rect(left + i.x, top, w, b.height);
            Style style = i.style;
            if (detail && m_r.onPrint && i.kind != Item::Kind::Sum)
                m_r.onPrint(Row(m_rows, m_row), i, style);
            p.texts.append({rect, textOf(i), style, i.align, kind, i.name, detail ? m_row : -1});
            if (i.frame)
                p.boxes.append(rect);
        }
        return top + b.height;
    }

    const Report& m_r;
    const Rows& m_rows;
    QString m_printedAt;
    QSizeF m_paper;
    double m_left = 0;
    double m_width = 0;
    int m_columns = 1;
    double m_columnWidth = 0;
    QList<QStringList> m_sumKeys;
    QVector<double> m_sums;
    int m_page = 1;
    int m_row = -1;
};

} // namespace

Document layout(const Report& r, const Rows& rows, const QDateTime& printedAt)
{
    return Layouter(r, rows, printedAt).run();
}

} // namespace report
