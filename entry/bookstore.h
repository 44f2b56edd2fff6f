#pragma once
// The rows of the book the entry form's grids show and change, without widgets: the bet grid's window of tball,
// the backup grid's pages of tballcus by id, a backup row's edit and delete, the stamp of the open batch, tblog's
// last entry, and the deletions of the deletion window. Every read and write throws db::DbError.
#include "db/connection.h"
#include "entry/betgridmodel.h"

#include <QVector>
#include <memory>
#include <optional>

namespace db {
class Dataset;
}

namespace entry {

// Rows deleted from each table.
struct DeletedRows {
    int book = 0;    // tball
    int entered = 0; // tballcus
};

// One transaction each on the bets file; they throw db::DbError (then nothing is deleted).
// The rows of one number of one entry (num, ti2 and codeins) in both tables.
DeletedRows deleteNumberOfEntry(const std::shared_ptr<db::Connection>& bets, const QString& num, const QString& ti2,
                                const QString& codeins);
// Every row of one entry time in both tables.
DeletedRows deleteEntryTime(const std::shared_ptr<db::Connection>& bets, const QString& ti2);
// These tball rows as the grid shows them (each only while it still holds what the grid showed) and, withTwins,
// for each one row of tballcus of the same num, codeins, cus, amounts and ti2.
DeletedRows deleteBookRows(const std::shared_ptr<db::Connection>& bets, const QVector<BetGridRow>& rows,
                           bool withTwins);

// A whole-book pass over a file's tball, a page at a time: the rows after afterId in id order, at most limit.
QVector<BetGridRow> bookPage(const db::FileRef& file, double afterId, int limit);
// The rows of a file's tball.
int bookRowCount(const db::FileRef& file);

// One page of tballcus in id order, with whether the table holds rows before and after it.
struct BackupPage {
    QVector<BetGridRow> rows;
    bool before = false, after = false;
};

// What the clerk typed into a backup row.
struct BackupEdit {
    QString num, cus;
    double h = 0, t = 0, l = 0;
};

class BookStore {
public:
    // The backup grid holds this many rows of tballcus at a time, whatever the size of the book.
    static constexpr int PageRows = 200;

    // This PC's file (tblog, the open batch), the file the bets are keyed into (tball), the file of the backup
    // rows (tballcus).
    void setLocalFile(db::FileRef file) { m_local = std::move(file); }
    void setBetFile(db::FileRef file) { m_bets = std::move(file); }
    void setBackupFile(db::FileRef file) { m_backup = std::move(file); }
    const db::FileRef& localFile() const { return m_local; }
    const db::FileRef& betFile() const { return m_bets; }
    const db::FileRef& backupFile() const { return m_backup; }
    std::shared_ptr<db::Connection> betConnection() const;

    // ---- tball ----------------------------------------------------------------------------------------------
    // The book's last row (none in an empty book).
    QVector<BetGridRow> lastBookRow() const;
    // The rows after id, in id order.
    QVector<BetGridRow> rowsAfter(double id) const;
    // Every row, in id order (a LAN client's own file holds only its unsent rows).
    QVector<BetGridRow> allRows() const;
    // The latest rows of the book.
    QVector<BetGridRow> latestRows(int rows) const;
    // max(id) of tball; none in an empty book.
    std::optional<double> lastBookId() const;
    // Rows keep ti2 "yy" until their batch is stamped with its entry time (tball and tballcus of this PC).
    void stampOpenBatch() const;
    // s of tblog's last row: the rows of the latest entry; none when it is not a number.
    std::optional<int> lastEntryRowCount() const;

    // ---- tballcus -------------------------------------------------------------------------------------------
    enum class Page { First, Last, Before, After, From };
    // The first or the last page, the page before or after id, the page from id on.
    BackupPage backupPage(Page page, int id = 0) const;
    // The first id of a page that holds id with rowsBefore rows before it; none when no row is at or before id.
    std::optional<int> pageStartAround(int id, int rowsBefore) const;
    // Rows written (0: the row is gone).
    int updateBackupRow(int id, const BackupEdit& edit) const;
    // The row after id becomes current, else the one before it (0: none); the row is deleted.
    int deleteBackupRow(int id) const;

private:
    db::FileRef m_local, m_bets, m_backup;
};

} // namespace entry
