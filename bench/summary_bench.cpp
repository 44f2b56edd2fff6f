// What the bet summary costs an entry: one mode-1 entry (six rows into tball and tballcus, the log row, one
// transaction) through the executor, on a book that keeps the summary by its triggers and on the same book without
// them, at 200,000 and 1,000,000 rows.
#include "app/installer.h"
#include "bench/book.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "writers/plan.h"
#include "writers/setgroup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Mode1Entry_ExecutorSummary(benchmark::State& state)
{
    const int rows = int(state.range(0));
    const bool triggers = state.range(1) != 0;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("book.mde"));
    bench::copySharedBook(file, bench::kEntryLogRow, rows);
    auto bets = db::Connection::open(db::jetConnectionString(file));
    if (!triggers)
        for (const char* t : {"tball_sum_insert", "tball_sum_delete", "tball_sum_update"})
            db::execute(*bets, QStringLiteral("DROP TRIGGER ") + QLatin1String(t));
    writers::EntryInput in;
    in.fields.num = QStringLiteral("123");
    in.fields.n1 = QStringLiteral("50");
    in.customer.name = QStringLiteral("customer");
    in.book.maxAmountPerEntry = 100000;
    for (auto _ : state) {
        const writers::Plan plan = writers::WriteSetGroup(in);
        benchmark::DoNotOptimize(writers::execute(plan, *bets, *bets));
    }
}

} // namespace

BENCHMARK(BM_Mode1Entry_ExecutorSummary)
    ->ArgNames({"rows", "triggers"})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
