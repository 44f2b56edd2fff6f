// One mode-1 entry and one kind's totals on a book of 200,000 rows: through our code, and on raw sqlite3 calls
// with the same statements as the floor.
#include "app/installer.h"
#include "bench/book.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "writers/plan.h"
#include "writers/planengine.h"
#include "writers/setgroup.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// Times two jobs, each once through the db and writers code and once on a bare sqlite3 handle, so
// that the two can be compared. The benchmarks share one Book, filled on the first call of book().
// Those that add rows work on a fresh copy of it, while those that read totals open the original.
// Copying and opening stand before the loop over state and so stay out of the measured time.
constexpr int kOverLimit = 500;

using bench::check;
using bench::openRaw;

// A program folder whose book holds 200,000 rows spread over the ten kinds, mirrored in tballcus.
class Book {
public:
    Book()
    {
        install::makeProgramFolder(m_dir.path());
        m_path = m_dir.path() + QStringLiteral("/db/quibrel.mde");
        bench::fillBook(m_path);
    }
    QString path() const { return m_path; }
    QString connectionString() const { return db::jetConnectionString(m_path); }
    // A copy of the book for a benchmark that adds rows, so that the totals are read on 200,000 rows.
    QString copy(const QString& name) const
    {
        const QString target = m_dir.path() + QStringLiteral("/db/") + name;
        // QFile::copy does not overwrite, and a benchmark function is called again for each
        // repetition, so the copy of the earlier run has to go first.
        QFile::remove(target);
        if (!QFile::copy(m_path, target))
            throw std::runtime_error("cannot copy the book");
        return target;
    }

private:
    // Deletes the folder with the book and its copies when the Book goes, which for the static one
    // is at program exit.
    QTemporaryDir m_dir;
    QString m_path;
};

Book& book()
{
    static Book b;
    return b;
}

void BM_Mode1Entry_Executor(benchmark::State& state)
{
    const QString file = db::jetConnectionString(book().copy(QStringLiteral("executor.mde")));
    auto bets = db::Connection::open(file);
    const writers::EntryInput in = bench::mode1Entry();
    for (auto _ : state) {
        // The plan is built anew in each pass, so the time covers WriteSetGroup as well as the
        // execution.
        const writers::Plan plan = writers::WriteSetGroup(in);
        benchmark::DoNotOptimize(writers::execute(plan, *bets, *bets));
    }
}

void BM_Mode1Entry_RawSqlite(benchmark::State& state)
{
    sqlite3* raw = openRaw(book().copy(QStringLiteral("raw.mde")));
    {
        bench::RawMode1Entry entry(raw);
        for (auto _ : state)
            entry.run();
    }
    // The inner block has ended entry by now: sqlite3_close refuses a handle that still has
    // unfinalized statements.
    sqlite3_close(raw);
}

const char* const kTotalSql = "SELECT h FROM h3sum";
const char* const kOverLimitSql = "SELECT count(*) FROM h3 WHERE h > ?";

void BM_KindTotals_Views(benchmark::State& state)
{
    auto c = db::Connection::open(book().connectionString());
    for (auto _ : state) {
        benchmark::DoNotOptimize(db::scalar(*c, QString::fromLatin1(kTotalSql)));
        benchmark::DoNotOptimize(db::scalar(*c, QString::fromLatin1(kOverLimitSql), {kOverLimit}));
    }
}

void BM_KindTotals_RawSqlite(benchmark::State& state)
{
    sqlite3* raw = openRaw(book().path());
    sqlite3_stmt* total = nullptr;
    sqlite3_stmt* over = nullptr;
    check(sqlite3_prepare_v2(raw, kTotalSql, -1, &total, nullptr), raw);
    check(sqlite3_prepare_v2(raw, kOverLimitSql, -1, &over, nullptr), raw);
    for (auto _ : state) {
        check(sqlite3_step(total), raw);
        benchmark::DoNotOptimize(sqlite3_column_double(total, 0));
        // The value is read before the reset, which lets the next pass run the query from its
        // start instead of stepping past the first row.
        sqlite3_reset(total);
        sqlite3_bind_int(over, 1, kOverLimit);
        check(sqlite3_step(over), raw);
        benchmark::DoNotOptimize(sqlite3_column_int(over, 0));
        // Needed for the next bind too: binding to a statement that was stepped and not reset
        // fails with SQLITE_MISUSE.
        sqlite3_reset(over);
    }
    sqlite3_finalize(total);
    sqlite3_finalize(over);
    sqlite3_close(raw);
}

} // namespace

BENCHMARK(BM_Mode1Entry_Executor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mode1Entry_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_KindTotals_Views)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_KindTotals_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
