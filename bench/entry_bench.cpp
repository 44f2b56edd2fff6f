// What the clerk waits for on the shown entry form, on books of 20,000, 200,000 and 1,000,000 rows: a mode-1 entry
// typed with real key events (Return in n1 until Qt is idle again, painting and deferred handlers included), the
// same entry through the key handlers without letting Qt paint, the delayed recolouring of the totals after a
// pause, and opening the form (creation and show until it is painted and takes keys). The books are made once per
// benchmark program and the benchmarks of one size share one program, so the sizes are registered one after the
// other. BM_Mode1EntryAndRefresh_RawSqlite is the floor of the entry and its refresh.
#include "app/installer.h"
#include "bench/book.h"
#include "bench/entry_program.h"
#include "entry/tfminput.h"
#include "entry/totalsmodel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using bench::check;
using bench::EntryProgram;
using entry::Tfminput;

const QString kWritten = QStringLiteral("ป้อน123สำเร็จ");

// The program's entry form, shown and painted, its window active, mode 1 chosen and the focus in num.
Tfminput& readyForm(EntryProgram& p)
{
    Tfminput* f = Tfminput::instance();
    if (!f)
        f = &p.open();
    p.activate();
    EntryProgram::processUntilIdle();
    f->num->setFocus();
    QTest::keyClick(f->num, Qt::Key_F1);
    EntryProgram::processUntilIdle();
    p.settle();
    return *f;
}

// The entry up to its last key: 123, Return, 50 typed; what the typing set off is done.
void typeUpToLastReturn(Tfminput& f)
{
    f.num->clear();
    f.n1->clear();
    f.num->setFocus();
    QTest::keyClicks(f.num, QStringLiteral("123"));
    QTest::keyClick(f.num, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
    EntryProgram::processUntilIdle();
}

void BM_Mode1Entry_Painted(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(int(state.range(0)));
    Tfminput& f = readyForm(p);
    for (auto _ : state) {
        state.PauseTiming();
        typeUpToLastReturn(f);
        QWidget* n1 = QApplication::focusWidget();
        state.ResumeTiming();
        QTest::keyClick(n1, Qt::Key_Return);
        EntryProgram::processUntilIdle();
        state.PauseTiming();
        p.settle();
        state.ResumeTiming();
    }
    if (f.Label4->text() != kWritten)
        state.SkipWithError("the entry was not written");
}

// The key handlers called directly: the writer and the refresh without a frame painted.
void BM_Mode1Entry_Unpainted(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(int(state.range(0)));
    Tfminput& f = readyForm(p);
    for (auto _ : state) {
        f.num->setText(QStringLiteral("123"));
        QChar enter(u'\r');
        f.keys().numKeyPress(enter);
        f.n1->setText(QStringLiteral("50"));
        enter = QChar(u'\r');
        f.keys().n1KeyPress(enter);
        state.PauseTiming();
        p.settle();
        state.ResumeTiming();
    }
    if (f.Label4->text() != kWritten)
        state.SkipWithError("the entry was not written");
    EntryProgram::processUntilIdle();
}

// The tick of Timer8 once the clerk has paused: the over-limit marks of the ten totals, painted.
void BM_Recolour_Painted(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(int(state.range(0)));
    Tfminput& f = readyForm(p);
    for (auto _ : state) {
        f.totalsModel->restartRecolourCountdown(1);
        f.totals().Timer8Timer();
        EntryProgram::processUntilIdle();
    }
    p.settle();
}

// Creation and show of the form as the login opens it, until it is painted and takes keys; the form before is
// closed and released outside the measure.
void BM_EntryForm_Open(benchmark::State& state)
{
    EntryProgram& p = EntryProgram::shared(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        if (Tfminput* old = Tfminput::instance())
            old->close();
        p.settle();
        EntryProgram::processUntilIdle();
        state.ResumeTiming();
        Tfminput& f = p.open();
        EntryProgram::processUntilIdle();
        benchmark::DoNotOptimize(&f);
    }
    p.settle();
}

// The floor: the statements of the same entry and refresh on raw sqlite3 calls (the entry's rows and log, the
// settings flags, the latest 100 grid rows, the h3 total, the row count), on 200,000 rows.
void BM_Mode1EntryAndRefresh_RawSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    const QString file = folder + QStringLiteral("db/quibrel.mde");
    bench::copySharedBook(file, bench::kEntryLogRow);
    sqlite3* raw = bench::openRaw(file);
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(raw, sql, -1, &st, nullptr), raw);
        return st;
    };
    sqlite3_stmt* reads[] = {prepare("SELECT s FROM tblog ORDER BY id DESC LIMIT 1"),
                             prepare("SELECT back9 FROM backc"),
                             prepare("SELECT num, h, l, t, cus, tim, id, codeins, ti2 FROM tball WHERE id > "
                                     "(SELECT max(id) - 100 FROM tball) ORDER BY id"),
                             prepare("SELECT a FROM tballkind WHERE codeins = 'h3'"),
                             prepare("SELECT back4 FROM backc"),
                             prepare("SELECT sum(n) FROM tballkind")};
    {
        bench::RawMode1Entry entry(raw); // finalised before the handle closes
        for (auto _ : state) {
            entry.run();
            for (sqlite3_stmt* st : reads) {
                int rc;
                while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                    benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
                check(rc, raw);
                sqlite3_reset(st);
            }
        }
    }
    for (sqlite3_stmt* st : reads)
        sqlite3_finalize(st);
    sqlite3_close(raw);
}

void registerBySize()
{
    using Fn = void (*)(benchmark::State&);
    const std::pair<const char*, Fn> sized[] = {{"BM_Mode1Entry_Painted", BM_Mode1Entry_Painted},
                                                {"BM_Mode1Entry_Unpainted", BM_Mode1Entry_Unpainted},
                                                {"BM_Recolour_Painted", BM_Recolour_Painted},
                                                {"BM_EntryForm_Open", BM_EntryForm_Open}};
    for (int rows : {20000, 200000, 1000000})
        for (const auto& [name, fn] : sized)
            benchmark::RegisterBenchmark(name, fn)
                ->Arg(rows)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(7)
                ->ReportAggregatesOnly(true);
}

const bool registered = (registerBySize(), true);

} // namespace

BENCHMARK(BM_Mode1EntryAndRefresh_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
