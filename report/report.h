#pragma once
// The band-report layer: a report is a set of bands over rows (read from a dataset or a row source); it lays out
// into pages of positioned texts and boxes (a plain model that tests read), which are painted into the print
// preview, a printer or a PDF file. Sizes are millimetres on the paper, fonts points.
//
//     report::Report r;
//     r.title = "สรุปยอด3ตัวบน";
//     r.columns = 5;
//     r.pageHeader = {8, {report::Item::title(0, 0)}};
//     r.detail = {7, {report::Item::field("num", 1, 20), report::Item::field("h", 22, 30, Qt::AlignRight)}};
//     report::Document d = report::layout(r, report::rowsOf(dataset), platform::clock().now());
//     report::preview().show(d);
//
// A report whose rows may be many streams them instead: Pages lays out each page when it is asked for, reading rows
// from a forward-only source as it goes, and the preview lays out and paints only the pages it shows.
//
//     report::Pages pages({r, db::RowQuery{.sql = ..., .key = "id"}, connectionString, now}, connection);
//     report::preview().show(pages);
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "db/rowsource.h"

class QPagedPaintDevice;
class QPainter;

namespace db {
class Dataset;
}

namespace report {

// ---- the rows a report prints --------------------------------------------------------------------------------

// Rows with named fields, as read from a dataset (or made by hand).
struct Rows {
    QStringList names;
    QVector<QVector<QVariant>> values;

    int count() const { return int(values.size()); }
    int indexOf(const QString& field) const { return int(names.indexOf(field)); }
    // Null for a field the rows do not have.
    QVariant value(int row, const QString& field) const;
};

// Every row of an open dataset, from its first; the dataset's position is left at its end.
Rows rowsOf(db::Dataset& d);

// One row as a print hook sees it.
class Row {
public:
    Row(const Rows& rows, int index);
    Row(const QStringList& names, const QVector<QVariant>& values) : m_names(&names), m_values(&values) {}
    // Null for a field the row does not have.
    QVariant value(const QString& field) const;

private:
    const QStringList* m_names;
    const QVector<QVariant>* m_values = nullptr;
};

// ---- the design ------------------------------------------------------------------------------------------------

struct Style {
    double pointSize = 14;
    bool bold = false;
    bool underline = false;
    QColor colour = Qt::black;
    bool operator==(const Style&) const = default;
};

// A text a band prints.
struct Item {
    enum class Kind {
        Text,      // text as given
        Title,     // the report's title
        Field,     // detail and summary: a field of the row, through mask
        RowNumber, // detail: the count of rows printed up to this one (1 for the first)
        PageNumber,
        PrintedAt, // the date and time of printing
        Sum,       // the running sum of fields over the rows printed so far (on the last page: all), through mask
    };
    Kind kind = Kind::Text;
    QString text;       // Text
    QStringList fields; // Field: one; Sum: one or more, added
    QString mask;       // Field, Sum: see formatMasked; empty: as stored
    double x = 0;       // from the band's left (in a detail or column header band: from its column's left)
    double width = 0;   // 0 or less: to the band's right edge
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Style style;
    bool frame = false; // a box around the text's cell
    QString name;       // how print hooks and tests know it ("QRDBText1")

