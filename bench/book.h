#pragma once
// The book the benchmarks run on: 200,000 bet rows spread over the ten kinds, mirrored in tballcus.
#include <QString>
#include <sqlite3.h>

namespace bench {

constexpr int kBookRows = 200000;

// Throws with the database's text unless rc is a success code of sqlite3.
void check(int rc, sqlite3* db);

// A raw handle on a book with the settings of db::Connection.
sqlite3* openRaw(const QString& path);

// Fills tball and tballcus of the book file with the same kBookRows rows, runs extraSql (or nothing) in the same
// transaction, and analyses the file.
void fillBook(const QString& path, const char* extraSql = nullptr);

} // namespace bench
