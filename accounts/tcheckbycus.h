#pragma once
// "หน้าตรวจรางวัล": the draw checked against every customer's own bets; the winning customers listed, and for a
// clicked one the winning bets with their payouts, the customer's statement and the settlement printed. The
// statement is built when the window is made and again at each check, so every winner has its figures.
#include "accounts/checkengine.h"
#include "accounts/statementengine.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QDialog>
#include <array>

class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace accounts {

class RowsModel;

class Tcheckbycus : public QDialog {
    Q_OBJECT
public:
    explicit Tcheckbycus(const db::SessionContext& session, QWidget* parent = nullptr);
    static Tcheckbycus* instance() { return ui::SingleInstance<Tcheckbycus>::instance(); }

    // The six draw fields in table order: first prize, two bottom, the four three-digit bottom numbers.
    std::array<QLineEdit*, 6> fields{};
    QDateEdit* dt1 = nullptr;
    QPushButton* Button1 = nullptr; // "ตรวจรางวัล"
    QPushButton* Button2 = nullptr; // "Reset"
    QLabel* result = nullptr;
    QProgressBar* pg = nullptr;
    QTableView* DBGrid1 = nullptr;
    RowsModel* winnersModel() const { return m_winners; }
    const CustomerStatement& statement() const { return m_statement; }

    void Button1Click();
    void Button2Click();
    void dt1Change();
    // The statement of the grid's customer at row.
    void DBGrid1CellClick(int row);

signals:
    // The window closed: the prize check window that opened it closes too.
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    prize::Draw typedDraw() const;
    // The typed draw stored when a field changed; false when it could not be.
    bool storeDraw();

    db::FileRef m_work;
    int m_variant = 0;
    prize::Draw m_stored;
    CustomerStatement m_statement;
    CustomerWinnings m_winnings;
    QString m_drawDate;
    RowsModel* m_winners = nullptr;
    bool m_shown = false;
    ui::SingleInstance<Tcheckbycus> m_instance{this};
};

// Opens the per-customer check (one at a time) on the session's working file, the main window minimised.
Tcheckbycus* openCheckByCustomer(const db::SessionContext& session);

} // namespace accounts
