// One LAN transfer of a client's rows into the server's file (both files on this machine), as the send button and
// the automatic sending run it: the rows read off the local book, the copy with its receipts on the server, the local
// move into tballsent, the receipts' removal. Beside it the least the same rows can cost: one INSERT … SELECT over
// the attached local file in one transaction. The rows are keyed again before each run, outside the measured time.
#include "app/installer.h"
#include "bench/loopturns.h"
#include "db/dataset.h"
#include "lan/transferengine.h"
#include "lan/transferjob.h"
#include "platform/fakes/fakes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <thread>
#include <benchmark/benchmark.h>

namespace {

// A client's and a server's program folder, and the client's sending identity.
struct TwoBooks {
    TwoBooks()
    {
        install::makeProgramFolder(client());
        install::makeProgramFolder(server());
        services = std::make_unique<platform::TestServices>(client());
        local = db::File::make(db::jetConnectionString(client() + QStringLiteral("db/quibrel.mde")));
        remote = db::File::make(db::jetConnectionString(server() + QStringLiteral("db/quibrel.mde")));
        identity = lan::transfer::sendingIdentity(local->connection());
    }
    QString client() const { return dir.path() + QStringLiteral("/client/"); }
    QString server() const { return dir.path() + QStringLiteral("/server/"); }

    // rows bets in tball and tballcus of the client, as entries leave them.
    void key(int rows)
    {
        db::Connection& c = local->connection();
        db::Transaction t(c);
        for (const char* table : {"tball", "tballcus"})
            db::execute(c,
                        QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ? - 1) "
                                       "insert into %1 (num, h, cus, codeins) select printf('%03d', i % 1000), "
                                       "1 + i % 9, 'bench', 'h3' from n")
                            .arg(QLatin1String(table)),
                        {rows});
        t.commit();
    }

    QTemporaryDir dir;
    std::unique_ptr<platform::TestServices> services;
    db::FileRef local, remote;
    QString identity;
};

// The copy as the entry form starts it, on its own thread with connections of its own, until it has ended; false
// when it failed.
bool transferOnItsThread(TwoBooks& books)
{
    lan::TransferJob job(books.local->connectionString(), books.remote->connectionString(), books.identity);
    bool ok = false;
    QEventLoop loop;
    QObject::connect(&job, &lan::TransferJob::finished, &loop, [&](const lan::TransferJob::Result& r) {
        ok = r.ok;
        loop.quit();
    });
    job.start();
    loop.exec();
    return ok;
}

// A clerk keying an entry every 100 ms while the loop turns: turns the longest the loop was away, longestEntry the
// longest one entry took.
struct KeyingClerk {
    explicit KeyingClerk(TwoBooks& books)
    {
        QObject::connect(&keying, &QTimer::timeout, [this, &books] {
            QElapsedTimer entry;
            entry.start();
            db::Connection& c = books.local->connection();
            db::Transaction t(c);
            for (const char* table : {"tball", "tballcus"})
                db::execute(c,
                            QStringLiteral("insert into %1 (num, h, cus, codeins) values ('123', 5, 'clerk', 'h3')")
                                .arg(QLatin1String(table)));
            t.commit();
            ++entries;
            longestEntry = std::max(longestEntry, entry.nsecsElapsed() / 1e6);
        });
    }
    void start()
    {
        turns.start();
        keying.start(100);
    }
    void stop()
    {
        turns.stop();
        keying.stop();
    }
    void count(benchmark::State& state) const
    {
        state.counters["longest_turn_ms"] = turns.longestMs();
        state.counters["longest_entry_ms"] = longestEntry;
        state.counters["entries"] = entries;
    }

    bench::LoopTurns turns;
    QTimer keying;
    double longestEntry = 0;
    int entries = 0;
};