    static Item label(const QString& text, double x, double width, Qt::Alignment align = Qt::AlignLeft);
    static Item title(double x = 0, double width = 0, Qt::Alignment align = Qt::AlignHCenter);
    static Item field(const QString& field, double x, double width, Qt::Alignment align = Qt::AlignLeft);
    static Item sum(const QStringList& fields, double x, double width, Qt::Alignment align = Qt::AlignLeft);
    static Item pageNumber(double x, double width, Qt::Alignment align = Qt::AlignLeft);
    static Item printedAt(double x, double width, Qt::Alignment align = Qt::AlignLeft);
    static Item rowNumber(double x, double width, Qt::Alignment align = Qt::AlignRight);
    // Chainable changes.
    Item& named(const QString& n) { name = n; return *this; }
    Item& size(double points) { style.pointSize = points; return *this; }
    Item& bold(bool on = true) { style.bold = on; return *this; }
    Item& masked(const QString& m) { mask = m; return *this; }
    Item& framed(bool on = true) { frame = on; return *this; }
};

// A band: its height and its texts. A height of 0 leaves it out.
struct Band {
    double height = 0;
    QList<Item> items;
    bool present() const { return height > 0; }
};

enum class BandKind { Title, PageHeader, ColumnHeader, Detail, Summary, PageFooter };

struct Report {
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Landscape; // A4 always
    double margin = 10;  // all four sides
    int columns = 1;     // detail rows flow down the page in this many columns side by side
    int zoom = 100;      // the preview opens at this zoom, in percent
    Band titleBand;      // first page only, at its top
    Band pageHeader;     // every page
    Band columnHeader;   // every page, repeated over each column
    Band detail;         // one per row
    Band summary;        // once, after the last row
    Band pageFooter;     // every page, at its foot
    // Runs for each item of the detail band but its Sum items, of each row just before it prints; may change the
    // style (colour, bold, underline) of that one text. A PDF or printer job runs it on the job's thread: it
    // captures values, not windows.
    std::function<void(const Row& row, const Item& item, Style& style)> onPrint;
};

// ---- the laid-out pages (what tests read) ---------------------------------------------------------------------

struct TextItem {
    QRectF rect; // on the paper, mm from its top-left corner
    QString text;
    Style style;
    Qt::Alignment align;
    BandKind band;
    QString name;  // the item's name
    int row = -1;  // detail texts: the row printed (0-based)
};

struct Page {
    int number = 1;
    QList<TextItem> texts;
    QList<QRectF> boxes;

    // Every text in print order.
    QStringList textList() const;
    // The texts of the items of that name, in print order.
    QList<TextItem> named(const QString& name) const;
    // The first text of that content, or nullptr.
    const TextItem* find(const QString& text) const;
};

struct Document {
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    QSizeF paper; // mm
    int zoom = 100;
    QList<Page> pages;
};

// Lays the rows out into pages. A report without rows still prints one page with its bands, sums 0.
Document layout(const Report& r, const Rows& rows, const QDateTime& printedAt);

// ---- pages laid out as they are asked for ------------------------------------------------------------------------

// A report whose rows are read as its pages are laid out: its design, the query of its rows and the file they are
// read from. A value: a job on another thread lays the same pages out again on a connection of its own.
struct StreamedReport {
    Report design;
    db::RowQuery rows;
    QString connectionString;
    QDateTime printedAt;
};

// The pages of a report, each laid out when it is asked for from the rows read up to it: no copy of all the rows
// and only a few laid-out pages are kept; where each page starts (the rows before it, the running sums) is kept, so
// going back to a page reads from there again. One thread uses it at a time.
class Pages {
public:
    // Rows from a source (a db::RowQuery opened on the window's connection, or rows in memory).
    Pages(Report design, std::unique_ptr<db::RowSource> rows, const QDateTime& printedAt);
    // A streamed report on that connection; recipe() gives it back. Throws db::DbError.
    Pages(const StreamedReport& streamed, std::shared_ptr<db::Connection> connection);
    // The pages of a document laid out already.
    explicit Pages(Document laidOut);
    ~Pages();
    Pages(const Pages&) = delete;
    Pages& operator=(const Pages&) = delete;

    QString title() const { return m_title; }
    QPageLayout::Orientation orientation() const { return m_orientation; }
    QSizeF paper() const { return m_paper; }
    int zoom() const { return m_zoom; }
    // How to lay these pages out again elsewhere; nullopt for a document laid out already.
    const std::optional<StreamedReport>& recipe() const { return m_recipe; }

