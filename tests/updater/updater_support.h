#pragma once
// What the updater's tests make: Ed25519 key pairs of their own (made at run time, so no secret key is kept
// anywhere), signify signatures made with them, manifests, and a small HTTP server on the loopback address that
// serves a release.
#include "updater/manifest.h"
#include "updater/signify.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <ostream>

class QTcpServer;
class QTcpSocket;

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace updatertest {

// A key pair made now; keyNumber given, or random.
class TestKey {
public:
    explicit TestKey(const QByteArray& keyNumber = QByteArray());
    ~TestKey();
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    updater::PublicKey publicKey() const { return m_public; }
    // The text of a signify .pub file and of a .sig file over message.
    QByteArray publicKeyFile() const;
    QByteArray sign(const QByteArray& message) const;

private:
    void* m_key = nullptr; // EVP_PKEY
    updater::PublicKey m_public;
};

QByteArray sha256Hex(const QByteArray& bytes);

// A file's bytes (empty when it cannot be read), and a file written whole (false when it cannot be).
QByteArray bytesOf(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);

// A manifest of this product and platform, expiring a month after the fake clock's day.
struct ManifestText {
    QString product = updater::productName();
    QString platform = updater::platformName();
    qint64 sequence = 5;
    QString expires = QStringLiteral("2024-02-16T00:00:00Z");
    QList<std::pair<QString, QByteArray>> files; // path, bytes

    QByteArray json() const;
};

// An HTTP/1.1 server on 127.0.0.1 for one test: each path answers as it was put; any other path gets 404.
class TestHttpServer : public QObject {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QByteArray location;  // for a redirect
        int stallAfter = -1;  // send this many bytes of the body, then nothing more
        int dropAfter = -1;   // send this many bytes of the body, then close the connection
    };

    TestHttpServer();
    QString base() const; // "http://127.0.0.1:<port>"
    void put(const QString& path, const Response& response) { m_responses[path] = response; }
    void put(const QString& path, const QByteArray& body)
    {
        Response r;
        r.body = body;
        put(path, r);
    }
    void clear() { m_responses.clear(); }

    QStringList requested; // the paths asked for, in order

private:
    void answer(QTcpSocket* socket, const QByteArray& request);

    QTcpServer* m_server;
    QHash<QString, Response> m_responses;
};

// Puts a signed release on the server: update/manifest.json, its .sig and each file under update/.
void publish(TestHttpServer& server, const TestKey& key, const ManifestText& manifest);

} // namespace updatertest