void BM_LanTransfer(benchmark::State& state)
{
    TwoBooks books;
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        books.key(rows);
        state.ResumeTiming();
        if (!transferOnItsThread(books)) {
            state.SkipWithError("the transfer failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The same rows into the server's tball by one statement over the attached local file, in one transaction; the
// local rows stay where they are.
void BM_LanTransfer_PlainInsertSelect(benchmark::State& state)
{
    TwoBooks books;
    const int rows = int(state.range(0));
    books.key(rows);
    db::Connection& server = books.remote->connection();
    db::execute(server, QStringLiteral("ATTACH DATABASE ? AS sender"), {books.local->connection().filePath()});
    for (auto _ : state) {
        db::Transaction t(server, db::Transaction::Immediate);
        db::execute(server, QStringLiteral("insert into main.tball (num, h, t, l, cus, codeins) select num, h, t, l, "
                                           "cus, codeins from sender.tball order by id"));
        t.commit();
    }
    db::execute(server, QStringLiteral("DETACH DATABASE sender"));
    state.SetItemsProcessed(state.iterations() * rows);
}

// The transfer as the entry form runs it, on its own thread, while the loop turns and a clerk keys (KeyingClerk).
void BM_LanTransferWhileTheLoopRuns(benchmark::State& state)
{
    TwoBooks books;
    const int rows = int(state.range(0));
    KeyingClerk clerk(books);
    for (auto _ : state) {
        state.PauseTiming();
        books.key(rows);
        lan::TransferJob job(books.local->connectionString(), books.remote->connectionString(), books.identity);
        bool ok = false;
        std::string error;
        QEventLoop loop;
        QObject::connect(&job, &lan::TransferJob::finished, &loop, [&](const lan::TransferJob::Result& r) {
            ok = r.ok;
            error = r.error.toStdString();
            loop.quit();
        });
        state.ResumeTiming();
        clerk.start();
        job.start();
        loop.exec();
        state.PauseTiming();
        clerk.stop();
        if (!ok) {
            state.SkipWithError(error.c_str());
            break;
        }
        // The entries keyed meanwhile wait for the next transfer: they go outside the measured time.
        transferOnItsThread(books);
        state.ResumeTiming();
    }
    clerk.count(state);
}

// The same clerk keying for five seconds with no transfer: how long an entry and a turn of the loop take on this
// machine anyway (the disk's syncs), beside the figures above.
void BM_EntriesWhileNoTransferRuns(benchmark::State& state)
{
    TwoBooks books;
    books.key(int(state.range(0)));
    KeyingClerk clerk(books);
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        clerk.start();
        loop.exec();
        clerk.stop();
    }
    clerk.count(state);
}

// The same clerk while a thread of its own commits as many rows into the server's file in one transaction, sharing
// no lock with the clerk's book: both files are on this machine's disk, so the entry's syncs wait behind the commit's
// writes. The floor of the figures above during the transfer's server commit; on a LAN the server's file is on
// another PC.
void BM_EntriesWhileTheServersFileCommits(benchmark::State& state)
{
    TwoBooks books;
    const int rows = int(state.range(0));
    const QString serverConnection = books.remote->connectionString();
    KeyingClerk clerk(books);
    for (auto _ : state) {
        std::atomic<bool> done = false;
        std::thread commit([&] {
            const std::shared_ptr<db::Connection> c = db::Connection::openPrivate(serverConnection);
            c->run(QStringLiteral("PRAGMA cache_size = -65536"));
            db::Transaction t(*c, db::Transaction::Immediate);
            db::execute(*c,
                        QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < ? - 1) "
                                       "insert into tball (num, h, cus, codeins) select printf('%03d', i % 1000), "
                                       "1 + i % 9, 'bench', 'h3' from n"),
                        {rows});
            t.commit();
            done = true;
        });
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done)
                loop.quit();
        });
        poll.start(5);
        clerk.start();
        loop.exec();
        clerk.stop();
        commit.join();
    }
    clerk.count(state);
}

} // namespace

BENCHMARK(BM_LanTransfer)->ArgName("rows")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
// The large runs once each: the benchmarks' smoke pass in CI stays short.
BENCHMARK(BM_LanTransfer)->ArgName("rows")->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LanTransfer_PlainInsertSelect)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LanTransferWhileTheLoopRuns)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EntriesWhileNoTransferRuns)->ArgName("rows")->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EntriesWhileTheServersFileCommits)
    ->ArgName("rows")
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
