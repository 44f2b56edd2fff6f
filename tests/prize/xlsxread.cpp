/*
 * Reads a workbook back without a spreadsheet library: zlib inflates the zip's entries and
 * QXmlStreamReader walks the XML parts. read() loads the shared strings and the cell formats
 * first, because sheet cells hold only indexes into both. String indexes are resolved while a
 * sheet is parsed; style indexes stay as numbers until styleAt() looks them up. Each Sheet carries
 * its own list of formats, so it can answer without its Book. Parts that are absent read as empty,
 * and only a file without zip entries sets an error text.
 */
#include "tests/prize/xlsxread.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtEndian>
#include <zlib.h>

using namespace Qt::StringLiterals;

namespace xlsxread {

namespace {

// The entries of a zip file by name, inflated: an .xlsx is a zip of XML parts.
class Zip {
public:
    // Indexes the entries by name and inflates nothing yet. If the file cannot be opened the data
    // stays empty, the search loop does not run and ok() is false.
    explicit Zip(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_data = f.readAll();
        // The end of the central directory: its signature within the last 64 KiB.
        for (qsizetype i = m_data.size() - 22; i >= 0 && i >= m_data.size() - 65557; --i) {
            // The end record takes 22 bytes and may be followed by a comment of up to 65535, which
            // gives the 65557 searched. Going backwards finds the record nearest the end first.
            if (u32(i) != 0x06054b50)
                continue;
            const int count = u16(i + 10);
            qsizetype p = u32(i + 16);
            // Ends at the stated count or at the first place without an entry signature, so a
            // wrong count does not read on into other data.
            for (int n = 0; n < count && u32(p) == 0x02014b50; ++n) {
                const int nameLength = u16(p + 28), extra = u16(p + 30), comment = u16(p + 32);
                // Sizes from the central directory: a streamed local header may leave them 0.
                m_entries.insert(QString::fromUtf8(m_data.mid(p + 46, nameLength)),
                                 Entry{u32(p + 42), u16(p + 10), u32(p + 20), u32(p + 24)});
                // An entry is 46 fixed bytes followed by its name, extra field and comment; all
                // three lengths are needed to reach the next one.
                p += 46 + nameLength + extra + comment;
            }
            break;
        }
    }
    bool ok() const { return !m_entries.isEmpty(); }

    // Gives the unpacked bytes of an entry, or an empty array when the name is unknown or
    // inflating fails. Callers cannot tell these from an entry that is really empty.
    QByteArray entry(const QString& name) const
    {
        if (!m_entries.contains(name))
            return {};
        const Entry e = m_entries.value(name);
        const qsizetype h = e.offset;
        const quint32 size = e.size;
        // The data starts after the 30 fixed bytes of the local header, its name and its extra
        // field. The lengths are read from the local header itself, since its extra field may
        // differ in size from the one in the central directory.
        const QByteArray raw = m_data.mid(h + 30 + u16(h + 26) + u16(h + 28), e.packed);
        // Method 0 is stored without compression; anything else is treated as deflate.
        if (e.method == 0)
            return raw;
        QByteArray out(size, Qt::Uninitialized);
        z_stream z{};
        // Negative window bits tell zlib to expect raw deflate data, as zip entries have no zlib
        // header or checksum around it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        z.avail_in = uInt(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        const int r = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        // The output buffer has exactly the size from the directory, so a stream that is cut short
        // or longer than stated does not reach its end and counts as a failure.
        return r == Z_STREAM_END ? out : QByteArray();
    }

private:
    // Beyond the end of the data it gives 0, which matches no signature, so the loops above stop
    // by themselves on a truncated file.
    quint32 u32(qsizetype at) const
    {
        return at + 4 <= m_data.size() ? qFromLittleEndian<quint32>(m_data.constData() + at) : 0;
    }
    quint16 u16(qsizetype at) const
    {
        return at + 2 <= m_data.size() ? qFromLittleEndian<quint16>(m_data.constData() + at) : 0;
    }

    struct Entry {
        quint32 offset = 0; // of its local header
        int method = 0;
        quint32 packed = 0, size = 0;
    };
    QByteArray m_data;
    QHash<QString, Entry> m_entries;
};

// Letters are digits 1 to 26 in base 26, so A is 1, Z is 26 and AA is 1 * 26 + 1 = 27. No letters
// give 0.
int columnNumber(const QString& letters)
{
    int n = 0;
    for (const QChar ch : letters)
        n = n * 26 + (ch.unicode() - u'A' + 1);
    return n;
}

// The list keeps the order of the si elements, because cells refer to them by position.
QStringList sharedStrings(const QByteArray& xml)
{
    QStringList out;
    QXmlStreamReader r(xml);
    QString current;
    bool inSi = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"si") {
            inSi = true;
            current.clear();
        } else if (r.isStartElement() && r.name() == u"t" && inSi) {
            // Appended, not assigned: a string with mixed formatting is split over several t
            // elements within one si.
            current += r.readElementText();
        } else if (r.isEndElement() && r.name() == u"si") {
            out << current;
            inSi = false;
        }
    }
    return out;
}

