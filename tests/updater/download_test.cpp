// GET from the loopback server: what counts as a complete transfer.
#include "tests/updater/updater_support.h"
#include "updater/download.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace updatertest;

namespace {

// Long enough that a stop after 1000 bytes falls well inside the transfer.
const QByteArray Body(100000, 'b');

// An answer that always carries Body. A stallAfter or dropAfter of -1 leaves the transfer
// undisturbed; otherwise it is the number of bytes after which it hangs or breaks off. The
// location is for redirects.
TestHttpServer::Response response(int status, int stallAfter = -1, int dropAfter = -1, const QByteArray& location = {})
{
    TestHttpServer::Response r;
    r.status = status;
    r.body = Body;
    r.stallAfter = stallAfter;
    r.dropAfter = dropAfter;
    r.location = location;
    return r;
}

} // namespace

TEST(Download, AWholeTransferArrivesWithItsHash)
{
    TestHttpServer server;
    server.put("/update/file", response(200));
    QTemporaryDir dir;
    const QString target = dir.filePath("file");
    QList<qint64> progress;
    QStringList statuses;
    // The allowed size equals the body's size exactly, so the limit itself must still be accepted.
    const updater::Fetched got = updater::fetchToFile(
        QUrl(server.base() + "/update/file"), target, Body.size(), 5000,
        {[&](qint64 received, qint64) { progress << received; }, [&](const QString& s) { statuses << s; }});
    ASSERT_TRUE(got.ok) << got.error.toStdString();
    EXPECT_EQ(got.size, Body.size());
    EXPECT_EQ(got.sha256, QCryptographicHash::hash(Body, QCryptographicHash::Sha256));
    EXPECT_EQ(QFileInfo(target).size(), Body.size());
    // last() must not be called on an empty list, so the test stops here if no progress came.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), Body.size());
    EXPECT_EQ(statuses.last(), QStringLiteral("Downloadเสร็จ"));
}

TEST(Download, ARedirectIsFollowed)
{
    TestHttpServer server;
    // The new address is on the same server, which lets its list of requests prove that both steps
    // took place.
    server.put("/update/file", response(302, -1, -1, (server.base() + "/files/file").toLatin1()));
    server.put("/files/file", response(200));
    QTemporaryDir dir;
    const updater::Fetched got = updater::fetchToFile(QUrl(server.base() + "/update/file"), dir.filePath("f"),
                                                      Body.size(), 5000);
    EXPECT_TRUE(got.ok) << got.error.toStdString();
    EXPECT_EQ(server.requested, (QStringList{"/update/file", "/files/file"}));
}

TEST(Download, EveryIncompleteTransferFailsAndLeavesNoFile)
{
    // One way for a transfer to go wrong, the size allowed for it, and a part of the expected
    // error text.
    struct Case {
        const char* name;
        TestHttpServer::Response answer;
        qint64 maxBytes;
        const char* reason;
    };
    // The stall and the break come after 1000 of 100000 bytes. The last case is sent whole but may
    // only be 99999 bytes long, so a single byte too many is enough.
    const QList<Case> cases = {
        {"error status", response(404), Body.size(), "Not Found"},
        {"stalled transfer", response(200, 1000), Body.size(), "หยุดค้าง"},
        {"broken connection", response(200, -1, 1000), Body.size(), ""},
        {"more bytes than expected", response(200), Body.size() - 1, "ส่งข้อมูลเกิน"},
    };
    for (const Case& c : cases) {
        // Server and folder are new for each case, so a file found at the end can only come from
        // this one.
        TestHttpServer server;
        server.put("/update/file", c.answer);
        QTemporaryDir dir;
        const QString target = dir.filePath("file");
        // The short limit of 300 lets the stalled case end soon.
        const updater::Fetched got =
            updater::fetchToFile(QUrl(server.base() + "/update/file"), target, c.maxBytes, 300);
        EXPECT_FALSE(got.ok) << c.name;
        EXPECT_TRUE(got.error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << got.error.toStdString();
        // Bytes that had already arrived must not remain under the target's name.
        EXPECT_FALSE(QFileInfo::exists(target)) << c.name;
    }
}

TEST(Download, OnlyHttpAddressesAreFetched)
{
    // Another scheme is refused with an error and no bytes, even if the file exists and could be
    // read.
    const updater::Fetched got = updater::fetchBytes(QUrl("file:///etc/passwd"), 1000, 1000);
    EXPECT_FALSE(got.ok);
    EXPECT_TRUE(got.bytes.isEmpty());
}
