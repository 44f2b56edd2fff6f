#pragma once
// The book the benchmarks run on: 200,000 bet rows (or as many as told) over the ten kinds, mirrored in tballcus.
#include "writers/plan.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <sqlite3.h>

namespace db {
class Connection;
}

namespace bench {

constexpr int kBookRows = 200000;
// The log row of one entry of six rows: the books of the entry benchmarks hold it, so that the first entry reads
// the count of the one before as every later one does.
constexpr const char* kEntryLogRow = "INSERT INTO tblog (s) VALUES ('6')";

// Throws with the database's text unless rc is a success code of sqlite3.
void check(int rc, sqlite3* db);

// A raw handle on a book with the settings of db::Connection.
sqlite3* openRaw(const QString& path);

// Fills tball and tballcus of the book file with the same rows (kBookRows unless told), runs extraSql (or nothing)
// in the same transaction, and analyses the file.
void fillBook(const QString& path, const char* extraSql = nullptr, int rows = kBookRows);

// Filling a book of a million rows takes long: each (rows, extraSql) is filled once per benchmark program, in a
// program folder of its own, and copied from there. Puts a copy of that book at path, replacing the file there.
void copySharedBook(const QString& path, const char* extraSql = nullptr, int rows = kBookRows);

// Times press on a fresh copy of the shared book at each iteration, on a connection of its own; prepare (when given)
// runs on the copy first, outside the measured time.
void onFreshBooks(benchmark::State& state, const std::function<void(db::Connection&)>& press,
                  const std::function<void(db::Connection&)>& prepare = {});

// What a benchmark keeps open across its repetitions (connections to its copies) is let go by release, which main()
// runs before the application object goes: a connection closed after it would reach Qt's SQL registry when it is
// gone.
void releaseBeforeExit(std::function<void()> release);
void runReleases();

// What the form hands the writer for a mode-1 entry of 123 at 50 for "customer".
writers::EntryInput mode1Entry();

// One mode-1 entry of 123 on raw sqlite3 calls: six rows into tball and tballcus and the log row, one transaction.
class RawMode1Entry {
public:
    explicit RawMode1Entry(sqlite3* db);
    ~RawMode1Entry();
    RawMode1Entry(const RawMode1Entry&) = delete;
    RawMode1Entry& operator=(const RawMode1Entry&) = delete;
    void run();

private:
    sqlite3* m_db;
    sqlite3_stmt* m_ins[2] = {nullptr, nullptr};
    sqlite3_stmt* m_log = nullptr;
};

} // namespace bench
