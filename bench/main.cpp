#include "bench/book.h"
#include "bench/entry_program.h"
#include "bench/startup.h"

#include <QApplication>
#include <QDir>
#include <fstream>
#include <benchmark/benchmark.h>

// The Qt SQL drivers are plugins: they need an application object; the entry form needs a widget one, offscreen.
int main(int argc, char** argv)
{
    // Offscreen, on a screen of a clerk's size (1366 by 768): the platform's own 800 by 600 is narrower than the
    // entry form, which it would cut at both sides. A platform given with its options is taken as it is.
    const QByteArray screen = QDir::temp().filePath(QStringLiteral("quibrel_bench_screen.json")).toLocal8Bit();
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        std::ofstream(screen.constData()) << R"({"screens": [{"name": "clerk", "x": 0, "y": 0, "width": 1366, )"
                                             R"("height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen);
    }
    QApplication app(argc, argv);
    if (const int started = bench::runStartChild(argc, argv); started >= 0)
        return started;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Its windows must go before the application object.
    bench::EntryProgram::releaseShared();
    bench::runReleases();
    return 0;
}
