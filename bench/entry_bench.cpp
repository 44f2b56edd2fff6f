// One mode-1 entry through the entry form's key handlers (Enter in num, then in n1), with the refresh it
// triggers, on a book of 200,000 rows. BM_Mode1Entry_RawSqlite of the writers benchmark is the floor.
#include "app/installer.h"
#include "db/kinds.h"
#include "entry/entrystate.h"
#include "entry/tfminput.h"
#include "platform/fakes.h"
#include "shell/appstate.h"
#include "shell/tmain.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kBookRows = 200000;

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

int digitsOf(db::BetKind k)
{
    switch (k) {
    case db::BetKind::H1:
    case db::BetKind::L1: return 1;
    case db::BetKind::H2:
    case db::BetKind::T2:
    case db::BetKind::L2: return 2;
    case db::BetKind::H4: return 4;
    case db::BetKind::H5: return 5;
    default: return 3;
    }
}

// A program folder whose book holds 200,000 rows over the ten kinds, mirrored in tballcus, and one log row each.
void fillBook(const QString& file)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &raw) != SQLITE_OK)
        throw std::runtime_error("cannot open the book");
    check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
    for (const char* table : {"tball", "tballcus"}) {
        sqlite3_stmt* st = nullptr;
        const std::string sql =
            std::string("INSERT INTO ") + table + " (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, ?, ?)";
        check(sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr), raw);
        std::mt19937 rows(7);
        for (int i = 0; i < kBookRows; ++i) {
            const auto& k = db::kinds()[i % 10];
            const int digits = digitsOf(k.kind);
            int top = 1;
            for (int d = 0; d < digits; ++d)
                top *= 10;
            const std::string num =
                QString::number(int(rows() % top)).rightJustified(digits, QLatin1Char('0')).toStdString();
            const int amount = 1 + int(rows() % 100);
            sqlite3_bind_text(st, 1, num.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(st, 2, k.amount == 'h' ? amount : 0);
            sqlite3_bind_int(st, 3, k.amount == 't' ? amount : 0);
            sqlite3_bind_int(st, 4, k.amount == 'l' ? amount : 0);
            sqlite3_bind_text(st, 5, "customer", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, k.code, -1, SQLITE_STATIC);
            check(sqlite3_step(st), raw);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
    }
    check(sqlite3_exec(raw, "INSERT INTO tblog (s) VALUES ('6'); COMMIT; ANALYZE", nullptr, nullptr, nullptr), raw);
    sqlite3_close(raw);
}

void BM_Mode1Entry_Form(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    fillBook(folder + QStringLiteral("db/quibrel.mde"));

    shell::app() = shell::AppState{};
    entry::state() = entry::EntryState{};
    platform::TestServices services(folder);
    services.printers.list = {QStringLiteral("Office")};
    services.printers.defaultName = QStringLiteral("Office");
    entry::registerEntryForm();
    {
        shell::Tmain main;
        main.show();
        main.setEnabled(true);
        main.RecreateEntryForm();
        entry::Tfminput* f = entry::Tfminput::instance();
        if (!f)
            throw std::runtime_error("no entry form");
        f->f1Click();
        for (auto _ : state) {
            f->num->setText(QStringLiteral("123"));
            QChar enter(u'\r');
            f->numKeyPress(enter);
            f->n1->setText(QStringLiteral("50"));
            enter = QChar(u'\r');
            f->n1KeyPress(enter);
            services.dialogs.boxes.clear();
            services.sounds.played.clear();
        }
        if (f->Label4->text() != QStringLiteral("ป้อน123สำเร็จ"))
            state.SkipWithError("the entry was not written");
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The floor: the statements of the same entry and refresh on raw sqlite3 calls (the entry's rows and log, the
// settings flags, the latest 100 grid rows, the h3 total, the row count).
void BM_Mode1EntryAndRefresh_RawSqlite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    const QString file = folder + QStringLiteral("db/quibrel.mde");
    fillBook(file);
    sqlite3* raw = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &raw) != SQLITE_OK)
        throw std::runtime_error("cannot open the book");
    check(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000", nullptr,
                       nullptr, nullptr),
          raw);
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        check(sqlite3_prepare_v2(raw, sql, -1, &st, nullptr), raw);
        return st;
    };
    sqlite3_stmt* ins[2] = {prepare("INSERT INTO tball (num, h, t, l, cus, codeins) VALUES (?, ?, 0, 0, ?, 'h3')"),
                            prepare("INSERT INTO tballcus (num, h, t, l, cus, codeins) VALUES (?, ?, 0, 0, ?, 'h3')")};
    sqlite3_stmt* log = prepare("INSERT INTO tblog (s) VALUES ('6')");
    sqlite3_stmt* reads[] = {prepare("SELECT s FROM tblog ORDER BY id DESC LIMIT 1"),
                             prepare("SELECT back9 FROM backc"),
                             prepare("SELECT num, h, l, t, cus, tim, id, codeins, ti2 FROM tball WHERE id > "
                                     "(SELECT max(id) - 100 FROM tball) ORDER BY id"),
                             prepare("SELECT h FROM h3sum"), prepare("SELECT back4 FROM backc"),
                             prepare("SELECT count(*) FROM tball")};
    static const char* const orders[] = {"123", "132", "213", "231", "312", "321"};
    for (auto _ : state) {
        check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
        for (sqlite3_stmt* st : ins)
            for (const char* n : orders) {
                sqlite3_bind_text(st, 1, n, -1, SQLITE_STATIC);
                sqlite3_bind_int(st, 2, 50);
                sqlite3_bind_text(st, 3, "customer", -1, SQLITE_STATIC);
                check(sqlite3_step(st), raw);
                sqlite3_reset(st);
            }
        check(sqlite3_step(log), raw);
        sqlite3_reset(log);
        check(sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr), raw);
        for (sqlite3_stmt* st : reads) {
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            check(rc, raw);
            sqlite3_reset(st);
        }
    }
    for (sqlite3_stmt* st : ins)
        sqlite3_finalize(st);
    sqlite3_finalize(log);
    for (sqlite3_stmt* st : reads)
        sqlite3_finalize(st);
    sqlite3_close(raw);
}

} // namespace

BENCHMARK(BM_Mode1EntryAndRefresh_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_Mode1Entry_Form)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
