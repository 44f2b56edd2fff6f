#pragma once
// The one way a failed statement reaches the clerk: a clear Thai message naming what failed and what to do, one
// box at a time; the technical text (the driver's words and the statement) goes to the program folder's log.
#include "db/connection.h"

#include <QString>
#include <functional>

namespace ui {

enum class FailureKind {
    ReadOnlyFolder, // the program folder (or its book) takes no writes
    DiskFull,
    ServerUnreachable, // the server's file, or its share, cannot be reached
    Damaged,           // the file is not a sound database
    Other,
};

// What kind of failure the driver's text tells of; file is the path the failing step worked on, when known.
FailureKind classify(const QString& technicalText, const QString& file = QString());

// The clerk's message for a failure of kind; what names the step that failed ("บันทึกการตั้งค่า"), or is empty.
QString clerkMessage(FailureKind kind, const QString& what = QString());

// Shows the clerk's message of a failure and logs its technical text. A db::Refusal is the clerk's own message and
// is shown as it stands. While a failure's box is open, or when a failure of the same cause (a read-only folder, a
// full disk, the server, a damaged file) was shown in this turn of the event loop, the failure only goes to the
// log: one cause is told once.
void showFailure(const db::DbError& e, const QString& what = QString());
// A failure the program goes on without, on purpose: why (what is lost) goes to the log with the technical text.
void logFailure(const QString& why, const QString& technicalText);

// Runs one step; a failure is shown and ends this step only. False when it failed.
bool runStep(const std::function<void()>& step, const QString& what = QString());
// Runs a step whose failure the program goes on without: why goes to the log with the failure. False when it failed.
bool ignoreFailure(const QString& why, const std::function<void()>& step);
// Runs a change on the file in one transaction; a failure is shown, nothing of the change is kept, and the result is
// false.
bool changeInOneTransaction(const db::FileRef& file, const std::function<void(db::Connection&)>& change,
                            const QString& what = QString());

// The log file: "quibrel.log" in the program folder, moved to "quibrel.log.1" (and that one to ".2") when a line
// would take it past its cap. A log that cannot be written leaves the lines to the debug output.
class FailureLog {
public:
    static QString path();
    static qint64 cap();
    // For the tests: a smaller cap; 0 gives the default back.
    static void setCap(qint64 bytes);
    static void append(const QString& line);
};

// Forgets the failures shown so far (between tests, with the rest of the program's state).
void resetFailures();

} // namespace ui
