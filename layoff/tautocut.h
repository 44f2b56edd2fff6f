#pragma once
// "ตัดยอดอั้นอัตโนมัติ": the automatic cut during entry switched on or off and its interval, written into autocut of
// the local file at once on every choice. The entry form reads autocut when it is shown, so closing the window ends
// the program (closed(): the opener closes the main window quietly) and the next start takes the new settings.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QRadioButton;

namespace db {
class Settings;
}

namespace layoff {

class Tautocut : public QWidget {
    Q_OBJECT
public:
    explicit Tautocut(const QString& localConnectionString, QWidget* parent = nullptr);

    // The open window, or nullptr.
    static Tautocut* instance();

    QRadioButton* r1 = nullptr; // "เปิด"
    QRadioButton* r2 = nullptr; // "ปิด"
    QComboBox* dbc1 = nullptr;  // the interval, opened on its prompt

    void r1Click();
    void r2Click();
    void dbc1Change(int index);

    // The interval the items 0 .. 3 stand for, in milliseconds.
    static int intervalOf(int item);

signals:
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void store(const std::function<void(db::Settings&)>& write);

    db::FileRef m_local;
    bool m_shown = false;
    ui::SingleInstance<Tautocut> m_instance{this};
};

} // namespace layoff
