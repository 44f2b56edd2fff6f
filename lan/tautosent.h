#pragma once
// "การส่งข้อมูลไปServerอัตโนมัติ": how a LAN client moves its bets to the server: not at all (the clerk sends, asked
// to at a row count), automatically once enough rows wait ("Auto1"), or by entering straight into the server's file
// ("Auto2"). Kept in backc of the local file; closing the window ends the program, so that all of it takes effect.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lan {

class Tautosent : public QWidget {
    Q_OBJECT
public:
    // localConnectionString: this PC's file, which holds the sending settings.
    explicit Tautosent(const QString& localConnectionString, QWidget* parent = nullptr);

    static Tautosent* instance() { return ui::SingleInstance<Tautosent>::instance(); }
    // The row counts dbc1 offers.
    static const QList<int>& rowChoices();

    QRadioButton* r2 = nullptr; // "ปิด"
    QRadioButton* r1 = nullptr; // "Auto1"
    QRadioButton* r3 = nullptr; // "Auto2"
    QLabel* Label2 = nullptr;   // "ค่าเริ่มต้น=" + rows + "บรรทัด"
    QComboBox* dbc1 = nullptr;  // the row count of Auto1
    QLineEdit* Edit1 = nullptr; // the row count at which the clerk is asked to send
    QPushButton* Button1 = nullptr; // "บันทึกค่าสูงสุด"

    void r1Click();
    void r2Click();
    void r3Click();
    void dbc1Change();
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate(const QString& localConnectionString);
    void FormClose();
    // Stores back6 and passes it to the open entry form's transfer; false when the file refused it (said so).
    bool storeMode(const QString& mode);
    void showRowsLabel();

    db::FileRef m_local;
    QString m_shownRows; // back7 as read, or as chosen since
    QString m_askRows;   // back22
    ui::SingleInstance<Tautosent> m_instance{this};
};

} // namespace lan
