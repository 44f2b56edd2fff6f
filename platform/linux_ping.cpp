// ICMP echo without privileges: the kernel's ping sockets (datagram ICMP, allowed by net.ipv4.ping_group_range),
// else the system's ping program, which holds the right to send raw packets.
#include "platform/paths.h"
#include "platform/run_tool.h"
#include "platform/system_services.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// The payload of one request: 32 bytes, the size desktop ping tools send.
constexpr int kPayload = 32;

class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

QString systemError(const char* what) { return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno))); }

} // namespace

int LinuxSystem::ping(const QString& host, int timeoutMs)
{
    m_lastError.clear();
    const QString target = host.trimmed();
    if (!Paths::validHostName(target)) {
        m_lastError = QStringLiteral("\"%1\" is not a computer name or address").arg(host);
        return -1;
    }
    QHostAddress address;
    if (!address.setAddress(target)) {
        const QHostInfo info = QHostInfo::fromName(target);
        for (const QHostAddress& a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                address = a;
                break;
            }
        }
        if (address.isNull()) {
            m_lastError = QStringLiteral("Cannot find the computer \"%1\": %2").arg(target, info.errorString());
            return -1;
        }
    }
    if (address.protocol() != QAbstractSocket::IPv4Protocol) {
        m_lastError = QStringLiteral("\"%1\" is not an IPv4 address").arg(target);
        return -1;
    }
    bool unavailable = false;
    const int bytes = pingBySocket(address, timeoutMs, &unavailable);
    return unavailable ? pingByTool(address, timeoutMs) : bytes;
}

int LinuxSystem::pingBySocket(const QHostAddress& address, int timeoutMs, bool* unavailable)
{
    Socket s(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
    if (s.fd() < 0) {
        // This user's group may not open ping sockets (or the kernel has none): the system's program can.
        *unavailable = errno == EACCES || errno == EPERM || errno == EPROTONOSUPPORT || errno == EAFNOSUPPORT;
        m_lastError = systemError("Cannot open an ICMP socket");
        return -1;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address.toIPv4Address());

    // The kernel sets the identifier and the checksum of a ping socket's requests and passes back only the
    // replies to them.
    static quint16 sequence = 0;
    const quint16 seq = ++sequence;
    unsigned char packet[sizeof(icmphdr) + kPayload] = {};
    icmphdr header{};
    header.type = ICMP_ECHO;
    header.un.echo.sequence = htons(seq);
    std::memcpy(packet, &header, sizeof header);
    for (int i = 0; i < kPayload; ++i)
        packet[sizeof header + i] = static_cast<unsigned char>('a' + i % 23);
    if (::sendto(s.fd(), packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        m_lastError = systemError("Cannot send the echo request");
        return -1;
    }

    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        pollfd p{s.fd(), POLLIN, 0};
        const int ready = ::poll(&p, 1, int(deadline.remainingTime()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            m_lastError = systemError("Cannot wait for the echo reply");
            return -1;
        }
        if (ready == 0)
            break;
        unsigned char reply[1500];
        const ssize_t n = ::recv(s.fd(), reply, sizeof reply, 0);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            // An error the network reports (host or net unreachable): no reply.
            m_lastError = systemError("No echo reply");
            return 0;
        }
        icmphdr got{};
        if (size_t(n) < sizeof got)
            continue;
        std::memcpy(&got, reply, sizeof got);
        if (got.type == ICMP_ECHOREPLY && ntohs(got.un.echo.sequence) == seq)
            return int(n);
    }
    return 0;
}

int LinuxSystem::pingByTool(const QHostAddress& address, int timeoutMs)
{
    m_lastError.clear();
    // Whole seconds for -W; the tool gets a little more than that to end by itself.
    const int seconds = qMax(1, (timeoutMs + 999) / 1000);
    const ToolResult r = runTool(QStringLiteral("ping"),
                                 {QStringLiteral("-n"), QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-s"),
                                  QString::number(kPayload), QStringLiteral("-W"), QString::number(seconds),
                                  address.toString()},
                                 seconds * 1000 + 5000);
    static const QRegularExpression replied(QStringLiteral("^(\\d+) bytes from "), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = replied.match(r.output);
    if (r.ok && m.hasMatch())
        return m.captured(1).toInt();
    // Exit code 1: the request went out and no reply came.
    if (r.exitCode == 1)
        return 0;
    m_lastError = r.error.isEmpty() ? QStringLiteral("ping gave no reply line") : r.error;
    return -1;
}

} // namespace platform
