#pragma once
// The login window: refuses a second running copy, shows the database size, checks the program password and on
// success enables the main window and opens the bet entry form; before the login it offers the repair and
// maintenance launchers. Closing it ends the program without the exit question.
#include "db/dataset.h"
#include "ui/singleinstance.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace shell {

class Tmain;

class Tlogin2 : public QDialog {
    Q_OBJECT
public:
    // Runs the creation steps. With more than one running copy the program is ended (under test the call returns
    // and refused() is true).
    explicit Tlogin2(Tmain* main);

    QLabel* StaticText1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr; // Login
    QPushButton* BitBtn1 = nullptr; // Repair 1
    QPushButton* BitBtn5 = nullptr; // Repair 2
    QPushButton* BitBtn3 = nullptr; // Close
    QPushButton* BitBtn2 = nullptr; // backup restorer
    QPushButton* BitBtn4 = nullptr; // Windows10-Setup
    QPushButton* BitBtn6 = nullptr; // Update
    QCheckBox* cb1 = nullptr;       // Show_Update
    QToolButton* Image1 = nullptr;  // remote-help tool
    QToolButton* Image2 = nullptr;  // remote-help download
    QToolButton* Image3 = nullptr;  // printer settings
    QTimer* Timer1 = nullptr;       // releases the window 2 s after the login
    db::Dataset qadd;               // local: the program password

    void Button1Click();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn3Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn6Click();
    void Image1Click();
    void Image2Click();
    void Image3Click();
    void cb1Click();
    void Timer1Timer();

    bool refused() const { return m_refused; }
    QString storedDigest() const { return m_stored; }

protected:
    void closeEvent(QCloseEvent* e) override; // FormClose: the quiet exit
    void reject() override;                   // Escape does not hide the only way in

private:
    void FormCreate();
    void endProgram();

    ui::SingleInstance<Tlogin2> m_instance{this};
    Tmain* m_main;
    QString m_stored;
    bool m_refused = false;
    bool m_loggedIn = false;
};

// The open login window, or nullptr.
Tlogin2* login2();

} // namespace shell
