/*
 * Splits a PDF into its objects, tags the text blocks of its pages with the characters they stand
 * for, and joins several such PDFs into one. readPdf cuts the bytes at the offsets of the
 * cross-reference table and notes the numbers of the shared objects and the pages. markActualText
 * rewrites content streams in that structure, so it belongs between reading and joining. PdfJoin
 * takes the parts through add in page order and needs finish last, since objects 1 to 3 and the
 * new table are written there. Parsing is by text search and leans on the writer's layout, such as
 * generation 0 throughout.
 */
#include "report/pdftext.h"

#include <QRegularExpression>
#include <zlib.h>

#include <algorithm>

namespace report {

namespace {

// Unpacks a whole zlib stream piece by piece. Data that breaks off before the stream's end mark
// gives nullopt, so a cut stream is not taken for a shorter text.
std::optional<QByteArray> inflate(const QByteArray& in)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray out;
    char buffer[65536];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    // Input that runs out early makes zlib report a buffer error once it can go no further, which
    // ends the loop too.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = ::inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    // Comes before the check of rc so that zlib's state is freed on failure as well.
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

// An empty result means failure: even empty input packs to a few bytes of header and checksum, so
// the caller can test isEmpty().
QByteArray deflate(const QByteArray& in)
{
    // The bound covers the worst case, so compress2 has room enough; it then overwrites size with
    // the length really used.
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.constData()),
                  uLong(in.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

// A PDF string of the text in UTF-16 with its byte-order mark, as hex: no character needs escaping.
QByteArray hexText(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    // High byte first, as the mark FE FF announces: "A" becomes <FEFF0041>. A character beyond 16
    // bits is two QChars and goes out as its surrogate pair.
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// Where the next line that is exactly word starts, from from on; -1 when there is none.
qsizetype findLine(const QByteArray& text, const QByteArray& word, qsizetype from)
{
    // Goes on one byte after a rejected hit, so a "BT" inside a longer line is passed over and the
    // search continues behind it.
    for (qsizetype at = text.indexOf(word, from); at >= 0; at = text.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || text[at - 1] == '\n') && (end == text.size() || text[end] == '\n'))
            return at;
    }
    return -1;
}

// Wraps each text block ("BT" ... "ET" on lines of their own) in a marked span that carries its text; nullopt when
// the blocks and the texts do not pair up.
std::optional<QByteArray> markBlocks(const QByteArray& content, const QStringList& texts)
{
    static const QByteArray open("BT");
    static const QByteArray close("ET");
    QByteArray out;
    out.reserve(content.size() + texts.size() * 64);
    qsizetype from = 0;
    qsizetype next = 0;
    for (qsizetype begin = findLine(content, open, 0); begin >= 0; begin = findLine(content, open, from)) {
        const qsizetype end = findLine(content, close, begin + 2);
        const qsizetype again = findLine(content, open, begin + 2);
        // A block without an end, a second "BT" before the "ET" or a block more than there are
        // texts gives up the whole content: pairing on would put texts on the wrong blocks.
        if (end < 0 || (again >= 0 && again < end) || next == texts.size())
            return std::nullopt;
        out += QByteArrayView(content).sliced(from, begin - from);
        out += "/Span <</ActualText " + hexText(texts[next++]) + ">> BDC\n";
        out += QByteArrayView(content).sliced(begin, end + 2 - begin);
        out += "\nEMC";
        // Usually the line break after "ET" comes with the next piece copied and ends the "EMC"
        // line. When "ET" is the very end of the content there is none, so it is added here.
        if (end + 2 == content.size())
            out += '\n';
        from = end + 2;
    }
    // Texts left over, or an "ET" after the last block, also mean that the pairing cannot be
    // relied on.
    if (next != texts.size() || findLine(content, close, from) >= 0)
        return std::nullopt;
    out += QByteArrayView(content).sliced(from);
    return out;
}

// The object number of the reference that follows key ("/Pages 3 0 R"); 0 when there is none.
int referenceAfter(const QByteArray& text, const QByteArray& key)
{
    const qsizetype at = text.indexOf(key);
    if (at < 0)
        return 0;
    // Line breaks count as spaces here, and the third word may run into what follows, as in
    // "R/Info". An array after the key, as in "[5 0 R]", does not start with a number and gives 0.
    const QList<QByteArray> words = text.mid(at + key.size(), 32).simplified().split(' ');
    bool ok = false;
    const int id = words.value(0).toInt(&ok);
    return ok && words.value(1) == "0" && words.value(2).startsWith('R') ? id : 0;
}

// Every "N 0 R" in a list or dictionary, in order.
QList<int> references(const QByteArray& text)
{
    QList<int> out;
    const QList<QByteArray> words = text.simplified().split(' ');
    // The caller passes the inside of the brackets: "4 0 R 9 0 R" gives 4 and 9, as the windows
    // starting at "0" or "R" do not match.
    for (qsizetype i = 0; i + 2 < words.size(); ++i) {
        bool ok = false;
        const int id = words[i].toInt(&ok);
        if (ok && words[i + 1] == "0" && words[i + 2] == "R")
            out << id;
    }
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The object with its number and every reference of its dictionary (not of its stream's data) through to; with
// references false only its number (an object of texts only, whose strings must stay as they are).
QByteArray renumbered(const QByteArray& object, const QHash<int, int>& to, bool references = true)
{
    const qsizetype headEnd = object.indexOf(" 0 obj");
    const qsizetype streamAt = object.indexOf("stream\n");
    // With references false the limit is the head itself, so the loop below does not run and
    // everything after the number is copied unchanged.
    const qsizetype dictEnd = !references ? headEnd : streamAt < 0 ? object.size() : streamAt;
    // A number missing from to becomes 0, here and in references, which is the free entry of the
    // table.
    QByteArray out = QByteArray::number(to.value(object.left(headEnd).toInt()));
    out.reserve(object.size() + 16);
    qsizetype from = headEnd;
    for (qsizetype at = object.indexOf(" 0 R", from); at >= 0 && at < dictEnd; at = object.indexOf(" 0 R", from)) {
        // Walks back from " 0 R" over the digits of the number: with 7 mapped to 12, "/Length 7 0
        // R" becomes "/Length 12 0 R".
        qsizetype digits = at;
        while (digits > from && isDigit(object[digits - 1]))
            --digits;
        const qsizetype after = at + 4;
        // A letter or digit after the R makes it another word, such as the operator in "0 0 RG",
        // which is copied as it stands.
        const bool reference = digits < at && (after == object.size() || !isalnum(uchar(object[after])));
        if (reference) {
            out += QByteArrayView(object).sliced(from, digits - from);
            out += QByteArray::number(to.value(object.mid(digits, at - digits).toInt()));
            out += " 0 R";
        } else {
            out += QByteArrayView(object).sliced(from, after - from);
        }
        from = after;
    }
    out += QByteArrayView(object).sliced(from);
    return out;
}

} // namespace

std::optional<PdfFile> readPdf(const QByteArray& pdf)
{
    // Searched from the end, because the same word may occur in the data of an earlier object.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return std::nullopt;
    bool ok = false;
    const qsizetype xrefAt = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xrefAt <= 0 || xrefAt >= startxref || !pdf.mid(xrefAt).startsWith("xref"))
        return std::nullopt;
    const QByteArray xref = pdf.mid(xrefAt, startxref - xrefAt);

    // The cross-reference table: "xref", "0 N", then N entries of "offset generation n|f".
    const QList<QByteArray> lines = xref.split('\n');
    const QList<QByteArray> range = lines.value(1).trimmed().split(' ');
    const int count = range.value(1).toInt(&ok);
    if (!ok || range.value(0) != "0" || lines.size() < count + 2)
        return std::nullopt;
    struct Place {
        int id;
        qsizetype start;
    };
    QList<Place> places;
    // Starts at 1, as entry 0 is the head of the free list.
    for (int id = 1; id < count; ++id) {
        const QList<QByteArray> entry = lines[id + 2].trimmed().split(' ');
        if (entry.value(2) != "n")
            continue;
        const qsizetype offset = entry.value(0).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= xrefAt)
            return std::nullopt;
        places.append({id, offset});
    }
    const qsizetype trailerAt = xref.indexOf("trailer");
    if (places.isEmpty() || trailerAt < 0)
        return std::nullopt;
    // The table is ordered by number, but an object's end is known just from the start of the next
    // one in the file. With starts 15 and 90 and the table at 300 the objects are 75 and 210 bytes
    // long.
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.start < b.start; });

    PdfFile f;
    f.header = pdf.left(places.first().start);
    QHash<int, qsizetype> at;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const qsizetype end = i + 1 < places.size() ? places[i + 1].start : xrefAt;
        at.insert(places[i].id, i);
        f.objects.append({places[i].id, pdf.mid(places[i].start, end - places[i].start)});
    }
    // An unknown number gives empty bytes, in which the searches below find nothing, so a broken
    // chain from trailer to page tree ends in the one check after them.
    auto body = [&](int id) { return id > 0 && at.contains(id) ? f.objects[at[id]].bytes : QByteArray(); };
    const QByteArray trailer = xref.mid(trailerAt);
    f.info = referenceAfter(trailer, "/Info");
    f.catalog = referenceAfter(trailer, "/Root");
    f.pageTree = referenceAfter(body(f.catalog), "/Pages");
    const QByteArray tree = body(f.pageTree);
    const qsizetype kids = tree.indexOf("/Kids");
    const qsizetype open = tree.indexOf('[', kids);
    const qsizetype close = tree.indexOf(']', open);
    if (!f.info || !f.catalog || !f.pageTree || kids < 0 || open < 0 || close < 0)
        return std::nullopt;
    f.pages = references(tree.mid(open + 1, close - open - 1));
    // markActualText looks its pages up by number without a check of its own and relies on this
    // one.
    for (int page : std::as_const(f.pages))
        if (!at.contains(page))
            return std::nullopt;
    return f;
}

