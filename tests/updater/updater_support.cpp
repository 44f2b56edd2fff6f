/*
 * Supplies what an update test needs without any outside server or stored key: a fresh Ed25519 key
 * pair, texts in signify's format, a JSON manifest and a small HTTP server. publish joins them: it
 * serialises the manifest once, signs those bytes and stores manifest, signature and files as
 * responses under /update/. The server answers from the event loop, so a client in the same thread
 * gets a reply only while events are processed. Failing to make a key, to sign or to listen throws
 * std::runtime_error.
 */
#include "tests/updater/updater_support.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <openssl/evp.h>
#include <stdexcept>

namespace updatertest {

namespace {

EVP_PKEY* pkey(void* p) { return static_cast<EVP_PKEY*>(p); }

QByteArray signifyFile(const QByteArray& comment, const QByteArray& keyNumber, const QByteArray& payload)
{
    // The encoded part is the two letters, the key number and the payload. With an 8-byte number,
    // a 32-byte public key gives 42 bytes or 56 base64 characters, and a 64-byte signature gives
    // 74 bytes or 100 characters.
    return "untrusted comment: " + comment + "\n" + (QByteArray("Ed") + keyNumber + payload).toBase64() + "\n";
}

} // namespace

TestKey::TestKey(const QByteArray& keyNumber)
{
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
    EVP_PKEY* key = nullptr;
    if (!ctx || EVP_PKEY_keygen_init(ctx) != 1 || EVP_PKEY_keygen(ctx, &key) != 1)
        throw std::runtime_error("cannot make an Ed25519 key");
    EVP_PKEY_CTX_free(ctx);
    m_key = key;
    QByteArray raw(32, '\0');
    size_t size = 32;
    EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &size);
    m_public.key = raw;
    m_public.keyNumber = keyNumber;
    // Without a given number, two 32-bit random words fill all 8 bytes, so two test keys
    // practically never share a number.
    if (m_public.keyNumber.isEmpty()) {
        m_public.keyNumber.resize(8);
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(m_public.keyNumber.data()), 2);
    }
}

TestKey::~TestKey() { EVP_PKEY_free(pkey(m_key)); }

QByteArray TestKey::publicKeyFile() const
{
    return signifyFile("test public key", m_public.keyNumber, m_public.key);
}

QByteArray TestKey::sign(const QByteArray& message) const
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    QByteArray signature(64, '\0');
    size_t size = 64;
    // Ed25519 hashes internally, so no digest is named and the whole message goes through one
    // EVP_DigestSign call instead of update and final steps.
    if (EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, pkey(m_key)) != 1 ||
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.constData()), size_t(message.size())) != 1)
        throw std::runtime_error("cannot sign");
    EVP_MD_CTX_free(ctx);
    return signifyFile("verify with test.pub", m_public.keyNumber, signature);
}

QByteArray sha256Hex(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A short write counts as failure too, because the written count must equal the size asked
    // for.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray ManifestText::json() const
{
    QJsonArray list;
    for (const auto& [path, bytes] : files)
        list.append(QJsonObject{{QStringLiteral("path"), path},
                                {QStringLiteral("size"), double(bytes.size())},
                                {QStringLiteral("sha256"), QString::fromLatin1(sha256Hex(bytes))}});
    const QJsonObject o{{QStringLiteral("product"), product},     {QStringLiteral("platform"), platform},
                        {QStringLiteral("sequence"), double(sequence)}, {QStringLiteral("expires"), expires},
                        {QStringLiteral("files"), list}};
    // QJsonObject keeps its keys sorted, so equal manifests give equal bytes; tests can compare an
    // installed manifest with a newly made one.
    return QJsonDocument(o).toJson();
}

TestHttpServer::TestHttpServer() : m_server(new QTcpServer(this))
{
    // Port 0 lets the system pick a free port, so tests running side by side don't collide; base()
    // reads the chosen port afterwards.
    if (!m_server->listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("cannot listen on the loopback address");
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            socket->setParent(this);
            auto* request = new QByteArray;
            // A request may arrive in pieces, so they gather in the connection's own buffer until
            // the blank line that ends the headers.
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                request->append(socket->readAll());
                if (request->contains("\r\n\r\n") && !request->isEmpty()) {
                    answer(socket, *request);
                    request->clear();
                }
            });
            connect(socket, &QObject::destroyed, this, [request] { delete request; });
        }
    });
}

QString TestHttpServer::base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort()); }

void TestHttpServer::answer(QTcpSocket* socket, const QByteArray& request)
{
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
    // Noted before the lookup, so paths answered with 404 are listed as well.
    requested << path;
    const auto found = m_responses.constFind(path);
    Response r;
    if (found != m_responses.constEnd())
        r = *found;
    else {
        r.status = 404;
        r.body = "not found";
    }
    const QHash<int, QByteArray> reasons = {{200, "OK"}, {302, "Found"}, {404, "Not Found"}};
    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " " + reasons.value(r.status, "Other") + "\r\n";
    // The length is that of the full body even when stallAfter or dropAfter sends less; that is
    // how the client can tell the body was cut short.
    head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\nConnection: close\r\n";
    if (!r.location.isEmpty())
        head += "Location: " + r.location + "\r\n";
    socket->write(head + "\r\n");
    // A stall takes precedence over a drop. Zero is a real setting, headers and no body, which is
    // why -1 means off.
    if (r.stallAfter >= 0) {
        socket->write(r.body.left(r.stallAfter));
        return; // the connection stays open and silent
    }
    socket->write(r.dropAfter >= 0 ? r.body.left(r.dropAfter) : r.body);
    socket->disconnectFromHost();
}

void publish(TestHttpServer& server, const TestKey& key, const ManifestText& manifest)
{
    const QByteArray json = manifest.json();
    server.put(QStringLiteral("/update/manifest.json"), json);
    server.put(QStringLiteral("/update/manifest.json.sig"), key.sign(json));
    // A later put for the same path replaces the response but not the signed manifest, which is
    // how tests serve a file that contradicts it.
    for (const auto& [path, bytes] : manifest.files)
        server.put(QStringLiteral("/update/") + path, bytes);
}

} // namespace updatertest
