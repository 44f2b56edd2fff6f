/*
 * Reads chosen columns of one worksheet through FreeXL into rows of typed cells. The steps build
 * on each other: open the file, turn away a password-protected one, find the sheet and make it
 * active, find the header row, match the wanted names to positions, then collect the rows. The
 * sheet must be active before its size or cells are asked for, since FreeXL answers those for the
 * active sheet. A failure at one of these steps is thrown as a ReadError that names the file.
 */
#include "entry/xlssheet.h"

#include <QFile>
#include <cmath>
#include <freexl.h>

namespace entry::xls {

namespace {

// The workbook, closed whatever way the reading ends.
struct Workbook {
    // Stays null until freexl_open sets it, so the destructor has nothing to close when no
    // workbook was opened.
    const void* handle = nullptr;
    ~Workbook()
    {
        if (handle)
            freexl_close(handle);
    }
};

// Whole numbers below 1e15 are written in full without a decimal point. Others get up to 15
// significant digits, which hides binary rounding: 0.30000000000000004 becomes 0.3.
QString numberText(double v)
{
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(v, 'f', 0);
    return QString::number(v, 'g', 15);
}

// A cell that FreeXL cannot deliver comes back as Empty, like a blank one. A numeric cell yields
// its value and not its format: one displayed as 007 gives the text 7.
Cell cellAt(const void* book, unsigned int row, unsigned short column)
{
    FreeXL_CellValue v;
    Cell c;
    if (freexl_get_cell_value(book, row, column, &v) != FREEXL_OK)
        return c;
    switch (v.type) {
    case FREEXL_CELL_INT:
        c.held = Cell::Held::Number;
        c.number = v.value.int_value;
        c.text = QString::number(v.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        c.held = Cell::Held::Number;
        c.number = v.value.double_value;
        c.text = numberText(v.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        // Dates and times come as their text; the book takes them as any other text.
        c.text = QString::fromUtf8(v.value.text_value);
        c.held = c.text.isEmpty() ? Cell::Held::Empty : Cell::Held::Text;
        break;
    default:
        break;
    }
    return c;
}

// A cell with blanks alone counts as nothing, but a numeric 0 has the text 0 and keeps its row.
bool holdsNothing(const QVector<Cell>& cells)
{
    for (const Cell& c : cells)
        if (c.held != Cell::Held::Empty && !c.text.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

QVector<Row> readColumns(const QString& path, const QString& sheet, const QStringList& columns)
{
    Workbook book;
    const QByteArray name = QFile::encodeName(path);
    const int opened = freexl_open(name.constData(), &book.handle);
    if (opened == FREEXL_FILE_NOT_FOUND)
        throw ReadError(QStringLiteral("ไม่พบไฟล์Excel: ") + path);
    if (opened != FREEXL_OK)
        throw ReadError(QStringLiteral("เปิดไฟล์ไม่ได้ ต้องเป็นไฟล์Excel 97-2003 (.xls): ") + path);
    unsigned int locked = 0;
    if (freexl_get_info(book.handle, FREEXL_BIFF_PASSWORD, &locked) == FREEXL_OK && locked == FREEXL_BIFF_OBFUSCATED)
        throw ReadError(QStringLiteral("ไฟล์Excelมีรหัสผ่าน อ่านข้อมูลไม่ได้: ") + path);

    unsigned int sheets = 0;
    freexl_get_info(book.handle, FREEXL_BIFF_SHEET_COUNT, &sheets);
    // The first match ends the loop. If the sheet count cannot be read, sheets stays 0 and the
    // search ends in the error below.
    int chosen = -1;
    for (unsigned int i = 0; i < sheets && chosen < 0; ++i) {
        const char* sheetName = nullptr;
        if (freexl_get_worksheet_name(book.handle, static_cast<unsigned short>(i), &sheetName) == FREEXL_OK &&
            sheetName && QString::fromUtf8(sheetName).compare(sheet, Qt::CaseInsensitive) == 0)
            chosen = int(i);
    }
    if (chosen < 0)
        throw ReadError(QStringLiteral("ไม่พบตาราง ") + sheet + QStringLiteral(" ในไฟล์ ") + path);
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(book.handle, static_cast<unsigned short>(chosen)) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.handle, &rowCount, &columnCount) != FREEXL_OK)
        throw ReadError(QStringLiteral("อ่านตาราง ") + sheet + QStringLiteral(" ไม่ได้: ") + path);

    // The header: the first row that holds anything.
    unsigned int header = 0;
    QStringList names;
    for (; header < rowCount; ++header) {
        // Cleared for each row, otherwise names from blank rows above would shift the column
        // positions.
        names.clear();
        bool any = false;
        for (unsigned short c = 0; c < columnCount; ++c) {
            names << cellAt(book.handle, header, c).text.trimmed();
            any = any || !names.last().isEmpty();
        }
        if (any)
            break;
    }
    // at[i] is the sheet column of columns[i]; of two equal headings the leftmost wins. Missing
    // names are gathered for one message, and the throw keeps a -1 from being used as a column.
    QVector<int> at;
    QStringList missing;
    for (const QString& wanted : columns) {
        int found = -1;
        for (int c = 0; c < names.size() && found < 0; ++c)
            if (names.at(c).compare(wanted, Qt::CaseInsensitive) == 0)
                found = c;
        if (found < 0)
            missing << wanted;
        at.append(found);
    }
    if (!missing.isEmpty())
        throw ReadError(QStringLiteral("ตาราง ") + sheet + QStringLiteral(" ไม่มีคอลัมน์ ") +
                        missing.join(QStringLiteral(", ")) + QStringLiteral(" ในแถวหัวตาราง: ") + path);

    QVector<Row> rows;
    for (unsigned int r = header + 1; r < rowCount; ++r) {
        Row row;
        // r counts from 0 and the sheet from 1, so r = 1 is reported as row 2. Rows left out still
        // count.
        row.sheetRow = int(r) + 1;
        for (int c : at)
            row.cells.append(cellAt(book.handle, r, static_cast<unsigned short>(c)));
        if (!holdsNothing(row.cells))
            rows.append(row);
    }
    return rows;
}

} // namespace entry::xls
