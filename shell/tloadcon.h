#pragma once
// "โหลดข้อมูลการตั้งค่า": the password, the customers, the rate, limit and discount rows and the settings row taken
// over from another database file of the same schema into the local file. Bets are not copied, and neither is the
// data folder (cstr2 belongs to this PC) nor the role.
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace shell {

class Tmain;

// Takes the settings of the file at sourcePath (opened read-only by that path) into the local file: everything is
// read and checked first, then the safety copy "I" is made, then one transaction replaces them. progress(percent)
// shows how far it got. False when it stopped; the reason has been shown and the local file is as it was.
bool importSettings(const QString& sourcePath, const db::FileRef& local, const std::function<void(int)>& progress = {});

class Tloadcon : public QWidget {
    Q_OBJECT
public:
    // The import into the local file the connection string names.
    explicit Tloadcon(const QString& localConnectionString, QWidget* parent = nullptr);

    QLineEdit* path = nullptr;      // the chosen file; "MsAccess" at start
    QPushButton* Button1 = nullptr; // "เลือกข้อมูล"
    QProgressBar* g1 = nullptr;

    void Button1Click();

private:
    db::FileRef m_local;
    ui::SingleInstance<Tloadcon> m_instance{this};
};

// The main menu's command: the one window, on main's local file.
void showSettingsImport(Tmain& main);

} // namespace shell
