#pragma once
// "ลบข้อมูลตามเงื่อนไข": deletes the bets of one customer, from an entry order on, or of one kind, from the current
// book (tball) or from the entered bets (tballcus) of the local file.
#include "db/connection.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace shell {

class Tmain;

class Tdeloption : public QWidget {
    Q_OBJECT
public:
    // The bets of the session's local file; its customers in the session's order, kinds captioned for its variant.
    explicit Tdeloption(const db::SessionContext& session, QWidget* parent = nullptr);

    // "เลือกข้อมูล"
    QRadioButton* r1 = nullptr; // "ข้อมูลประมวลผล": tball
    QRadioButton* r2 = nullptr; // "ข้อมูลสำรอง": tballcus
    // "เลือกเงื่อนไขการลบ"
    QRadioButton* p1 = nullptr; // "ลบจากรหัสลูกค้า"
    QRadioButton* p2 = nullptr; // "ลบจากลำดับการป้อน"
    QRadioButton* p3 = nullptr; // "ลบจากชนิดเลข"
    QComboBox* dbc1 = nullptr;  // customers
    QLineEdit* n1 = nullptr;    // the entry order to delete from
    QCheckBox* cb1 = nullptr;   // "ลบมาก>>น้อย": the order and below instead of the order and above
    QComboBox* c1 = nullptr;    // kinds
    QTableView* DBGrid1 = nullptr;
    QPushButton* Button1 = nullptr; // "ลบข้อมูล"
    QPushButton* Button2 = nullptr; // "Reset"

    void FormShow();
    void r1Click();
    void r2Click();
    void p1Click();
    void p2Click();
    void p3Click();
    void dbc1Change();
    void c1Change();
    void DBGrid1CellClick(int row);
    void Button1Click();
    void Button2Click();

    // The grid holds this many of the latest rows of what it shows.
    static constexpr int RowsShown = 2000;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate(const db::SessionContext& session);
    QString chosenTable() const; // "tball" or "tballcus"
    // The chosen table's rows, those of the customer or the kind when given, in id order.
    void showRows(const QString& customer = QString(), const QString& kind = QString());

    db::FileRef m_local;
    int m_variant = 0;
    QStandardItemModel* m_rows = nullptr;
    std::optional<QString> m_customer; // chosen in dbc1 or by a grid click
    std::optional<QString> m_kind;     // codeins chosen in c1 or by a grid click
    bool m_shown = false;
    ui::SingleInstance<Tdeloption> m_instance{this};
};

// "ลบข้อมูลตามเงื่อนไข" of the main menu: the safety copy D of the local file, then the one window (none when the
// copy failed).
void showConditionalDelete(Tmain& main);

} // namespace shell
