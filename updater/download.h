#pragma once
// HTTP(S) GET of one resource of the update server, into a file or into memory. The call runs the event loop until
// the transfer ends, so the window keeps painting its progress; the caller keeps its buttons disabled meanwhile.
// Redirects are followed (never from https to http); a transfer that receives nothing for the stall time-out fails,
// as does an error status, a broken connection or more bytes than the caller allows.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace updater {

struct TransferEvents {
    std::function<void(qint64 received, qint64 total)> work; // total -1 while the server has not told it
    std::function<void(const QString& text)> status;
};

struct Fetched {
    bool ok = false;
    QString error;     // why it failed
    qint64 size = 0;   // bytes received
    QByteArray sha256; // of the bytes received
    QByteArray bytes;  // fetchBytes only
};

// The stall time-out of a transfer in milliseconds.
constexpr int DefaultStallTimeoutMs = 30000;

// GET url into the file at path (made or emptied). More than maxBytes fails. On failure the file is removed.
Fetched fetchToFile(const QUrl& url, const QString& path, qint64 maxBytes, int stallTimeoutMs,
                    const TransferEvents& events = {});
// GET url into memory: for the small files (the manifest and its signature).
Fetched fetchBytes(const QUrl& url, qint64 maxBytes, int stallTimeoutMs, const TransferEvents& events = {});

} // namespace updater