    // Page index (0-based), laid out now unless it is one of the few kept; nullptr past the last page. The pointer
    // holds until the next call. Throws db::DbError.
    const Page* page(int index);
    // The pages known to exist so far, and whether that is all of them.
    int knownPages() const;
    bool complete() const;
    // Counts pages on from the last known one, for about that long or to the end; true when all are known.
    bool countFor(int milliseconds);
    // Rows read to reach the furthest page laid out, and how many there are in all (-1: not known).
    qint64 rowsRead() const;
    qint64 expectedRows() const;
    // Lets the row source go of its statement (while nobody reads, writers of the file must not wait).
    void release();

    // Every page in one document.
    Document document();

private:
    class Maker;
    QString m_title;
    QPageLayout::Orientation m_orientation = QPageLayout::Landscape;
    QSizeF m_paper;
    int m_zoom = 100;
    std::optional<StreamedReport> m_recipe;
    std::optional<Document> m_laidOut;
    std::unique_ptr<Maker> m_maker;
    std::map<int, Page> m_kept; // the latest pages asked for
};

// A number through a mask: empty mask, the value as stored (300.0 -> "300"); a mask of '#' (and ',' for thousands
// groups, as "###,###") a whole number rounded half to even, with 0 printed as nothing.
QString formatMasked(const QVariant& value, const QString& mask);

// ---- output ------------------------------------------------------------------------------------------------------

// The Thai font the reports print in: the first installed of the families the set-up installs, else the default.
QString fontFamily();
// Paints every page into the device (a printer or a PDF writer), setting its page layout to the document's; false
// when the device cannot be painted on (a file that cannot be written). drawn, when given, gets each page's texts in
// the order they were drawn.
bool paint(const Document& d, QPagedPaintDevice& device, QList<QStringList>* drawn = nullptr);
// Paints one page at dotsPerMm device dots a millimetre; drawn, when given, gets its texts in the order drawn.
void paintPage(const Page& page, QPainter& painter, double dotsPerMm, QStringList* drawn = nullptr);
// Writes the document as a PDF file; false (with the reason in *error) when the file cannot be written.
bool writePdf(const Document& d, const QString& path, QString* error = nullptr);

// Told after each page written: the pages written so far; false stops the output.
using PageProgress = std::function<bool(int pagesDone)>;
// The same for pages laid out as they are painted: only one page is in memory at a time. A stopped output returns
// false with *error empty; a PDF file is written under its name only when complete (nothing is left at path
// otherwise). Throws db::DbError when a page's rows cannot be read.
bool paint(Pages& pages, QPagedPaintDevice& device, const PageProgress& progress = {});
// A PDF file is painted in runs of pages side by side, joined in order as they are done.
struct PdfRuns {
    int pages = 0;    // a run's pages; 0: the usual
    int painters = 0; // threads painting; 0: as the machine's cores allow
};
bool writePdf(Pages& pages, const QString& path, QString* error = nullptr, const PageProgress& progress = {},
              PdfRuns runs = {});

// Where a laid-out report goes to be looked at: the modal print preview (print, printer choice, save as PDF), or
// what a test installs. show() returns when the preview is closed.
class Preview {
public:
    virtual ~Preview() = default;
    virtual void show(const Document& d) = 0;
    // Pages laid out as they are shown; by default all of them laid out first and shown as one document.
    virtual void show(Pages& pages) { show(pages.document()); }
};

// The installed preview; the print preview dialog when none is installed.
Preview& preview();

// For tests: installed while it lives, it keeps each document instead of showing it.
class RecordingPreview : public Preview {
public:
    RecordingPreview();
    ~RecordingPreview() override;
    RecordingPreview(const RecordingPreview&) = delete;
    RecordingPreview& operator=(const RecordingPreview&) = delete;
    void show(const Document& d) override;
    using Preview::show;

    QList<Document> shown;
    // Called for each document as it is shown: to look at the program's state while the preview is open.
    std::function<void(const Document&)> onShow;

private:
    Preview* m_previous;
};

} // namespace report
