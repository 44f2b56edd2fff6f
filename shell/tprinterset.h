#pragma once
// The default-printer window: lists the installed printers and makes the chosen one the default.
#include "ui/singleinstance.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace shell {

class Tprinterset : public QWidget {
    Q_OBJECT
public:
    Tprinterset();

    // Shows the one printer window, making it when none is open.
    static Tprinterset* open();

    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr; // SetDefaltprinter
    QPushButton* Button2 = nullptr; // Download
    QTimer* Timer1 = nullptr;       // 1 s after a change: shows the new default

    void Button1Click();
    void Button2Click();
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void showDefaultPrinter();

    ui::SingleInstance<Tprinterset> m_instance{this};
};

Tprinterset* printerset();

} // namespace shell
