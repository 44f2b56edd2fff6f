#include "platform/paths.h"
#include "platform/run_tool.h"
#include "platform/system_services.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

namespace platform {

namespace {

// "255.255.255.0" -> 24; -1 when it is not a mask.
int prefixOf(const QString& mask)
{
    QHostAddress a;
    if (!a.setAddress(mask) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return -1;
    const quint32 bits = a.toIPv4Address();
    int prefix = 0;
    while (prefix < 32 && (bits & (0x80000000u >> prefix)))
        ++prefix;
    const quint32 expected = prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix);
    return bits == expected ? prefix : -1;
}

bool isIPv4(const QString& text)
{
    QHostAddress a;
    return a.setAddress(text) && a.protocol() == QAbstractSocket::IPv4Protocol;
}

// The active NetworkManager connections of wired and wireless adapters: the ones that carry an address.
QStringList activeConnections(QString* error)
{
    const ToolResult list = runTool(QStringLiteral("nmcli"), {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
                                                            QStringLiteral("connection"), QStringLiteral("show"), QStringLiteral("--active")});
    if (!list.ok) {
        *error = list.error;
        return {};
    }
    QStringList names;
    const QStringList lines = list.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Terse output escapes ':' inside a name as "\:"; the type is the last field.
        const int sep = line.lastIndexOf(QLatin1Char(':'));
        if (sep <= 0)
            continue;
        const QString type = line.mid(sep + 1);
        if (type != QLatin1String("802-3-ethernet") && type != QLatin1String("802-11-wireless"))
            continue;
        QString name = line.left(sep);
        name.replace(QLatin1String("\\:"), QLatin1String(":"));
        name.replace(QLatin1String("\\\\"), QLatin1String("\\"));
        names.append(name);
    }
    if (names.isEmpty())
        *error = QStringLiteral("ไม่พบการเชื่อมต่อเครือข่ายแบบสายLanหรือไร้สายที่ใช้งานอยู่");
    return names;
}

} // namespace

QString LinuxSystem::computerName() { return QSysInfo::machineHostName(); }

QString LinuxSystem::ipAddress()
{
    // The interfaces, not the host-name lookup: that gives 127.0.1.1 on Debian.
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) {
            const QHostAddress a = e.ip();
            if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
                return a.toString();
        }
    }
    return QStringLiteral("No. IP Address");
}

bool LinuxSystem::setComputerName(const QString& name)
{
    m_lastError.clear();
    if (name.trimmed().isEmpty()) {
        m_lastError = QStringLiteral("ชื่อเครื่องว่างไม่ได้");
        return false;
    }
    const ToolResult r = runTool(QStringLiteral("hostnamectl"), {QStringLiteral("set-hostname"), name});
    m_lastError = r.error;
    return r.ok;
}

int LinuxSystem::setIPAddress(const QString& address, const QString& gateway, const QString& mask)
{
    m_lastError.clear();
    const bool dhcp = address.isEmpty() || address.compare(QLatin1String("DHCP"), Qt::CaseInsensitive) == 0;
    QStringList settings;
    if (dhcp) {
        settings = {QStringLiteral("ipv4.method"), QStringLiteral("auto"), QStringLiteral("ipv4.addresses"), QString(),
                    QStringLiteral("ipv4.gateway"), QString()};
    } else {
        const int prefix = prefixOf(mask.isEmpty() ? QStringLiteral("255.255.255.0") : mask);
        if (!isIPv4(address) || prefix < 0 || (!gateway.isEmpty() && !isIPv4(gateway))) {
            m_lastError = QStringLiteral("Not a valid IPv4 address, gateway or mask: %1 %2 %3").arg(address, gateway, mask);
            return -1;
        }
        settings = {QStringLiteral("ipv4.method"), QStringLiteral("manual"), QStringLiteral("ipv4.addresses"),
                    QStringLiteral("%1/%2").arg(address).arg(prefix)};
        if (!gateway.isEmpty())
            settings << QStringLiteral("ipv4.gateway") << gateway;
    }
    const QStringList connections = activeConnections(&m_lastError);
    if (connections.isEmpty())
        return -1;
    // Every adapter is set; the result is the last one's, which is what the caller reports.
    int result = -1;
    for (const QString& c : connections) {
        ToolResult r = runTool(QStringLiteral("nmcli"), QStringList{QStringLiteral("connection"), QStringLiteral("modify"), c} + settings);
        if (r.ok)
            r = runTool(QStringLiteral("nmcli"), {QStringLiteral("connection"), QStringLiteral("up"), c}, 60000);
        result = r.ok ? 0 : (r.exitCode > 0 ? r.exitCode : -1);
        m_lastError = r.error;
    }
    return result;
}

bool LinuxSystem::reboot()
{
    const ToolResult r = runTool(QStringLiteral("systemctl"), {QStringLiteral("reboot")});
    m_lastError = r.error;
    return r.ok;
}

namespace {

// Samba's user shares are the system's file shares here; without its tool nothing can be shared.
QString sambaMissing(const QString& what)
{
    return QStringLiteral("%1: Samba is not installed (the program \"net\" of the package samba is missing)").arg(what);
}

} // namespace

bool LinuxSystem::shareExists(const QString& name)
{
    m_lastError.clear();
    if (!hasTool(QStringLiteral("net"))) {
        m_lastError = sambaMissing(QStringLiteral("Cannot list the shares"));
        return false;
    }
    const ToolResult r = runTool(QStringLiteral("net"), {QStringLiteral("usershare"), QStringLiteral("list")});
    if (!r.ok) {
        m_lastError = r.error;
        return false;
    }
    const QStringList names = r.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& n : names)
        if (n.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool LinuxSystem::addShare(const QString& name, const QString& folder, int maxUsers)
{
    m_lastError.clear();
    const QString path = QDir(Paths::resolve(programFolder(), folder)).absolutePath();
    if (!QFileInfo(path).isDir()) {
        m_lastError = QStringLiteral("Cannot share \"%1\": the folder does not exist").arg(path);
        return false;
    }
    if (!hasTool(QStringLiteral("net"))) {
        m_lastError = sambaMissing(QStringLiteral("Cannot share \"%1\"").arg(path));
        return false;
    }
    // Adding a user share of a name in use would silently replace it: a running share is refused, as it is
    // where the book comes from.
    if (shareExists(name)) {
        m_lastError = QStringLiteral("The share \"%1\" exists already").arg(name);
        return false;
    }
    if (!m_lastError.isEmpty())
        return false;
    // Only users the system knows reach the book (no guest access); they write the database file, so they get
    // full access (S-1-1-0 is "Everyone", given as its SID so that no running smbd is needed to look the name up).
    // User shares have no limit of simultaneous users: maxUsers cannot be kept.
    (void)maxUsers;
    const ToolResult r = runTool(QStringLiteral("net"), {QStringLiteral("usershare"), QStringLiteral("add"), name, path,
                                                         QStringLiteral("db"), QStringLiteral("S-1-1-0:F"),
                                                         QStringLiteral("guest_ok=n")});
    m_lastError = r.error;
    return r.ok;
}

bool LinuxSystem::deleteShare(const QString& name)
{
    m_lastError.clear();
    if (!hasTool(QStringLiteral("net"))) {
        m_lastError = sambaMissing(QStringLiteral("Cannot remove the share \"%1\"").arg(name));
        return false;
    }
    const ToolResult r = runTool(QStringLiteral("net"), {QStringLiteral("usershare"), QStringLiteral("delete"), name});
    m_lastError = r.error;
    return r.ok;
}

} // namespace platform
