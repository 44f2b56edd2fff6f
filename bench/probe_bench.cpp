// The start's checks of the book on a book of 200,000 and of 1,000,000 rows in tball and tballcus, with a connection
// of its own each time as at a start: the full probe (the read of cstr and the check of every page) and the quick
// check the start makes before the login, which must not grow with the book.
#include "app/installer.h"
#include "bench/book.h"
#include "db/connection.h"
#include "db/filecheck.h"
#include "db/schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A check of a book of state.range(0) rows, each time with a connection of its own as at a start.
void checkBook(benchmark::State& state, void (*check)(db::Connection&))
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    const QString file = folder + QStringLiteral("db/quibrel.mde");
    bench::copySharedBook(file, nullptr, int(state.range(0)));
    const QString connection = db::jetConnectionString(file);
    for (auto _ : state) {
        auto c = db::Connection::open(connection);
        check(*c);
    }
}

void BM_StartupProbe(benchmark::State& state) { checkBook(state, &db::schema::probe); }

void BM_StartupQuickCheck(benchmark::State& state) { checkBook(state, &db::quickFileCheck); }

} // namespace

BENCHMARK(BM_StartupQuickCheck)
    ->ArgName("rows")
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_StartupProbe)
    ->ArgName("rows")
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
