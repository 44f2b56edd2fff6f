// Which (manifest, signature, file bytes) the updater accepts, and the signify format against signify-openbsd.
#include "tests/updater/updater_support.h"
#include "updater/releasekeys.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace updatertest;

namespace {

// A fixed time keeps the expiry cases independent of the clock: the expired one ends at 09:59:59,
// one second earlier.
const QDateTime Now(QDate(2024, 1, 16), QTime(10, 0), Qt::UTC);
const QByteArray Book("the delivered database");

// What a server hands out for one release. The three parts are separate so that a case can change
// one and leave the others as they were.
struct Release {
    QByteArray manifest;
    QByteArray signature;
    QByteArray file; // the bytes served for quibrel.mde
};

// The manifest first, then the file: what the updater does with a release.
bool accepted(const Release& r, const TestKey& trusted, qint64 installed, QString* why)
{
    // The lowest sequence allowed is one above the installed: with 4 installed, 5 passes and 4
    // does not.
    const updater::Expectation expect{{trusted.publicKey()}, updater::platformName(), installed + 1, Now};
    const auto m = updater::acceptManifest(r.manifest, r.signature, expect, why);
    if (!m)
        return false;
    // The entry points into m, so it may be used only while m lives.
    const updater::ReleaseFile* entry = m->file(QStringLiteral("quibrel.mde"));
    if (!entry) {
        *why = QStringLiteral("no entry");
        return false;
    }
    *why = updater::releaseFileFault(*entry, r.file.size(),
                                     QCryptographicHash::hash(r.file, QCryptographicHash::Sha256));
    return why->isEmpty();
}

// make receives the trusted key, because a case has to be signed with it, imitate its number or
// leave it unused.
struct Case {
    const char* name;
    std::function<Release(const TestKey& trusted)> make;
    bool accepted;
    const char* reason; // a part of the refusal's text
};

ManifestText goodText() { return ManifestText{.files = {{QStringLiteral("quibrel.mde"), Book}}}; }

// Signs the very bytes that are handed out. The manifest describes text's files, so a different
// file argument gives a valid signature over a size or hash that does not fit.
Release signedBy(const TestKey& key, const ManifestText& text, const QByteArray& file = Book)
{
    const QByteArray json = text.json();
    return {json, key.sign(json), file};
}

} // namespace

TEST(ReleaseRefusal, TableOfManifestSignatureAndBytes)
{
    const TestKey trusted;
    // Each refused case departs from the good one in one respect and, where that concerns the
    // content, is signed again with the trusted key. The refusal then has to come from the rule in
    // question and not from the signature.
    const QList<Case> cases = {
        {"good", [](const TestKey& k) { return signedBy(k, goodText()); }, true, ""},
        {"flipped byte in the manifest",
         [](const TestKey& k) {
             Release r = signedBy(k, goodText());
             // The third letter, 'i', becomes 'h'. The text is still well-formed JSON, so only the
             // signature can tell.
             r.manifest[r.manifest.indexOf("quibrel.mde") + 2] ^= 0x01;
             return r;
         },
         false, "ลายเซ็นไม่ตรง"},
        {"flipped byte in the signature",
         [](const TestKey& k) {
             Release r = signedBy(k, goodText());
             // The signature file has a comment line and then a base64 line; index 1 is the
             // latter.
             QByteArray body = QByteArray::fromBase64(r.signature.split('\n').at(1));
             // Byte 40 lies in the signature proper, behind the 2 bytes of the algorithm and the 8
             // of the key number. The key is still found, and the check itself has to fail.
             body[40] ^= 0x01;
             r.signature = "untrusted comment: x\n" + body.toBase64() + "\n";
             return r;
         },
         false, "ลายเซ็นไม่ตรง"},
        {"another key with the trusted key's number",
         [](const TestKey& k) {
             // The number only selects the key. With the trusted number the trusted key is used,
             // and it does not fit this signature.
             const TestKey other(k.publicKey().keyNumber);
             return signedBy(other, goodText());
         },
         false, "ลายเซ็นไม่ตรง"},
        {"unknown key id",
         [](const TestKey&) {
             // A key with a number of its own is not found at all, which gives a different refusal
             // from a signature that does not match.
             const TestKey other;
             return signedBy(other, goodText());
         },
         false, "ไม่เชื่อถือ"},
        {"older sequence",
         [](const TestKey& k) {
             ManifestText t = goodText();
             t.sequence = 3;
             return signedBy(k, t);
         },
         false, "ไม่ใหม่กว่า"},
        {"the installed sequence again",
         [](const TestKey& k) {
             ManifestText t = goodText();
             // Equal to the installed sequence, so the same release is not taken twice.
             t.sequence = 4;
             return signedBy(k, t);
         },
         false, "ไม่ใหม่กว่า"},
        {"expired",
         [](const TestKey& k) {
             ManifestText t = goodText();
             t.expires = QStringLiteral("2024-01-16T09:59:59Z");
             return signedBy(k, t);
         },
         false, "หมดอายุแล้ว"},
        {"other platform",
         [](const TestKey& k) {
             ManifestText t = goodText();
             t.platform = QStringLiteral("windows-x86_64");
             return signedBy(k, t);
         },
         false, "สำหรับระบบ"},
        {"other product",
         [](const TestKey& k) {
             ManifestText t = goodText();
             t.product = QStringLiteral("other");
             return signedBy(k, t);
         },
         false, "ของโปรแกรม"},
        {"one byte longer", [](const TestKey& k) { return signedBy(k, goodText(), Book + "x"); }, false, "bytes"},
        {"hash mismatch",
         [](const TestKey& k) {
             QByteArray other = Book;
             // Only the first letter changes, 't' to 'T'. The length is the same, so the size
             // check passes and the hash must catch it.
             other[0] = 'T';
             return signedBy(k, goodText(), other);
         },
         false, "SHA-256"},
        {"a path with ..",
         [](const TestKey& k) {
             ManifestText t = goodText();
             // The entry for quibrel.mde is still good; one bad path anywhere in the list refuses
             // the whole manifest.
             t.files.append({QStringLiteral("../db/quibrel.mde"), Book});
             return signedBy(k, t);
         },
         false, "ไม่ปลอดภัย"},
        {"an absolute path",
         [](const TestKey& k) {
             ManifestText t = goodText();
             t.files.append({QStringLiteral("/etc/passwd"), Book});
             return signedBy(k, t);
         },
         false, "ไม่ปลอดภัย"},
        {"no signature",
         [](const TestKey& k) {
             Release r = signedBy(k, goodText());
             r.signature.clear();
             return r;
         },
         false, "ไม่ใช่ไฟล์ลายเซ็น"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_EQ(accepted(c.make(trusted), trusted, 4, &why), c.accepted) << c.name << ": " << why.toStdString();
        if (!c.accepted) {
            // Checking the reason keeps a case from passing because it was refused for something
            // else.
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.reason))) << c.name << ": " << why.toStdString();
        }
    }
}

