#pragma once
// One .xlsx workbook written in one go: cells are set in memory (rows and columns counted from 1, as the sheet
// layouts count them), with bold fonts and fill colours on cells, whole rows and whole columns, then the file is
// written with libxlsxwriter. A cell's own fill goes before its row's, a row's before its column's; bold adds up.
//
//     prize::Workbook book;
//     prize::Sheet& s = book.sheet(u"Sheet1"_s);
//     s.setText(1, 1, u"เลข"_s);
//     s.setNumber(2, 2, 100);
//     s.setSum(3, 2, u"B"_s, 2, 2, 100);   // =SUM(B2:B2), its value 100
//     s.fillRow(1, prize::colour::Yellow);
//     QString error;
//     const QString path = prize::exportPath(appFolder, u"ยอดเก็บ3ตัวบน"_s);
//     if (book.save(path, &error)) prize::openExport(path);
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace prize {

// Fill colours as RGB.
namespace colour {
constexpr std::uint32_t Yellow = 0xFFFF00; // interior colour 65535, colour index 6
constexpr std::uint32_t Silver = 0xC0C0C0; // interior colour 12632256
constexpr std::uint32_t Red = 0xFF0000;    // colour index 3
constexpr std::uint32_t Blue = 0x0000FF;   // colour index 5
} // namespace colour

struct CellStyle {
    bool bold = false;
    std::optional<std::uint32_t> fill;
    bool text = false; // number format "@"
    bool operator==(const CellStyle&) const = default;
};

class Sheet {
public:
    struct Cell {
        enum class Kind { Text, Number, Formula, Empty };
        Kind kind = Kind::Empty;
        QString text; // Text; Formula: the formula
        double number = 0; // Number; Formula: its value as written
        CellStyle style;
    };

    explicit Sheet(QString name) : m_name(std::move(name)) {}
    const QString& name() const { return m_name; }

    void setText(int row, int col, const QString& text);
    // A text the spreadsheet keeps as text (number format "@"): numbers with leading zeros.
    void setNumberText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // A formula with the value it has now, so a program that does not recalculate shows the right total.
    void setFormula(int row, int col, const QString& formula, double value);
    // The total of column letter from row first to row last: =SUM(B2:B<last>) with its value; with no rows
    // (last < first) the number 0, never a formula over its own cell.
    void setSum(int row, int col, const QString& letter, int first, int last, double value);
    void fillCell(int row, int col, std::uint32_t rgb);
    void boldCell(int row, int col);
    void fillRow(int row, std::uint32_t rgb);
    void boldRow(int row);
    void fillColumn(int col, std::uint32_t rgb);
    void boldColumn(int col);

    // What a cell holds and how it shows, as the file will have it.
    const Cell* cell(int row, int col) const;
    CellStyle styleAt(int row, int col) const;

    // For the writer: every cell set, and the rows and columns with a style of their own.
    const QHash<quint64, Cell>& cells() const { return m_cells; }
    const QHash<int, CellStyle>& rowStyles() const { return m_rows; }
    const QHash<int, CellStyle>& columnStyles() const { return m_columns; }

private:
    Cell& at(int row, int col);
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    QString m_name;
    QHash<quint64, Cell> m_cells;
    QHash<int, CellStyle> m_rows;
    QHash<int, CellStyle> m_columns;
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    // The sheet of that name, added after the others when it is new.
    Sheet& sheet(const QString& name);
    const QList<std::shared_ptr<Sheet>>& sheets() const { return m_sheets; }
    // Writes the file (its folder made); false with the reason in *error.
    bool save(const QString& path, QString* error) const;

private:
    QList<std::shared_ptr<Sheet>> m_sheets;
};

// The column letter of a column number: 1 "A", 2 "B" ... 27 "AA".
QString columnLetter(int col);

// <appFolder>export/<stem>_<yyyyMMdd_HHmmss>.xlsx at the time given (platform::clock() when none), with "-2", "-3" ...
// before the extension when a file of that name is there already.
QString exportPath(const QString& appFolder, const QString& stem, const QDateTime& at = QDateTime());

// Opens a written workbook with the desktop's program (platform::shell()); when none opens it the user is told where
// the file is. False then.
bool openExport(const QString& path);
// Writes book to path and opens it; a file that cannot be written is said once, with its path. True when opened.
bool saveAndOpen(const Workbook& book, const QString& path);

} // namespace prize
