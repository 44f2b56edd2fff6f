// The presses of the cut windows on a book of 200,000 rows: a preview cut and a deduction cut of h3, and the undo of
// one end-of-period round. Copying the book and making the round to undo are not timed. Beside the deduction press,
// its floor: the same rewrite of the kind's rows in bare SQL.
#include "bench/book.h"
#include "db/connection.h"
#include "layoff/cutengine.h"
#include "layoff/cutroundengine.h"
#include "layoff/deductcutengine.h"
#include "layoff/previewcutengine.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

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

// In baht, the window's default, and in per cent.
void BM_DeductCutPressH3(benchmark::State& state)
{
    const bool percent = state.range(0) == 1;
    bench::onFreshBooks(state, [percent](db::Connection& c) {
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

void exec(sqlite3* db, const std::string& sql)
{
    bench::check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db);
}

// What the deduction press cannot do without: h3's 20,000 bets out of tball and its 1,000 kept amounts back in, in
// one transaction on the same copy, with the press's settings (freed pages left as they are, a cache of the whole
// file, the summary's triggers off) and nothing else: the kept amounts taken from the summary as they are, no summary
// kept, nothing recorded. The bets of h3 lie on every page of tball, so the delete changes them all; the commit syncs
// the rollback journal of those pages, writes them and syncs the file. Counters: the milliseconds of the rewrite and
// of the commit, the pages the commit wrote and tball's pages.
void BM_DeductCutFloorH3(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quibrel.mde");
    double rewriting = 0;
    double committing = 0;
    double written = 0;
    double tablePages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::copySharedBook(path);
        sqlite3* db = bench::openRaw(path);
        exec(db, "PRAGMA secure_delete = FAST; PRAGMA cache_size = -262144");
        std::vector<std::string> names;
        std::vector<std::string> triggers;
        sqlite3_stmt* st = nullptr;
        bench::check(sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND "
                                            "tbl_name = 'tball'", -1, &st, nullptr),
                     db);
        while (sqlite3_step(st) == SQLITE_ROW) {
            names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            triggers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        }
        sqlite3_finalize(st);
        // tball's pages, where the file can tell them.
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM dbstat WHERE name = 'tball'", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            tablePages = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
        int ignored = 0;
        int before = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_WRITE, &before, &ignored, 0);
        state.ResumeTiming();

        const Clock::time_point start = Clock::now();
        exec(db, "BEGIN IMMEDIATE");
        for (const std::string& name : names)
            exec(db, "DROP TRIGGER " + name);
        exec(db, "INSERT INTO h3cut (num, h, codeins) SELECT num, min(a, 500), codeins FROM tballsum WHERE "
                 "codeins = 'h3'");
        exec(db, "DELETE FROM tball WHERE codeins = 'h3'");
        exec(db, "INSERT INTO tball (num, h, codeins, cus) SELECT num, h, codeins, 'floor' FROM h3cut");
        for (const std::string& sql : triggers)
            exec(db, sql);
        const Clock::time_point rewritten = Clock::now();
        exec(db, "COMMIT");
        const Clock::time_point committed = Clock::now();

        state.PauseTiming();
        int after = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_WRITE, &after, &ignored, 0);
        rewriting += std::chrono::duration<double, std::milli>(rewritten - start).count();
        committing += std::chrono::duration<double, std::milli>(committed - rewritten).count();
        written += after - before;
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["rewrite_ms"] = benchmark::Counter(rewriting, benchmark::Counter::kAvgIterations);
    state.counters["commit_ms"] = benchmark::Counter(committing, benchmark::Counter::kAvgIterations);
    state.counters["pages_written"] = benchmark::Counter(written, benchmark::Counter::kAvgIterations);
    state.counters["tball_pages"] = tablePages;
}
BENCHMARK(BM_DeductCutFloorH3)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_UndoOneCutRound(benchmark::State& state)
{
    bench::onFreshBooks(state, [](db::Connection& c) { layoff::UndoCutRound(c, 1); },
                        [](db::Connection& c) { layoff::CutAllKindsOverLimit(c, false); });
}
BENCHMARK(BM_UndoOneCutRound)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
