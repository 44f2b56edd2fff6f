#pragma once
// The customer window: the customers of the working database with their discount percent per bet kind; adds,
// copies, checks and deletes customers.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace shell {

class CustomerList;
class Tmain;

class Tcuss : public QWidget {
    Q_OBJECT
public:
    // The customers of the session's working file, listed in the session's order, which the window changes.
    Tcuss(db::SessionContext& session, QWidget* parent);

    // Shows the one customer window, making it on main's session when none is open.
    static Tcuss* open(Tmain* main);

    QLabel* Label1 = nullptr; // heading
    QTableView* DBGrid1 = nullptr;
    CustomerList* cuss = nullptr; // the grid's rows
    QPushButton* Button2 = nullptr; // "เพิ่มรายชื่อ%ไม่เท่ากัน"
    QPushButton* Button4 = nullptr; // "เพิ่มรายชื่อ%เท่ากัน"
    QPushButton* Button3 = nullptr; // "copyรายชื่อ"
    QLineEdit* Edit1 = nullptr;     // copies to make
    QPushButton* Button1 = nullptr; // "ลบรายชื่อทั้งหมด"
    QCheckBox* f2 = nullptr;        // "เรียงตามชื่อ"
    QPushButton* Button5 = nullptr; // "ตรวจสอบ"

    void FormShow();
    void Button2Click();
    void Button4Click();
    void Button3Click();
    void Edit1Click();
    void Button1Click();
    void f2Click(bool checked);
    void Button5Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override; // FormClose
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Asks for the name of a new customer; empty when the box was cancelled or the name is refused.
    QString askNewName();
    // Inserts one customer with these percents (by discount column) and the default payout rates; throws DbError.
    void insertCustomer(const QString& name, const QVariantList& percents);
    // Reloads the list in this order and goes to its last row.
    void reloadAtEnd();
    void reload();

    db::SessionContext& m_session;
    db::FileRef m_work;
    QStringList m_rates; // the ten default payout rates of change, as stored
    bool m_shown = false;
    ui::SingleInstance<Tcuss> m_instance{this};
};

// The open customer window, or nullptr.
Tcuss* customers();

// Opens the customer window (one instance), or raises the open one.
void showCustomers(Tmain* main);

} // namespace shell
