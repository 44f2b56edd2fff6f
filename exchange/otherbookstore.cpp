/*
 * Opens another book read-only and supplies the checks that decide whether its tables and values
 * can be used. The constructor goes from cheap to costly tests, first the path, then the leading
 * bytes, then the database itself, so that the other methods can count on an open connection.
 * Problems with the file as a whole throw OtherBookRefused with a text for the user. The free
 * functions judge single values instead and return a reason or an empty optional, which lets a
 * caller skip one row and carry on.
 */
#include "exchange/otherbookstore.h"

#include "db/dataset.h"
#include "db/settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace exchange {

namespace {

const QString kNotThisProgram = QStringLiteral("ไฟล์ %1 ไม่ใช่ฐานข้อมูลของโปรแกรมนี้ จึงเพิ่มข้อมูลไม่ได้");

} // namespace

// The absolute path: it starts with "/", so SQLite never reads it as a "file:" URI.
OtherBook::OtherBook(const QString& chosen) : m_path(QFileInfo(chosen).absoluteFilePath())
{
    const QString& path = m_path;
    const QFileInfo info(path);
    if (!info.isFile())
        throw OtherBookRefused(QStringLiteral("ไม่พบไฟล์ %1").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OtherBookRefused(QStringLiteral("เปิดไฟล์ %1 ไม่ได้").arg(path));
    // 100 bytes is the length of SQLite's file header. The signature is tested before the length,
    // so a short file of another kind is called foreign and only one that begins like SQLite is
    // called cut off.
    const QByteArray head = f.read(100);
    f.close();
    // An Access file of another program starts with its engine's name at byte 4.
    if (head.mid(4, 15) == "Standard Jet DB" || head.mid(4, 15) == "Standard ACE DB")
        throw OtherBookRefused(
            QStringLiteral("ไฟล์ %1 เป็นไฟล์ MsAccess (Jet) ของโปรแกรมอื่น โปรแกรมนี้อ่านไฟล์ MsAccess ไม่ได้ "
                           "ใช้ได้เฉพาะไฟล์ที่ส่งออกจากโปรแกรมนี้")
                .arg(path));
    // The length 16 takes in the terminating zero byte, which is part of SQLite's signature.
    if (!head.startsWith(QByteArray("SQLite format 3", 16)))
        throw OtherBookRefused(kNotThisProgram.arg(path));
    if (head.size() < 100)
        throw OtherBookRefused(QStringLiteral("ไฟล์ %1 ไม่สมบูรณ์ (ถูกตัดหรือเสียหาย)").arg(path));
    try {
        m_connection = db::Connection::openReadOnlyFile(path);
        const qint64 pages = db::scalar(*m_connection, QStringLiteral("PRAGMA page_count")).toLongLong();
        const qint64 pageSize = db::scalar(*m_connection, QStringLiteral("PRAGMA page_size")).toLongLong();
        // Finds a file whose end is missing although its header is intact: 10 pages of 4096 bytes
        // need 40960 bytes, so a file of 36864 is refused.
        if (pages * pageSize > info.size())
            throw OtherBookRefused(QStringLiteral("ไฟล์ %1 ไม่สมบูรณ์ (ถูกตัดหรือเสียหาย)").arg(path));
    } catch (const OtherBookRefused&) {
        throw;
    } catch (const db::DbError&) {
        throw OtherBookRefused(QStringLiteral("ไฟล์ %1 เสียหายหรือไม่สมบูรณ์ เปิดไม่ได้").arg(path));
    }
}

// Resolves symbolic links, so two routes to one file compare equal. Qt returns an empty string if
// the file no longer exists.
QString OtherBook::canonicalPath() const { return QFileInfo(m_path).canonicalFilePath(); }

// Depends on the content alone: a renamed or moved copy gives the same digest, a single changed
// byte another one.
QString OtherBook::digest() const
{
    QFile f(m_path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!f.open(QIODevice::ReadOnly) || !h.addData(&f))
        throw OtherBookRefused(QStringLiteral("อ่านไฟล์ %1 ไม่ได้").arg(m_path));
    return QString::fromLatin1(h.result().toHex());
}

QStringList OtherBook::columnsOf(const QString& table)
{
    const QStringList tables = m_connection->tableNames();
    if (!tables.contains(table))
        throw OtherBookRefused(QStringLiteral("ไฟล์นี้ไม่มีตาราง %1 จึงไม่ใช่ไฟล์ของโปรแกรมนี้").arg(table));
    QSqlQuery q(m_connection->database());
    if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(db::quoted(table))))
        throw OtherBookRefused(QStringLiteral("อ่านตาราง %1 ของไฟล์นี้ไม่ได้").arg(table));
    // Names are lowered, so callers must pass their column lists in lower case. LIMIT 0 yields the
    // column names without reading rows.
    QStringList names;
    for (int i = 0; i < q.record().count(); ++i)
        names << q.record().fieldName(i).toLower();
    return names;
}

