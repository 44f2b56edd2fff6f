#pragma once
// Writes small Excel 97-2003 workbooks for the tests: BIFF8 records (BOF, CODEPAGE, BOUNDSHEET, DIMENSION, LABEL,
// NUMBER, RK, EOF) in the Workbook stream of an OLE2 compound file, enough for a reader of .xls sheets.
#include <QString>
#include <QVector>

namespace xlstest {

struct Cell {
    enum class Kind { Empty, Text, Number, Integer };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
};

// A text cell (LABEL), a number cell (NUMBER, a double), a whole number as the spreadsheet keeps it (RK), none.
inline Cell T(const QString& s) { return {Cell::Kind::Text, s, 0}; }
inline Cell N(double v) { return {Cell::Kind::Number, QString(), v}; }
inline Cell I(int v) { return {Cell::Kind::Integer, QString(), double(v)}; }
inline Cell E() { return {}; }

struct Sheet {
    QString name;
    QVector<QVector<Cell>> rows; // from the sheet's first row
};

// Writes the workbook; false when the file cannot be written.
bool writeWorkbook(const QString& path, const QVector<Sheet>& sheets);

} // namespace xlstest
