#pragma once
// One copy of lan/transferengine.h on a thread of its own, with connections of its own on both files: the interface
// answers and the clerk keys while the rows go.
#include "lan/transferengine.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lan {

class TransferJob : public QObject {
    Q_OBJECT
public:
    struct Result {
        bool ok = false;
        transfer::Sent sent;
        bool serverFileChanged = false; // the failure was the server's file gone or replaced
        QString error;                  // the technical text of a failure, for the log
    };

    TransferJob(const QString& localConnection, const QString& serverConnection, const QString& identity,
                QObject* parent = nullptr);
    // Released while it runs, it waits for the copy's end (which loses nothing, see lan/transferengine.h) and delivers
    // nothing more.
    ~TransferJob() override;
    void start();
    bool running() const;

signals:
    // On the thread that made the job. The copy waits until the handlers have run, so that what they see of the
    // files is what the percent says; a handler must not write the server's file (the copy holds its write lock).
    void progress(int percent, int rows);
    // Once, on the thread that made the job.
    void finished(const lan::TransferJob::Result& result);

private:
    void run();
    // On the worker: hands the progress over and waits until it has been handled or the job is released.
    void report(int percent, int rows);

    QString m_local, m_server, m_identity;
    std::thread m_thread;
    mutable std::mutex m_lock;
    std::condition_variable m_handled;
    int m_posted = 0;   // progress handed over
    int m_taken = 0;    // progress handled
    bool m_released = false;
    bool m_done = false;
};

} // namespace lan
