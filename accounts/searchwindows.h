#pragma once
// The search windows of the menu "(5)ค้นหา" and the customer's entry log: Tfindcus (who bought a number),
// Tfindnumber (the rows of one number and kind, corrected or deleted in place) and Tformallbycus (one customer's
// rows as entered, printed). Each reads this PC's own file; one of each at a time, released when it closes.
#include "accounts/searchstore.h"
#include "db/sessioncontext.h"
#include "entry/betgridmodel.h"
#include "ui/singleinstance.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace entry {
class DBNavigator;
}

namespace accounts {

class RowsModel;

// "ค้นหาชื่อลูกค้าจากตัวเลข"
class Tfindcus : public QDialog {
    Q_OBJECT
public:
    explicit Tfindcus(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tfindcus* instance() { return ui::SingleInstance<Tfindcus>::instance(); }

    QComboBox* c1 = nullptr;
    QLineEdit* n1 = nullptr;
    QPushButton* Button1 = nullptr; // "ค้นหา"
    QLabel* result = nullptr;
    QTableView* grid = nullptr;
    RowsModel* model() const { return m_model; }

    void c1Change(int index);
    void Button1Click();

private:
    db::FileRef m_local;
    int m_variant = 0;
    int m_kind = 0;
    RowsModel* m_model = nullptr;
    ui::SingleInstance<Tfindcus> m_instance{this};
};

// "ค้นหาตัวเลขซ้ำซ้อน"
class Tfindnumber : public QWidget {
    Q_OBJECT
public:
    explicit Tfindnumber(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tfindnumber* instance() { return ui::SingleInstance<Tfindnumber>::instance(); }

    // The rows of a page read by Reset at a time; the next page is read when the grid reaches its end.
    static constexpr int PageRows = 500;

    QLabel* Label3 = nullptr;
    QLineEdit* n1 = nullptr;
    QComboBox* c1 = nullptr;
    QRadioButton* r1 = nullptr; // "ข้อมูลประมวลผล": tball
    QRadioButton* r2 = nullptr; // "ข้อมูลสำรอง": tballcus
    QPushButton* Button1 = nullptr; // "ค้นหา"
    QPushButton* Button2 = nullptr; // "Reset"
    QLabel* result = nullptr;
    QTableView* grid = nullptr;
    entry::DBNavigator* navigator = nullptr;
    entry::BetGridModel* model() const { return m_model; }

    void c1Change(int index);
    void Button1Click();
    void r1Click();
    void r2Click();
    void Button2Click();
    // The navigator's edit, post, cancel and delete on the grid's current (and selected) rows.
    void editRow();
    void postRow();
    void cancelRow();
    void deleteRows();
    // Reads the next page of a Reset listing when one is left.
    void readNextPage();

private:
    void search(BetTable table);
    BetTable checkedTable() const;
    void showRows(QVector<entry::BetGridRow> rows, BetTable table, bool more);
    void colourGrid(BetTable table);
    // Shows again what is listed: the search's rows, or the Reset listing from its start.
    void reread();
    void updateNavigator();
    db::Connection& connection();

    db::FileRef m_local;
    int m_variant = 0;
    int m_kind = 0;
    entry::GridMarks m_marks;
    entry::BetGridModel* m_model = nullptr;
    entry::GridEditDelegate* m_delegate = nullptr;
    BetTable m_shownTable = BetTable::Book;
    // What the grid lists: a search (number and kind) or the Reset listing.
    bool m_listing = false;
    QString m_searchedNum;
    bool m_more = false;
    ui::SingleInstance<Tfindnumber> m_instance{this};
};

// "ลำดับการป้อน(แยกตามชื่อ)"
class Tformallbycus : public QDialog {
    Q_OBJECT
public:
    explicit Tformallbycus(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tformallbycus* instance() { return ui::SingleInstance<Tformallbycus>::instance(); }

    QComboBox* dbc1 = nullptr;
    QComboBox* c1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "เริ่มต้นใหม่"

    void c1Change(int index);
    // A customer chosen (picked from the list, or typed and Enter).
    void dbc1Click(const QString& name);
    void BitBtn1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    db::FileRef m_local;
    db::FileRef m_work;
    int m_kind = 0;
    ui::SingleInstance<Tformallbycus> m_instance{this};
};

} // namespace accounts
