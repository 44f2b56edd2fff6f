#pragma once
// The two grids of the entry form on their pages "ข้อมูลประมวลผล" and "ข้อมูลสำรอง": the bet grid over the latest
// rows of tball (its window, the latest entry's marks, the picks of the deletion window) and the backup grid over
// tballcus paged by id, each with its navigator. Other windows drive the grids through it, never through the form.
#include "entry/betgridmodel.h"
#include "entry/bookstore.h"
#include "entry/dbnavigator.h"

#include <QWidget>

class QTabWidget;
class QTableView;

namespace lan {
class TransferController;
}

namespace entry {

class TotalsModel;

class BookGrids : public QWidget {
    Q_OBJECT
public:
    // The totals are read again when the clerk leaves the bet grid; a click pauses the transfer's poll.
    BookGrids(TotalsModel& totals, lan::TransferController& transfer, QWidget* parent = nullptr);

    BookStore& store() { return m_store; }
    GridMarks& marks() { return m_marks; }
    bool onLanClient() const; // the role of the run, as the session context says

    // ---- the bet grid's window --------------------------------------------------------------------------------
    // How the window is read: the book's last row (until the first refresh), the rows after an id, every row (a
    // LAN client's own file), the latest rows.
    struct Window {
        enum Kind { LastRow, After, All, Latest } kind = LastRow;
        double from = 0;
    };
    // The window read from now on; nothing is read yet.
    void setWindow(Window w);
    // Reads the window's rows; throws db::DbError (the window holds no rows).
    void readWindow();
    // The rows the window read last.
    const QVector<BetGridRow>& windowRows() const { return m_windowRows; }
    // The grid takes the rows read, at its last row.
    void reloadGrid();
    // The latest rows of the book as many as the grid keeps (50 on a LAN client), or a LAN client's own rows,
    // read and shown; throws db::DbError.
    void showLatestRows(bool ownRowsOnly);
    // The id the grid's next window is reckoned from: the window's last row, else the book's.
    double gridWindowEnd();
    // The window's last id, read when it was not (0 when unreadable or empty).
    int lastGridId();
    // Whether the book has rows, from the window read now (GridHadRows).
    void noteBookRows();
    // The book's last id marks the latest entry (LastIdBeforeEntry).
    void markBookEnd();
    // Before an entry: the previous entry's rows and the window's end; after it, where the entry ended.
    void markEntryStart();
    void markEntryEnd();
    // LastEntryRowCount from the last row of tblog (0 when unreadable).
    void readLastEntryRowCount();
    void stampOpenBatch();
    // The deletion window on the picked row (one at a time).
    void openDeleteDialog();
    // The bet grid paints the automatic cut about to run.
    void setCutDue(bool due);

    // ---- handlers ---------------------------------------------------------------------------------------------
    void DBGrid1CellClick(int row);
    // Leaving the bet grid, or one of its columns: every total and the row count are read again.
    void DBGrid1Exit();
    void TabSheet2Enter();
    void TabSheet2Show();
    void DBGrid2CellClick();
    // The bet grid's navigator moves the current row; its edit, post and cancel change nothing, since the bet
    // grid takes no typing.
    void DBNavigator1Click(DBNavigator::Button b);
    // The backup grid's navigator edits, posts, cancels and deletes tballcus rows (on the machine that holds
    // the data; a LAN client's backup grid stays empty).
    void DBNavigator2Click(DBNavigator::Button b);
    // GridClickPause counts down every two seconds; the poll resumes on its last ticks.
    void clickPauseTick();
    // Whether the backup grid shows what its last read gave (false after a failed read or on a LAN client).
    bool backupRead() const { return m_backupRead; }

    // ---- widgets ----------------------------------------------------------------------------------------------
    QTabWidget* gridPages; // "ข้อมูลประมวลผล", "ข้อมูลสำรอง"
    QWidget *TabSheet1, *TabSheet2;
    QTableView *DBGrid1, *DBGrid2;
    BetGridModel *gridModel1, *gridModel2;
    GridEditDelegate* gridEdit2; // DBGrid2's cell editors
    DBNavigator *DBNavigator1, *DBNavigator2;

signals:
    // The deletion window deleted rows: the form reads its totals and the grid again.
    void rowsDeleted();
    // The deletion window went: the form's delete button is back.
    void deleteDialogClosed();

private:
    void connectHandlers();
    void updateNavigators();
    // Moves a grid's current row as a navigator button does.
    void moveGridRow(QTableView* grid, DBNavigator::Button b);
    // Backup grid: one page of tballcus by id. Read again with the row of id current: on the page shown when the
    // row is on it, else on a page around it (the book's last row when it is gone or id is 0). False when the read
    // failed (and said so).
    bool loadBackupGrid(int currentId);
    void showBackupPage(const BackupPage& page);
    // The same for the backup grid, across its pages; false when a page could not be read (and said so).
    bool moveBackupRow(DBNavigator::Button b);
    // The edited backup row written back to tballcus; false when a value was refused or a statement failed (and
    // said so).
    bool postBackupRow();
    // False when a statement failed (and said so).
    bool deleteBackupRow();

    TotalsModel& m_totals;
    lan::TransferController& m_transfer;
    BookStore m_store;
    GridMarks m_marks;
    Window m_window;
    QVector<BetGridRow> m_windowRows;
    bool m_windowRead = false;
    bool m_backupRead = false;
};

} // namespace entry