int markActualText(PdfFile& pdf, const QList<QStringList>& drawn)
{
    QHash<int, qsizetype> at;
    for (qsizetype i = 0; i < pdf.objects.size(); ++i)
        at.insert(pdf.objects[i].id, i);
    static const QRegularExpression lengthRx(QStringLiteral("/Length\\s+(\\d+)(\\s+0\\s+R)?"));
    QList<int> lengths; // the lengths of the streams replaced, written out of line by the writer
    int marked = 0;
    // The shorter of the two lists sets the end; pages beyond it stay untouched.
    for (qsizetype p = 0; p < pdf.pages.size() && p < drawn.size(); ++p) {
        const QStringList& texts = drawn[p];
        const int content = referenceAfter(pdf.objects[at.value(pdf.pages[p])].bytes, "/Contents");
        if (texts.isEmpty() || !at.contains(content))
            continue;
        QByteArray& object = pdf.objects[at[content]].bytes;
        const qsizetype dictEnd = object.indexOf("stream\n");
        // The last "endstream" is taken, because packed data may hold the same bytes by chance.
        const qsizetype streamEnd = object.lastIndexOf("endstream");
        if (dictEnd < 0 || streamEnd < dictEnd || !object.left(dictEnd).contains("/FlateDecode"))
            continue;
        QByteArray data = object.mid(dictEnd + 7, streamEnd - dictEnd - 7);
        // The line break before "endstream" separates and is not data, so one is taken off, and no
        // more: the data itself may end with that byte.
        if (data.endsWith('\n'))
            data.chop(1);
        const std::optional<QByteArray> plain = inflate(data);
        const std::optional<QByteArray> spans = plain ? markBlocks(*plain, texts) : std::nullopt;
        // Each step passes an earlier failure on, down to an empty packed. The object is changed
        // after that check, so a page that fails keeps its bytes.
        const QByteArray packed = spans ? deflate(*spans) : QByteArray();
        if (packed.isEmpty())
            continue;
        // Latin-1 maps each byte to one character and back, so the dictionary survives the trip
        // through QString.
        QString dict = QString::fromLatin1(object.left(dictEnd));
        const QRegularExpressionMatch length = lengthRx.match(dict);
        // In "/Length 8 0 R" the 8 is an object number, not a length. That object is of no use
        // once the new length stands in the dictionary.
        if (length.hasMatch() && !length.captured(2).isEmpty())
            lengths << length.captured(1).toInt();
        dict.replace(lengthRx, QStringLiteral("/Length %1").arg(packed.size()));
        object = dict.toLatin1() + "stream\n" + packed + "\nendstream\nendobj\n";
        ++marked;
    }
    // Done after the loop, since removing an object earlier would shift the positions held in at.
    pdf.objects.removeIf([&lengths](const PdfObject& o) { return lengths.contains(o.id); });
    return marked;
}

