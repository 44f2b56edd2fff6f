// The entry-log report ("สรุปยอดลำดับการป้อน") and the 3-top totals report over a book of 200,000 and 1,000,000 rows:
// the time to the first page painted, the peak resident memory above the figure before the report (VmHWM, reset
// through /proc/self/clear_refs), and the entry log written as a PDF by the preview's job with the longest time the
// loop was away while the job ran (longest_turn_ms; opening the preview before it is the first-page figure's).
#include "app/installer.h"
#include "bench/book.h"
#include "bench/loopturns.h"
#include "db/sessioncontext.h"
#include "platform/fakes/fakes.h"
#include "report/previewdialog.h"
#include "reports/totalsreports.h"
#include "reports/ttb3all.h"
#include "shell/programstate.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A status line of this process in kB ("VmHWM", "VmRSS").
double statusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size()));
    return 0;
}

// Starts a new peak: VmHWM becomes the resident figure of now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Program {
    explicit Program(int rows)
    {
        const QString folder = dir.path() + QStringLiteral("/");
        install::makeProgramFolder(folder);
        bench::copySharedBook(folder + QStringLiteral("db/quibrel.mde"), nullptr, rows);
        shell::resetProgramState();
        services = std::make_unique<platform::TestServices>(folder);
        session = std::make_unique<db::SessionContext>(folder);
    }
    QTemporaryDir dir;
    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<db::SessionContext> session;
};

// The first page as the preview paints it, at the screen's resolution.
void paintFirstPage(report::Pages& pages)
{
    QImage image(QSize(1123, 794), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (const report::Page* first = pages.page(0)) {
        QPainter p(&image);
        report::paintPage(*first, p, image.width() / pages.paper().width());
    }
    benchmark::DoNotOptimize(image.bits());
}

template <class MakeWindow>
void firstPage(benchmark::State& state, MakeWindow make)
{
    Program program(int(state.range(0)));
    double peak = 0;
    for (auto _ : state) {
        const double idle = statusKb("VmRSS");
        resetPeak();
        {
            auto w = make(*program.session);
            paintFirstPage(*w->pages());
        }
        peak = std::max(peak, (statusKb("VmHWM") - idle) / 1024);
    }
    state.counters["peak_mb_above_idle"] = peak;
}

void BM_EntryLogFirstPage(benchmark::State& state)
{
    firstPage(state, [](db::SessionContext& s) { return std::make_unique<reports::Ttb3all>(s.localConnectionString()); });
}

void BM_TotalsFirstPage(benchmark::State& state)
{
    firstPage(state, [](db::SessionContext& s) {
        return std::make_unique<reports::TotalsReport>(s, reports::TotalsRequest{.which = reports::Totals::Tshowh3});
    });
}

void BM_EntryLogPdf(benchmark::State& state)
{
    Program program(int(state.range(0)));
    const QString path = program.dir.filePath(QStringLiteral("log.pdf"));
    bench::LoopTurns turns;
    double peak = 0;
    for (auto _ : state) {
        const double idle = statusKb("VmRSS");
        resetPeak();
        {
            reports::Ttb3all w(program.session->localConnectionString());
            const std::unique_ptr<report::Pages> pages = w.pages();
            report::PreviewDialog preview(*pages);
            // The turns of the loop from the press of the PDF button to the job's end.
            turns.start();
            if (!preview.savePdf(path))
                state.SkipWithError("the PDF was not written");
            turns.stop();
        }
        peak = std::max(peak, (statusKb("VmHWM") - idle) / 1024);
        QFile::remove(path);
    }
    state.counters["longest_turn_ms"] = turns.longestMs();
    state.counters["peak_mb_above_idle"] = peak;
}

// The million-row book takes long to make, and the PDF of 200,000 rows long to write: they run when
// QUIBREL_BENCH_LARGE is set, not in the smoke pass.
bool large() { return qEnvironmentVariableIsSet("QUIBREL_BENCH_LARGE"); }

void rowCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("rows")->Arg(200000);
    if (large())
        b->Arg(1000000);
}

void pdfRowCounts(benchmark::internal::Benchmark* b)
{
    b->ArgName("rows")->Arg(20000);
    if (large())
        b->Arg(200000);
}

} // namespace

BENCHMARK(BM_EntryLogFirstPage)->Apply(rowCounts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_TotalsFirstPage)->Apply(rowCounts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_EntryLogPdf)->Apply(pdfRowCounts)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
