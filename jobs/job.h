#pragma once
// Long jobs off the interface thread: a big report to a PDF file or a printer, and the jobs that read the whole
// book. The work runs on a thread of its own (a read-only job on a read-only connection of its own on the file);
// meanwhile a progress bar with a cancel button shows and the event loop keeps running, so every window keeps
// answering. The call returns when the work has ended.
//
//     jobs::Result r = jobs::runReadOnly(caption, session.workingConnectionString(),
//         [](std::shared_ptr<db::Connection> c, jobs::Progress& p) {
//             p.setTotal(n);
//             for (...) { ...; p.setDone(i); if (p.cancelled()) return false; }
//             return true;
//         }, parentWindow);
#include "db/connection.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace jobs {

// What the work tells the bar and asks of it; used from the work's thread.
class Progress {
public:
    // 0 or less: the bar runs without an end.
    void setTotal(qint64 total) { m_total = total; }
    void setDone(qint64 done) { m_done = done; }
    // The cancel button was pressed: the work stops at its next chance, leaving nothing half made.
    bool cancelled() const { return m_cancelled; }

    qint64 total() const { return m_total; }
    qint64 done() const { return m_done; }
    void cancel() { m_cancelled = true; }

private:
    std::atomic<qint64> m_total{0};
    std::atomic<qint64> m_done{0};
    std::atomic<bool> m_cancelled{false};
};

enum class Outcome { Done, Cancelled, Failed };

struct Result {
    Outcome outcome = Outcome::Done;
    QString error; // Failed: the work's reason (a db::DbError's or std::exception's text)
    // Failed by a statement: the failure itself, for the error policy to tell and log.
    std::optional<db::DbError> failure;
};

// The work returns false when it stopped for the cancel button; it may throw db::DbError or std::exception to fail.
using Work = std::function<bool(Progress&)>;
using ReadWork = std::function<bool(std::shared_ptr<db::Connection> connection, Progress&)>;

// Runs work on a thread of its own; the bar shows caption, modal to parent's window (to every window without one).
Result run(const QString& caption, Work work, QWidget* parent = nullptr);
// The same on a read-only connection of the work's own on the file of connectionString, opened on its thread.
Result runReadOnly(const QString& caption, const QString& connectionString, ReadWork work, QWidget* parent = nullptr);

} // namespace jobs
