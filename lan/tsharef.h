#pragma once
// "Restartserver": starts and stops the share "db" through which the LAN clients reach this PC's database folder.
#include "ui/singleinstance.h"

#include <QWidget>

class QPushButton;

namespace lan {

class Tsharef : public QWidget {
    Q_OBJECT
public:
    explicit Tsharef(QWidget* parent = nullptr);

    static Tsharef* instance() { return ui::SingleInstance<Tsharef>::instance(); }

    QPushButton* Button1 = nullptr; // "เปิดการทำงาน"
    QPushButton* Button2 = nullptr; // "ปิดการทำงาน"

    void Button1Click();
    void Button2Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    ui::SingleInstance<Tsharef> m_instance{this};
};

} // namespace lan
