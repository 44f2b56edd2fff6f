#pragma once
// The customer payout-rate window: each customer's payout rate per bet kind, copied to the customer's sheet
// customers.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace shell {

class CustomerList;
class Tmain;

class Tcuschange : public QWidget {
    Q_OBJECT
public:
    // The customers of the session's working file, listed in the session's order.
    Tcuschange(const db::SessionContext& session, QWidget* parent);

    // Shows the one customer payout-rate window, making it on main's session when none is open.
    static Tcuschange* open(Tmain* main);

    QLabel* Label1 = nullptr; // heading
    QTableView* DBGrid1 = nullptr;
    CustomerList* cuss = nullptr; // the grid's rows
    QLabel* Label2 = nullptr;       // "row/rows" of the clicked cell
    QPushButton* Button5 = nullptr; // "ปรับปรุงข้อมูล"

    void DBGrid1CellClick(const QModelIndex& index);
    void Button5Click();

protected:
    void closeEvent(QCloseEvent* e) override; // FormClose

private:
    void FormCreate();

    const db::SessionContext& m_session;
    db::FileRef m_work;
    ui::SingleInstance<Tcuschange> m_instance{this};
};

// The open customer payout-rate window, or nullptr.
Tcuschange* customerRates();

// Opens the customer payout-rate window (one instance), or raises the open one.
void showCustomerRates(Tmain* main);

} // namespace shell
