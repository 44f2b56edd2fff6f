#pragma once
// The checks of a book file at start. The quick one does not grow with the book, so the start stays as fast at a
// million rows as at a thousand; the full check of every page runs afterwards on a read-only connection of its own,
// off the interface thread.
#include "db/connection.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

struct sqlite3;

namespace db {

// Lets another thread stop a running full check.
class CheckInterrupt {
public:
    // False when the check was stopped before it began.
    bool attach(sqlite3* db);
    void detach();
    void stop();

private:
    std::mutex m_lock;
    sqlite3* m_db = nullptr;
    bool m_stopped = false;
};

// The header of the file (what SQLite writes in its first 100 bytes), the page size and count against the file's
// size (a file cut at its tail is shorter than its pages), then the schema and cstr read. Changes nothing. Throws
// DbError naming what is wrong: a missing file, a file that is no database, a cut or damaged file.
void quickFileCheck(Connection& c);

// The check of every page (PRAGMA quick_check) of a file on a thread of its own. finished() comes on the thread
// that started it, with an empty text for a sound file, else the damage found. Released while it runs, it stops
// the check and waits for the thread (finished() then does not come).
class FullFileCheck : public QObject {
    Q_OBJECT
public:
    explicit FullFileCheck(const QString& filePath, QObject* parent = nullptr);
    ~FullFileCheck() override;
    void start();
    bool running() const { return m_thread.joinable() && !m_done; }

signals:
    void finished(const QString& damage);

private:
    void run();

    QString m_path;
    std::thread m_thread;
    CheckInterrupt m_interrupt;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_done{false};
};

// What PRAGMA integrity_check finds on c (pages, and indexes against their tables): empty for a sound file, else
// the damage. Throws DbError when the check cannot run.
QString integrityFault(Connection& c);

// What a full check finds, on the calling thread: empty for a sound file. Used by the check above and by tests.
QString fullFileCheck(const QString& filePath, CheckInterrupt* interrupt = nullptr);

} // namespace db
