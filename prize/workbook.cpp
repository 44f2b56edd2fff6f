/*
 * Builds workbooks in memory and writes them as xlsx files with libxlsxwriter. A Sheet collects
 * cells and cell, row and column styles under 1-based positions; nothing reaches the disk until
 * Workbook::save() walks the sheets and converts positions to the library's 0-based ones.
 * exportPath() chooses a file name that isn't taken, and saveAndOpen() joins saving, opening and
 * the messages to the user.
 */
#include "prize/workbook.h"

#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <xlsxwriter.h>

namespace prize {

// ---- Sheet ----------------------------------------------------------------------------------------------------

Sheet::Cell& Sheet::at(int row, int col) { return m_cells[key(row, col)]; }

// Replaces the content and leaves the style alone, so a cell can be filled or made bold before or
// after its text is set.
void Sheet::setText(int row, int col, const QString& text)
{
    Cell& c = at(row, col);
    c.kind = Cell::Kind::Text;
    c.text = text;
}

void Sheet::setNumberText(int row, int col, const QString& text)
{
    setText(row, col, text);
    // The text format keeps a number such as "045" as typed, leading zero included, when the cell
    // is edited in Excel.
    at(row, col).style.text = true;
}

void Sheet::setNumber(int row, int col, double value)
{
    Cell& c = at(row, col);
    c.kind = Cell::Kind::Number;
    c.number = value;
    c.text.clear();
}

// value is stored beside the formula as its result, for programs that show the file without
// recalculating. The caller has to pass the figure the formula would give.
void Sheet::setFormula(int row, int col, const QString& formula, double value)
{
    Cell& c = at(row, col);
    c.kind = Cell::Kind::Formula;
    c.text = formula;
    c.number = value;
}

// Letter C with rows 2 to 9 gives "=SUM(C2:C9)". When last is before first there are no rows to
// add, and a plain 0 is written; a reversed range would take in cells outside the list.
void Sheet::setSum(int row, int col, const QString& letter, int first, int last, double value)
{
    if (last < first)
        setNumber(row, col, 0);
    else
        setFormula(row, col, QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(first).arg(last), value);
}

// Styling goes through at(), which creates the cell when it doesn't exist yet, so a cell can carry
// a style without content.
void Sheet::fillCell(int row, int col, std::uint32_t rgb) { at(row, col).style.fill = rgb; }
void Sheet::boldCell(int row, int col) { at(row, col).style.bold = true; }
void Sheet::fillRow(int row, std::uint32_t rgb) { m_rows[row].fill = rgb; }
void Sheet::boldRow(int row) { m_rows[row].bold = true; }
void Sheet::fillColumn(int col, std::uint32_t rgb) { m_columns[col].fill = rgb; }
void Sheet::boldColumn(int col) { m_columns[col].bold = true; }

// Looks up without creating the cell, unlike at(). The pointer refers into the sheet's own
// storage, so use it before the sheet is changed again.
const Sheet::Cell* Sheet::cell(int row, int col) const
{
    const auto it = m_cells.constFind(key(row, col));
    return it == m_cells.constEnd() ? nullptr : &*it;
}

// A cell's format in an xlsx file replaces those of its row and column and isn't combined with
// them, so the three are merged here. Bold and text hold if any of them sets it.
CellStyle Sheet::styleAt(int row, int col) const
{
    const CellStyle own = cell(row, col) ? cell(row, col)->style : CellStyle{};
    const CellStyle r = m_rows.value(row);
    const CellStyle c = m_columns.value(col);
    CellStyle s;
    s.bold = own.bold || r.bold || c.bold;
    // The nearest fill wins: cell, then row, then column. The test is whether a fill is set, not
    // its value, so a colour of 0 counts as a fill.
    s.fill = own.fill ? own.fill : r.fill ? r.fill : c.fill;
    s.text = own.text || r.text || c.text;
    return s;
}

// ---- Workbook -------------------------------------------------------------------------------------------------

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

Sheet& Workbook::sheet(const QString& name)
{
    for (const auto& s : m_sheets)
        if (s->name() == name)
            return *s;
    // Sheets are held by pointer, so a reference returned earlier stays valid when more are added.
    // The order of first use is the order of the tabs.
    m_sheets.append(std::make_shared<Sheet>(name));
    return *m_sheets.last();
}

namespace {

// One libxlsxwriter format per distinct style, made on first use.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : m_book(book) {}
    lxw_format* of(const CellStyle& s)
    {
        // A null format means the library's default, so plain cells add no format to the file.
        if (!s.bold && !s.fill && !s.text)
            return nullptr;
        // Bit 0 is bold, bit 1 text, bit 2 tells that a fill is set, and the colour starts at bit
        // 8. Bold on 0xFFFF00 gives 0xFFFF0005. Without bit 2 a fill of 0 would share its key with
        // no fill.
        const quint64 k = (s.bold ? 1ull : 0ull) | (s.text ? 2ull : 0ull) | (s.fill ? (quint64(*s.fill) << 8 | 4) : 0);
        if (lxw_format* f = m_made.value(k))
            return f;
        // The format belongs to the workbook and is freed by workbook_close(), so a Formats object
        // mustn't be used after that.
        lxw_format* f = workbook_add_format(m_book);
        if (s.bold)
            format_set_bold(f);
        if (s.fill) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, *s.fill);
        }
        if (s.text)
            format_set_num_format_index(f, 49); // the built-in text format "@"
        m_made.insert(k, f);
        return f;
    }

