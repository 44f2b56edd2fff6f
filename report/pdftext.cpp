#include "report/pdftext.h"

#include <QBuffer>
#include <QMap>
#include <QRegularExpression>
#include <zlib.h>

#include <QThread>

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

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
                  uLong(in.size()), Z_BEST_SPEED) != Z_OK)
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

int markActualText(QIODevice& pdf, QIODevice& out, const std::function<QStringList(int page)>& drawn)
{
    const qsizetype size = pdf.size();
    auto read = [&pdf](qsizetype from, qsizetype length) {
        if (!pdf.seek(from))
            return QByteArray();
        return pdf.read(length);
    };
    const qsizetype tailAt = std::max<qsizetype>(0, size - 1024);
    const qsizetype inTail = read(tailAt, size - tailAt).lastIndexOf("startxref");
    if (inTail < 0)
        return -1;
    const qsizetype startxref = tailAt + inTail;
    bool ok = false;
    const qsizetype xrefAt = read(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xrefAt <= 0 || xrefAt >= startxref)
        return -1;
    const QByteArray xref = read(xrefAt, startxref - xrefAt);
    if (!xref.startsWith("xref"))
        return -1;

    // The cross-reference table: "xref", "0 N", then N entries of "offset generation n|f".
    const QList<QByteArray> xrefLines = xref.split('\n');
    const QList<QByteArray> range = xrefLines.value(1).trimmed().split(' ');
    const int count = range.value(1).toInt(&ok);
    if (!ok || range.value(0) != "0" || xrefLines.size() < count + 2)
        return -1;
    QList<Object> objects;
    for (int id = 1; id < count; ++id) {
        const QList<QByteArray> entry = xrefLines[id + 2].trimmed().split(' ');
        if (entry.value(2) != "n")
            continue;
        const qsizetype offset = entry.value(0).toLongLong(&ok);
        if (!ok || offset <= 0 || offset >= xrefAt)
            return -1;
        objects.append({id, offset, 0});
    }
    const qsizetype trailerIn = xref.indexOf("trailer");
    if (objects.isEmpty() || trailerIn < 0)
        return -1;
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
        return read(o.start, o.end - o.start);
    };

    // The pages in order, each with its content stream.
    static const QRegularExpression pagesRx(QStringLiteral("/Type\\s*/Pages\\b"));
    static const QRegularExpression kidsRx(QStringLiteral("/Type\\s*/Pages\\b[\\s\\S]*?/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression refRx(QStringLiteral("(\\d+)\\s+0\\s+R"));
    static const QRegularExpression contentsRx(QStringLiteral("/Contents\\s+(\\d+)\\s+0\\s+R"));
    QList<int> pages;
    for (const Object& o : objects) {
        const QString head = QString::fromLatin1(read(o.start, std::min<qsizetype>(o.end - o.start, 256)));
        if (!pagesRx.match(head).hasMatch())
            continue;
        const QRegularExpressionMatch kids = kidsRx.match(QString::fromLatin1(body(o.id)));
        if (!kids.hasMatch())
            continue;
        for (auto it = refRx.globalMatch(kids.captured(1)); it.hasNext();)
            pages.append(it.next().captured(1).toInt());
        break;
    }
    QMap<int, int> pageOfContent;
    for (int p = 0; p < pages.size(); ++p) {
        const QRegularExpressionMatch contents = contentsRx.match(QString::fromLatin1(body(pages[p])));
        if (contents.hasMatch())
            pageOfContent.insert(contents.captured(1).toInt(), p);
    }

    // The marked object of a page's content stream; nullopt to leave it as it is. Runs on several threads at once.
    auto marked = [](const QByteArray& object, const QStringList& texts) -> std::optional<QByteArray> {
        const qsizetype dictEnd = object.indexOf("stream\n");
        const qsizetype streamEnd = object.lastIndexOf("endstream");
        if (texts.isEmpty() || dictEnd < 0 || streamEnd < dictEnd || !object.left(dictEnd).contains("/FlateDecode"))
            return std::nullopt;
        QByteArray data = object.mid(dictEnd + 7, streamEnd - dictEnd - 7);
        if (data.endsWith('\n'))
            data.chop(1);
        const std::optional<QByteArray> content = inflate(data);
        if (!content)
            return std::nullopt;
        const std::optional<QByteArray> spans = markBlocks(*content, texts);
        if (!spans)
            return std::nullopt;
        const QByteArray packed = deflate(*spans);
        if (packed.isEmpty())
            return std::nullopt;
        QString dict = QString::fromLatin1(object.left(dictEnd));
        static const QRegularExpression lengthRx(QStringLiteral("/Length\\s+\\d+(\\s+0\\s+R)?"));
        dict.replace(lengthRx, QStringLiteral("/Length %1").arg(packed.size()));
        return dict.toLatin1() + "stream\n" + packed + "\nendstream\nendobj\n";
    };

    // The file again with the new streams, every object at its new offset. Objects go in batches: read and their
    // texts asked for in order, marked side by side, written in order.
    int replaced = 0;
    qsizetype written = 0;
    auto write = [&](const QByteArray& bytes) {
        if (out.write(bytes) != bytes.size())
            return false;
        written += bytes.size();
        return true;
    };
    if (!write(read(0, objects.first().start)))
        return -2;
    QMap<int, qsizetype> offsets;
    const int batch = std::max(2, QThread::idealThreadCount());
    for (qsizetype from = 0; from < objects.size(); from += batch) {
        const qsizetype to = std::min<qsizetype>(objects.size(), from + batch);
        struct Pending {
            QByteArray object;
            std::future<std::optional<QByteArray>> marking;
        };
        std::vector<Pending> pending;
        for (qsizetype i = from; i < to; ++i) {
            const Object& o = objects[i];
            Pending p{read(o.start, o.end - o.start), {}};
            if (const auto page = pageOfContent.constFind(o.id); page != pageOfContent.cend())
                p.marking = std::async(std::launch::async, marked, p.object, drawn(*page));
            pending.push_back(std::move(p));
        }
        for (qsizetype i = from; i < to; ++i) {
            Pending& p = pending[size_t(i - from)];
            offsets.insert(objects[i].id, written);
            if (p.marking.valid())
                if (std::optional<QByteArray> m = p.marking.get()) {
                    p.object = std::move(*m);
                    ++replaced;
                }
            if (!write(p.object))
                return -2;
        }
    }
    const qsizetype newXref = written;
    QByteArray tail = "xref\n0 " + QByteArray::number(count) + "\n";
    for (int id = 0; id < count; ++id) {
        if (offsets.contains(id))
            tail += QByteArray::number(offsets[id]).rightJustified(10, '0') + " 00000 n \n";
        else
            tail += xrefLines[id + 2].trimmed() + " \n";
    }
    tail += xref.mid(trailerIn);
    tail += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    if (!write(tail))
        return -2;
    return replaced;
}

QByteArray markActualText(const QByteArray& pdf, const QList<QStringList>& drawn)
{
    QBuffer in;
    in.setData(pdf);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const int replaced = markActualText(in, out, [&drawn](int page) { return drawn.value(page); });
    return replaced > 0 ? out.data() : pdf;
}

} // namespace report
