// Laying the bands out into pages.
#include "db/dataset.h"
#include "report/report.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace report {

// Turns a report design and its rows into pages of placed texts and boxes, measured in
// millimetres. Pages hands them out by index, either from a finished Document or from Maker, which
// lays them out from a row source as they are asked for. Maker notes where each page starts
// (source mark, rows printed, running sums), so an earlier page is made again by seeking back and
// a later one is reached by counting through those between. Bands must be laid out in printing
// order, as the running sums and row count advance with the detail rows. layout() takes the same
// path over rows in memory and collects the pages.
QVariant Rows::value(int row, const QString& field) const
{
    const int i = indexOf(field);
    if (i < 0 || row < 0 || row >= count())
        return QVariant();
    return values[row].value(i);
}

// Walks the dataset from its first record to the end and leaves its cursor there. recordCount()
// only reserves space; the loop decides how many rows are copied.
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
    // Vertical centring is added to whatever is passed, so callers give the horizontal part only.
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

// The list of fields, in this order, is the key of the running sum: items with an equal list share
// one total, and a list of several fields adds them all together.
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

// The pointer goes into this page's own texts, so it holds only while the page lives and its texts
// are not changed.
const TextItem* Page::find(const QString& text) const
{
    for (const TextItem& t : texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// An empty mask gives the value as the dataset writes it. With any other mask a null gives
// nothing, a value that is no number gives its plain text, and a number is rounded to a whole one;
// of the mask itself only the presence of a comma counts.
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
    // Tested after rounding, so 0.5 and -0.4 print blank just as 0 does.
    if (whole == 0)
        return QString();
    // The sign is put back at the end, so that the grouping counts digits only: 1234567 gets a
    // comma at 4, then at 1, giving 1,234,567, and -123 does not become -,123.
    QString digits = QString::number(whole < 0 ? -whole : whole);
    if (mask.contains(QLatin1Char(',')))
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, QLatin1Char(','));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

namespace {

// The rows of a Rows value as a source, without a copy.
class RowsView : public db::RowSource {
public:
    // Only a reference is kept: the Rows must outlive the view.
    explicit RowsView(const Rows& rows) : m_rows(rows) {}
    QStringList names() const override { return m_rows.names; }
    bool next(QVector<QVariant>& row) override
    {
        if (m_next >= m_rows.count())
            return false;
        row = m_rows.values[int(m_next++)];
        return true;
    }
    // The mark is the count of rows already handed out, which is also the index of the next one.
    db::RowMark mark() const override { return {m_next, {}}; }
    void seek(const db::RowMark& m) override { m_next = m.rows; }
    qint64 expectedRows() const override { return m_rows.count(); }

private:
    const Rows& m_rows;
    qint64 m_next = 0;
};

} // namespace

// An index out of range leaves m_values null, and value() then answers with an invalid QVariant.
// Both pointers go into rows, which must outlive this Row.
Row::Row(const Rows& rows, int index)
    : m_names(&rows.names), m_values(index >= 0 && index < rows.count() ? &rows.values[index] : nullptr)
{
}

QVariant Row::value(const QString& field) const
{
    const int i = int(m_names->indexOf(field));
    if (i < 0 || !m_values)
        return QVariant();
    return m_values->value(i);
}

// Lays pages out one at a time from the rows of a source, with a row read ahead to know whether the rows are done.
class Pages::Maker {
public:
    // Where a page starts: all a page needs to be laid out again.
    struct Start {
        db::RowMark mark;
        qint64 printed = 0;
        QVector<double> sums;
        bool summaryDone = false;
    };

    Maker(Report r, std::unique_ptr<db::RowSource> rows, const QDateTime& printedAt)
        : m_r(std::move(r)), m_rows(std::move(rows)),
          m_printedAt(printedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
    {
        const bool landscape = m_r.orientation == QPageLayout::Landscape;
        m_paper = landscape ? QSizeF(297, 210) : QSizeF(210, 297);
        m_left = m_r.margin;
        m_width = m_paper.width() - 2 * m_r.margin;
        // At least one column, as the width is divided by this number.
        m_columns = std::max(1, m_r.columns);
        m_columnWidth = m_width / m_columns;
        m_names = m_rows->names();
        // The running sums are kept per set of fields, so that every Sum item over the same fields agrees.
        for (const Band* b : {&m_r.titleBand, &m_r.pageHeader, &m_r.columnHeader, &m_r.detail, &m_r.summary,
                              &m_r.pageFooter})
            for (const Item& i : b->items)
                if (i.kind == Item::Kind::Sum && !m_sumKeys.contains(i.fields))
                    m_sumKeys << i.fields;
        for (const QStringList& key : m_sumKeys) {
            QVector<int> at;
            // A field the source lacks is kept as -1, which next() skips when adding up.
            for (const QString& f : key)
                at << int(m_names.indexOf(f));
            m_sumFields << at;
        }
        m_sums.fill(0, int(m_sumKeys.size()));
        // A report without a summary counts it as done from the start, so the end of the rows
        // alone completes it.
        m_summaryDone = !m_r.summary.present();
        m_starts.append({m_rows->mark(), 0, m_sums, m_summaryDone});
    }

    const Report& report() const { return m_r; }
    QSizeF paper() const { return m_paper; }
    // The last start belongs to a page still to be laid out, which is sure to exist until the
    // report is complete; then it only marks the end. A three-page report thus counts 1 at first,
    // and 3 both before and after its third page is made.
    int knownPages() const { return int(m_starts.size()) - (m_complete ? 1 : 0); }
    bool complete() const { return m_complete; }
    qint64 rowsRead() const { return m_furthestRow; }
    qint64 expectedRows() const { return m_rows->expectedRows(); }
    void release() { m_rows->release(); }

    // Page index laid out (into out, or only counted when out is null); false past the last page.
    bool make(int index, Page* out)
    {
        if (index >= int(m_starts.size())) {
            if (m_complete)
                return false;
            // An unknown page can only be reached from the last known start, counting pages
            // without keeping them until m_at is the one wanted.
            if (m_at != int(m_starts.size()) - 1)
                restore(int(m_starts.size()) - 1);
            while (m_at < index)
                if (!next(nullptr))
                    return false;
        } else if (m_at != index) {
            if (m_complete && index == int(m_starts.size()) - 1)
                return false;
            restore(index);
        }
        return next(out);
    }

private:
    void restore(int index)
    {
        const Start& s = m_starts[index];
        m_rows->seek(s.mark);
        // The row read ahead belongs to the old place, and the source may have been at its end
        // there: both must be forgotten after a seek.
        m_hasPeek = false;
        m_exhausted = false;
        m_printed = s.printed;
        m_sums = s.sums;
        m_summaryDone = s.summaryDone;
        m_at = index;
    }

    // With a row read ahead the source is already one past the next row to print, so the mark
    // taken before that read is the true place. Using the source's own mark would lose a row at
    // the page break.
    db::RowMark position() const { return m_hasPeek ? m_peekMark : m_rows->mark(); }

    bool peek()
    {
        if (!m_hasPeek && !m_exhausted) {
            m_peekMark = m_rows->mark();
            m_hasPeek = m_rows->next(m_peekRow);
            m_exhausted = !m_hasPeek;
        }
        return m_hasPeek;
    }

    // Lays out the page at m_at and moves on to the next; false when there is none.
    bool next(Page* out)
    {
        if (m_at == int(m_starts.size()) - 1 && m_complete)
            return false;
        Page scratch;
        Page& p = out ? *out : scratch;
        p = Page();
        p.number = m_at + 1;
        m_page = p.number;
        // When only counting, band() returns heights without making texts or calling onPrint; rows
        // are still read and summed, as the next start needs them.
        m_keep = out != nullptr;
        const double bottom = m_paper.height() - m_r.margin - m_r.pageFooter.height;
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
            m_r.detail.present() ? std::max(1, int(std::floor((bottom - detailTop) / m_r.detail.height + 1e-9))) : 0;
        // The row count per column has a minimum of 1, so a detail band taller than the page still
        // moves on by a row. The 1e-9 keeps an exact fit from being rounded down to one row fewer.
        int placed = 0;
        double lastBottom = detailTop;
        while (perColumn > 0 && placed < perColumn * m_columns && peek()) {
            std::swap(m_row, m_peekRow);
            m_hasPeek = false;
            // With 30 rows per column, the row with placed 31 goes to column 1, one row below the
            // top.
            const int c = placed / perColumn;
            const double rowTop = detailTop + (placed % perColumn) * m_r.detail.height;
            // Added before the band is laid out, so a Sum in the detail band includes its own row;
            // one in the page header shows what earlier pages carried over.
            for (int k = 0; k < m_sumFields.size(); ++k)
                for (int f : m_sumFields[k])
                    if (f >= 0)
                        m_sums[k] += m_row.value(f).toDouble();
            band(p, m_r.detail, BandKind::Detail, columnLeft(c), m_columnWidth, rowTop);
            // With several columns the summary has to clear the longest one, not the last one
            // filled.
            lastBottom = std::max(lastBottom, rowTop + m_r.detail.height);
            ++placed;
            ++m_printed;
        }
        // A report without a detail band prints no rows: without this it would add pages for ever.
        const bool rowsDone = perColumn == 0 || !peek();
        if (rowsDone && !m_summaryDone) {
            // The summary follows the last row; when it does not fit it starts the next page.
            if (lastBottom + m_r.summary.height <= bottom + 1e-9 || placed == 0) {
                // A page without rows takes the summary even when it is too tall; moving it on
                // again would add pages without end.
                band(p, m_r.summary, BandKind::Summary, m_left, m_width, lastBottom);
                m_summaryDone = true;
            }
        }
        band(p, m_r.pageFooter, BandKind::PageFooter, m_left, m_width, bottom);
        m_furthestRow = std::max(m_furthestRow, m_printed);
        ++m_at;
        // A page made again already has its successor's start in the list; only a page reached for
        // the first time adds one.
        if (m_at == int(m_starts.size())) {
            m_starts.append({position(), m_printed, m_sums, m_summaryDone});
            if (rowsDone && m_summaryDone)
                m_complete = true;
        }
        return true;
    }

    double columnLeft(int c) const { return m_left + c * m_columnWidth; }

    QVariant field(const QString& name) const
    {
        const int i = int(m_names.indexOf(name));
        return i < 0 ? QVariant() : m_row.value(i);
    }

    QString textOf(const Item& i) const
    {
        switch (i.kind) {
        case Item::Kind::Text: return i.text;
        case Item::Kind::Title: return m_r.title;
        case Item::Kind::Field: return formatMasked(field(i.fields.value(0)), i.mask);
        // Counts through the whole report, not per page; m_printed is raised after the detail
        // band, hence the + 1.
        case Item::Kind::RowNumber: return QString::number(m_printed + 1);
        case Item::Kind::PageNumber: return QString::number(m_page);
        case Item::Kind::PrintedAt: return m_printedAt;
        case Item::Kind::Sum: return formatMasked(m_sums.value(int(m_sumKeys.indexOf(i.fields))), i.mask);
        }
        return QString();
    }

    // Lays one band out at top (only counted unless the page is kept); returns the top of what follows.
    double band(Page& p, const Band& b, BandKind kind, double left, double width, double top)
    {
        if (!b.present())
            return top;
        if (!m_keep)
            return top + b.height;
        const bool detail = kind == BandKind::Detail;
        for (const Item& i : b.items) {
            // A width of 0 reaches to the band's right edge: at x 150 in a band 190 wide it
            // becomes 40.
            const double w = i.width > 0 ? i.width : width - i.x;
            const QRectF rect(left + i.x, top, w, b.height);
            // A copy, so that what onPrint changes for one row does not stay in the design.
            Style style = i.style;
            if (detail && m_r.onPrint && i.kind != Item::Kind::Sum)
                m_r.onPrint(Row(m_names, m_row), i, style);
            p.texts.append({rect, textOf(i), style, i.align, kind, i.name, detail ? int(m_printed) : -1});
            if (i.frame)
                p.boxes.append(rect);
        }
        return top + b.height;
    }

    Report m_r;
    std::unique_ptr<db::RowSource> m_rows;
    QString m_printedAt;
    QStringList m_names;
    QSizeF m_paper;
    double m_left = 0;
    double m_width = 0;
    int m_columns = 1;
    double m_columnWidth = 0;
    QList<QStringList> m_sumKeys;
    QList<QVector<int>> m_sumFields;
    QList<Start> m_starts; // of every page known, and of the one after the last (its end)
    bool m_complete = false;
    qint64 m_furthestRow = 0;

    // The place the next page is laid out from.
    int m_at = 0;
    qint64 m_printed = 0;
    QVector<double> m_sums;
    bool m_summaryDone = false;
    QVector<QVariant> m_row;
    QVector<QVariant> m_peekRow;
    db::RowMark m_peekMark;
    bool m_hasPeek = false;
    bool m_exhausted = false;
    int m_page = 1;
    bool m_keep = true;
};

// The title, orientation and zoom are read before design is moved into the Maker. Members are
// initialised in the order they are declared, so m_maker has to stay declared after them.
Pages::Pages(Report design, std::unique_ptr<db::RowSource> rows, const QDateTime& printedAt)
    : m_title(design.title), m_orientation(design.orientation), m_zoom(design.zoom),
      m_maker(std::make_unique<Maker>(std::move(design), std::move(rows), printedAt))
{
    m_paper = m_maker->paper();
}

Pages::Pages(const StreamedReport& streamed, std::shared_ptr<db::Connection> connection)
    : Pages(streamed.design, streamed.rows.open(std::move(connection)), streamed.printedAt)
{
    m_recipe = streamed;
}

// There is no Maker in this case, so the other methods must look at m_laidOut before they use
// m_maker.
Pages::Pages(Document laidOut)
    : m_title(laidOut.title), m_orientation(laidOut.orientation), m_paper(laidOut.paper), m_zoom(laidOut.zoom),
      m_laidOut(std::move(laidOut))
{
}

Pages::~Pages() = default;

// The pointer may go stale at the next call, which can drop that page from the kept ones. Null
// means a negative index or one past the last page.
const Page* Pages::page(int index)
{
    if (index < 0)
        return nullptr;
    if (m_laidOut)
        return index < m_laidOut->pages.size() ? &m_laidOut->pages[index] : nullptr;
    if (auto kept = m_kept.find(index); kept != m_kept.end())
        return &kept->second;
    Page p;
    if (!m_maker->make(index, &p))
        return nullptr;
    // A few pages either side of the one shown are kept, for a preview that pages back and forth.
    constexpr int kKept = 8;
    // Makes room by dropping the page furthest from the one asked for: with 0 to 7 kept, asking
    // for 8 drops 0.
    if (m_kept.size() >= kKept) {
        auto furthest = std::max_element(m_kept.begin(), m_kept.end(), [index](const auto& a, const auto& b) {
            return std::abs(a.first - index) < std::abs(b.first - index);
        });
        m_kept.erase(furthest);
    }
    return &(m_kept[index] = std::move(p));
}

int Pages::knownPages() const { return m_laidOut ? int(m_laidOut->pages.size()) : m_maker->knownPages(); }

bool Pages::complete() const { return m_laidOut || m_maker->complete(); }

bool Pages::countFor(int milliseconds)
{
    if (complete())
        return true;
    QElapsedTimer t;
    t.start();
    // Asking for the index just past the known pages makes the Maker lay out up to two pages. The
    // clock is read only between such calls, so the time given can be overrun by that much.
    while (!m_maker->complete() && t.elapsed() < milliseconds)
        m_maker->make(m_maker->knownPages(), nullptr);
    return m_maker->complete();
}

qint64 Pages::rowsRead() const { return m_laidOut ? 0 : m_maker->rowsRead(); }

qint64 Pages::expectedRows() const { return m_laidOut ? 0 : m_maker->expectedRows(); }

void Pages::release()
{
    if (m_maker)
        m_maker->release();
}

// Lays every page out again from the first, past the kept ones, and holds them all in memory at
// once.
Document Pages::document()
{
    if (m_laidOut)
        return *m_laidOut;
    Document d;
    d.title = m_title;
    d.orientation = m_orientation;
    d.paper = m_paper;
    d.zoom = m_zoom;
    for (int i = 0;; ++i) {
        Page p;
        if (!m_maker->make(i, &p))
            break;
        d.pages.append(std::move(p));
    }
    return d;
}

// The view refers to rows only until document() has returned its own copy of the pages.
Document layout(const Report& r, const Rows& rows, const QDateTime& printedAt)
{
    return Pages(r, std::make_unique<RowsView>(rows), printedAt).document();
}

} // namespace report
