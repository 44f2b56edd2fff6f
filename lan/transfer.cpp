#include "lan/transfer.h"

#include "db/dataset.h"
#include "db/schema.h"
#include "db/settings.h"
#include "platform/platform.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QVector>

namespace lan::transfer {

namespace {

QString randomHex(int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    QString out;
    out.reserve(digits);
    for (int i = 0; i < digits; ++i)
        out += QLatin1Char(hex[QRandomGenerator::global()->bounded(16)]);
    return out;
}

// Where this folder's book lives: eight hexadecimal digits of the computer's name and the file's path.
QString placeMark(const QString& file)
{
    const QFileInfo fi(file);
    const QString path = fi.canonicalFilePath().isEmpty() ? fi.absoluteFilePath() : fi.canonicalFilePath();
    const QByteArray key = (platform::system().computerName() + QLatin1Char('\n') + path).toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(8)).toUpper();
}

int count(db::Connection& c, const QString& sql, const QVariantList& params = {})
{
    return db::scalar(c, sql, params).toInt();
}

} // namespace

State& state()
{
    static State s;
    return s;
}

Probe probe(const db::FileRef& server, Probe start)
{
    Probe p = start;
    // Each count on its own: one that fails leaves the others read.
    const auto read = [&](const char* what, const std::function<void(db::Connection&)>& step) {
        try {
            step(server->currentConnection());
        } catch (const db::DbError& e) {
            qWarning("LAN probe: %s not read: %s", what, qPrintable(e.text()));
        }
    };
    read("2hh", [&](db::Connection& c) { p.rows2hh = count(c, QStringLiteral("select count(*) from \"2hh\"")); });
    read("tballsave2", [&](db::Connection& c) { p.rowsSave2 = count(c, QStringLiteral("select count(*) from tballsave2")); });
    read("ref", [&](db::Connection& c) {
        db::Dataset d(server);
        d.open(QStringLiteral("select count(*), (select comname from ref order by rowid limit 1) from ref"));
        p.locks = d.field(0).toInt();
        p.lockHolder = d.text(1);
    });
    return p;
}

QString drawToken() { return randomHex(8); }

QString sendingIdentity(db::Connection& local)
{
    db::Settings settings(local);
    const QString place = placeMark(local.filePath());
    const QString stored = settings.sendingIdentity();
    if (stored.size() == 25 && stored.endsWith(QLatin1Char('-') + place))
        return stored;
    const QString made = randomHex(16) + QLatin1Char('-') + place;
    settings.setSendingIdentity(made);
    return made;
}

