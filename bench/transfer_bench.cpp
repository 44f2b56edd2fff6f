// One LAN transfer of a client's rows into the server's file (both files on this machine), as the send button and
// the automatic sending run it: the copy with its receipts on the server, the local move into tballsent, the
// receipts' removal. The rows are keyed again before each transfer, outside the measured time.
#include "app/installer.h"
#include "db/dataset.h"
#include "lan/transfer.h"
#include "platform/fakes/fakes.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_LanTransfer(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString client = dir.path() + QStringLiteral("/client/");
    const QString server = dir.path() + QStringLiteral("/server/");
    install::makeProgramFolder(client);
    install::makeProgramFolder(server);
    platform::TestServices services(client);
    const db::FileRef local = db::File::make(db::jetConnectionString(client + QStringLiteral("db/quibrel.mde")));
    const db::FileRef remote = db::File::make(db::jetConnectionString(server + QStringLiteral("db/quibrel.mde")));
    const QString identity = lan::transfer::sendingIdentity(local->connection());
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Connection& c = local->connection();
            db::Transaction t(c);
            for (int i = 0; i < rows; ++i)
                for (const char* table : {"tball", "tballcus"})
                    db::execute(c,
                                QStringLiteral("insert into %1 (num, h, cus, codeins) values (?, ?, 'bench', 'h3')")
                                    .arg(QLatin1String(table)),
                                {QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')), 1 + i % 9});
            t.commit();
        }
        state.ResumeTiming();
        const lan::transfer::Sent sent = lan::transfer::send(local, remote, identity);
        benchmark::DoNotOptimize(sent.rows);
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

} // namespace

BENCHMARK(BM_LanTransfer)->ArgName("rows")->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
