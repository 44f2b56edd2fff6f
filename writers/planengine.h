#pragma once
// The writing of a plan into the book.
#include "db/connection.h"
#include "writers/plan.h"

namespace writers {

// Runs a plan: the staging table and every bet row on the bet file in one transaction (or inside the caller's, when one is open on
// it), and the log rows on the local file. When both are one file the log rows join that transaction; on
// another file (a LAN client entering into the server's file) they are committed right after the bet rows.
// A failing statement throws db::DbError with the database's text and leaves nothing of the plan; only a
// failure of that last commit on another file can leave the bet rows without their log row.
// A refused plan writes nothing. Returns the tball rows written.
int execute(const Plan& plan, db::Connection& bets, db::Connection& local);

} // namespace writers