private:
    lxw_workbook* m_book;
    QMap<quint64, lxw_format*> m_made;
};

lxw_error writeSheet(lxw_worksheet* ws, const Sheet& sheet, Formats& formats)
{
    lxw_error e = LXW_NO_ERROR;
    // Remembers the first error and lets the writing go on, so a later success can't hide it.
    auto keep = [&e](lxw_error r) {
        if (e == LXW_NO_ERROR)
            e = r;
    };
    for (auto it = sheet.columnStyles().constBegin(); it != sheet.columnStyles().constEnd(); ++it)
        keep(worksheet_set_column(ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), LXW_DEF_COL_WIDTH,
                                  formats.of(it.value())));
    for (auto it = sheet.rowStyles().constBegin(); it != sheet.rowStyles().constEnd(); ++it) {
        // A row style covers its row's empty cells; where it meets a column style the row's fill wins.
        CellStyle s = it.value();
        keep(worksheet_set_row(ws, lxw_row_t(it.key() - 1), LXW_DEF_ROW_HEIGHT, formats.of(s)));
    }
    for (auto it = sheet.cells().constBegin(); it != sheet.cells().constEnd(); ++it) {
        // Undoes Sheet's key: the row is in the upper 32 bits and the column in the lower, so
        // 0x200000003 is row 2, column 3.
        const int row = int(it.key() >> 32), col = int(it.key() & 0xffffffffu);
        const Sheet::Cell& c = it.value();
        // Uses the merged style, not the cell's own, so that a cell in a bold row comes out bold
        // too.
        lxw_format* f = formats.of(sheet.styleAt(row, col));
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t k = lxw_col_t(col - 1);
        switch (c.kind) {
        case Sheet::Cell::Kind::Text:
            keep(worksheet_write_string(ws, r, k, c.text.toUtf8().constData(), f));
            break;
        case Sheet::Cell::Kind::Number:
            keep(worksheet_write_number(ws, r, k, c.number, f));
            break;
        case Sheet::Cell::Kind::Formula:
            keep(worksheet_write_formula_num(ws, r, k, c.text.toUtf8().constData(), f, c.number));
            break;
        case Sheet::Cell::Kind::Empty:
            // A cell without content is still written, because its fill would otherwise be
            // missing.
            keep(worksheet_write_blank(ws, r, k, f));
            break;
        }
    }
    return e;
}

} // namespace

