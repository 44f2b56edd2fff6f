// The spreading, the exchange files and the merge on a book of 200,000 rows, each beside the same work done by plain
// SQL over an ATTACHed file in one transaction.
#include "app/installer.h"
#include "bench/book.h"
#include "db/dataset.h"
#include "db/schema.h"
#include "exchange/exchangeengine.h"
#include "exchange/mergeengine.h"
#include "exchange/spreadengine.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The latest cut of every kind: its totals per number in the kind's sent table.
const char* kSentTables =
    "INSERT INTO h3sent (num, h, rep) SELECT num, sum(h), 1 FROM tball WHERE codeins = 'h3' GROUP BY num;"
    "INSERT INTO t3sent (num, t, rep) SELECT num, sum(t), 1 FROM tball WHERE codeins = 't3' GROUP BY num;"
    "INSERT INTO l3sent (num, l, rep) SELECT num, sum(l), 1 FROM tball WHERE codeins = 'l3' GROUP BY num;"
    "INSERT INTO h2sent (num, h, rep) SELECT num, sum(h), 2 FROM tball WHERE codeins = 'h2' GROUP BY num;"
    "INSERT INTO t2sent (num, t, rep) SELECT num, sum(t), 2 FROM tball WHERE codeins = 't2' GROUP BY num;"
    "INSERT INTO l2sent (num, l, rep) SELECT num, sum(l), 2 FROM tball WHERE codeins = 'l2' GROUP BY num;"
    "INSERT INTO h1sent (num, h, rep) SELECT num, sum(h), 3 FROM tball WHERE codeins = 'h1' GROUP BY num;"
    "INSERT INTO l1sent (num, l, rep) SELECT num, sum(l), 3 FROM tball WHERE codeins = 'l1' GROUP BY num;"
    "INSERT INTO h4sent (num, h, rep) SELECT num, sum(h), 4 FROM tball WHERE codeins = 'h4' GROUP BY num;"
    "INSERT INTO h5sent (num, h, rep) SELECT num, sum(h), 5 FROM tball WHERE codeins = 'h5' GROUP BY num;";

// sqlite3_exec runs every statement in the string in turn and stops at the first that fails, so
// one call can carry a whole list separated by semicolons.
void exec(sqlite3* db, const char* sql) { bench::check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db); }