void OtherBook::require(const QString& table, const QStringList& columns)
{
    const QStringList have = columnsOf(table);
    for (const QString& c : columns)
        if (!have.contains(c))
            throw OtherBookRefused(QStringLiteral("ตาราง %1 ของไฟล์นี้ไม่มีช่อง %2").arg(table, c));
}

void OtherBook::requireLeading(const QString& table, const QStringList& columns)
{
    // Reports a missing column by name first; the comparison below then concerns only the order.
    // Further columns after the listed ones are accepted.
    require(table, columns);
    if (columnsOf(table).mid(0, columns.size()) != columns)
        throw OtherBookRefused(
            QStringLiteral("ตาราง %1 ของไฟล์นี้ต้องมีช่อง %2 เรียงตามลำดับนี้").arg(table, columns.join(QStringLiteral(", "))));
}

bool OtherBook::hasRows(const QString& table)
{
    return db::scalar(*m_connection, QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1)").arg(db::quoted(table))).toBool();
}

int digitsOf(db::BetKind kind, int lotteryVariant)
{
    using db::BetKind;
    switch (kind) {
    case BetKind::H3:
    case BetKind::T3:
    case BetKind::L3: return 3;
    case BetKind::H2:
    case BetKind::T2:
    case BetKind::L2: return 2;
    case BetKind::H1:
    case BetKind::L1: return 1;
    // Under variant 1 the kinds H4 and H5 take three-digit numbers, so the same number can pass or
    // fail depending on the variant.
    case BetKind::H4: return lotteryVariant == 1 ? 3 : 4;
    case BetKind::H5: return lotteryVariant == 1 ? 3 : 5;
    }
    return 0;
}

QString numberFault(const QString& num, db::BetKind kind, int lotteryVariant)
{
    const int digits = digitsOf(kind, lotteryVariant);
    // Leading zeros count as digits: for a two-digit kind "07" passes, while "7" and "007" are
    // refused.
    bool plain = num.size() == digits;
    for (QChar ch : num)
        plain = plain && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    return plain ? QString() : QStringLiteral("เลขต้องเป็นตัวเลข %1 หลัก").arg(digits);
}

// NULL is a refusal, not zero; callers that allow NULL must test for it first. why may be null
// when the reason is not wanted.
std::optional<double> amountOf(const QVariant& v, bool wholeOnly, QString* why)
{
    auto refuse = [why](const QString& text) -> std::optional<double> {
        if (why)
            *why = text;
        return std::nullopt;
    };
    if (v.isNull())
        return refuse(QStringLiteral("ไม่มีจำนวนเงิน"));
    double d = 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: d = v.toDouble(); break;
    case QMetaType::QString: {
        bool ok = false;
        // Columns in SQLite can hold text whatever their declared type, so numeric text is
        // accepted. Qt parses it in the C locale, hence "12.5" passes and "1,000" does not.
        d = v.toString().trimmed().toDouble(&ok);
        if (!ok)
            return refuse(QStringLiteral("จำนวนเงินไม่ใช่ตัวเลข"));
        break;
    }
    default: return refuse(QStringLiteral("จำนวนเงินไม่ใช่ตัวเลข"));
    }
    if (!std::isfinite(d))
        return refuse(QStringLiteral("จำนวนเงินไม่ใช่ตัวเลข"));
    if (d < 0)
        return refuse(QStringLiteral("จำนวนเงินติดลบ"));
    if (wholeOnly && d != std::floor(d))
        return refuse(QStringLiteral("จำนวนเงินไม่เป็นจำนวนเต็ม"));
    return d;
}

// NULL and blank text mean that nothing was counted yet and give 0. An empty optional means the
// value is unusable, so callers must not treat the two alike.
std::optional<int> counterOf(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        if (v.toString().trimmed().isEmpty())
            return 0;
        const std::optional<int> n = db::settingtext::wholeNumber(v.toString());
        return n && *n >= 0 ? n : std::nullopt;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    // 2.5 and -1 are refused, and NaN fails the floor comparison. The limit of 1e9 keeps the cast
    // within int; even two such counters added together still fit.
    if (!ok || d < 0 || d != std::floor(d) || d > 1e9)
        return std::nullopt;
    return int(d);
}

QString refusedLines(const QVector<RefusedRow>& refused, int limit)
{
    QStringList lines;
    // With a limit of 2 and 5 refused rows, two are listed and the last line says 3 more. The
    // number and reason go into one arg call, so a "%" sign in the file's text is not taken as a
    // placeholder.
    for (int i = 0; i < refused.size() && i < limit; ++i)
        lines << QStringLiteral("%1 แถวที่ %2 เลข \"%3\": %4")
                     .arg(refused[i].table)
                     .arg(refused[i].row)
                     .arg(refused[i].num, refused[i].reason);
    if (refused.size() > limit)
        lines << QStringLiteral("และอีก %1 แถว").arg(refused.size() - limit);
    return lines.join(QLatin1Char('\n'));
}

} // namespace exchange
