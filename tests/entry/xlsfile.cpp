/*
 * Builds a small .xls file in memory and writes it to disk in one call. The byte helpers append
 * little-endian values to a QByteArray, so the order of the calls is the layout of the file.
 * workbookStream makes the records, and writeWorkbook pads them to whole 512-byte sectors and puts
 * a header, one FAT sector and one directory sector in front. Sector places are fixed, so the
 * numbers in the header, the FAT and the directory must change together.
 */
#include "tests/entry/xlsfile.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace xlstest {

namespace {

constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr int kSector = 512;

void u8(QByteArray& b, quint8 v) { b.append(char(v)); }
void u16(QByteArray& b, quint16 v)
{
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
}
void u32(QByteArray& b, quint32 v)
{
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
}
void f64(QByteArray& b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char x[8];
    qToLittleEndian(bits, x);
    b.append(x, 8);
}
void utf16(QByteArray& b, const QString& s)
{
    for (QChar ch : s)
        u16(b, ch.unicode());
}

// The length counts the body alone, not the four bytes of type and length, and has 16 bits, so a
// body must stay within 65535 bytes.
void record(QByteArray& stream, quint16 type, const QByteArray& body)
{
    u16(stream, type);
    u16(stream, quint16(body.size()));
    stream.append(body);
}

QByteArray bof(quint16 substream)
{
    QByteArray b;
    u16(b, 0x0600); // BIFF8
    u16(b, substream);
    u16(b, 0x0DBB); // build
    u16(b, 0x07CC); // year
    u32(b, 0);
    u32(b, 0x06);
    return b;
}

// The Workbook stream: the globals with one BOUNDSHEET per sheet, then each sheet's substream.
QByteArray workbookStream(const QVector<Sheet>& sheets)
{
    QByteArray s;
    record(s, 0x0809, bof(0x0005));
    QByteArray codepage;
    u16(codepage, 0x04B0); // UTF-16
    record(s, 0x0042, codepage);
    QVector<int> offsetAt;
    for (const Sheet& sheet : sheets) {
        QByteArray b;
        // Taken before record() runs: the 4 skips the type and length, so this is where the offset
        // field will stand. For the first sheet the stream holds 20 bytes of BOF and 6 of
        // CODEPAGE, so the field is at 30.
        offsetAt.append(s.size() + 4);
        u32(b, 0); // the sheet's BOF, set below
        u8(b, 0);  // visible
        u8(b, 0);  // worksheet
        u8(b, quint8(sheet.name.size()));
        u8(b, 0x01); // UTF-16 characters
        utf16(b, sheet.name);
        record(s, 0x0085, b);
    }
    record(s, 0x000A, {});

    for (int i = 0; i < sheets.size(); ++i) {
        const Sheet& sheet = sheets.at(i);
        // The stream's size now is where this sheet's BOF will start, so the patch must come
        // before the next record(). Positions are kept, not pointers, because appending may move
        // the buffer.
        qToLittleEndian(quint32(s.size()), s.data() + offsetAt.at(i));
        record(s, 0x0809, bof(0x0010));
        int columns = 0;
        for (const QVector<Cell>& row : sheet.rows)
            columns = std::max(columns, int(row.size()));
        QByteArray dim;
        u32(dim, 0);
        u32(dim, quint32(sheet.rows.size()));
        u16(dim, 0);
        u16(dim, quint16(columns));
        u16(dim, 0);
        record(s, 0x0200, dim);
        for (int r = 0; r < sheet.rows.size(); ++r) {
            for (int c = 0; c < sheet.rows.at(r).size(); ++c) {
                const Cell& cell = sheet.rows.at(r).at(c);
                // Each cell record carries its own row and column, so a gap needs no filler.
                if (cell.kind == Cell::Kind::Empty || (cell.kind == Cell::Kind::Text && cell.text.isEmpty()))
                    continue;
                QByteArray b;
                u16(b, quint16(r));
                u16(b, quint16(c));
                u16(b, 0x000F); // the default cell format
                switch (cell.kind) {
                case Cell::Kind::Text:
                    u16(b, quint16(cell.text.size()));
                    u8(b, 0x01);
                    utf16(b, cell.text);
                    record(s, 0x0204, b);
                    break;
                case Cell::Kind::Number:
                    f64(b, cell.number);
                    record(s, 0x0203, b);
                    break;
                case Cell::Kind::Integer:
                    // An RK integer sits in the upper 30 bits, and bit 1 marks it as whole: 5
                    // becomes 22, and -1 becomes 0xFFFFFFFE. Values outside the signed 30-bit
                    // range would lose their top bits.
                    u32(b, (quint32(qint32(cell.number)) << 2) | 0x02);
                    record(s, 0x027E, b);
                    break;
                case Cell::Kind::Empty:
                    break;
                }
            }
        }
        record(s, 0x000A, {});
    }
    return s;
}

// Each entry is 128 bytes, so four fill a sector.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e;
    utf16(e, name);
    // The name field is 64 bytes with its closing zero, which allows 31 characters. The length
    // after it counts that zero: "Workbook" gives 18.
    e.append(QByteArray(64 - e.size(), '\0'));
    u16(e, quint16((name.size() + 1) * 2));
    u8(e, type);
    u8(e, 1); // black
    u32(e, kFree);
    u32(e, kFree);
    u32(e, child);
    e.append(QByteArray(16 + 4 + 8 + 8, '\0')); // class id, state bits, times
    u32(e, start);
    u32(e, size);
    u32(e, 0);
    return e;
}

} // namespace

