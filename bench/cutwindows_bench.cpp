// The presses of the cut windows on a book of 200,000 rows: a preview cut and a deduction cut of h3, and the undo of
// one end-of-period round. Copying the book and making the round to undo are not timed.
#include "bench/book.h"
#include "db/connection.h"
#include "layoff/cutengine.h"
#include "layoff/cutroundengine.h"
#include "layoff/deductcutengine.h"
#include "layoff/previewcutengine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_PreviewCutPressH3(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quibrel.mde");
    bench::copySharedBook(path);
    std::shared_ptr<db::Connection> c = db::Connection::open(db::jetConnectionString(path));
    for (auto _ : state)
        layoff::PreviewCutKind(*c, db::BetKind::H3, 500, false, layoff::Rounding::FiftyHundred);
}
BENCHMARK(BM_PreviewCutPressH3)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

template <class Prepare, class Press>
void onFreshBooks(benchmark::State& state, Prepare prepare, Press press)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quibrel.mde");
    for (auto _ : state) {
        state.PauseTiming();
        bench::copySharedBook(path);
        std::shared_ptr<db::Connection> c = db::Connection::open(db::jetConnectionString(path));
        prepare(*c);
        state.ResumeTiming();
        press(*c);
        state.PauseTiming();
        c.reset();
        state.ResumeTiming();
    }
}

// In baht, the window's default, and in per cent.
void BM_DeductCutPressH3(benchmark::State& state)
{
    const bool percent = state.range(0) == 1;
    onFreshBooks(state, [](db::Connection&) {}, [percent](db::Connection& c) {
        layoff::DeductCutKind(c, db::BetKind::H3, {.value = percent ? 30 : 500, .percent = percent});
    });
}
BENCHMARK(BM_DeductCutPressH3)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_UndoOneCutRound(benchmark::State& state)
{
    onFreshBooks(state, [](db::Connection& c) { layoff::CutAllKindsOverLimit(c, false); },
                 [](db::Connection& c) { layoff::UndoCutRound(c, 1); });
}
BENCHMARK(BM_UndoOneCutRound)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
