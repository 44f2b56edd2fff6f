#include "report/pdftext.h"

#include <QMap>
#include <QRegularExpression>
#include <zlib.h>

#include <algorithm>
#include <optional>

namespace report {

namespace {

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
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        rc = ::inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return std::nullopt;
    return out;
}

QByteArray deflate(const QByteArray& in)
{
    uLongf size = compressBound(uLong(in.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.constData()),
                  uLong(in.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    out.truncate(qsizetype(size));
    return out;
}

// A PDF string of the text in UTF-16 with its byte-order mark, as hex: no character needs escaping.
QByteArray hexText(const QString& text)
{
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16.append(char(c.unicode() >> 8));
        utf16.append(char(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// Wraps each text block ("BT" ... "ET" on lines of their own) in a marked span that carries its text; nullopt when
// the blocks and the texts do not pair up.
std::optional<QByteArray> markBlocks(const QByteArray& content, const QStringList& texts)
{
    const QList<QByteArray> lines = content.split('\n');
    if (lines.count(QByteArray("BT")) != texts.size() || lines.count(QByteArray("ET")) != texts.size())
        return std::nullopt;
    QByteArray out;
    out.reserve(content.size() + texts.size() * 64);
    int next = 0;
    bool open = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line == "BT") {
            if (open)
                return std::nullopt;
            out += "/Span <</ActualText " + hexText(texts[next++]) + ">> BDC\n";
            open = true;
        }
        out += line;
        if (i + 1 < lines.size())
            out += '\n';
        if (line == "ET") {
            if (!open)
                return std::nullopt;
            out += "EMC\n";
            open = false;
        }
    }
    return out;
}

struct Object {
    int id = 0;
    qsizetype start = 0;
    qsizetype end = 0; // where the next object or the cross-reference table begins
};

} // namespace

QByteArray markActualText(const QByteArray& pdf, const QList<QStringList>& drawn)
{
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return pdf;
    bool ok = false;
    const qsizetype xrefAt = pdf.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xrefAt <= 0 || xrefAt >= startxref || !pdf.mid(xrefAt).startsWith("xref"))
        return pdf;

    // The cross-reference table: "xref", "0 N", then N entries of "offset generation n|f".
    const QList<QByteArray> xrefLines = pdf.mid(xrefAt, startxref - xrefAt).split('\n');
    const QList<QByteArray> range = xrefLines.value(1).trimmed().split(' ');
    const int count = range.value(1).toInt(&ok);
    if (!ok || range.value(0) != "0" || xrefLines.size() < count + 2)
        return pdf;
    QList<Object> objects;
    for (int id = 1; id < count; ++id) {
        const QList<QByteArray> entry = xrefLines[id + 2].trimmed().split(' ');
        if (entry.value(2) != "n")
            continue;
        const qsizetype offset = entry.value(0).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= xrefAt)
            return pdf;
        objects.append({id, offset, 0});
    }
    const qsizetype trailerAt = pdf.indexOf("trailer", xrefAt);
    if (objects.isEmpty() || trailerAt < 0 || trailerAt > startxref)
        return pdf;
    std::sort(objects.begin(), objects.end(), [](const Object& a, const Object& b) { return a.start < b.start; });
    QMap<int, int> byId;
    for (int i = 0; i < objects.size(); ++i) {
        objects[i].end = i + 1 < objects.size() ? objects[i + 1].start : xrefAt;
        byId.insert(objects[i].id, i);
    }
    auto body = [&](int id) {
        const auto at = byId.constFind(id);
        if (at == byId.cend())
            return QByteArray();
        const Object& o = objects[*at];
        return pdf.mid(o.start, o.end - o.start);
    };

    // The pages in order, each with its content stream.
    static const QRegularExpression kidsRx(QStringLiteral("/Type\\s*/Pages\\b[\\s\\S]*?/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression refRx(QStringLiteral("(\\d+)\\s+0\\s+R"));
    static const QRegularExpression contentsRx(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    QList<int> pages;
    for (const Object& o : objects) {
        const QString text = QString::fromLatin1(pdf.mid(o.start, std::min<qsizetype>(o.end - o.start, 4096)));
        const QRegularExpressionMatch kids = kidsRx.match(text);
        if (!kids.hasMatch())
            continue;
        for (auto it = refRx.globalMatch(kids.captured(1)); it.hasNext();)
            pages.append(it.next().captured(1).toInt());
        break;
    }

    QMap<int, QByteArray> replaced;
    for (int p = 0; p < pages.size() && p < drawn.size(); ++p) {
        const QRegularExpressionMatch contents = contentsRx.match(QString::fromLatin1(body(pages[p])));
        if (!contents.hasMatch() || drawn[p].isEmpty())
            continue;
        const int id = contents.captured(1).toInt();
        const QByteArray object = body(id);
        const qsizetype dictEnd = object.indexOf("stream\n");
        const qsizetype streamEnd = object.lastIndexOf("endstream");
        if (dictEnd < 0 || streamEnd < dictEnd || !object.left(dictEnd).contains("/FlateDecode"))
            continue;
        QByteArray data = object.mid(dictEnd + 7, streamEnd - dictEnd - 7);
        if (data.endsWith('\n'))
            data.chop(1);
        const std::optional<QByteArray> content = inflate(data);
        if (!content)
            continue;
        const std::optional<QByteArray> marked = markBlocks(*content, drawn[p]);
        if (!marked)
            continue;
        const QByteArray packed = deflate(*marked);
        if (packed.isEmpty())
            continue;
        QString dict = QString::fromLatin1(object.left(dictEnd));
        static const QRegularExpression lengthRx(QStringLiteral("/Length\\s+\\d+(\\s+0\\s+R)?"));
        dict.replace(lengthRx, QStringLiteral("/Length %1").arg(packed.size()));
        replaced.insert(id, dict.toLatin1() + "stream\n" + packed + "\nendstream\nendobj\n");
    }
    if (replaced.isEmpty())
        return pdf;

    // The file again with the new streams, every object at its new offset.
    QByteArray out = pdf.left(objects.first().start);
    out.reserve(pdf.size() + pdf.size() / 8);
    QMap<int, qsizetype> offsets;
    for (const Object& o : objects) {
        offsets.insert(o.id, out.size());
        out += replaced.contains(o.id) ? replaced[o.id] : pdf.mid(o.start, o.end - o.start);
    }
    const qsizetype newXref = out.size();
    out += "xref\n0 " + QByteArray::number(count) + "\n";
    for (int id = 0; id < count; ++id) {
        if (offsets.contains(id))
            out += QByteArray::number(offsets[id]).rightJustified(10, '0') + " 00000 n \n";
        else
            out += xrefLines[id + 2].trimmed() + " \n";
    }
    out += pdf.mid(trailerAt, startxref - trailerAt);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

} // namespace report
