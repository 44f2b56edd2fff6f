#pragma once
// A copy of a live database file made with SQLite's online backup a few pages at a time from the program's own
// connection on it, between the other events of the loop, so the windows keep answering while a large file is
// copied. Writes made through that connection meanwhile are carried into the copy; a write by another connection
// (a LAN peer) starts the copy again, and a file that peers keep changing is copied in one go on a thread of its own
// (they wait for it as for any reader). The copy is written beside its target as target + ".part", put on the disk
// and renamed over the target only when complete, on a thread of its own, so a half copy never stands under the
// target's name and the interface never waits for the disk.
#include "db/connection.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

class QTimer;
struct sqlite3;
struct sqlite3_backup;

namespace db {

class OnlineCopy : public QObject {
    Q_OBJECT
public:
    // Starts copying the file of source to target (its folder must exist). A part file that an earlier run left
    // behind is removed first. A failure to start is reported by finished() from the event loop, as any other.
    OnlineCopy(std::shared_ptr<Connection> source, const QString& target, QObject* parent = nullptr);
    // An unfinished copy is abandoned and its part file removed.
    ~OnlineCopy() override;

    QString target() const { return m_target; }
    QString partFile() const { return m_target + QStringLiteral(".part"); }
    bool isRunning() const { return m_source != nullptr; }

    // A copy that peers restart this often is made in one go.
    static constexpr int MaxRestarts = 8;

signals:
    // The share of the pages copied so far, 0 .. 100.
    void progress(int percent);
    // Once: ok when the target now holds the copy; otherwise the reason, and no part file is left.
    void finished(bool ok, const QString& error);

private:
    QString begin(); // empty, or why the copy cannot start
    void step();
    // The rest off the interface thread: the whole copy when oneGo, then the sync and the rename.
    void finishOnThread(bool oneGo);
    void end(const QString& error);
    void closeDestination();

    std::shared_ptr<Connection> m_source;
    QString m_target;
    QString m_startError;
    QTimer* m_turn = nullptr;
    sqlite3* m_destination = nullptr;
    sqlite3_backup* m_backup = nullptr;
    int m_remaining = -1;
    int m_restarts = 0;
    std::thread m_worker;
    std::atomic<bool> m_abandoned{false};
};

} // namespace db
