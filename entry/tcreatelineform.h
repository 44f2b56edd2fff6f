#pragma once
// "สร้างรหัสสำหรับส่งLine": the book of this PC (tball of the local file) as chat lines, one per bet row, in the form
// the chat-line import reads with top/tod/bottom order, to send by a chat program, save as a text file or copy.
// Rows that have no line form are counted and listed; the grid only shows the book.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace shell {
class Tmain;
}

namespace entry {

class Tcreatelineform : public QWidget {
    Q_OBJECT
public:
    // A window of the main window's, reading the book of its local file.
    explicit Tcreatelineform(shell::Tmain* main);

    static Tcreatelineform* instance() { return ui::SingleInstance<Tcreatelineform>::instance(); }

    // Rows of the book the grid shows, from the first.
    static constexpr int GridRows = 1000;

    void bt1Click();     // "สร้างรหัส": build the lines
    void Button2Click(); // "SaveTxt"
    void Button3Click(); // "เลือกทั้งหมด"
    void Button4Click(); // "Copy"
    void Button5Click(); // "Reset"

    QTableView* DBGrid1;
    QStandardItemModel* gridModel;
    QLabel* gridNote;       // how many rows the book has beyond those shown
    QPlainTextEdit* me1;    // the lines
    QPlainTextEdit* noLine; // the rows of the latest build that have no line form
    QProgressBar *pg1, *g1;
    QPushButton *bt1, *Button2, *Button3, *Button4, *Button5;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    // The first rows of the book into the grid; the book's row count, none when it could not be read (and said so).
    std::optional<int> loadGrid();

    db::FileRef m_local;
    ui::SingleInstance<Tcreatelineform> m_instance{this};
};

} // namespace entry
