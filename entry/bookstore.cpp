/*
 * Reads rows of tball and tballcus into BetGridRow lists, deletes and updates rows in them, and
 * works out the backup grid's pages. Row reads go through one helper that finds columns by name,
 * while the check before a deletion relies on column positions. The free functions work on the
 * file or connection they are given; BookStore's methods choose among m_bets, m_local and
 * m_backup. Deletions and updates run inside a transaction, so a change that spans both tables is
 * committed as one.
 */
#include "entry/bookstore.h"

#include "db/dataset.h"
#include "db/statements.h"

#include <QSqlRecord>

#include <algorithm>

namespace entry {

namespace {

// Here l comes before t, unlike in kBookColumns; read() looks fields up by name, so the order does
// no harm.
const QString kBetSelect = QStringLiteral("select num, h, l, t, cus, tim, id, codeins, ti2 from tball");
const QString kBackupSelect = QStringLiteral("select num, h, l, t, cus, tim, id, codeins from tballcus");
// The order is binding: showsAsInGrid compares by position, and the twin query in deleteBookRows
// binds these seven values to its placeholders in turn. Change all three together.
const QString kBookColumns = QStringLiteral("num, h, t, l, cus, codeins, ti2");

// The rows of a statement whose fields are named num, h, l, t, cus, tim, id, codeins (and ti2), read straight from
// the driver: the grid reads its window again after every entry.
QVector<BetGridRow> read(const db::FileRef& file, const QString& sql, const QVariantList& params = {})
{
    if (!file)
        throw db::DbError(QStringLiteral("The dataset has no file."));
    // Held for the whole read, so the connection outlives the row callback.
    const std::shared_ptr<db::Connection> c = file->shared();
    QVector<BetGridRow> out;
    int num = -1, h = -1, t = -1, l = -1, cus = -1, tim = -1, id = -1, codeins = -1, ti2 = -1;
    db::readRows(*c, sql, params, [&](const QSqlQuery& q) {
        // The positions are looked up once, on the first row, and kept for the rest; an empty
        // result never gets here.
        if (num < 0) {
            const QSqlRecord rec = q.record();
            num = rec.indexOf(QStringLiteral("num")), h = rec.indexOf(QStringLiteral("h")),
            t = rec.indexOf(QStringLiteral("t")), l = rec.indexOf(QStringLiteral("l")),
            cus = rec.indexOf(QStringLiteral("cus")), tim = rec.indexOf(QStringLiteral("tim")),
            id = rec.indexOf(QStringLiteral("id")), codeins = rec.indexOf(QStringLiteral("codeins")),
            ti2 = rec.indexOf(QStringLiteral("ti2"));
        }
        BetGridRow r;
        r.num = db::Dataset::asText(q.value(num));
        r.h = q.value(h).toDouble();
        r.t = q.value(t).toDouble();
        r.l = q.value(l).toDouble();
        r.cus = db::Dataset::asText(q.value(cus));
        r.tim = db::Dataset::asText(q.value(tim));
        r.id = q.value(id).toInt();
        r.codeins = db::Dataset::asText(q.value(codeins));
        // The backup select has no ti2, so indexOf gives -1 and the field keeps its initial value.
        if (ti2 >= 0)
            r.ti2 = db::Dataset::asText(q.value(ti2));
        out.append(std::move(r));
    });
    return out;
}

// A tball row read again, as the grid shows a row.
bool showsAsInGrid(const db::Dataset& d, const BetGridRow& r)
{
    // Positions follow kBookColumns: 0 num, 1 h, 2 t, 3 l, 4 cus, 5 codeins, 6 ti2. The amounts
    // must be exactly equal, with no tolerance; tim is not compared.
    return d.text(0) == r.num && d.field(1).toDouble() == r.h && d.field(2).toDouble() == r.t &&
           d.field(3).toDouble() == r.l && d.text(4) == r.cus && d.text(5) == r.codeins && d.text(6) == r.ti2;
}

} // namespace

// Passing the last id of one page as the next afterId walks the book without repeats, whatever
// gaps the ids have: with ids 3, 5, 9, 12, afterId 5 and limit 2 give 9 and 12.
QVector<BetGridRow> bookPage(const db::FileRef& file, double afterId, int limit)
{
    return read(file, kBetSelect + QStringLiteral(" where id > ? order by id limit ?"), {afterId, limit});
}

// Unlike read(), this does not test the file first, so the caller must pass one that is set.
int bookRowCount(const db::FileRef& file)
{
    return db::scalar(file->connection(), QStringLiteral("select count(*) from tball")).toInt();
}

// ---- deletions --------------------------------------------------------------------------------------------------

DeletedRows deleteNumberOfEntry(const std::shared_ptr<db::Connection>& bets, const QString& num, const QString& ti2,
                                const QString& codeins)
{
    db::Connection& c = *bets;
    db::Transaction t(c);
    DeletedRows out;
    // SQL equality never matches NULL, so a row with NULL in one of these columns stays.
    const QVariantList key = {num, ti2, codeins};
    out.book = db::execute(c, QStringLiteral("delete from tball where num = ? and ti2 = ? and codeins = ?"), key);
    out.entered = db::execute(c, QStringLiteral("delete from tballcus where num = ? and ti2 = ? and codeins = ?"), key);
    t.commit();
    return out;
}

// Takes every row of that ti2 from both tables, whatever its num or codeins.
DeletedRows deleteEntryTime(const std::shared_ptr<db::Connection>& bets, const QString& ti2)
{
    db::Connection& c = *bets;
    db::Transaction t(c);
    DeletedRows out;
    out.book = db::execute(c, QStringLiteral("delete from tball where ti2 = ?"), {ti2});
    out.entered = db::execute(c, QStringLiteral("delete from tballcus where ti2 = ?"), {ti2});
    t.commit();
    return out;
}

// One transaction covers the whole list; a row that no longer matches is skipped and the others
// still go. The counts tell the caller how many really went from each table.
DeletedRows deleteBookRows(const std::shared_ptr<db::Connection>& bets, const QVector<BetGridRow>& rows,
                           bool withTwins)
{
    db::Connection& c = *bets;
    db::Transaction t(c);
    DeletedRows out;
    // Shares the transaction's connection, so it sees the deletions already made: a row listed
    // twice is gone the second time and is not counted again.
    db::Dataset row(bets);
    for (const BetGridRow& r : rows) {
        // A row that changed or went since the grid showed it is not the one that was picked.
        row.open(QStringLiteral("select %1 from tball where id = ?").arg(kBookColumns), {r.id});
        if (row.eof() || !showsAsInGrid(row, r))
            continue;
        // Copied before the dataset closes, because the twin is looked up after the tball row is
        // deleted.
        QVariantList content;
        for (int i = 0; i < row.fieldCount(); ++i)
            content << row.field(i);
        row.close();
        out.book += db::execute(c, QStringLiteral("delete from tball where id = ?"), {r.id});
        if (!withTwins)
            continue;
        // Its twin is the entered row of the same content; rows of one content are alike, so any one will do.
        const QVariant twin = db::scalar(
            c,
            QStringLiteral("select id from tballcus where num is ? and h is ? and t is ? and l is ? and cus is ? and "
                           "codeins is ? and ti2 is ? order by id desc limit 1"),
            content);
        // Each picked row takes at most one twin, the highest id first: with alike rows 40 and 41,
        // the first pick removes 41 and a second removes 40. Without a twin, entered stays behind
        // book.
        if (twin.isValid())
            out.entered += db::execute(c, QStringLiteral("delete from tballcus where id = ?"), {twin});
    }
    t.commit();
    return out;
}

// ---- tball ------------------------------------------------------------------------------------------------------

std::shared_ptr<db::Connection> BookStore::betConnection() const { return db::Dataset(m_bets).connection(); }

// On an empty table max(id) is NULL, which equals nothing, so the list comes back empty.
QVector<BetGridRow> BookStore::lastBookRow() const
{
    return read(m_bets, kBetSelect + QStringLiteral(" where id = (select max(id) from tball)"));
}

QVector<BetGridRow> BookStore::rowsAfter(double id) const
{
    return read(m_bets, kBetSelect + QStringLiteral(" where id > ? order by id"), {id});
}

QVector<BetGridRow> BookStore::allRows() const { return read(m_bets, kBetSelect + QStringLiteral(" order by id")); }

// Counts back in ids, not in rows: with a last id of 100 and rows 50 it reads ids 51 to 100, and
// fewer than 50 rows when some of those are missing.
QVector<BetGridRow> BookStore::latestRows(int rows) const
{
    return read(m_bets, kBetSelect + QStringLiteral(" where id > (select max(id) from tball) - ? order by id"), {rows});
}

std::optional<double> BookStore::lastBookId() const
{
    db::Dataset d(m_bets);
    d.open(QStringLiteral("select max(id) from tball"));
    // An aggregate gives one row even for an empty table, so emptiness shows as NULL and not as
    // the end of the data.
    if (d.field(0).isNull())
        return std::nullopt;
    return d.field(0).toDouble();
}

// Each row still holding 'yy' in ti2 gets its own tim there; other rows are untouched. This works
// on m_local, in both tables at once.
void BookStore::stampOpenBatch() const
{
    auto local = db::Dataset(m_local).connection();
    db::Transaction t(*local);
    db::execute(*local, QStringLiteral("update tball set ti2 = tim where ti2 = 'yy'"));
    db::execute(*local, QStringLiteral("update tballcus set ti2 = tim where ti2 = 'yy'"));
    t.commit();
}

std::optional<int> BookStore::lastEntryRowCount() const
{
    db::Dataset d(m_local);
    d.open(QStringLiteral("select s from tblog order by id desc limit 1"));
    if (d.eof())
        return std::nullopt;
    bool ok = false;
    // A failed conversion also yields 0, so ok is what tells unreadable text from a real count of
    // 0.
    const int n = d.text(0).trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

// ---- tballcus ---------------------------------------------------------------------------------------------------

BackupPage BookStore::backupPage(Page page, int id) const
{
    // First and Last ignore id; the other pages are cut relative to it, and every page comes back
    // in ascending id order.
    const QVariant rows = PageRows;
    // The inner select takes the rows nearest the end, the outer one turns them back to ascending.
    // With ids 1 to 10 and a page of 3, Before 8 picks 7, 6, 5 and returns 5, 6, 7.
    const QString latestFirst = QStringLiteral("select * from (%1 order by id desc limit ?) order by id");
    BackupPage out;
    switch (page) {
    case Page::First: out.rows = read(m_backup, kBackupSelect + QStringLiteral(" order by id limit ?"), {rows}); break;
    case Page::Last: out.rows = read(m_backup, latestFirst.arg(kBackupSelect), {rows}); break;
    case Page::Before:
        out.rows = read(m_backup, latestFirst.arg(kBackupSelect + QStringLiteral(" where id < ?")), {id, rows});
        break;
    case Page::After:
        out.rows = read(m_backup, kBackupSelect + QStringLiteral(" where id > ? order by id limit ?"), {id, rows});
        break;
    case Page::From:
        out.rows = read(m_backup, kBackupSelect + QStringLiteral(" where id >= ? order by id limit ?"), {id, rows});
        break;
    }
    // An empty page has no edge ids to compare with, so its flags stay as BackupPage sets them.
    if (!out.rows.isEmpty()) {
        db::Dataset edges(m_backup);
        edges.open(QStringLiteral("select exists (select 1 from tballcus where id < ?), "
                                  "exists (select 1 from tballcus where id > ?)"),
                   {out.rows.first().id, out.rows.last().id});
        out.before = edges.field(0).toInt() != 0;
        out.after = edges.field(1).toInt() != 0;
    }
    return out;
}

// Gives the id a Page::From read can start at. The row of id itself counts towards rowsBefore:
// with ids 10, 12, 17, 20, id 20 and rowsBefore 3 give 12. A missing id still works from the rows
// below it; nothing at or below it gives nullopt.
std::optional<int> BookStore::pageStartAround(int id, int rowsBefore) const
{
    const QVariant from = db::scalar(*db::Dataset(m_backup).connection(),
                                     QStringLiteral("select min(id) from (select id from tballcus where id <= ? "
                                                    "order by id desc limit ?)"),
                                     {id, rowsBefore});
    if (from.isNull())
        return std::nullopt;
    return from.toInt();
}

// Writes the five editable columns only, leaving tim, codeins and ti2 alone. The result is 0 when
// no row has that id.
int BookStore::updateBackupRow(int id, const BackupEdit& e) const
{
    auto c = db::Dataset(m_backup).connection();
    db::Transaction t(*c);
    const int written = db::execute(*c, QStringLiteral("update tballcus set num = ?, h = ?, t = ?, l = ?, cus = ? where id = ?"),
                                    {e.num, e.h, e.t, e.l, e.cus, id});
    t.commit();
    return written;
}

// Returns the id to make current next: the following row, else the preceding one, else 0. With ids
// 4, 7, 9, deleting 7 gives 9 and deleting 9 gives 7.
int BookStore::deleteBackupRow(int id) const
{
    auto c = db::Dataset(m_backup).connection();
    // Either neighbour may be on another page.
    const int after = db::scalar(*c, QStringLiteral("select coalesce((select min(id) from tballcus where id > ?), "
                                                    "(select max(id) from tballcus where id < ?), 0)"),
                                 {id, id})
                          .toInt();
    db::Transaction t(*c);
    db::execute(*c, QStringLiteral("delete from tballcus where id = ?"), {id});
    t.commit();
    return after;
}

} // namespace entry
