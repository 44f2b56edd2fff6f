/*
 * Makes the databases the benchmarks run on, and a bare sqlite3 version of one entry to compare
 * against. copySharedBook has the installer build a folder and fillBook fill its book once per
 * key, then copies the file for the caller; onFreshBooks does this for each iteration and times
 * only the press. check() turns sqlite3 error codes into exceptions. Cleanup callbacks gather in
 * one list until runReleases runs them.
 */
#include "bench/book.h"

#include <vector>

#include "app/installer.h"
#include "db/connection.h"
#include "db/kinds.h"

#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include <random>
#include <stdexcept>
#include <string>

namespace bench {

namespace {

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

} // namespace

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3* openRaw(const QString& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the book");
    check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA busy_timeout=5000", nullptr,
                       nullptr, nullptr),
          db);
    return db;
}

void fillBook(const QString& path, const char* extraSql, int rowCount)
{
    sqlite3* raw = openRaw(path);
    // One transaction for both tables: without it each of the 400,000 inserts of a default book
    // would commit and sync on its own.
    check(sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr), raw);
    for (const char* table : {"tball", "tballcus"}) {
        sqlite3_stmt* st = nullptr;
        const std::string sql =
            std::string("INSERT INTO ") + table + " (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, ?, ?)";
        check(sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr), raw);
        // Seeded afresh for each table, so tball and tballcus get the same rows, and the same ones
        // on the next run. A row takes two draws, number then amount; changing their order changes
        // the data.
        std::mt19937 rows(7);
        for (int i = 0; i < rowCount; ++i) {
            const auto& k = db::kinds()[i % 10];
            const int digits = digitsOf(k.kind);
            // For three digits top becomes 1000, so the draw lies in 0 to 999 and a 7 is stored as
            // 007.
            int top = 1;
            for (int d = 0; d < digits; ++d)
                top *= 10;
            const std::string num =
                QString::number(int(rows() % top)).rightJustified(digits, QLatin1Char('0')).toStdString();
            const int amount = 1 + int(rows() % 100);
            // num dies at the end of this pass while the binding outlives it, so SQLite must take
            // its own copy; the customer literal lasts and needs none.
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
    // Runs before the COMMIT, so it sees the inserted rows and must not open a transaction itself;
    // ANALYZE then takes its changes into account too.
    if (extraSql)
        check(sqlite3_exec(raw, extraSql, nullptr, nullptr, nullptr), raw);
    check(sqlite3_exec(raw, "COMMIT; ANALYZE", nullptr, nullptr, nullptr), raw);
    sqlite3_close(raw);
}

void copySharedBook(const QString& path, const char* extraSql, int rows)
{
    struct Shared {
        QTemporaryDir dir;
        QString file;
    };
    static std::map<std::pair<std::string, int>, std::unique_ptr<Shared>> books;
    // Keyed by the SQL's text rather than its pointer, so equal strings at different addresses
    // share a book.
    auto& shared = books[{extraSql ? extraSql : "", rows}];
    if (!shared) {
        auto made = std::make_unique<Shared>();
        const QString folder = made->dir.path() + QStringLiteral("/");
        install::makeProgramFolder(folder);
        made->file = folder + QStringLiteral("db/quibrel.mde");
        fillBook(made->file, extraSql, rows);
        // Stored only once filled: if a step above throws, the entry stays null and the next call
        // builds it again.
        shared = std::move(made);
    }
    QFile::remove(path);
    if (!QFile::copy(shared->file, path))
        throw std::runtime_error("cannot copy the book");
}

writers::EntryInput mode1Entry()
{
    writers::EntryInput in;
    in.fields.num = QStringLiteral("123");
    in.fields.n1 = QStringLiteral("50");
    in.customer.name = QStringLiteral("customer");
    in.book.maxAmountPerEntry = 100000;
    return in;
}

RawMode1Entry::RawMode1Entry(sqlite3* db) : m_db(db)
{
    check(sqlite3_prepare_v2(db, "INSERT INTO tball (num, h, t, l, cus, codeins) VALUES (?, ?, 0, 0, ?, 'h3')", -1,
                             &m_ins[0], nullptr),
          db);
    check(sqlite3_prepare_v2(db, "INSERT INTO tballcus (num, h, t, l, cus, codeins) VALUES (?, ?, 0, 0, ?, 'h3')", -1,
                             &m_ins[1], nullptr),
          db);
    check(sqlite3_prepare_v2(db, "INSERT INTO tblog (s) VALUES ('6')", -1, &m_log, nullptr), db);
}

// Has to run before the handle is closed: sqlite3_close refuses with SQLITE_BUSY while statements
// are open.
RawMode1Entry::~RawMode1Entry()
{
    for (sqlite3_stmt* st : m_ins)
        sqlite3_finalize(st);
    sqlite3_finalize(m_log);
}

void RawMode1Entry::run()
{
    // The six orders of 123. Each goes into both tables, so a run inserts 12 bet rows and one log
    // row.
    static const char* const orders[] = {"123", "132", "213", "231", "312", "321"};
    check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), m_db);
    for (sqlite3_stmt* st : m_ins)
        for (const char* n : orders) {
            sqlite3_bind_text(st, 1, n, -1, SQLITE_STATIC);
            sqlite3_bind_int(st, 2, 50);
            sqlite3_bind_text(st, 3, "customer", -1, SQLITE_STATIC);
            check(sqlite3_step(st), m_db);
            sqlite3_reset(st);
        }
    check(sqlite3_step(m_log), m_db);
    sqlite3_reset(m_log);
    check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db);
}

namespace {
std::vector<std::function<void()>>& releases()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void onFreshBooks(benchmark::State& state, const std::function<void(db::Connection&)>& press,
                  const std::function<void(db::Connection&)>& prepare)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/quibrel.mde");
    for (auto _ : state) {
        state.PauseTiming();
        copySharedBook(path);
        std::shared_ptr<db::Connection> c = db::Connection::open(db::jetConnectionString(path));
        if (prepare)
            prepare(*c);
        state.ResumeTiming();
        press(*c);
        state.PauseTiming();
        // Closed before the next pass replaces the file at the same path, and outside the measured
        // time.
        c.reset();
        state.ResumeTiming();
    }
}

void releaseBeforeExit(std::function<void()> release) { releases().push_back(std::move(release)); }

void runReleases()
{
    // A callback must not register another one: push_back could move the list while this loop
    // walks it.
    for (const auto& release : releases())
        release();
    releases().clear();
}

} // namespace bench
