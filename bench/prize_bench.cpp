// The prize check on a 200,000-row book whose kept tables hold every number of each kind (the four- and five-digit
// groups 10,000 and 100,000 numbers), against a draw with a repeated digit (the position-pair rule, the slowest);
// and a totals workbook of 10,000 numbers written to its file.
#include "app/installer.h"
#include "bench/book.h"
#include "db/kinds.h"
#include "platform/fakes/fakes.h"
#include "prize/exportstore.h"
#include "prize/prizecheckengine.h"
#include "prize/sheets.h"
#include "shell/programstate.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A program folder with a full set of kept tables, built once and used by both benchmarks. The
// members are destroyed in reverse order, so the database file is let go before the services, and
// the temporary folder is removed last.
struct KeptBook {
    KeptBook()
    {
        folder = dir.path() + QStringLiteral("/");
        install::makeProgramFolder(folder);
        const QString path = folder + QStringLiteral("db/quibrel.mde");
        bench::copySharedBook(path);
        sqlite3* raw = bench::openRaw(path);
        bench::check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
        for (const auto& k : db::kinds()) {
            // The number of digits decides how many numbers a kind has. A kind not named here
            // falls to the last branch and gets three digits, so a new kind of another length must
            // be added to this choice.
            const int digits = k.kind == db::BetKind::H1 || k.kind == db::BetKind::L1 ? 1
                               : k.kind == db::BetKind::H2 || k.kind == db::BetKind::T2 || k.kind == db::BetKind::L2
                                   ? 2
                               : k.kind == db::BetKind::H4 ? 4
                               : k.kind == db::BetKind::H5 ? 5
                                                           : 3;
            // Ten to the power of digits: two digits give 100 numbers, five give 100,000.
            int count = 1;
            for (int d = 0; d < digits; ++d)
                count *= 10;
            // The recursive query counts from 0 to count - 1; its limit is count - 1 because each
            // step adds the row after the one it tests. printf pads with leading zeros to the
            // kind's length. For four digits, i = 123 becomes 0123 with the amount 1 + 123 % 50 =
            // 24, so every amount lies between 1 and 50.
            const std::string sql = std::string("INSERT INTO ") + k.code + "cut (num, " + k.amount +
                                    ") WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                    std::to_string(count - 1) + ") SELECT printf('%0" + std::to_string(digits) +
                                    "d', i), 1 + i % 50 FROM n";
            bench::check(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), raw);
        }
        bench::check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
        // The raw handle is closed, with its transaction committed, before db::File opens the same
        // path below.
        sqlite3_close(raw);
        shell::resetProgramState();
        services = std::make_unique<platform::TestServices>(folder);
        file = std::make_unique<db::File>(db::jetConnectionString(path));
    }
    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<db::File> file;
};

KeptBook& keptBook()
{
    // Built at the first call, which both benchmarks make before their timed loop, so filling the
    // tables is never measured.
    static KeptBook b;
    return b;
}

void BM_PrizeCheckFullKeptTables(benchmark::State& state)
{
    KeptBook& b = keptBook();
    prize::PrizeCheckInput in;
    // The first prize repeats the digits 1 and 2, which brings in the slow rule for repeated
    // digits.
    in.draw = prize::Draw::typed(QStringLiteral("123112"), QStringLiteral("45"),
                                 {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("333"),
                                  QStringLiteral("444")});
    // The ten rates are given by position, so their order must follow that of the rates in
    // PrizeCheckInput.
    in.rates = {500, 100, 100, 70, 12, 70, 3, 4, 25, 25};
    std::int64_t total = 0;
    for (auto _ : state) {
        total = prize::runPrizeCheck(*b.file, in).total;
        benchmark::DoNotOptimize(total);
    }
    state.counters["total"] = double(total);
}
BENCHMARK(BM_PrizeCheckFullKeptTables)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TotalsWorkbookTenThousandNumbers(benchmark::State& state)
{
    KeptBook& b = keptBook();
    const QString path = b.folder + QStringLiteral("export/bench.xlsx");
    int rows = 0;
    for (auto _ : state) {
        // Reading the amounts is timed together with laying out and saving. H4 is the kind that
        // KeptBook fills with four digits, hence the 10,000 numbers.
        const QList<prize::NumberAmounts> amounts =
            prize::kindAmounts(*b.file, prize::TotalsSource::Kept, db::BetKind::H4);
        prize::Workbook book;
        prize::layTotalsSheet(book.sheet(QStringLiteral("Sheet1")), amounts, QStringLiteral("ยอดเก็บ4ตัว"));
        QString error;
        // SkipWithError marks the run as failed and ends the loop after this pass; it does not
        // leave the body, so the line below still runs.
        if (!book.save(path, &error))
            state.SkipWithError(error.toStdString().c_str());
        rows = int(amounts.size());
    }
    state.counters["numbers"] = rows;
    // Each iteration saves to the same path, so this is the size of the last workbook written.
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_TotalsWorkbookTenThousandNumbers)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
