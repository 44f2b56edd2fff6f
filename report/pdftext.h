#pragma once
// PDF files as our writer lays them out, object by object: the characters behind the glyphs, and runs of pages
// painted apart joined into one file.
//
// Thai shaping draws tone marks over short consonants with substitute glyphs that map to private-use code points,
// and splits SARA AM in two, so a PDF reader would give back other characters than were printed. Each text the
// painter drew is marked with the text itself (ActualText), which readers use for search, copy and extraction; what
// the page shows is unchanged.
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QStringList>
#include <optional>

namespace report {

// One object: its number and its bytes from "N 0 obj" to the line after "endobj".
struct PdfObject {
    int id = 0;
    QByteArray bytes;
};

// A PDF with one cross-reference table and a flat page tree, as our writer writes it.
struct PdfFile {
    QByteArray header;        // what comes before the first object
    QList<PdfObject> objects; // in file order
    int info = 0;             // the document information, the catalog and the page tree
    int catalog = 0;
    int pageTree = 0;
    QList<int> pages;         // the page objects, in page order
};

// Nullopt when the PDF is not laid out as our writer lays it out.
std::optional<PdfFile> readPdf(const QByteArray& pdf);

// Marks the n-th text block of page p as drawn[p][n]. A page whose text blocks do not match its list one to one is
// left as it is. Returns the pages marked.
int markActualText(PdfFile& pdf, const QList<QStringList>& drawn);

// Writes the PDFs of consecutive runs of one document's pages as one file: each run's objects renumbered, one
// information and catalog from the first run, one page tree over every run's pages in order.
class PdfJoin {
public:
    explicit PdfJoin(QIODevice& out) : m_out(out) {}
    // False when out could not be written.
    bool add(const PdfFile& part);
    bool finish();

private:
    bool write(const QByteArray& bytes);
    bool writeObject(int id, const QByteArray& bytes);

    QIODevice& m_out;
    qint64 m_written = 0;
    QList<qint64> m_offsets{0}; // by new object number; 0 is the free head of the table
    QByteArray m_info;          // the first run's, renumbered
    QByteArray m_catalog;
    QByteArray m_kids;
    int m_pages = 0;
};

} // namespace report
