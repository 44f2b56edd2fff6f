#pragma once
// "รับและส่งฐานข้อมูล": the exchange with other dealers. The export writes the laid-off amounts of the latest cut
// (the sent tables of the file the cuts write, the working file) into a new exchange file at the chosen path; the
// import checks every row of a chosen exchange file and adds them all, or none, to the local book as the bets of the
// picked customer ("แบบรวม" when none is picked), after the safety copy "A".
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace exchange {

class Tsentdb : public QWidget {
    Q_OBJECT
public:
    explicit Tsentdb(db::SessionContext& session, QWidget* parent = nullptr);
    static Tsentdb* instance() { return ui::SingleInstance<Tsentdb>::instance(); }

    QComboBox* c1 = nullptr;       // the export kinds
    QPushButton* Button1 = nullptr; // "ส่งออกMsAccess"
    QComboBox* dbc1 = nullptr;     // the customer of an import
    QPushButton* Button2 = nullptr; // "เพิ่มข้อมูลจากMsAccess"
    QLineEdit* path = nullptr;     // the chosen import file
    QProgressBar* pg1 = nullptr;

    void Button1Click();
    void dbc1Click(int index);
    void Button2Click();
    // The customer an import writes in cus.
    QString importCustomer() const;

signals:
    void bookChanged();

private:
    db::SessionContext& m_session;
    db::FileRef m_local;
    db::FileRef m_working;
    QString m_customer;
    ui::SingleInstance<Tsentdb> m_instance{this};
};

} // namespace exchange
