#pragma once
// One sheet of an Excel 97-2003 workbook (.xls) read as a table: the sheet's first row that holds anything names
// the columns, the rows below it hold the values. The file is only read.
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

namespace entry::xls {

struct Cell {
    enum class Held { Empty, Text, Number };
    Held held = Held::Empty;
    QString text;  // as the sheet shows it: a text as it stands, a number in decimal
    double number = 0;
};

struct Row {
    int sheetRow = 0;    // the row's number as the sheet shows it (the header's row is the first one that holds text)
    QVector<Cell> cells; // in the order the columns were asked for
};

// A workbook that cannot be read as asked: the text says why, for the clerk.
class ReadError : public std::runtime_error {
public:
    explicit ReadError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// The rows below the header of the first sheet called sheet (in any case), their cells in the columns named
// columns (names compared without case or surrounding blanks). Rows that hold nothing in those columns are left
// out. Throws ReadError.
QVector<Row> readColumns(const QString& path, const QString& sheet, const QStringList& columns);

} // namespace entry::xls
