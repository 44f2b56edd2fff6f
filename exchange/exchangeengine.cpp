/*
 * Writes bets to an exchange file and takes such a file into a book. Export copies the sent tables
 * of a cut file into the tball of a new file, filling one amount column per row; reading checks
 * rows against that same shape and sorts them into accepted and refused. Import stores the
 * accepted rows and the file's digest in one transaction. It does not itself look for an earlier
 * import: the caller has to ask alreadyTaken first.
 */
#include "exchange/exchangeengine.h"

#include "db/dataset.h"
#include "exchange/boundstore.h"
#include "db/schema.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>

namespace exchange {

using db::BetKind;

namespace {

// Export order of the item "รวมเลข".
constexpr BetKind kAll[] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2,
                            BetKind::T2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};
// The single-kind items in the list's order.
constexpr BetKind kSingle[] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::T2,
                               BetKind::L2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};

} // namespace

// The position in this list is the item number exportKinds takes, so the entries after the first
// must stay in the order of kSingle.
QStringList exportItems()
{
    return {QStringLiteral("รวมเลข"),  QStringLiteral("3ตัวบน"), QStringLiteral("3ตัวโต๊ด"), QStringLiteral("3ตัวล่าง"),
            QStringLiteral("2ตัวบน"),  QStringLiteral("คู่โต๊ด"), QStringLiteral("2ตัวล่าง"), QStringLiteral("วิ่งบน"),
            QStringLiteral("วิ่งล่าง"), QStringLiteral("กลุ่ม4ตัว"), QStringLiteral("กลุ่ม5ตัว")};
}

// Item 0 means all kinds, and so does a number outside the list. Item 5 gives kSingle[4], which is
// T2; kAll has its own order, with L2 before T2.
QVector<BetKind> exportKinds(int item)
{
    if (item <= 0 || item > 10)
        return QVector<BetKind>(std::begin(kAll), std::end(kAll));
    return {kSingle[item - 1]};
}