// Plain SQL over an ATTACHed file, in one transaction on a raw handle of the book.
void attachedSql(const QString& book, const QString& other, const char* sql)
{
    sqlite3* db = bench::openRaw(book);
    sqlite3_stmt* attach = nullptr;
    // The path is bound as a parameter, so a quote in it cannot break the statement. ATTACH
    // creates the file if it does not exist, which the plain export relies on for its target.
    bench::check(sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS x", -1, &attach, nullptr), db);
    const QByteArray path = other.toUtf8();
    sqlite3_bind_text(attach, 1, path.constData(), -1, SQLITE_TRANSIENT);
    bench::check(sqlite3_step(attach), db);
    // The statement must be finalized before the handle is closed: sqlite3_close refuses with
    // SQLITE_BUSY while a prepared statement is left.
    sqlite3_finalize(attach);
    exec(db, "BEGIN IMMEDIATE");
    exec(db, sql);
    exec(db, "COMMIT");
    // The attached file can be detached only after COMMIT, since SQLite reports it as locked while
    // a transaction on it is open.
    exec(db, "DETACH DATABASE x");
    sqlite3_close(db);
}

// A program folder of its own for each benchmark, removed with dir when the object goes. dir is a
// member, so it exists before the constructor body asks for root(). The constructor does not bring
// in the shared rows: a benchmark copies the shared book over book() itself.
struct Folder {
    Folder()
    {
        install::makeProgramFolder(root());
    }
    QString root() const { return dir.path() + QStringLiteral("/"); }
    QString book() const { return root() + QStringLiteral("db/quibrel.mde"); }
    QTemporaryDir dir;
};

// Each iteration works on a fresh copy of the shared book; the copy is not timed.
template <class Work>
void onFreshBook(benchmark::State& state, const Folder& f, Work work)
{
    // The work changes the book: the spread, for one, deletes its source rows, so a second run on
    // the same file would find nothing to spread. The work must also close its connection before
    // it returns, because the next pass copies over the same file.
    for (auto _ : state) {
        state.PauseTiming();
        bench::copySharedBook(f.book());
        state.ResumeTiming();
        work();
    }
}

// Callers write *openBook(f) inside a call, so the temporary pointer keeps the connection open
// until that whole statement ends and lets it go before the next copy of the book. Opening the
// connection is therefore part of the measured time.
std::shared_ptr<db::Connection> openBook(const Folder& f) { return db::Connection::open(db::jetConnectionString(f.book())); }

// ---- spreading of 20,000 source rows (the two-top kind of the book) ------------------------------------------------

void BM_Spread20000Rows(benchmark::State& state)
{
    Folder f;
    onFreshBook(state, f, [&] {
        // The margin of 20 matches the 20 / 100.0 in the plain SQL below, so both benchmarks
        // spread with the same percentage.
        const auto r = exchange::runSpread(*openBook(f), exchange::Spread::TwoTopToTop, {.margin = 20});
        benchmark::DoNotOptimize(r.rowsRemoved);
    });
}

void BM_Spread20000RowsPlainSql(benchmark::State& state)
{
    Folder f;
    onFreshBook(state, f, [&] {
        sqlite3* db = bench::openRaw(f.book());
        exec(db, "BEGIN IMMEDIATE");
        // Each two-digit total grows by 20 percent, is divided by ten and goes to the ten numbers
        // made by putting a digit in front. A total of 100 on 12 gives (20 + 100) / 10 = 12 on
        // each of 012, 112 up to 912. The CAST cuts off the fraction: a total of 55 gives 66 / 10
        // = 6.6, stored as 6.
        exec(db, "INSERT INTO tball (num, h, cus, codeins) SELECT d.k || s.num, "
                 "CAST((s.a * 20 / 100.0 + s.a) / 10 AS INTEGER), 'กระจาย2ตัว', 'h3' FROM "
                 "(SELECT num, sum(h) AS a FROM tball WHERE codeins = 'h2' GROUP BY num ORDER BY num) s CROSS JOIN "
                 "(WITH RECURSIVE d(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM d WHERE k < 9) SELECT k FROM d) d");
        // The source rows go only after the insert has summed them; in the other order there would
        // be nothing to spread.
        exec(db, "DELETE FROM tball WHERE codeins = 'h2'");
        exec(db, "COMMIT");
        sqlite3_close(db);
    });
}

// ---- export of the latest cut -----------------------------------------------------------------------------------

void BM_ExportLatestCut(benchmark::State& state)
{
    Folder f;
    // The sent tables are filled once, before timing, by summing the bets of tball per number and
    // kind. The book is not copied again between iterations, so all of them export from this one
    // file over one open connection.
    bench::copySharedBook(f.book(), kSentTables);
    auto c = db::Connection::open(db::jetConnectionString(f.book()));
    const QString target = f.root() + QStringLiteral("out.mdb");
    int rows = 0;
    for (auto _ : state)
        rows = exchange::exportLatestCut(*c, exchange::exportKinds(0), target);
    // The count comes from the last iteration and shows how many rows the export reported.
    state.counters["rows"] = rows;
}

void BM_ExportLatestCutPlainSql(benchmark::State& state)
{
    Folder f;
    bench::copySharedBook(f.book(), kSentTables);
    const QString target = f.root() + QStringLiteral("out.mdb");
    for (auto _ : state) {
        // CREATE TABLE would fail from the second iteration on if the file of the one before were
        // still there. On the first pass there is nothing to remove and the false result is
        // ignored. The removal is inside the timed part.
        QFile::remove(target);
        attachedSql(f.book(), target,
                    "CREATE TABLE x.tball (num TEXT, h REAL DEFAULT 0, t REAL DEFAULT 0, l REAL DEFAULT 0, codeins TEXT);"
                    "INSERT INTO x.tball (num, h, codeins) SELECT num, h, 'h3' FROM h3sent;"
                    "INSERT INTO x.tball (num, t, codeins) SELECT num, t, 't3' FROM t3sent;"
                    "INSERT INTO x.tball (num, l, codeins) SELECT num, l, 'l3' FROM l3sent;"
                    "INSERT INTO x.tball (num, h, codeins) SELECT num, h, 'h2' FROM h2sent;"
                    "INSERT INTO x.tball (num, l, codeins) SELECT num, l, 'l2' FROM l2sent;"
                    "INSERT INTO x.tball (num, t, codeins) SELECT num, t, 't2' FROM t2sent;"
                    "INSERT INTO x.tball (num, h, codeins) SELECT num, h, 'h1' FROM h1sent;"
                    "INSERT INTO x.tball (num, l, codeins) SELECT num, l, 'l1' FROM l1sent;"
                    "INSERT INTO x.tball (num, h, codeins) SELECT num, h, 'h4' FROM h4sent;"
                    "INSERT INTO x.tball (num, h, codeins) SELECT num, h, 'h5' FROM h5sent;");
    }
}

// ---- import of an exchange file of 20,000 rows ------------------------------------------------------------------

QString exchangeFile20000(const Folder& f)
{
    const QString file = f.root() + QStringLiteral("in.mdb");
    auto x = db::Connection::create(file);
    db::schema::createExchangeTemplate(*x);
    // One transaction covers all the inserts; without it each of the 20,000 would be committed to
    // disk by itself.
    db::Transaction t(*x);
    for (int i = 0; i < 20000; ++i) {
        // The rows cycle through the first three kinds, the numbers 000 to 999 and the amounts 1
        // to 90. Row 1234 takes kind 1234 % 3 = 1, number 234 and amount 1 + 64 = 65. There are
        // 3,000 pairs of kind and number, so each pair occurs six or seven times in the file.
        const auto& k = db::kinds()[i % 3];
        // The amount column differs by kind and a column name cannot be bound as a parameter, so
        // it is put into the text, while the values are bound.
        db::execute(*x, QStringLiteral("INSERT INTO tball (num, %1, codeins) VALUES (?, ?, ?)").arg(QLatin1Char(k.amount)),
                    {QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')), 1 + i % 90, QLatin1String(k.code)});
    }
    // The commit must come before the return: t and x end with this function, and the benchmarks
    // open the file anew by its name.
    t.commit();
    return file;
}

void BM_Import20000Rows(benchmark::State& state)
{
    Folder f;
    const QString file = exchangeFile20000(f);
    onFreshBook(state, f, [&] {
        // Opening the file, reading its rows and taking its digest are done anew in each
        // iteration, so they count in the measured time along with the import itself.
        exchange::OtherBook other(file);
        const exchange::ExchangeFile rows = exchange::readExchangeFile(other, 0);
        const int n = exchange::importRows(*openBook(f), rows.rows, QStringLiteral("แบบรวม"), other.digest());
        benchmark::DoNotOptimize(n);
    });
}

void BM_Import20000RowsPlainSql(benchmark::State& state)
{
    Folder f;
    const QString file = exchangeFile20000(f);
    onFreshBook(state, f, [&] {
        // The same rows go into both tball and tballcus, with the fixed label in cus in place of a
        // customer from the file. x.tball is thus read twice, and no digest is taken or stored.
        attachedSql(f.book(), file,
                    "INSERT INTO tball (num, h, t, l, cus, codeins) SELECT num, h, t, l, 'แบบรวม', codeins FROM x.tball;"
                    "INSERT INTO tballcus (num, h, t, l, cus, codeins) SELECT num, h, t, l, 'แบบรวม', codeins FROM x.tball;");
    });
}

// ---- merge of another book of 200,000 rows ----------------------------------------------------------------------

void BM_Merge200000Rows(benchmark::State& state)
{
    Folder f;
    Folder other;
    // The other book is copied once, before timing, and serves as the source in every iteration;
    // only the receiving book is made fresh each time.
    bench::copySharedBook(other.book());
    onFreshBook(state, f, [&] {
        exchange::OtherBook book(other.book());
        const auto r = exchange::mergeBook(*openBook(f), book, {.separateEntered = true}, book.digest());
        benchmark::DoNotOptimize(r.bookRows);
    });
}

void BM_Merge200000RowsPlainSql(benchmark::State& state)
{
    Folder f;
    Folder other;
    bench::copySharedBook(other.book());
    onFreshBook(state, f, [&] {
        // The SELECT * inserts match columns by position, so they need the same column order in
        // both books; that holds here because both are copies made by copySharedBook. tblog gets a
        // single row holding the number of rows in the other book's tball.
        attachedSql(f.book(), other.book(),
                    "INSERT INTO tball (num, h, t, l, cus, codeins) SELECT num, h, t, l, cus, codeins FROM x.tball;"
                    "INSERT INTO tblog (s) SELECT count(*) FROM x.tball;"
                    "INSERT INTO tballcus (num, h, t, l, cus, codeins) SELECT num, h, t, l, cus, codeins FROM x.tballcus;"
                    "INSERT INTO sentall SELECT * FROM x.sentall;"
                    "INSERT INTO cutlog SELECT * FROM x.cutlog;");
    });
}

} // namespace

// The iteration counts are fixed because the library would otherwise repeat until enough timed
// work had gathered, and in the benchmarks on a fresh book each repetition also costs an untimed
// copy.
BENCHMARK(BM_Spread20000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Spread20000RowsPlainSql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportLatestCut)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExportLatestCutPlainSql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Import20000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Import20000RowsPlainSql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Merge200000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Merge200000RowsPlainSql)->Unit(benchmark::kMillisecond)->Iterations(3);