std::optional<qint64> firstRowWithoutNumber(db::Connection& local)
{
    const QVariant id = db::scalar(local, QStringLiteral("select min(id) from tball where coalesce(num, '') = ''"));
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

Lock takeLock(const db::FileRef& server, const QString& token, const QString& address, std::optional<int> total,
              bool clearOthers)
{
    db::Connection& c = server->currentConnection();
    // The check and the insert under one write lock: two senders cannot both find ref empty.
    db::Transaction t(c, db::Transaction::Immediate);
    for (const QString& left : state().leftLocks)
        db::execute(c, QStringLiteral("delete from ref where ref1 = ?"), {left});
    if (clearOthers)
        db::execute(c, QStringLiteral("delete from ref"));
    db::Dataset d(server);
    d.open(QStringLiteral("select count(*), (select comname from ref order by rowid limit 1) from ref"));
    if (d.field(0).toInt() > 0) {
        const QString holder = d.text(1);
        t.commit(); // our own rows left behind are gone all the same
        state().leftLocks.clear();
        return {false, holder};
    }
    db::execute(c, QStringLiteral("insert into ref (ref1, comname, total) values (?, ?, ?)"),
                {token, address, total ? QVariant(QString::number(*total)) : QVariant()});
    t.commit();
    state().leftLocks.clear();
    return {true, QString()};
}

void releaseLock(const db::FileRef& server, const QString& token)
{
    try {
        db::execute(server->currentConnection(), QStringLiteral("delete from ref where ref1 = ?"), {token});
    } catch (const db::DbError& e) {
        qWarning("LAN transfer: the lock row %s stays until the next transfer: %s", qPrintable(token), qPrintable(e.text()));
        state().leftLocks.append(token);
    }
}

namespace {

// The local book attached to the server's connection as "sender" while it lives: the rows go over in a few
// statements instead of five per row. Attached outside any transaction, as SQLite requires.
class AttachedSender {
public:
    AttachedSender(db::Connection& server, const QString& localPath) : m_server(server)
    {
        db::execute(m_server, QStringLiteral("ATTACH DATABASE ? AS sender"), {localPath});
    }
    ~AttachedSender()
    {
        try {
            db::execute(m_server, QStringLiteral("DETACH DATABASE sender"));
        } catch (const db::DbError& e) {
            qWarning("LAN transfer: the local book stays attached until the connection closes: %s",
                     qPrintable(e.text()));
        }
    }
    AttachedSender(const AttachedSender&) = delete;
    AttachedSender& operator=(const AttachedSender&) = delete;

private:
    db::Connection& m_server;
};

} // namespace

Sent send(const db::FileRef& local, const db::FileRef& server, const QString& identity,
          const std::function<void(int k, int n)>& progress)
{
    db::Connection& here = local->connection();
    db::Connection& there = server->currentConnection();
    // The rows of this transfer: every local row up to the last one now. Rows keyed meanwhile come after it and wait
    // for the next transfer.
    const QVariant lastId = db::scalar(here, QStringLiteral("select max(id) from tball"));
    const QVariant lastBackupId = db::scalar(here, QStringLiteral("select max(id) from tballcus"));
    Sent sent;
    if (!lastId.isValid() || lastId.isNull())
        return sent;
    sent.rows = count(here, QStringLiteral("select count(*) from tball where id <= ?"), {lastId});
    sent.lastNum = db::scalar(here, QStringLiteral("select num from tball where id = ?"), {lastId}).toString();
    auto step = [&](int k, int of) {
        if (progress)
            progress(sent.rows * k / of, sent.rows);
    };

    // A server file of an older release lacks the receipts.
    if (!there.tableNames().contains(QStringLiteral("tballrecv")))
        db::schema::createMissingTables(there);

    // 1. The server's rows, all or none: those without a receipt of this sender go into tball and tballcus, then
    // every row's receipt.
    int receipts = 0;
    {
        const AttachedSender attached(there, here.filePath());
        db::Transaction t(there, db::Transaction::Immediate);
        static const QString fresh = QStringLiteral(
            " from sender.tball r where r.id <= ? and not exists (select 1 from main.tballrecv v where v.cli = ? and "
            "v.cid = r.id and v.tim = r.tim) order by r.id");
        for (const char* table : {"tball", "tballcus"})
            db::execute(there,
                        QStringLiteral("insert into main.%1 (num, h, t, l, cus, codeins) select r.num, r.h, r.t, r.l, "
                                       "r.cus, r.codeins")
                                .arg(QLatin1String(table)) +
                            fresh,
                        {lastId, identity});
        step(1, 2);
        db::execute(there,
                    QStringLiteral("insert or ignore into main.tballrecv (cli, cid, tim) select ?, id, tim from "
                                   "sender.tball where id <= ? order by id"),
                    {identity, lastId});
        step(2, 2);
        // The server's entry form reloads at its next poll.
        db::execute(there, QStringLiteral("update main.backc set back4 = '1'"));
        receipts = count(there, QStringLiteral("select count(*) from main.tballrecv where cli = ?"), {identity});
        t.commit();
    }

    // What was committed must be in the file the server works on: a file removed or replaced meanwhile would have
    // taken the rows with it. A connection of its own opens the path again.
    {
        auto check = db::Connection::openReadOnly(server->connectionString());
        if (count(*check, QStringLiteral("select count(*) from tballrecv where cli = ?"), {identity}) != receipts)
            throw db::DbError(QStringLiteral("The server's database file changed while the rows were written: %1")
                                  .arg(check->filePath()));
    }

    // 2. The local book gives up exactly the rows the server holds now.
    {
        db::Transaction t(here);
        db::execute(here,
                    QStringLiteral("insert into tballsent (num, h, t, l, cus, codeins) select num, h, t, l, cus, codeins "
                                   "from tball where id <= ? order by id"),
                    {lastId});
        db::execute(here, QStringLiteral("delete from tball where id <= ?"), {lastId});
        if (lastBackupId.isValid() && !lastBackupId.isNull())
            db::execute(here, QStringLiteral("delete from tballcus where id <= ?"), {lastBackupId});
        t.commit();
    }

    // 3. No row of this sender is on its book any more: its receipts have done their work.
    try {
        db::execute(there, QStringLiteral("delete from tballrecv where cli = ?"), {identity});
    } catch (const db::DbError& e) {
        qWarning("LAN transfer: the receipts stay until the next transfer: %s", qPrintable(e.text()));
    }
    return sent;
}

bool networkAddressShown(const QString& panel)
{
    const QHostAddress address(panel.mid(panel.indexOf(QLatin1Char('=')) + 1).trimmed());
    return !address.isNull() && !address.isLoopback();
}

} // namespace lan::transfer
