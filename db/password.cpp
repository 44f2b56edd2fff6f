/*
 * Makes the text a password is stored as and checks a typed password against it. passwordMatches
 * chooses the check by the look of the stored text: a plain number is compared with
 * PasswordDigest, a p2 text is derived again with the salt and iteration count it carries.
 * storedPassword and storePassword move that text from and to the table pass and hash nothing
 * themselves.
 */
#include "db/password.h"

#include "db/dataset.h"
#include "db/thaicodec.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

namespace db {

namespace {
constexpr int kIterations = 20000;
constexpr int kSaltBytes = 9;
// Unlike the iteration count and the salt, this is not in the stored text: passwordMatches refuses
// a key of another length, so a change here makes earlier p2 hashes fail.
constexpr int kKeyBytes = 18;

QByteArray cp874(const QString& text)
{
    QTextCodec* codec = thaiCodec();
    return codec ? codec->fromUnicode(text) : text.toLatin1();
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                             kKeyBytes);
}
}

qint32 PasswordDigest(const QString& text)
{
    if (text.size() < 2)
        return 0;
    // For "12" the bytes 49 and 50 give 49 * 7 = 343, then (343 + 50) * 7 = 2751.
    quint32 h = 0;
    for (char c : cp874(text))
        h = (h + static_cast<unsigned char>(c)) * 7u;
    return static_cast<qint32>(h);
}

QString makePasswordHash(const QString& password)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    for (int i = 0; i < kSaltBytes; ++i)
        salt[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    // With 20000 iterations this is 46 characters: 9 salt bytes become 12 and 18 key bytes 24,
    // both without padding.
    return QStringLiteral("p2$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()))
        .arg(QString::fromLatin1(derive(password, salt, kIterations).toBase64()));
}

bool isLegacyDigest(const QString& stored)
{
    static const QRegularExpression re(QStringLiteral("^-?\\d+$"));
    return re.match(stored.trimmed()).hasMatch();
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    if (isLegacyDigest(stored))
        return stored.trimmed() == QString::number(PasswordDigest(typed));
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String("p2"))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray got = derive(typed, salt, iterations);
    if (got.size() != key.size())
        return false;
    // Differences are gathered over the whole key, so the time taken does not show where the first
    // one lies.
    unsigned char diff = 0;
    for (int i = 0; i < key.size(); ++i)
        diff |= static_cast<unsigned char>(got[i] ^ key[i]);
    return diff == 0;
}

QString storedPassword(Connection& c)
{
    const QVariant stored = scalar(c, QStringLiteral("select pass from pass"));
    if (!stored.isValid())
        throw DbError(QStringLiteral("The settings table pass has no row."));
    return Dataset::asText(stored);
}

void storePassword(Connection& c, const QVariant& stored)
{
    execute(c, QStringLiteral("update pass set pass = ?"), {stored});
}

} // namespace db
