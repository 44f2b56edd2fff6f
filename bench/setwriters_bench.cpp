// The largest single entry: a seven-digit number of mode 18, 210 staging rows, 210 bets and their 210 mirrors, on a
// book of 200,000 rows. Through the form's key handlers with the refresh they trigger, through the writer and
// execute(), and the same rows on raw sqlite3 calls as the floor.
#include "app/installer.h"
#include "bench/book.h"
#include "bench/entry_program.h"
#include "db/connection.h"
#include "entry/tfminput.h"
#include "writers/permsets.h"
#include "writers/plan.h"
#include "writers/planengine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

using bench::check;

const QString kNumber = QStringLiteral("1357902");

// A program folder of its own whose book holds kBookRows rows.
struct BookFolder {
    BookFolder()
    {
        install::makeProgramFolder(dir.path() + QStringLiteral("/"));
        bench::fillBook(path());
    }
    QString path() const { return dir.path() + QStringLiteral("/db/quibrel.mde"); }
    QTemporaryDir dir;
};

void BM_Mode18Entry_Form(benchmark::State& state)
{
    bench::EntryProgram p;
    entry::Tfminput& f = p.open();
    f.modes().f18->click();
    for (auto _ : state) {
        f.num->setText(kNumber);
        QChar enter(u'\r');
        f.keys().numKeyPress(enter);
        f.n1->setText(QStringLiteral("5"));
        enter = QChar(u'\r');
        f.keys().n1KeyPress(enter);
        p.services->dialogs.boxes.clear();
        p.services->sounds.played.clear();
    }
    if (f.Label4->text() != QStringLiteral("ป้อน1357902สำเร็จ"))
        state.SkipWithError("the entry was not written");
}

void BM_Mode18Entry_Executor(benchmark::State& state)
{
    BookFolder book;
    auto bets = db::Connection::open(db::jetConnectionString(book.path()));
    writers::EntryInput in;
    in.fields.num = kNumber;
    in.fields.n1 = QStringLiteral("5");
    in.customer.name = QStringLiteral("customer");
    in.book.maxAmountPerEntry = 100000;
    for (auto _ : state) {
        const writers::Plan plan = writers::WriteSevenToTopSets(in);
        benchmark::DoNotOptimize(writers::execute(plan, *bets, *bets));
    }
}

// The same statements on raw sqlite3: the staging table emptied and filled, the distinct numbers into tball and
// tballcus, the log row, one transaction.
void BM_Mode18Entry_RawSqlite(benchmark::State& state)
{
    BookFolder book;
    sqlite3* raw = bench::openRaw(book.path());
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(raw, sql, -1, &st, nullptr), raw);
        return st;
    };
    sqlite3_stmt* empty = prepare("DELETE FROM tball220");
    sqlite3_stmt* stage = prepare("INSERT INTO tball220 (num, h, cus, codeins, rep) VALUES (?, 5, 'customer', 'h3', 5)");
    sqlite3_stmt* bet[2] = {prepare("INSERT INTO tball (num, h, t, l, cus, codeins) VALUES (?, 5, 0, 0, 'customer', 'h3')"),
                            prepare("INSERT INTO tballcus (num, h, t, l, cus, codeins) VALUES (?, 5, 0, 0, 'customer', "
                                    "'h3')")};
    sqlite3_stmt* log = prepare("INSERT INTO tblog (s) VALUES ('210')");
    std::vector<std::string> arrangements;
    for (const QString& a : writers::threeOfAny(kNumber))
        arrangements.push_back(a.toStdString());
    auto step = [&](sqlite3_stmt* st) {
        check(sqlite3_step(st), raw);
        sqlite3_reset(st);
    };
    for (auto _ : state) {
        check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
        step(empty);
        for (const std::string& a : arrangements) {
            sqlite3_bind_text(stage, 1, a.c_str(), -1, SQLITE_STATIC);
            step(stage);
        }
        for (sqlite3_stmt* st : bet)
            for (const std::string& a : arrangements) { // seven different digits: every arrangement is distinct
                sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_STATIC);
                step(st);
            }
        step(log);
        check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
    }
    for (sqlite3_stmt* st : {empty, stage, bet[0], bet[1], log})
        sqlite3_finalize(st);
    sqlite3_close(raw);
}

} // namespace

BENCHMARK(BM_Mode18Entry_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mode18Entry_Executor)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mode18Entry_Form)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