bool PdfJoin::write(const QByteArray& bytes)
{
    if (m_out.write(bytes) != bytes.size())
        return false;
    // Offsets come from this count and not from the device's position, so they start at 0 with the
    // first byte written here.
    m_written += bytes.size();
    return true;
}

bool PdfJoin::writeObject(int id, const QByteArray& bytes)
{
    if (id >= m_offsets.size())
        m_offsets.resize(id + 1);
    m_offsets[id] = m_written;
    return write(bytes);
}

// The information, the catalog and the page tree are objects 1, 2 and 3 of the joined file; each run's other
// objects follow, numbered on.
bool PdfJoin::add(const PdfFile& part)
{
    QHash<int, int> to{{part.info, 1}, {part.catalog, 2}, {part.pageTree, 3}};
    // One entry, the free head, means that nothing has been added yet. Growing the table to 4
    // reserves numbers 1 to 3, so other objects start at 4.
    const bool first = m_offsets.size() == 1;
    if (first) {
        m_offsets.resize(4);
        if (!write(part.header))
            return false;
    }
    int next = int(m_offsets.size());
    // All numbers are given out before any object is rewritten, because an object may refer to one
    // that comes later. If a first part of 10 objects fills 4 to 10, the next part goes on at 11.
    for (const PdfObject& o : part.objects)
        if (!to.contains(o.id))
            to.insert(o.id, next++);
    for (const PdfObject& o : part.objects) {
        const int id = to.value(o.id);
        // Shared objects are held back for finish or dropped. References to a later part's own
        // copies still lead to 1, 2 and 3 through to, so its pages hang on the joined tree.
        if (id <= 3) {
            if (first && id == 1)
                m_info = renumbered(o.bytes, to, false);
            else if (first && id == 2)
                m_catalog = renumbered(o.bytes, to);
            continue;
        }
        if (!writeObject(id, renumbered(o.bytes, to)))
            return false;
    }
    for (int page : part.pages)
        m_kids += QByteArray::number(to.value(page)) + " 0 R\n";
    m_pages += int(part.pages.size());
    return true;
}

