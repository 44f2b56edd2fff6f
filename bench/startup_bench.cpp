// The first start of the program on a book of 1,000,000 rows: the main window created and shown until the login
// window has shown, offscreen, with the test doubles (no box blocks). Without db/quibrelbackup.mde the start makes
// its first-run copy; with it none is due. BM_StartupProbe has the probe alone, which is most of the start.
// BM_DailyStartToLogin starts this benchmark program again as the program itself, on books of 200,000 and
// 1,000,000 rows, from its start to the login's first paint, and beside it a minimal Qt program (a main window
// shown) started the same way: the figures side by side, and their ratio.
#include "bench/startup.h"

#include "app/installer.h"
#include "bench/book.h"
#include "bench/loopturns.h"
#include "db/filecheck.h"
#include "db/onlinecopy.h"
#include "entry/entryform.h"
#include "entry/tfminput.h"
#include "lan/menucommands.h"
#include "platform/fakes/fakes.h"
#include "shell/appstate.h"
#include "shell/tlogin2.h"
#include "shell/tmain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr int kStartBookRows = 1000000;

const char kStartChild[] = "--start-to-login=";
const char kMinimalChild[] = "--minimal-qt-start";

// The test doubles of a start in the program folder (no box blocks, no sound plays) and the program's windows.
std::unique_ptr<platform::TestServices> programServices(const QString& folder)
{
    shell::app() = shell::AppState{};
    auto services = std::make_unique<platform::TestServices>(folder);
    entry::registerEntryForm();
    lan::registerLan();
    return services;
}

// A program folder holding the book (rows rows), the first-run copy in place or not; made for this process's start
// or for a child's (services: none).
struct Installation {
    explicit Installation(bool withFirstRunCopy, int rows = kStartBookRows, bool withServices = true)
    {
        install::makeProgramFolder(folder());
        const QString live = folder() + QStringLiteral("db/quibrel.mde");
        bench::copySharedBook(live, nullptr, rows);
        // Only its being there counts: a second name of the book's file stands for it.
        if (withFirstRunCopy)
            std::filesystem::create_hard_link(live.toStdString(),
                                              (folder() + QStringLiteral("db/quibrelbackup.mde")).toStdString());
        if (withServices)
            services = programServices(folder());
    }
    QString folder() const { return dir.path() + QStringLiteral("/"); }

    QTemporaryDir dir;
    std::unique_ptr<platform::TestServices> services;
};

// As main() does it: the main window made and shown, then the login, until its first paint has been processed.
struct Start {
    Start()
    {
        main = std::make_unique<shell::Tmain>();
        if (main->probeFailed())
            throw std::runtime_error("the probe refused the book");
        main->showMaximized();
        login = new shell::Tlogin2(main.get());
        if (login->refused())
            throw std::runtime_error("the login refused the start");
        login->show();
        QCoreApplication::processEvents();
    }
    ~Start()
    {
        delete login;
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<shell::Tmain> main;
    shell::Tlogin2* login = nullptr;
};

void BM_FirstStartToLogin(benchmark::State& state)
{
    const bool withFirstRunCopy = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto installation = std::make_unique<Installation>(withFirstRunCopy);
        state.ResumeTiming();
        auto start = std::make_unique<Start>();
        state.PauseTiming();
        if (!start->login->isVisible())
            state.SkipWithError("the login window did not show");
        start.reset();
        installation.reset();
        state.ResumeTiming();
    }
}

// After the login has shown: the first-run copy of the book to its end, while the loop runs; longest_turn_ms the
// longest the loop was away meanwhile.
void BM_FirstRunCopyWhileTheLoopRuns(benchmark::State& state)
{
    bench::LoopTurns turns;
    for (auto _ : state) {
        state.PauseTiming();
        auto installation = std::make_unique<Installation>(false);
        auto start = std::make_unique<Start>();
        // The check of every page runs first, on its own thread; the copy follows it.
        if (auto* check = start->main->findChild<db::FullFileCheck*>()) {
            QEventLoop checked;
            QObject::connect(check, &db::FullFileCheck::finished, &checked, &QEventLoop::quit);
            checked.exec();
        }
        auto* copy = start->main->findChild<db::OnlineCopy*>();
        if (!copy) {
            state.SkipWithError("no first-run copy runs");
            break;
        }
        bool ok = false;
        QEventLoop loop;
        QObject::connect(copy, &db::OnlineCopy::finished, &loop, [&](bool done) {
            ok = done;
            loop.quit();
        });
        state.ResumeTiming();
        turns.start();
        loop.exec();
        state.PauseTiming();
        turns.stop();
        if (!ok || !QFileInfo(installation->folder() + QStringLiteral("db/quibrelbackup.mde")).isFile())
            state.SkipWithError("the first-run copy failed");
        start.reset();
        installation.reset();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = turns.longestMs();
}

// Milliseconds from the start of this program again with arguments to its end; throws when it fails.
double childMs(const QStringList& arguments)
{
    QProcess child;
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(120000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        throw std::runtime_error("the started program failed: " + child.readAllStandardError().toStdString());
    return clock.nsecsElapsed() / 1e6;
}

// The daily start (the first-run copy made long ago) of the program on a book of rows rows, as a process of its own,
// beside a minimal Qt program's start; both to their first paint. Real time is the program's; minimal_ms and
// times_minimal state the other and the ratio (the mean of the runs each).
void BM_DailyStartToLogin(benchmark::State& state)
{
    const Installation installation(true, int(state.range(0)), false);
    double program = 0, minimal = 0;
    int runs = 0;
    for (auto _ : state) {
        try {
            const double ms = childMs({QString::fromLatin1(kStartChild) + installation.folder()});
            state.SetIterationTime(ms / 1000);
            program += ms;
            state.PauseTiming();
            minimal += childMs({QString::fromLatin1(kMinimalChild)});
            ++runs;
            state.ResumeTiming();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    if (runs > 0) {
        state.counters["minimal_ms"] = minimal / runs;
        state.counters["times_minimal"] = program / minimal;
    }
}

} // namespace

namespace bench {

int runStartChild(int argc, char** argv)
{
    if (argc < 2)
        return -1;
    if (std::strcmp(argv[1], kMinimalChild) == 0) {
        QMainWindow window;
        window.showMaximized();
        QCoreApplication::processEvents();
        // Ended here: what a program does at its exit is no part of its start.
        std::_Exit(window.isVisible() ? 0 : 1);
    }
    if (std::strncmp(argv[1], kStartChild, std::strlen(kStartChild)) == 0) {
        const auto services = programServices(QString::fromLocal8Bit(argv[1] + std::strlen(kStartChild)));
        try {
            const Start start;
            std::_Exit(start.login->isVisible() ? 0 : 1);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            std::_Exit(1);
        }
    }
    return -1;
}

} // namespace bench

BENCHMARK(BM_DailyStartToLogin)
    ->ArgName("rows")
    ->Arg(200000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();
BENCHMARK(BM_FirstRunCopyWhileTheLoopRuns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FirstStartToLogin)
    ->ArgName("firstRunCopyPresent")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
