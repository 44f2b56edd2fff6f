#pragma once
// The implementations of this machine (Linux) behind the interfaces of platform/platform.h that need no desktop
// session; those that do are in platform/desktop/desktop_services.h. Programs reach them through
// platform::installSystemServices(); tests that need the real thing (a process count) make one directly, never
// through the accessors.
#include "platform/platform.h"

#include <QList>
#include <sys/types.h>

class QHostAddress;

namespace platform {

class LinuxProcesses : public Processes {
public:
    int countByName(const QString& name) override;
    bool killByName(const QString& name) override;
    // Process ids of this user whose executable matches name, as countByName and killByName see them.
    static QList<pid_t> findByName(const QString& name);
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
    bool shareExists(const QString& name) override;
    // An unprivileged ICMP datagram socket; where the system allows none, its ping program.
    int ping(const QString& host, int timeoutMs) override;
    QString lastError() const override { return m_lastError; }

private:
    int pingBySocket(const QHostAddress& address, int timeoutMs, bool* unavailable);
    int pingByTool(const QHostAddress& address, int timeoutMs);

    QString m_lastError;
};

// The mounted volumes (QStorageInfo) whose block device the kernel marks removable or reaches over USB.
class LinuxDrives : public Drives {
public:
    QList<Volume> removableVolumes() override;
    // Whether a block device ("/dev/sdb1") is removable, as /sys/class/block tells.
    static bool isRemovableDevice(const QString& device);
};

class SystemClock : public Clock {
public:
    QDateTime now() override;
    void pause(int ms) override;
};

} // namespace platform