bool PdfJoin::finish()
{
    // Without a part there is no catalog and so no document to close.
    if (m_catalog.isEmpty())
        return false;
    const QByteArray tree = "3 0 obj\n<<\n/Type /Pages\n/Kids \n[\n" + m_kids + "]\n/Count " +
                            QByteArray::number(m_pages) + "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n";
    if (!writeObject(1, m_info) || !writeObject(2, m_catalog) || !writeObject(3, tree))
        return false;
    // Taken after the last object, as this is where the table starts.
    const qint64 xrefAt = m_written;
    QByteArray tail = "xref\n0 " + QByteArray::number(m_offsets.size()) + "\n0000000000 65535 f \n";
    tail.reserve(tail.size() + m_offsets.size() * 20 + 128);
    // The format wants entries of exactly 20 bytes, hence the padding: offset 1234 becomes
    // "0000001234 00000 n " and a line break.
    for (qsizetype id = 1; id < m_offsets.size(); ++id)
        tail += QByteArray::number(m_offsets[id]).rightJustified(10, '0') + " 00000 n \n";
    tail += "trailer\n<<\n/Size " + QByteArray::number(m_offsets.size()) + "\n/Info 1 0 R\n/Root 2 0 R\n>>\n";
    tail += "startxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return write(tail);
}

} // namespace report
