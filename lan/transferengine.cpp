#include "lan/transferengine.h"

#include "db/dataset.h"
#include "db/schema.h"
#include "db/settings.h"
#include "platform/platform.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QVector>
#include <algorithm>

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

int waitingRows(db::Connection& local) { return count(local, QStringLiteral("select count(*) from tball")); }

std::optional<Sender> currentSender(const db::FileRef& server)
{
    db::Dataset q(server);
    q.open(QStringLiteral("select comname, total from ref order by rowid limit 1"));
    if (q.eof())
        return std::nullopt;
    return Sender{q.text(0), q.text(1)};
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

namespace {

// Rows per step of the reads off the local book and of the server's inserts (a few milliseconds of the local
// file's read lock per step).
constexpr int kStepRows = 5000;
// Each transaction on the local book holds the clerk's next entry up while it writes, and then for its commit's
// syncs: its rows follow how long the last step's writing took, so that a fast PC takes few large steps (few
// syncs) and a busy one smaller ones, though never so small that the syncs of many steps make the copy crawl.
constexpr int kLocalStepMs = 20;
constexpr int kLocalFirstStepRows = 2000;
constexpr int kLocalMinStepRows = 1000;
constexpr int kLocalMaxStepRows = 50000;

int nextLocalStepRows(int rows, qint64 writtenNs)
{
    const double ratio = kLocalStepMs * 1e6 / double(std::max<qint64>(writtenNs, 1));
    return std::clamp(int(rows * std::min(ratio, 2.0)), kLocalMinStepRows, kLocalMaxStepRows);
}

QString serverPath(const db::FileRef& server) { return db::filePathOf(server->connectionString()); }

// The server's connection on the file as it stands at its path; a file that is not there (the share gone, the file
// removed) refuses the copy before anything is read for it.
db::Connection& serverConnection(const db::FileRef& server)
{
    const QString path = serverPath(server);
    try {
        db::Connection& c = server->currentConnection();
        if (!QFileInfo(path).isFile() || c.fileMoved())
            throw ServerFileChanged(QStringLiteral("The server's database file is not there: %1").arg(path));
        return c;
    } catch (const ServerFileChanged&) {
        throw;
    } catch (const db::DbError& e) {
        if (!QFileInfo(path).isFile())
            throw ServerFileChanged(e.text());
        throw;
    }
}

} // namespace

// The indexes of tball, tballcus and the summary off while the local book gives up its rows a step at a time: a
// step that takes a few thousand rows off would write every page of the kind indexes again and move every
// number's amount in the summary's, and hold the clerk's next entry up for it. Each table's go in a short
// transaction of its own; they are made again on the rows left at the end, after a failure too, and else (the
// program ended half way) by the next transfer.
class IndexesOff {
public:
    explicit IndexesOff(db::Connection& c) : m_c(c) {}
    ~IndexesOff()
    {
        try {
            restore();
        } catch (const db::DbError& e) {
            qWarning("LAN transfer: the local book's indexes are made again by the next transfer: %s",
                     qPrintable(e.text()));
        }
    }
    IndexesOff(const IndexesOff&) = delete;
    IndexesOff& operator=(const IndexesOff&) = delete;

    void drop()
    {
        for (const QString& table : kBetTables) {
            db::Transaction t(m_c, db::Transaction::Immediate);
            db::schema::dropIndexes(m_c, table);
            t.commit();
        }
    }
    void restore()
    {
        if (std::none_of(kBetTables.begin(), kBetTables.end(),
                         [&](const QString& table) { return db::schema::indexesMissing(m_c, table); }))
            return;
        db::Transaction t(m_c, db::Transaction::Immediate);
        for (const QString& table : kBetTables)
            db::schema::createMissingIndexes(m_c, table);
        t.commit();
    }

private:
    inline static const QStringList kBetTables = {QStringLiteral("tball"), QStringLiteral("tballcus"),
                                                  QStringLiteral("tballsum")};
    db::Connection& m_c;
};

// The local book gives up the rows the server holds now (tball up to lastId, tballcus up to lastBackupId), a step
// at a time: each step moves its rows into tballsent and off tball, and takes as many of their entered rows off
// tballcus, in one transaction; a step left undone is found by its receipts next time. Each step hands its
// progress over (moved: the rows off tball so far) before the next, so that an entry waiting for the local file
// gets in between.
void giveUpSentRows(db::Connection& here, const QVariant& lastId, const QVariant& lastBackupId,
                    const std::function<void(int moved)>& stepDone)
{
    const bool entered = lastBackupId.isValid() && !lastBackupId.isNull();
    IndexesOff indexes(here);
    // One step keeps the indexes up itself; more would each write them whole.
    if (db::scalar(here, QStringLiteral("select count(*) > ? from (select 1 from tball where id <= ? limit ?)"),
                   {kLocalFirstStepRows, lastId, kLocalFirstStepRows + 1})
            .toBool())
        indexes.drop();
    int moved = 0;
    int stepRows = kLocalFirstStepRows;
    for (bool more = true; more;) {
        // The write lock first: a step that read before it wrote would fail at once against an entry being written
        // instead of waiting for it.
        db::Transaction t(here, db::Transaction::Immediate);
        QElapsedTimer writing;
        writing.start();
        // The summary comes down by the step's rows in one grouped statement instead of row by row.
        db::schema::SummaryPause pause(here);
        const QVariant upTo = db::scalar(
            here, QStringLiteral("select max(id) from (select id from tball where id <= ? order by id limit ?)"),
            {lastId, stepRows});
        more = false;
        if (upTo.isValid() && !upTo.isNull()) {
            // The step's rows were sent at one time, read once rather than row by row.
            db::execute(here,
                        QStringLiteral("insert into tballsent (num, h, t, l, cus, codeins, time) select num, h, t, l, "
                                       "cus, codeins, (select datetime('now', 'localtime')) from tball where id <= ? "
                                       "order by id"),
                        {upTo});
            pause.rowsLeaving(QStringLiteral("id <= ?"), {upTo});
            moved += db::execute(here, QStringLiteral("delete from tball where id <= ?"), {upTo});
            more = true;
        }
        if (entered && db::execute(here,
                                   QStringLiteral("delete from tballcus where id <= (select max(id) from (select id "
                                                  "from tballcus where id <= ? order by id limit ?))"),
                                   {lastBackupId, stepRows}) > 0)
            more = true;
        pause.resume({});
        stepRows = nextLocalStepRows(stepRows, writing.nsecsElapsed());
        t.commit();
        stepDone(moved);
    }
    indexes.restore();
}

Sent send(const db::FileRef& local, const db::FileRef& server, const QString& identity, const Progress& progress)
{
    db::Connection& there = serverConnection(server);
    db::Connection& here = local->connection();
    Sent sent;
    const auto report = [&](int percent) {
        if (progress)
            progress(percent, sent.rows);
    };

    // The rows of this copy: every local row up to the last one now. The two last ids are read in one statement:
    // an entry puts its rows into both tables in one transaction, so it is wholly in this copy or wholly after it.
    QVariant firstId, lastId, lastBackupId;
    {
        db::Dataset d(local);
        d.open(QStringLiteral("select (select min(id) from tball), (select max(id) from tball), "
                              "(select max(id) from tballcus)"));
        firstId = d.field(0);
        lastId = d.field(1);
        lastBackupId = d.field(2);
    }
    if (!lastId.isValid() || lastId.isNull())
        return sent;
    const double firstIdValue = firstId.toDouble(), span = std::max(1.0, lastId.toDouble() - firstIdValue);

    // A server file of an older release lacks the receipts.
    if (!there.tableNames().contains(QStringLiteral("tballrecv")))
        db::schema::createMissingTables(there);

    // 1. The local rows into a table of the server's connection, a step at a time, each step a read of its own:
    // the clerk keying meanwhile waits for one step at most, and the server's transaction reads only this table.
    db::execute(there, QStringLiteral("create temp table if not exists sending (id integer primary key, tim, num, h, "
                                      "t, l, cus, codeins)"));
    db::execute(there, QStringLiteral("delete from temp.sending"));
    {
        const AttachedSender attached(there, here.filePath());
        QVariant after = firstIdValue - 1;
        while (db::execute(there,
                           QStringLiteral("insert into temp.sending select id, tim, num, h, t, l, cus, codeins from "
                                          "sender.tball where id > ? and id <= ? order by id limit ?"),
                           {after, lastId, kStepRows}) > 0) {
            after = db::scalar(there, QStringLiteral("select max(id) from temp.sending"));
            report(int(10 * (after.toDouble() - firstIdValue) / span));
        }
    }
    sent.rows = count(there, QStringLiteral("select count(*) from temp.sending"));
    sent.lastNum = db::scalar(there, QStringLiteral("select num from temp.sending order by id desc limit 1")).toString();
    if (sent.rows == 0)
        return sent;

    // 2. The server's rows, all or none: those without a receipt of this sender go into tball and tballcus, then
    // every row's receipt.
    int receipts = 0;
    {
        db::Transaction t(there, db::Transaction::Immediate);
        // The server's summary takes the new rows in one grouped statement at the end instead of row by row.
        db::schema::SummaryPause pause(there);
        const QVariant serverLastId = db::scalar(there, QStringLiteral("select coalesce(max(id), 0) from main.tball"));
        // Without receipts of this sender (no copy of it was left half way) every row is new.
        const bool received =
            count(there, QStringLiteral("select exists (select 1 from main.tballrecv where cli = ?)"), {identity}) > 0;
        const QString fresh =
            QStringLiteral(" from temp.sending r where r.id > ? and r.id <= ?") +
            (received ? QStringLiteral(" and not exists (select 1 from main.tballrecv v where v.cli = ? and v.cid = "
                                       "r.id and v.tim = r.tim)")
                      : QString()) +
            QStringLiteral(" order by r.id");
        int done = 0;
        QVariant after = firstIdValue - 1;
        while (done < sent.rows) {
            const QVariant upTo = db::scalar(
                there, QStringLiteral("select max(id) from (select id from temp.sending where id > ? order by id limit ?)"),
                {after, kStepRows});
            for (const char* table : {"tball", "tballcus"}) {
                const int added = db::execute(
                    there,
                    QStringLiteral("insert into main.%1 (num, h, t, l, cus, codeins, tim) select r.num, r.h, r.t, "
                                   "r.l, r.cus, r.codeins, (select datetime('now', 'localtime'))")
                            .arg(QLatin1String(table)) +
                        fresh,
                    received ? QVariantList{after, upTo, identity} : QVariantList{after, upTo});
                if (qstrcmp(table, "tball") == 0)
                    sent.fresh += added;
            }
            done += count(there, QStringLiteral("select count(*) from temp.sending where id > ? and id <= ?"),
                          {after, upTo});
            after = upTo;
            report(10 + 40 * done / sent.rows);
        }
        pause.rowsArrived(QStringLiteral("id > ?"), {serverLastId});
        pause.resume({});
        db::execute(there,
                    QStringLiteral("insert or ignore into main.tballrecv (cli, cid, tim) select ?, id, tim from "
                                   "temp.sending order by id"),
                    {identity});
        // The server's entry form reloads at its next poll.
        db::execute(there, QStringLiteral("update main.backc set back4 = '1'"));
        receipts = count(there, QStringLiteral("select count(*) from main.tballrecv where cli = ?"), {identity});
        report(60);
        // A file removed or replaced meanwhile would take the rows with it: nothing is committed into it.
        if (there.fileMoved())
            throw ServerFileChanged(
                QStringLiteral("The server's database file went away during the copy: %1").arg(there.filePath()));
        t.commit();
    }
    db::execute(there, QStringLiteral("delete from temp.sending"));

    // 3. What was committed must be in the file the server works on: one removed or replaced between the check and
    // the commit took the rows with it. A connection of its own opens the path again.
    {
        std::shared_ptr<db::Connection> check;
        try {
            check = db::Connection::openReadOnly(server->connectionString());
        } catch (const db::DbError& e) {
            throw ServerFileChanged(e.text());
        }
        if (count(*check, QStringLiteral("select count(*) from tballrecv where cli = ?"), {identity}) != receipts)
            throw ServerFileChanged(QStringLiteral("The server's database file changed while the rows were written: %1")
                                        .arg(check->filePath()));
    }
    report(70);

    giveUpSentRows(here, lastId, lastBackupId,
                   [&](int moved) { report(70 + 29 * std::min(moved, sent.rows) / sent.rows); });
    // 4. No row of this sender is on its book any more: its receipts have done their work.
    try {
        db::execute(there, QStringLiteral("delete from tballrecv where cli = ?"), {identity});
    } catch (const db::DbError& e) {
        qWarning("LAN transfer: the receipts stay until the next transfer: %s", qPrintable(e.text()));
    }
    report(100);
    return sent;
}

Sent sendOnOwnConnections(const QString& localConnection, const QString& serverConnection, const QString& identity,
                          const Progress& progress)
{
    const db::FileRef local = db::File::of(db::Connection::openPrivate(localConnection));
    std::shared_ptr<db::Connection> there;
    try {
        there = db::Connection::openPrivate(serverConnection);
    } catch (const db::DbError& e) {
        // The share gone or the file removed since the lock was taken.
        if (!QFileInfo(db::filePathOf(serverConnection)).isFile())
            throw ServerFileChanged(e.text());
        throw;
    }
    // A copy's pages stay in memory until its commit instead of spilling into the file half way, and the rows read
    // off the local book are held in memory. Pages a copy frees whole (the dropped indexes, the receipts) go to the
    // free list as they are instead of being journalled and zeroed first; what it deletes on pages it writes anyway
    // is still zeroed.
    for (db::Connection* c : {&local->connection(), there.get()}) {
        c->run(QStringLiteral("PRAGMA cache_size = -65536"));
        c->run(QStringLiteral("PRAGMA temp_store = MEMORY"));
        c->run(QStringLiteral("PRAGMA secure_delete = FAST"));
    }
    return send(local, db::File::of(there), identity, progress);
}

} // namespace lan::transfer
