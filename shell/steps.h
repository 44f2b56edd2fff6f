#pragma once
// How a handler's steps meet a failed statement: each step stands alone, so one failure is seen once and the next
// step still runs.
#include "db/connection.h"

#include <functional>

namespace shell {

// Runs one step; a failed statement (db::DbError) is shown in an error box with the database's text and ends
// this step only.
void runStep(const std::function<void()>& step);
// Runs a step whose failure the program goes on without: the reason goes to the log, prefixed by what.
void ignoreFailure(const char* what, const std::function<void()>& step);
// Runs a change on the file in one transaction; a failed statement is shown, nothing of the change is kept, and the
// result is false.
bool changeInOneTransaction(const db::FileRef& file, const std::function<void(db::Connection&)>& change);

} // namespace shell
