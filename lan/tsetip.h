#pragma once
// "serversetup": whether this PC is the server (or a stand-alone PC) or a LAN client, and a client's server, kept
// in table cstr of the local file. Saving ends the program: the new role takes effect at the next start.
#include "db/dataset.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace lan {

class Tsetip : public QWidget {
    Q_OBJECT
public:
    // localConnectionString: this PC's file, whose cstr row the window sets.
    explicit Tsetip(const QString& localConnectionString, QWidget* parent = nullptr);

    static Tsetip* instance() { return ui::SingleInstance<Tsetip>::instance(); }

    QLabel* Label1 = nullptr;     // "Server Name  /   IP"
    QLineEdit* Edit1 = nullptr;   // the server's name or address
    QRadioButton* r1 = nullptr;   // "Server"
    QRadioButton* r2 = nullptr;   // "Lan"
    QPushButton* Button1 = nullptr; // "บันทึก"
    db::Dataset qadd;             // local: cstr

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate(const QString& localConnectionString);

    bool m_shown = false;
    ui::SingleInstance<Tsetip> m_instance{this};
};

} // namespace lan
