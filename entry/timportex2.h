#pragma once
// "นำเข้าข้อมูลจากExcelแบบ3ชุด": bets handed in as an Excel 97-2003 workbook. Its sheet "sheet1" names the columns
// num, h, t, l in its first row; each row below is one number with its top, tod and bottom amounts, and a row whose
// num is "stop" ends the sheet. The rows go into tball and tballcus of the working database (on a LAN client the
// server's file) under the customer chosen in the window. Every row is checked first; then all are written in one
// transaction, or none.
#include "db/connection.h"
#include "entry/session.h"
#include "entry/xlssheet.h"
#include "ui/singleinstance.h"
#include "writers/plan.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;

namespace shell {
class Tmain;
}

namespace entry {

namespace excelimport {

// The sheet's columns, in this order: the number, then the top, tod and bottom amounts.
const QStringList& columns();
// Those columns of the workbook's sheet "sheet1"; throws xls::ReadError.
QVector<xls::Row> readSheet(const QString& path);

// An import worked out before anything is written.
struct Outcome {
    writers::Plan plan;  // the bet rows for tball and their mirror for tballcus
    int rowsWritten = 0; // sheet rows that give bets
    int rowsSkipped = 0; // sheet rows whose number has no bet kind: empty, or longer than five characters
    int numberCells = 0; // numbers the sheet holds as numbers, taken as their digits (leading zeros are gone)
    QString stopMessage; // a "stop" row's message; empty when the sheet ran to its end
    QString refusal;     // why nothing may be written; empty when the plan may be written
};

// customerIndex above 0 mirrors every row into tballcus; todGroupSplit (back5) "0" stores a tod number and a
// four- or five-digit group with its digits sorted. progress(k, n) after the k-th of n rows.
Outcome plan(const QVector<xls::Row>& rows, const QString& customer, int customerIndex, const QString& todGroupSplit,
             const std::function<void(int k, int n)>& progress = {});

// The closing message of an import that was written: a "stop" row's message first, then what went in.
QString summary(const Outcome& o);

} // namespace excelimport

class Timportex2 : public QWidget {
    Q_OBJECT
public:
    // Works on the context's files; the rows it writes are announced to the context's entry session.
    explicit Timportex2(db::SessionContext& context, QWidget* parent = nullptr);

    static Timportex2* instance() { return ui::SingleInstance<Timportex2>::instance(); }
    // The menu command: the safety copy "E" of the file the import changes, then the window (the open one again).
    static void open(shell::Tmain* main);

    static constexpr int IdleSeconds = 600;

    QLineEdit* path = nullptr;       // the workbook; "Excel" until one is chosen
    QComboBox* dbc1 = nullptr;       // the customers
    QTableView* DBGrid1 = nullptr;   // the sheet as chosen
    QLabel* Label4 = nullptr;        // the row count, then the percentage done
    QLabel* s3 = nullptr;            // seconds left before the window closes itself
    QProgressBar* pg1 = nullptr;
    QPushButton* Button2 = nullptr;  // "เลือกFile  Excel"
    QPushButton* Button3 = nullptr;  // "นำเข้า"
    QTimer* Timer2 = nullptr;        // one second

    // The customer the rows are written for: name "แบบรวม" until one is chosen, then the chosen customer's id;
    // index the chosen item + 1, at least 1 (every row is mirrored into tballcus).
    const EntryCustomer& customer() const { return m_customer; }

    int ImportIdleSeconds = IdleSeconds;
    int ImportRowCount = 0;

    void Button2Click();
    void dbc1Click();
    void Button3Click();
    void Timer2Timer();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void ImportExcelRows();
    void showSheet(const QVector<xls::Row>& rows);

    db::SessionContext& m_context;
    db::FileRef m_work; // the working database: the customers and the book
    EntryCustomer m_customer{QStringLiteral("แบบรวม"), 1};
    QStandardItemModel* m_sheet = nullptr;
    // A box of a handler runs the event loop: the idle close waits until the handler has ended.
    bool m_busy = false;
    ui::SingleInstance<Timportex2> m_instance{this};
};

// Gives the main menu's item ee21 its command.
void registerExcelImport();

} // namespace entry