// Builds one Style per xf of cellXfs, in order, as that position is the index cells use. Fonts and
// fills come earlier in the part, so their lists are ready when the xf elements refer to them. The
// other sections reset the state because cellStyleXfs also holds xf elements, and dxfs also holds
// fonts and fills; counting those would shift the indexes.
QList<Style> styles(const QByteArray& xml)
{
    QList<bool> fontBold;
    QList<std::optional<std::uint32_t>> fills;
    QList<Style> out;
    QXmlStreamReader r(xml);
    enum { None, Fonts, Fills, CellXfs } section = None;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto n = r.name();
            if (n == u"fonts")
                section = Fonts;
            else if (n == u"fills")
                section = Fills;
            else if (n == u"cellXfs")
                section = CellXfs;
            else if (n == u"cellStyleXfs" || n == u"cellStyles" || n == u"dxfs")
                section = None;
            else if (section == Fonts && n == u"font")
                fontBold << false;
            else if (section == Fonts && n == u"b")
                fontBold.last() = true;
            else if (section == Fills && n == u"fill")
                fills << std::nullopt;
            else if (section == Fills && n == u"fgColor" && r.attributes().hasAttribute(u"rgb"_s))
                fills.last() = r.attributes().value(u"rgb"_s).toString().right(6).toUInt(nullptr, 16);
            else if (section == CellXfs && n == u"xf") {
                const auto a = r.attributes();
                Style s;
                // An index outside the list gives the default, so the format is then neither bold
                // nor filled.
                s.bold = fontBold.value(a.value(u"fontId"_s).toInt());
                s.fill = fills.value(a.value(u"fillId"_s).toInt());
                // 49 is the built-in number format "@", text.
                s.text = a.value(u"numFmtId"_s).toInt() == 49;
                out << s;
            }
        }
    }
    return out;
}

// A cell is gathered from its c element and the f and v inside it, and stored when c closes.
Sheet sheetOf(const QByteArray& xml, const QStringList& strings)
{
    Sheet s;
    QXmlStreamReader r(xml);
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    QString cellRef;
    Cell cell;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto a = r.attributes();
            if (r.name() == u"col") {
                // One col element can cover a range: min 2 and max 4 give columns 2, 3 and 4 the
                // same style.
                if (a.hasAttribute(u"style"_s))
                    for (int c = a.value(u"min"_s).toInt(); c <= a.value(u"max"_s).toInt(); ++c)
                        s.colStyles[c] = a.value(u"style"_s).toInt();
            } else if (r.name() == u"row") {
                // The row's s attribute counts only together with customFormat.
                if (a.value(u"customFormat"_s) == u"1")
                    s.rowStyles[a.value(u"r"_s).toInt()] = a.value(u"s"_s).toInt();
            } else if (r.name() == u"c") {
                cellRef = a.value(u"r"_s).toString();
                // Starts afresh so that a formula or value of the cell before does not carry over.
                cell = Cell{};
                cell.style = a.value(u"s"_s).toInt();
                cell.isString = a.value(u"t"_s) == u"s";
            } else if (r.name() == u"f") {
                cell.formula = r.readElementText();
            } else if (r.name() == u"v") {
                const QString v = r.readElementText();
                // For a string, v holds the position in the shared strings and not the text; an
                // unknown position reads as empty.
                cell.value = cell.isString ? strings.value(v.toInt()) : v;
            }
        } else if (r.isEndElement() && r.name() == u"c") {
            // Cells with a style but no value are kept too, since styleAt() needs them.
            s.cells.insert(cellRef, cell);
        }
    }
    return s;
}

} // namespace

// Exactly one level decides, and formats are not mixed: a cell that is present wins over its row
// and column even if its style is 0. With no style at any level, index 0 is used.
Style Sheet::styleAt(const QString& refText) const
{
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    const auto m = ref.match(refText);
    const int row = m.captured(2).toInt();
    const int col = columnNumber(m.captured(1));
    int index = 0;
    if (cells.contains(refText))
        index = cells.value(refText).style;
    else if (rowStyles.contains(row))
        index = rowStyles.value(row);
    else
        index = colStyles.value(col);
    return styles.value(index);
}

// Cells that carry only a format are passed over, so coloured empty rows do not count. An empty
// sheet gives 0.
int Sheet::lastRow() const
{
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    int last = 0;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it)
        if (!it.value().value.isEmpty() || !it.value().formula.isEmpty())
            last = std::max(last, ref.match(it.key()).captured(2).toInt());
    return last;
}

// The pointer leads into this Book's list, so the Book must outlive it; null when no sheet has
// that name.
const Sheet* Book::sheet(const QString& name) const
{
    for (const Sheet& s : sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

Book read(const QString& path)
{
    Book b;
    const Zip zip(path);
    if (!zip.ok()) {
        b.error = QStringLiteral("cannot open %1 as a zip").arg(path);
        return b;
    }
    const QStringList strings = sharedStrings(zip.entry(QStringLiteral("xl/sharedStrings.xml")));
    const QList<Style> st = styles(zip.entry(QStringLiteral("xl/styles.xml")));
    QStringList names;
    QXmlStreamReader w(zip.entry(QStringLiteral("xl/workbook.xml")));
    while (!w.atEnd()) {
        w.readNext();
        if (w.isStartElement() && w.name() == u"sheet")
            names << w.attributes().value(u"name"_s).toString();
    }
    for (int i = 0; i < names.size(); ++i) {
        // The first name goes with sheet1.xml, the second with sheet2.xml and so on; the
        // workbook's relationship part is not consulted, so this relies on files numbered in the
        // order of the names.
        Sheet s = sheetOf(zip.entry(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)), strings);
        s.name = names[i];
        s.styles = st;
        b.sheets << s;
    }
    // Reflects only that the workbook names a sheet, not that the sheet's own part could be read.
    b.ok = !names.isEmpty();
    return b;
}

} // namespace xlsxread
