// What the account windows cost on a large book: the customer statement built from 200,000 entered rows of 200
// customers with their discounts, and one re-read of the live view's five lists (as many rows as a list shows) on
// a book of 200,000 and of 1,000,000 rows.
#include "accounts/livestore.h"
#include "accounts/statementengine.h"
#include "bench/book.h"
#include "db/connection.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// 200 customers, each with a discount on every kind, the rows spread over them.
constexpr const char* kCustomers =
    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199) "
    "INSERT INTO cus (name, id, c3hp, c3tp, c3lp, c2hp, c2lp, c2tp, c1hp, c1lp, c4hp, c5hp) "
    "SELECT 'c' || i, 'c' || i, i % 20, 12, 10, 15, 15, 8, 5, 5, 3, 3 FROM n; "
    "UPDATE tballcus SET cus = 'c' || (id % 200); UPDATE tball SET cus = 'c' || (id % 200);";

db::Connection& book(int rows, const char* extra)
{
    struct Copy {
        QTemporaryDir dir;
        std::shared_ptr<db::Connection> c;
    };
    static std::map<std::pair<int, const char*>, Copy> copies;
    static const bool released = (bench::releaseBeforeExit([] { copies.clear(); }), true);
    (void)released;
    Copy& copy = copies[{rows, extra}];
    if (!copy.c) {
        const QString file = copy.dir.filePath(QStringLiteral("book.mde"));
        bench::copySharedBook(file, extra, rows);
        copy.c = db::Connection::open(db::jetConnectionString(file));
    }
    return *copy.c;
}

void BM_CustomerStatement(benchmark::State& state)
{
    db::Connection& c = book(int(state.range(0)), kCustomers);
    for (auto _ : state) {
        const accounts::CustomerStatement s = accounts::BuildCustomerStatement(c);
        if (s.rows().size() != 200)
            state.SkipWithError("the statement does not hold the 200 customers");
        benchmark::DoNotOptimize(s.rows().data());
    }
}

void BM_LiveViewReread(benchmark::State& state)
{
    db::Connection& c = book(int(state.range(0)), nullptr);
    const bool summary = accounts::keepsBetSummary(c);
    if (!summary)
        state.SkipWithError("the book keeps no bet summary");
    // A list of the live view shows about 30 rows.
    const std::array<int, 5> shown = {30, 30, 30, 30, 30};
    for (auto _ : state)
        benchmark::DoNotOptimize(accounts::readLiveLists(c, shown, summary));
}

} // namespace

BENCHMARK(BM_CustomerStatement)
    ->ArgNames({"rows"})
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LiveViewReread)
    ->ArgNames({"rows"})
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