TEST(ReleaseRefusal, InstalledSequenceIsThatOfAVerifiedRecord)
{
    const TestKey trusted;
    const TestKey stranger;
    QTemporaryDir dir;
    const QString manifest = dir.filePath(QStringLiteral("manifest.json"));
    // Nothing has been recorded yet, which counts as sequence 0, so a first release can be
    // accepted.
    EXPECT_EQ(updater::installedSequence(manifest, manifest + ".sig", {trusted.publicKey()}), 0);
    const QByteArray json = goodText().json();
    ASSERT_TRUE(writeFile(manifest, json));
    ASSERT_TRUE(writeFile(manifest + ".sig", trusted.sign(json)));
    EXPECT_EQ(updater::installedSequence(manifest, manifest + ".sig", {trusted.publicKey()}), 5);
    // The manifest is unchanged and still says 5, but a record not signed by a trusted key counts
    // as none.
    ASSERT_TRUE(writeFile(manifest + ".sig", stranger.sign(json)));
    EXPECT_EQ(updater::installedSequence(manifest, manifest + ".sig", {trusted.publicKey()}), 0);
}

TEST(ReleaseKeys, TheCompiledInKeyIsASignifyKey)
{
    // With an empty list the loop would check nothing and the test would pass.
    ASSERT_FALSE(updater::releaseKeys().isEmpty());
    for (const auto& k : updater::releaseKeys()) {
        // An Ed25519 key file of signify holds a key number of 8 bytes and a public key of 32.
        EXPECT_EQ(k.keyNumber.size(), 8);
        EXPECT_EQ(k.key.size(), 32);
    }
}

// signify-openbsd is how a release is signed: what it signs verifies here, and what is signed here verifies there.
TEST(SignifyFormat, AgreesWithSignifyOpenbsd)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const auto signify = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral("signify-openbsd"), args);
        p.waitForFinished(30000);
        // The error is asked for as well, because a program that could not be started also shows
        // exit code 0 and a normal exit.
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && p.error() == QProcess::UnknownError;
    };
    const QByteArray json = goodText().json();
    ASSERT_TRUE(writeFile(path("manifest.json"), json));
    // -n makes a key without a passphrase; otherwise the tool would ask for one and the test would
    // wait.
    ASSERT_TRUE(signify({"-G", "-n", "-p", path("k.pub"), "-s", path("k.sec")}))
        << "signify-openbsd is needed (scripts/deps.sh installs it)";
    // Without a name for it, the signature is written beside the message as manifest.json.sig.
    ASSERT_TRUE(signify({"-S", "-s", path("k.sec"), "-m", path("manifest.json")}));
    const auto key = updater::parsePublicKey(bytesOf(path("k.pub")));
    // The key is dereferenced below, so a file that could not be parsed ends the test here.
    ASSERT_TRUE(key);
    QString why;
    EXPECT_TRUE(updater::verifySignature(json, bytesOf(path("manifest.json.sig")), {*key}, &why)) << why.toStdString();

    const TestKey ours;
    ASSERT_TRUE(writeFile(path("ours.pub"), ours.publicKeyFile()));
    // Replaces the tool's signature under the name it looks for when verifying, so the last step
    // can only succeed with ours.
    ASSERT_TRUE(writeFile(path("manifest.json.sig"), ours.sign(json)));
    EXPECT_TRUE(signify({"-V", "-q", "-p", path("ours.pub"), "-m", path("manifest.json")}));
}
