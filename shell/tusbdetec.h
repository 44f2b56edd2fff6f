#pragma once
// "copyโปรแกรม": the whole program folder, its database and safety copies with it, copied to a removable drive
// into the folder "quibrel" at its root, with an autorun.inf that starts the program from the drive. The drive is
// the first removable volume the system has mounted; the window looks again whenever the volumes change.
#include "platform/platform.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;

namespace shell {

// The five lines of autorun.inf.
QStringList autorunLines();

// Copies every file below programFolder into target (folders made, files replaced), the live database
// (db/quibrel.mde) as a consistent copy. Empty when all was copied, else why it stopped.
QString copyProgramFolder(const QString& programFolder, const QString& target);

class TUSBDetec : public QWidget {
    Q_OBJECT
public:
    explicit TUSBDetec(QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;       // which drive is connected
    QPushButton* Button3 = nullptr; // "CopyโปรแกรมลงUSB"
    QTimer* Timer1 = nullptr;       // looks at the mounted volumes every 2 seconds

    // The drive found last, if any.
    std::optional<platform::Volume> target() const { return m_target; }

    void Timer1Timer();
    // The volumes changed: the drive is looked for again.
    void DeviceChange();
    void Button3Click();

private:
    void FormCreate();
    // Finds the drive; false when none is mounted.
    bool scan();
    QString labelText() const;

    QList<platform::Volume> m_volumes; // as last seen
    std::optional<platform::Volume> m_target;
    ui::SingleInstance<TUSBDetec> m_instance{this};
};

void showDriveCopy(QWidget* parent);

} // namespace shell