bool Workbook::save(const QString& path, QString* error) const
{
    const QFileInfo info(path);
    // mkpath() also succeeds when the folder already exists.
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot make the folder %1").arg(info.absolutePath());
        return false;
    }
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("cannot start the workbook %1").arg(path);
        return false;
    }
    Formats formats(book);
    lxw_error e = LXW_NO_ERROR;
    // A workbook needs at least one sheet to be a valid file, so an empty one gets a blank
    // "Sheet1".
    const QList<std::shared_ptr<Sheet>> sheets =
        m_sheets.isEmpty() ? QList<std::shared_ptr<Sheet>>{std::make_shared<Sheet>(QStringLiteral("Sheet1"))}
                           : m_sheets;
    for (const auto& s : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(book, s->name().toUtf8().constData());
        // The library returns null for a sheet name it refuses, such as one longer than 31
        // characters. The loop is left with break, not return, so that workbook_close() below
        // still frees the workbook.
        if (!ws) {
            e = LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE;
            break;
        }
        if (const lxw_error w = writeSheet(ws, *s, formats); w != LXW_NO_ERROR && e == LXW_NO_ERROR)
            e = w;
    }
    const lxw_error closed = workbook_close(book); // frees the workbook whatever happened
    // The file is put together during the close, so a full disk or a locked file shows up here. An
    // earlier error is kept, being nearer to the cause.
    if (e == LXW_NO_ERROR)
        e = closed;
    if (e != LXW_NO_ERROR && error)
        *error = QString::fromUtf8(lxw_strerror(e));
    return e == LXW_NO_ERROR;
}

// Counts from 1 without a zero digit, hence the n - 1: 26 gives Z, and 28 gives B, then A in
// front, so "AB". A column of 0 or less gives an empty text.
QString columnLetter(int col)
{
    QString out;
    for (int n = col; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

QString exportPath(const QString& appFolder, const QString& stem, const QDateTime& at)
{
    // An invalid time, such as a default QDateTime, means now.
    const QDateTime when = at.isValid() ? at : platform::clock().now();
    QString folder = appFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    folder += QStringLiteral("export/");
    // The stem may carry a customer's name: nothing in it can lead out of the export folder.
    QString safe = stem;
    // Path separators become underscores before the leading dots go: "../x" turns into ".._x" and
    // then "_x".
    for (const QChar ch : QStringLiteral("/\\:*?\"<>|"))
        safe.replace(ch, QLatin1Char('_'));
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    const QString base = folder + safe + QLatin1Char('_') + when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = base + QStringLiteral(".xlsx");
    // Two exports within the same second share a base name; the second gets "-2", the next "-3".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QStringLiteral("-%1.xlsx").arg(n);
    return path;
}

// False means that no program took the file. The file itself stays where it was saved, and the
// message gives its path.
bool openExport(const QString& path)
{
    if (platform::shell().open(path))
        return true;
    platform::dialogs().message(QStringLiteral("ไม่มีโปรแกรมที่เปิดไฟล์ Excel ได้ ไฟล์ถูกบันทึกไว้ที่\n") +
                                    QDir::toNativeSeparators(path),
                                platform::BoxKind::Warning);
    return false;
}

bool saveAndOpen(const Workbook& book, const QString& path)
{
    QString error;
    if (!book.save(path, &error)) {
        // The technical reason goes to the log; the user is shown the path alone.
        qWarning("workbook %s: %s", qPrintable(path), qPrintable(error));
        platform::dialogs().message(QStringLiteral("บันทึกไฟล์ Excel ไม่ได้\n") + QDir::toNativeSeparators(path),
                                    platform::BoxKind::Error);
        return false;
    }
    // True therefore means both saved and opened, and callers show their closing message on that
    // alone.
    return openExport(path);
}

} // namespace prize