bool writeWorkbook(const QString& path, const QVector<Sheet>& sheets)
{
    QByteArray stream = workbookStream(sheets);
    // Streams under 4096 bytes would belong to the mini stream: this one is padded instead (a zero record ends it).
    const int size = std::max(4096, int((stream.size() + kSector - 1) / kSector * kSector));
    // The size is now whole sectors: 5000 bytes of records grow to 5120, and 1000 to 4096.
    stream.append(QByteArray(size - stream.size(), '\0'));
    const quint32 streamSectors = quint32(size / kSector);
    // A FAT sector has 128 entries and two go to the FAT and the directory, leaving 126 sectors or
    // 64512 bytes. A larger book is refused before the file is opened, so an existing file stays
    // as it was.
    if (streamSectors + 2 > kSector / 4)
        return false; // one FAT sector is all this writer makes

    // Sectors: 0 the FAT, 1 the directory, 2 .. the Workbook stream.
    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    u16(header, 0x003E);
    u16(header, 0x0003);
    u16(header, 0xFFFE);
    u16(header, 9); // 512-byte sectors
    u16(header, 6); // 64-byte mini sectors
    header.append(QByteArray(6, '\0'));
    u32(header, 0);          // directory sectors (version 3)
    u32(header, 1);          // FAT sectors
    u32(header, 1);          // first directory sector
    u32(header, 0);          // transaction signature
    u32(header, 4096);       // mini stream cutoff
    u32(header, kEndOfChain); // no mini FAT
    u32(header, 0);
    u32(header, kEndOfChain); // no DIFAT sectors
    u32(header, 0);
    u32(header, 0); // the FAT is sector 0
    // The other 108 of the 109 FAT slots stay free and bring the header to exactly 512 bytes.
    for (int i = 1; i < 109; ++i)
        u32(header, kFree);

    QByteArray fat;
    u32(fat, kFatSector);
    u32(fat, kEndOfChain);
    // Entry 2 + i describes stream sector i and names the next one. With 8 sectors, entries 2 to 8
    // hold 3 to 9, and entry 9 ends the chain.
    for (quint32 i = 0; i < streamSectors; ++i)
        u32(fat, i + 1 == streamSectors ? kEndOfChain : 3 + i);
    while (fat.size() < kSector)
        u32(fat, kFree);

    // The root's child is entry 1, the Workbook, whose stream starts at sector 2. The root has no
    // mini stream, so its own chain is empty.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(QStringLiteral("Workbook"), 2, kFree, 2, quint32(size));
    for (int i = 0; i < 2; ++i) {
        QByteArray empty(128, '\0');
        // The sibling and child links of an unused entry must read as free, since zero would point
        // at the root entry.
        for (int at : {68, 72, 76})
            qToLittleEndian(kFree, empty.data() + at);
        directory += empty;
    }

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(header + fat + directory + stream) == header.size() + fat.size() + directory.size() + stream.size();
}

} // namespace xlstest
