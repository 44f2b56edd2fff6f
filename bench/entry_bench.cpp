// One mode-1 entry through the entry form's key handlers (Enter in num, then in n1), with the refresh it
// triggers, on a book of 200,000 rows. BM_Mode1Entry_RawSqlite of the writers benchmark is the floor.
#include "app/installer.h"
#include "bench/book.h"
#include "bench/entry_program.h"
#include "entry/tfminput.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using bench::check;
using bench::fillBook;

void BM_Mode1Entry_Form(benchmark::State& state)
{
    bench::EntryProgram p("INSERT INTO tblog (s) VALUES ('6')");
    entry::Tfminput& f = p.open();
    f.f1Click();
    for (auto _ : state) {
        f.num->setText(QStringLiteral("123"));
        QChar enter(u'\r');
        f.numKeyPress(enter);
        f.n1->setText(QStringLiteral("50"));
        enter = QChar(u'\r');
        f.n1KeyPress(enter);
        p.services->dialogs.boxes.clear();
        p.services->sounds.played.clear();
    }
    if (f.Label4->text() != QStringLiteral("ป้อน123สำเร็จ"))
        state.SkipWithError("the entry was not written");
}

// The floor: the statements of the same entry and refresh on raw sqlite3 calls (the entry's rows and log, the
// settings flags, the latest 100 grid rows, the h3 total, the row count).
void BM_Mode1EntryAndRefresh_RawSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    const QString file = folder + QStringLiteral("db/quibrel.mde");
    fillBook(file, "INSERT INTO tblog (s) VALUES ('6')");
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
                             prepare("SELECT h FROM h3sum"), prepare("SELECT back4 FROM backc"),
                             prepare("SELECT count(*) FROM tball")};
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

} // namespace

BENCHMARK(BM_Mode1EntryAndRefresh_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mode1Entry_Form)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
