// The start-up probe (the read of cstr and the check of the file's structure) on a book of 200,000 rows in tball
// and tballcus, with a connection of its own each time as at a start.
#include "app/installer.h"
#include "bench/book.h"
#include "db/connection.h"
#include "db/schema.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_StartupProbe(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    const QString file = folder + QStringLiteral("db/quibrel.mde");
    bench::fillBook(file);
    for (auto _ : state) {
        auto c = db::Connection::open(db::jetConnectionString(file));
        db::schema::probe(*c);
    }
}

} // namespace

BENCHMARK(BM_StartupProbe)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
