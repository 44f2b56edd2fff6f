// A safety copy of a book of 200,000 and of 1,000,000 rows as the program makes it before an operation: the call
// returns when the copy is complete, the loop running meanwhile. longest_turn_ms is the longest the loop was away
// between two turns of a timer that fires at every turn: how long a key or a paint waits. The copy in one statement
// (VACUUM INTO) is measured beside it.
#include "app/installer.h"
#include "bench/book.h"
#include "bench/loopturns.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "shell/safetycopy.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

struct Book {
    QTemporaryDir dir;
    QString file;
    explicit Book(int rows)
    {
        const QString folder = dir.path() + QStringLiteral("/");
        install::makeProgramFolder(folder);
        file = folder + QStringLiteral("db/quibrel.mde");
        bench::copySharedBook(file, nullptr, rows);
    }
};

void BM_SafetyCopyWhileTheLoopRuns(benchmark::State& state)
{
    const Book book(int(state.range(0)));
    const QString target = book.dir.path() + QStringLiteral("/dbbackup/N000.mde");
    // The program's connection on the book, as while the program runs.
    auto live = db::Connection::open(db::jetConnectionString(book.file));
    bench::LoopTurns turns;
    for (auto _ : state) {
        turns.start();
        QString error;
        if (!shell::copyDatabaseFile(book.file, target, &error))
            state.SkipWithError(error.toStdString().c_str());
        turns.stop();
        QFile::remove(target);
    }
    state.counters["longest_turn_ms"] = turns.longestMs();
}

void BM_SafetyCopy_VacuumInto(benchmark::State& state)
{
    const Book book(int(state.range(0)));
    const QString target = book.dir.path() + QStringLiteral("/dbbackup/N000.mde");
    for (auto _ : state) {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(book.file));
        db::execute(*c, QStringLiteral("VACUUM INTO ?"), {target});
        state.PauseTiming();
        c.reset();
        QFile::remove(target);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SafetyCopyWhileTheLoopRuns)
    ->ArgName("rows")
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_SafetyCopy_VacuumInto)->ArgName("rows")->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
