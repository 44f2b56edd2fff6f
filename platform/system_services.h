#pragma once
// The implementations of this machine (Linux desktop) behind the interfaces of platform/platform.h.
// Programs reach them through platform::installSystemServices(); tests that need the real thing (a process
// count, starting a script) make one directly, never through the accessors.
#include "platform/platform.h"

#include <QHash>
#include <QList>
#include <sys/types.h>

class QSoundEffect;

namespace platform {

class QtDialogs : public Dialogs {
public:
    Answer message(const QString& text, BoxKind kind, Buttons buttons, const QString& caption) override;
    void beep() override;
    QString input(const QString& caption, const QString& prompt, const QString& defaultText, Echo echo = Echo::Normal) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    void timedMessage(const QString& text, const QString& caption, int ms) override;
};

class LinuxProcesses : public Processes {
public:
    int countByName(const QString& name) override;
    bool killByName(const QString& name) override;
    // Process ids of this user whose executable matches name, as countByName and killByName see them.
    static QList<pid_t> findByName(const QString& name);
};

class LinuxShell : public Shell {
public:
    bool open(const QString& target) override;
    bool start(const QString& program, const QStringList& arguments) override;
    QString lastError() const override { return m_lastError; }

private:
    QString m_lastError;
};

class LinuxSystem : public System {
public:
    QString computerName() override;
    QString ipAddress() override;
    bool setComputerName(const QString& name) override;
    int setIPAddress(const QString& address, const QString& gateway, const QString& mask) override;
    bool reboot() override;
    bool addShare(const QString& name, const QString& folder, int maxUsers) override;
    bool deleteShare(const QString& name) override;
    QString lastError() const override { return m_lastError; }

private:
    QString m_lastError;
};

class QtSounds : public Sounds {
public:
    ~QtSounds() override;
    void play(const QString& file) override;

private:
    QSoundEffect* effectFor(const QString& path);
    QHash<QString, QSoundEffect*> m_effects;
    QStringList m_order; // least recently played first
};

class SystemClock : public Clock {
public:
    QDateTime now() override;
    void pause(int ms) override;
};

class CupsPrinters : public Printers {
public:
    QStringList names() override;
    QString defaultPrinter() override;
    bool setDefaultPrinter(const QString& name) override;
};

} // namespace platform
