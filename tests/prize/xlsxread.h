#pragma once
// An .xlsx file read back for the tests: per sheet, each cell's value (shared strings resolved), its formula, and
// the style a spreadsheet shows it in (bold, fill colour, text format), from the cell, else its row, else its column.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace xlsxread {

struct Style {
    bool bold = false;
    std::optional<std::uint32_t> fill; // RGB
    bool text = false;                 // number format "@"
};

struct Cell {
    QString value;   // as stored: the text, or the number as written ("100")
    QString formula; // without "="; empty when none
    bool isString = false;
    int style = 0;
};

struct Sheet {
    QString name;
    QHash<QString, Cell> cells; // by reference, "B3"
    QHash<int, int> rowStyles;  // row number -> style index
    QHash<int, int> colStyles;  // column number -> style index
    QList<Style> styles;        // the workbook's cell formats

    // The value of a cell ("" when empty).
    QString value(const QString& ref) const { return cells.value(ref).value; }
    QString formula(const QString& ref) const { return cells.value(ref).formula; }
    Style styleAt(const QString& ref) const;
    // The highest row that holds a value.
    int lastRow() const;
};

struct Book {
    QList<Sheet> sheets;
    bool ok = false;
    QString error;
    const Sheet* sheet(const QString& name) const;
};

Book read(const QString& path);

} // namespace xlsxread
