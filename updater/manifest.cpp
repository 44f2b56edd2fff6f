/*
 * Decides whether a downloaded release may be installed and tells which release is installed now.
 * acceptManifest checks the signature over the raw bytes first, then parses them and checks
 * product, platform, sequence, expiry and file list, stopping at the first failure.
 * installedSequence reads the number back from the stored manifest, from which the caller works
 * out the lowest sequence it will accept. releaseFileFault then holds a received file's size and
 * digest against its manifest entry.
 */
#include "updater/manifest.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <cmath>

namespace updater {

namespace {

// Ends a failed check in a single return; the reason is dropped when the caller passed no place
// for it.
std::optional<Manifest> refuse(QString* why, const QString& text)
{
    if (why)
        *why = text;
    return std::nullopt;
}

// A whole number that a double holds exactly, 0 or more.
std::optional<qint64> wholeNumber(const QJsonValue& v)
{
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The limit is 2^53: above it a double skips whole numbers, so the value read could differ
    // from the one written. 12 passes; 12.5 and -1 do not.
    if (d < 0 || d > 9007199254740992.0 || std::floor(d) != d)
        return std::nullopt;
    return qint64(d);
}

// A file name under the update folder: relative, '/' between names, no "." or ".." or empty name, no backslash
// or drive, so that no entry can name a file outside the folders the updater writes.
bool safeRelativePath(const QString& path)
{
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char(':')) ||
        path.contains(QChar(0)))
        return false;
    // split keeps empty parts, so "/a", "a//b" and "a/" are all refused here, while
    // "db/quibrel.mde" gives two good names.
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

QString productName() { return QStringLiteral("quibrel"); }

QString platformName() { return QSysInfo::kernelType() + QLatin1Char('-') + QSysInfo::currentCpuArchitecture(); }

// The path must match exactly, case included. The pointer leads into files, so it is valid only
// while this Manifest lives and its list is unchanged; nullptr when the path is not listed.
const ReleaseFile* Manifest::file(const QString& path) const
{
    for (const ReleaseFile& f : files)
        if (f.path == path)
            return &f;
    return nullptr;
}

std::optional<Manifest> acceptManifest(const QByteArray& manifest, const QByteArray& signature,
                                       const Expectation& expect, QString* why)
{
    QString signatureFault;
    // Must stay ahead of the parsing, so that no byte is read as JSON before a trusted key is
    // found to have signed it.
    if (!verifySignature(manifest, signature, expect.trusted, &signatureFault))
        return refuse(why, signatureFault);

    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(manifest, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject())
        return refuse(why, QStringLiteral("รายการupdate (manifest) ไม่ใช่ข้อมูล JSON"));
    const QJsonObject o = doc.object();

    Manifest m;
    m.product = o.value(QLatin1String("product")).toString();
    m.platform = o.value(QLatin1String("platform")).toString();
    if (m.product != productName())
        return refuse(why, QStringLiteral("รายการupdateนี้เป็นของโปรแกรม '%1'").arg(m.product));
    if (m.platform != expect.platform)
        return refuse(why, QStringLiteral("รายการupdateนี้สำหรับระบบ '%1' เครื่องนี้เป็น '%2'")
                               .arg(m.platform, expect.platform));
    const auto sequence = wholeNumber(o.value(QLatin1String("sequence")));
    if (!sequence)
        return refuse(why, QStringLiteral("รายการupdateไม่มีลำดับรุ่น"));
    m.sequence = *sequence;
    // The minimum itself is accepted: with a minimum of 13, sequence 13 passes and 12 is refused.
    if (m.sequence < expect.minimumSequence)
        return refuse(why, QStringLiteral("รุ่น %1 ไม่ใหม่กว่ารุ่นที่ติดตั้งอยู่ (ต้องเป็นรุ่น %2 ขึ้นไป)")
                               .arg(m.sequence)
                               .arg(expect.minimumSequence));
    m.expires = QDateTime::fromString(o.value(QLatin1String("expires")).toString(), Qt::ISODate);
    if (!m.expires.isValid())
        return refuse(why, QStringLiteral("รายการupdateไม่มีวันหมดอายุที่ถูกต้อง"));
    // Both sides are compared in UTC, so an offset in the text or a local clock does not shift the
    // result. The moment of expiry already counts as expired.
    m.expires = m.expires.toUTC();
    if (expect.now.toUTC() >= m.expires)
        return refuse(why, QStringLiteral("รายการupdateหมดอายุแล้วเมื่อ %1").arg(m.expires.toString(Qt::ISODate)));

    const QJsonValue files = o.value(QLatin1String("files"));
    // An empty array passes; a caller that needs a certain file must look for it with file().
    if (!files.isArray())
        return refuse(why, QStringLiteral("รายการupdateไม่มีไฟล์"));
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    QSet<QString> seen;
    for (const QJsonValue& v : files.toArray()) {
        // An element that is not an object becomes an empty one, and its empty path is refused
        // just below.
        const QJsonObject f = v.toObject();
        ReleaseFile rf;
        rf.path = f.value(QLatin1String("path")).toString();
        if (!safeRelativePath(rf.path))
            return refuse(why, QStringLiteral("รายการupdateมีที่อยู่ไฟล์ที่ไม่ปลอดภัย '%1'").arg(rf.path));
        // file() returns the first match, so a second entry for the same path would be silently
        // ignored; the whole manifest is refused instead.
        if (seen.contains(rf.path))
            return refuse(why, QStringLiteral("รายการupdateมี '%1' ซ้ำ").arg(rf.path));
        seen.insert(rf.path);
        const auto size = wholeNumber(f.value(QLatin1String("size")));
        const QString digest = f.value(QLatin1String("sha256")).toString();
        if (!size || !hex.match(digest).hasMatch())
            return refuse(why, QStringLiteral("รายการupdateไม่มีขนาดหรือ SHA-256 ของ '%1'").arg(rf.path));
        rf.size = *size;
        rf.sha256 = QByteArray::fromHex(digest.toLatin1());
        m.files.append(rf);
    }
    return m;
}

// Looks only at signature and sequence, not at the expiry, so a release keeps its number after its
// manifest has expired. Each failure gives 0, the lowest sequence there is, which lets a damaged
// record be replaced by a new release.
qint64 installedSequence(const QString& manifestPath, const QString& signaturePath, const QList<PublicKey>& trusted)
{
    QFile manifest(manifestPath);
    QFile signature(signaturePath);
    if (!manifest.exists())
        return 0;
    if (!manifest.open(QIODevice::ReadOnly) || !signature.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "the installed release cannot be read, any newer one is taken:" << manifestPath;
        return 0;
    }
    const QByteArray bytes = manifest.readAll();
    QString why;
    if (!verifySignature(bytes, signature.readAll(), trusted, &why)) {
        qWarning().noquote() << "the installed release does not verify, any newer one is taken:" << why;
        return 0;
    }
    return wholeNumber(QJsonDocument::fromJson(bytes).object().value(QLatin1String("sequence"))).value_or(0);
}

// sha256 must be the raw 32 bytes, as acceptManifest stores them; the hex text would not match.
QString releaseFileFault(const ReleaseFile& expected, qint64 size, const QByteArray& sha256)
{
    if (size != expected.size)
        return QStringLiteral("'%1' มีขนาด %2 bytes แต่รายการupdateระบุ %3").arg(expected.path).arg(size).arg(expected.size);
    if (sha256 != expected.sha256)
        return QStringLiteral("'%1' มี SHA-256 ไม่ตรงกับที่รายการupdateระบุ").arg(expected.path);
    return QString();
}

} // namespace updater
