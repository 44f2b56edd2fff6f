// The cuts on a book of 200,000 rows spread over the ten kinds: one kind (the automatic cut's step) and the
// end-of-period cut of all ten. Each iteration cuts a fresh copy of the book; copying it is not timed.
#include "bench/book.h"
#include "db/connection.h"
#include "layoff/cutengine.h"

#include <benchmark/benchmark.h>


namespace {

void BM_CutOneKind(benchmark::State& state)
{
    bench::onFreshBooks(state, [](db::Connection& c) {
        layoff::cutKind(c, db::BetKind::H3, 500, layoff::automaticOptions(db::BetKind::H3, QStringLiteral("A-1")));
    });
}
BENCHMARK(BM_CutOneKind)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_CutAllKindsAtPeriodEnd(benchmark::State& state)
{
    bench::onFreshBooks(state, [](db::Connection& c) { layoff::CutAllKindsOverLimit(c, false); });
}
BENCHMARK(BM_CutAllKindsAtPeriodEnd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
