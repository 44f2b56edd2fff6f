#pragma once
// Another installation's database file, chosen by the user: an exchange file from another dealer or the book of
// another PC. It is opened read-only by its path as it stands (never through a connection string made of it), only
// after its first bytes show a SQLite file of full length; its tables and columns are checked by name before a row
// is read, and every row it gives is validated. A refusal carries a Thai text that says what is wrong.
#include "db/connection.h"
#include "db/kinds.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace exchange {

// The file cannot be taken; the text says why.
class OtherBookRefused : public db::DbError {
public:
    using db::DbError::DbError;
};

class OtherBook {
public:
    // Throws OtherBookRefused: a missing file, an Access (Jet) file, a file that is no SQLite database, a cut file.
    explicit OtherBook(const QString& chosen);

    QString path() const { return m_path; }
    db::Connection& connection() { return *m_connection; }
    // The path as the system resolves it (links followed), to tell the live files apart.
    QString canonicalPath() const;
    // A digest of the whole content: the same file taken twice is known by it.
    QString digest() const;

    // Throws OtherBookRefused when table is missing or lacks one of columns.
    void require(const QString& table, const QStringList& columns);
    // The same, with columns as the first ones of the table in their order.
    void requireLeading(const QString& table, const QStringList& columns);
    bool hasRows(const QString& table);

private:
    QStringList columnsOf(const QString& table);

    QString m_path;
    std::shared_ptr<db::Connection> m_connection;
};

// ---- validation of the values of one row ------------------------------------------------------------------------

// The digits a number of kind has in the lottery variant (the three-digit heads of variant 1 are kinds h4 and h5).
int digitsOf(db::BetKind kind, int lotteryVariant);
// Why num is no number of kind; empty when it is one.
QString numberFault(const QString& num, db::BetKind kind, int lotteryVariant);
// An amount as stored: a number (also numeric text) >= 0; nullopt with why for anything else. wholeOnly refuses
// fractions.
std::optional<double> amountOf(const QVariant& v, bool wholeOnly, QString* why);
// A counter as stored: the decimal text of a whole number >= 0 (empty reads as 0); nullopt for anything else.
std::optional<int> counterOf(const QVariant& v);

// A row that is not taken: its position in its table (from 1), the number as stored and why.
struct RefusedRow {
    QString table;
    int row = 0;
    QString num;
    QString reason;
};
// "แถว 3 เลข 12a: ..." lines for a message, at most limit of them and a line for the rest.
QString refusedLines(const QVector<RefusedRow>& refused, int limit = 15);

} // namespace exchange
