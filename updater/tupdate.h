#pragma once
// The updater's window: update of the main program and the database from the maker's server with the carry-over
// of the installation's settings, download of the database alone, and the repair of the database from its
// first-run copy. Every action checks all it downloads before it touches a live file; when it fails, the
// installation is as it was.
#include "updater/carryoverengine.h"
#include "updater/download.h"
#include "updater/installation.h"
#include "updater/manifest.h"

#include <QElapsedTimer>
#include <QWidget>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace updater {

class Tupdate : public QWidget {
    Q_OBJECT
public:
    Tupdate();

    QProgressBar* g1 = nullptr;
    QPushButton* Button1 = nullptr; // "Updateโปรแกรม"
    QPushButton* Button2 = nullptr; // "ซ่อมแซมฐานข้อมูล"
    QPushButton* Button3 = nullptr; // "Download   Db"
    QLabel* LBSpeed = nullptr;
    QLabel* s2 = nullptr;
    QLabel* status = nullptr;
    QLabel* pathstr = nullptr;
    QTimer* Timer1 = nullptr; // ends the updater after an update
    QTimer* Timer2 = nullptr; // runs the carry-over after the update's downloads

    // The keys whose signatures are accepted (the release keys; tests give their own) and the stall time-out.
    QList<PublicKey> trustedKeys;
    int stallTimeoutMs = DefaultStallTimeoutMs;

    const InstallationFiles& files() const { return m_files; }
    bool busy() const { return m_busy; }

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Timer1Timer();
    void Timer2Timer();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();

    void begin(QPushButton* used);
    void end();
    // The failure notice of the action; the work files it made are removed.
    void fail(const QString& notice, const QString& why);
    bool mayDropBets();
    std::optional<Manifest> fetchRelease(qint64 minimumSequence, const QStringList& needed);
    // The release's manifest (minimumSequence or later, listing needed) and its database, downloaded to the
    // download name and checked; on failure the action's notice is shown and nullopt returned.
    std::optional<Manifest> downloadDatabase(qint64 minimumSequence, const QStringList& needed, const QString& notice);
    bool download(const ReleaseFile& file, const QString& target);
    // The live book's settings (and for the repair its bets) into target; false after the failure notice.
    using CarryOver = void (*)(const QString& sourcePath, const QString& targetPath, const Gauge& gauge);
    bool carryOver(CarryOver copy, const QString& target, const QString& notice);
    qint64 installedRelease() const;
    QString updateServer(QString* why) const;
    QString programEntry() const;
    void setGauge(int percent, bool beep = false);
    void setGaugeColour(const QString& colour);
    void ShowDownloadSpeed(qint64 bytes);

    InstallationFiles m_files;
    QString m_server;
    QByteArray m_manifestBytes;
    QByteArray m_signatureBytes;
    QElapsedTimer m_transferStarted;
    QList<QPushButton*> m_used;
    bool m_busy = false;
};

// "Speed: " + bytes / seconds / 1000 as "0.00 Kb/s"; empty while seconds is not above 0.00001.
QString downloadSpeedText(qint64 bytes, double seconds);

} // namespace updater
