// What the bet summary costs an entry: one mode-1 entry (six rows into tball and tballcus, the log row, one
// transaction) through the executor, on a book that keeps the summary by its triggers and on the same book without
// them, at 200,000 and 1,000,000 rows.
#include "bench/book.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "writers/plan.h"
#include "writers/planengine.h"
#include "writers/setgroup.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

// A copy of the shared book of rows rows, with or without the triggers, made once per benchmark program.
db::Connection& bookCopy(int rows, bool triggers)
{
    struct Copy {
        QTemporaryDir dir;
        std::shared_ptr<db::Connection> bets;
    };
    static std::map<std::pair<int, bool>, Copy> copies;
    static const bool released = (bench::releaseBeforeExit([] { copies.clear(); }), true);
    (void)released;
    Copy& c = copies[{rows, triggers}];
    if (!c.bets) {
        const QString file = c.dir.filePath(QStringLiteral("book.mde"));
        bench::copySharedBook(file, bench::kEntryLogRow, rows);
        c.bets = db::Connection::open(db::jetConnectionString(file));
        if (!triggers)
            for (const char* t : {"tball_sum_insert", "tball_sum_delete", "tball_sum_update"})
                db::execute(*c.bets, QStringLiteral("DROP TRIGGER ") + QLatin1String(t));
    }
    return *c.bets;
}

void BM_Mode1Entry_ExecutorSummary(benchmark::State& state)
{
    db::Connection& bets = bookCopy(int(state.range(0)), state.range(1) != 0);
    const writers::EntryInput in = bench::mode1Entry();
    for (auto _ : state) {
        const writers::Plan plan = writers::WriteSetGroup(in);
        benchmark::DoNotOptimize(writers::execute(plan, bets, bets));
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
