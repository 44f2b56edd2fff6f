// The per-number totals report of one three-digit kind with 1,000 numbers (ten bets each): read and laid out into
// pages, and written as a PDF file.
#include "app/installer.h"
#include "db/dataset.h"
#include "platform/fakes/fakes.h"
#include "reports/totalsreports.h"
#include "db/sessioncontext.h"
#include "shell/programstate.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A program folder whose book holds ten 3-top bets on each of the numbers 000 .. 999, made once.
struct ThousandNumbers {
    ThousandNumbers()
    {
        const QString folder = dir.path() + QStringLiteral("/");
        install::makeProgramFolder(folder);
        const QString cs = db::jetConnectionString(folder + QStringLiteral("db/quibrel.mde"));
        {
            // The inner block closes the connection, after the commit, before the session is made
            // on the same folder.
            auto c = db::Connection::open(cs);
            db::Transaction t(*c);
            // The 10,000 amounts lie between 10 and 99: number 123 with k = 4 gets 10 + (861 + 4)
            // % 90 = 65. The ten bets of a number add up to between 145 and 945, so the 500
            // written to change2 below falls among the totals, with numbers on both sides of it.
            for (int i = 0; i < 1000; ++i)
                for (int k = 0; k < 10; ++k)
                    db::execute(*c, QStringLiteral("insert into tball (num, h, cus, codeins) values (?, ?, 'a', 'h3')"),
                                {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), double(10 + (i * 7 + k) % 90)});
            db::execute(*c, QStringLiteral("update change2 set h3 = '500'"));
            t.commit();
        }
        shell::resetProgramState();
        services = std::make_unique<platform::TestServices>(folder);
        session = std::make_unique<db::SessionContext>(folder);
        session->setHighlightOverLimit(true);
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<db::SessionContext> session;
};

ThousandNumbers& book()
{
    static ThousandNumbers b;
    return b;
}

void BM_TotalsReportLayout(benchmark::State& state)
{
    // This call makes the book before the loop starts; otherwise the first iteration would be
    // charged for the 10,000 inserts.
    book();
    int pages = 0;
    for (auto _ : state) {
        // A new report object in each iteration, so no pages laid out by an earlier one are at
        // hand.
        reports::TotalsReport w(*book().session, {.which = reports::Totals::Tshowh3});
        const report::Document d = w.build();
        pages = int(d.pages.size());
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
}

void BM_TotalsReportPdf(benchmark::State& state)
{
    ThousandNumbers& b = book();
    const QString path = b.dir.filePath(QStringLiteral("h3.pdf"));
    for (auto _ : state) {
        // The report is made and built inside the loop here as well, so the time includes the
        // layout; the layout benchmark's figure must be subtracted to see the cost of writing the
        // PDF alone.
        reports::TotalsReport w(*book().session, {.which = reports::Totals::Tshowh3});
        if (!report::writePdf(w.build(), path))
            state.SkipWithError("the PDF was not written");
    }
}

} // namespace

BENCHMARK(BM_TotalsReportLayout)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_TotalsReportPdf)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