int exportLatestCut(db::Connection& cutFile, const QVector<BetKind>& kinds, const QString& target,
                    const std::function<void(int)>& progress)
{
    // Absolute paths: SQLite never takes one for a "file:" URI.
    const QString part = QFileInfo(target).absoluteFilePath() + QStringLiteral(".part");
    // Clears away what an interrupted export may have left under this name.
    QFile::remove(part);
    int written = 0;
    try {
        {
            // The connection lives in this inner block so that the file is closed before it is
            // renamed, or removed after a failure.
            auto out = db::Connection::create(part);
            db::schema::createExchangeTemplate(*out);
            // The new file reads the sent tables of the cut file itself, named by its own path.
            db::execute(*out, QStringLiteral("ATTACH DATABASE ? AS cut"), {QFileInfo(cutFile.filePath()).absoluteFilePath()});
            db::Transaction t(*out);
            for (int i = 0; i < kinds.size(); ++i) {
                const BetKind k = kinds[i];
                // Kinds are appended in the order asked for, and within a kind in the order they
                // were sent.
                written += db::execute(*out, QStringLiteral("INSERT INTO tball (num, %1, codeins) SELECT num, %1, ? "
                                                            "FROM cut.%2 ORDER BY rowid")
                                                 .arg(db::amountColumn(k), db::sentTable(k)),
                                       {db::codeOf(k)});
                // With three kinds this reports 33, 66 and 100.
                if (progress)
                    progress(int((i + 1) * 100LL / kinds.size()));
            }
            t.commit();
            // Must follow the commit: SQLite does not detach a database inside an open
            // transaction.
            out->run(QStringLiteral("DETACH DATABASE cut"));
        }
        // The complete file takes the name; an earlier file of that name goes only now.
        std::error_code ec;
        std::filesystem::rename(part.toStdString(), target.toStdString(), ec);
        if (ec)
            throw db::DbError(QString::fromStdString(ec.message()));
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    return written;
}

// A row has to pass four checks in turn: kind, number, amount, and empty foreign columns. The
// first that fails refuses the row with its reason and reading goes on, while a table that cannot
// be read refuses the whole file.
ExchangeFile readExchangeFile(OtherBook& file, int lotteryVariant)
{
    file.requireLeading(QStringLiteral("tball"),
                        {QStringLiteral("num"), QStringLiteral("h"), QStringLiteral("t"), QStringLiteral("l"),
                         QStringLiteral("codeins")});
    QSqlQuery q(file.connection().database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT num, h, t, l, codeins FROM tball ORDER BY rowid")))
        throw OtherBookRefused(QStringLiteral("อ่านตาราง tball ของไฟล์นี้ไม่ได้ ไฟล์อาจเสียหาย"));
    ExchangeFile out;
    int row = 0;
    while (q.next()) {
        // Counts refused rows too, so the number reported is the row's place in the file, starting
        // at 1.
        ++row;
        const QString num = q.value(0).toString();
        auto refuse = [&](const QString& why) { out.refused.append({QStringLiteral("tball"), row, num, why}); };
        const QString code = q.value(4).toString();
        const std::optional<BetKind> kind = db::kindFromCode(code);
        if (!kind) {
            refuse(QStringLiteral("รหัสประเภท \"%1\" ไม่ใช่ประเภทของโปรแกรมนี้").arg(code));
            continue;
        }
        if (const QString fault = numberFault(num, *kind, lotteryVariant); !fault.isEmpty()) {
            refuse(fault);
            continue;
        }
        // Maps the kind's amount letter to its place in the SELECT: h is 1, t is 2, l is 3.
        const int column = 1 + QStringLiteral("htl").indexOf(QLatin1Char(db::info(*kind).amount));
        QString why;
        const std::optional<double> amount = amountOf(q.value(column), true, &why);
        if (!amount) {
            refuse(why);
            continue;
        }
        // Null or 0 is accepted in the other two columns. For a kind kept in h, an empty t and an
        // l of 0 pass, but an l of 20 refuses the row.
        bool others = true;
        for (int c = 1; c <= 3; ++c)
            if (c != column && !q.value(c).isNull()) {
                QString ignored;
                const std::optional<double> v = amountOf(q.value(c), false, &ignored);
                others = others && v && *v == 0;
            }
        if (!others) {
            refuse(QStringLiteral("มีจำนวนเงินในช่องของประเภทอื่น"));
            continue;
        }
        out.rows.append({num, *kind, *amount});
    }
    // next() returns false on an error as well as at the end; without this test a damaged file
    // would pass as a shorter one.
    if (q.lastError().isValid())
        throw OtherBookRefused(QStringLiteral("อ่านตาราง tball ของไฟล์นี้ไม่ได้ ไฟล์อาจเสียหาย"));
    return out;
}

// A book without exchlog has noted nothing yet, and asking for the table first avoids a failing
// query. A digest counts only under the same what.
bool alreadyTaken(db::Connection& book, const QString& what, const QString& digest)
{
    if (!book.tableNames().contains(QStringLiteral("exchlog")))
        return false;
    return db::scalar(book, QStringLiteral("SELECT EXISTS (SELECT 1 FROM exchlog WHERE what = ? AND digest = ?)"),
                      {what, digest})
        .toBool();
}

// The table is made on first use. Called inside a transaction, the note is undone with it.
void noteTaken(db::Connection& book, const QString& what, const QString& digest)
{
    book.run(QStringLiteral("CREATE TABLE IF NOT EXISTS exchlog (what TEXT, digest TEXT, tim TEXT DEFAULT "
                            "(datetime('now','localtime')))"));
    db::execute(book, QStringLiteral("INSERT INTO exchlog (what, digest) VALUES (?, ?)"), {what, digest});
}

// All or nothing: the work table, both copies and the digest belong to one transaction, so a
// failed import leaves no note that would make the file look taken. The transaction has to be
// opened before the work table is made.
int importRows(db::Connection& book, const QVector<ExchangeRow>& rows, const QString& customer, const QString& digest,
               const std::function<void(int)>& progress)
{
    db::Transaction t(book, db::Transaction::Immediate);
    BetWorkTable work(book);
    for (int i = 0; i < rows.size(); ++i) {
        const ExchangeRow& r = rows[i];
        // The layout is num, h, t, l, cus, codeins. The kind's own amount then replaces one of the
        // zeros: letter t goes to index 2.
        QVariantList row{r.num, 0.0, 0.0, 0.0, customer, db::codeOf(r.kind)};
        row[1 + int(QStringLiteral("htl").indexOf(QLatin1Char(db::info(r.kind).amount)))] = r.amount;
        work.add(row);
        // Gathering is the first half of the progress: of 1000 rows, the 256th reports 12. The
        // value 100 is sent after the commit, when the rows are stored.
        if (progress && (i + 1) % 256 == 0)
            progress(int((i + 1) * 50LL / rows.size()));
    }
    work.copyInto(QStringLiteral("tball"));
    work.copyInto(QStringLiteral("tballcus"));
    work.drop();
    noteTaken(book, ImportedFile, digest);
    t.commit();
    if (progress)
        progress(100);
    return rows.size();
}

// Gives the customer's id as text, or the name itself when cus has no such name or its id is
// empty.
QString customerKey(db::Connection& working, const QString& name)
{
    const QVariant id = db::scalar(working, QStringLiteral("SELECT id FROM cus WHERE name = ?"), {name});
    return id.isValid() && !id.toString().isEmpty() ? id.toString() : name;
}

} // namespace exchange
