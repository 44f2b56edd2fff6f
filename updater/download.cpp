/*
 * Fetches one http or https resource and reports the outcome in a Fetched instead of throwing.
 * Both public functions only choose where the bytes go, a file or a buffer, and leave the transfer
 * to fetchInto(), which writes, counts and hashes the data chunk by chunk while a local event loop
 * runs. Other events of the program are handled during that loop, so a caller can be entered again
 * before it returns.
 */
#include "updater/download.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace updater {

namespace {

Fetched fetchInto(const QUrl& url, QIODevice& sink, qint64 maxBytes, int stallTimeoutMs, const TransferEvents& events)
{
    Fetched result;
    const auto status = [&](const QString& text) {
        if (events.status)
            events.status(text);
    };
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        result.error = QStringLiteral("'%1' ไม่ใช่ที่อยู่ http หรือ https").arg(url.toString());
        return result;
    }

    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setRawHeader("Accept", "text/html, */*");
    request.setTransferTimeout(stallTimeoutMs);

    status(QStringLiteral("กำลังเชื่อมต่อกับ %1").arg(url.host()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QNetworkReply* reply = manager.get(request);
    QString abortReason;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        if (result.size == 0 && !chunk.isEmpty())
            status(QStringLiteral("กำลังDownload %1").arg(url.path()));
        // The size is tested before the write: with a limit of 100, 60 bytes received and a chunk
        // of 50, the size becomes 110 and the second chunk reaches neither the hash nor the sink.
        // A negative maxBytes means no limit, and fewer bytes than the limit are no error.
        result.size += chunk.size();
        if (maxBytes >= 0 && result.size > maxBytes) {
            abortReason = QStringLiteral("Serverส่งข้อมูลเกิน %1 bytes ที่ระบุไว้").arg(maxBytes);
            reply->abort();
            return;
        }
        hash.addData(chunk);
        if (sink.write(chunk) != chunk.size()) {
            abortReason = sink.errorString();
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        if (events.work && abortReason.isEmpty())
            events.work(received, total);
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply already finished may have sent its signal before the loop runs, and exec() would
    // then wait for a quit that does not come.
    if (!reply->isFinished())
        loop.exec();

    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // abort() ends the reply with OperationCanceledError, the same code the transfer time-out
    // gives, so the reason set above has to be tested first. The last test catches answers such as
    // 204, which Qt does not count as errors.
    if (!abortReason.isEmpty())
        result.error = abortReason;
    else if (reply->error() == QNetworkReply::OperationCanceledError)
        result.error = QStringLiteral("การDownloadหยุดค้างเกิน %1 วินาที").arg(stallTimeoutMs / 1000.0);
    else if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    else if (httpStatus != 200)
        result.error = QStringLiteral("Serverตอบ %1 สำหรับ %2").arg(httpStatus).arg(url.toString());
    reply->deleteLater();
    result.ok = result.error.isEmpty();
    result.sha256 = hash.result();
    status(result.ok ? QStringLiteral("Downloadเสร็จ") : result.error);
    return result;
}

} // namespace

Fetched fetchToFile(const QUrl& url, const QString& path, qint64 maxBytes, int stallTimeoutMs,
                    const TransferEvents& events)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fetched failed;
        failed.error = file.errorString() + QStringLiteral(": ") + path;
        return failed;
    }
    Fetched result = fetchInto(url, file, maxBytes, stallTimeoutMs, events);
    // Buffered bytes may fail to reach the disk only here, for instance when it is full, so
    // success is decided after the flush.
    if (result.ok && !file.flush()) {
        result.ok = false;
        result.error = file.errorString();
    }
    file.close();
    if (!result.ok)
        file.remove();
    return result;
}

Fetched fetchBytes(const QUrl& url, qint64 maxBytes, int stallTimeoutMs, const TransferEvents& events)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Fetched result = fetchInto(url, buffer, maxBytes, stallTimeoutMs, events);
    // After a failure bytes stays empty, although size still tells how much arrived.
    if (result.ok)
        result.bytes = buffer.data();
    return result;
}

} // namespace updater
