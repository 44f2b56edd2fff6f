// The first start of the program on a book of 1,000,000 rows: the main window created and shown until the login
// window has shown, offscreen, with the test doubles (no box blocks). Without db/quibrelbackup.mde the start makes
// its first-run copy; with it none is due. BM_StartupProbe has the probe alone, which is most of the start.
#include "app/installer.h"
#include "bench/book.h"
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
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kStartBookRows = 1000000;

// A program folder holding the book, the first-run copy in place or not.
struct Installation {
    explicit Installation(bool withFirstRunCopy)
    {
        install::makeProgramFolder(folder());
        const QString live = folder() + QStringLiteral("db/quibrel.mde");
        bench::copySharedBook(live, nullptr, kStartBookRows);
        // Only its being there counts: a second name of the book's file stands for it.
        if (withFirstRunCopy)
            std::filesystem::create_hard_link(live.toStdString(),
                                              (folder() + QStringLiteral("db/quibrelbackup.mde")).toStdString());
        shell::app() = shell::AppState{};
        services = std::make_unique<platform::TestServices>(folder());
        entry::registerEntryForm();
        lan::registerLan();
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

// After the login has shown: the first-run copy of the book to its end, while the loop runs. longest_turn_ms is the
// longest the loop was away between two turns of a timer that fires at every turn: how long a key or a paint waits.
void BM_FirstRunCopyWhileTheLoopRuns(benchmark::State& state)
{
    double longest = 0;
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
        QElapsedTimer sinceTurn;
        QTimer turns;
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longest = std::max(longest, sinceTurn.nsecsElapsed() / 1e6);
            sinceTurn.restart();
        });
        state.ResumeTiming();
        sinceTurn.start();
        turns.start(0);
        loop.exec();
        state.PauseTiming();
        turns.stop();
        if (!ok || !QFileInfo(installation->folder() + QStringLiteral("db/quibrelbackup.mde")).isFile())
            state.SkipWithError("the first-run copy failed");
        start.reset();
        installation.reset();
        state.ResumeTiming();
    }
    state.counters["longest_turn_ms"] = longest;
}

} // namespace

BENCHMARK(BM_FirstRunCopyWhileTheLoopRuns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FirstStartToLogin)
    ->ArgName("firstRunCopyPresent")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
