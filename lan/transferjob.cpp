/*
 * Runs one copy on a worker thread and passes its progress and result to the thread the job lives
 * on. The worker enters run(), and each progress call posts a queued handler and blocks until that
 * handler has run or the job is released. The flags and m_taken are shared under m_lock, and
 * m_handled wakes the waiting worker.
 */
#include "lan/transferjob.h"

namespace lan {

TransferJob::TransferJob(const QString& localConnection, const QString& serverConnection, const QString& identity,
                         QObject* parent)
    : QObject(parent), m_local(localConnection), m_server(serverConnection), m_identity(identity)
{
}

TransferJob::~TransferJob()
{
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // Set before the join: this thread can handle no queued progress while it joins, so a
        // worker still waiting in report() would otherwise block both for good.
        m_released = true;
    }
    m_handled.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void TransferJob::start()
{
    // A thread that has ended stays joinable until joined, so a second start does nothing even
    // after the copy is over.
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this] { run(); });
}

bool TransferJob::running() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_thread.joinable() && !m_done;
}

void TransferJob::report(int percent, int rows)
{
    std::unique_lock<std::mutex> hold(m_lock);
    if (m_released)
        return;
    const int ticket = ++m_posted;
    hold.unlock();
    QMetaObject::invokeMethod(
        this,
        [this, percent, rows, ticket] {
            emit progress(percent, rows);
            {
                const std::lock_guard<std::mutex> taken(m_lock);
                m_taken = ticket;
            }
            m_handled.notify_all();
        },
        Qt::QueuedConnection);
    hold.lock();
    // The condition is tested under the lock before sleeping, so a handler that ran before this
    // wait is not missed.
    m_handled.wait(hold, [&] { return m_released || m_taken >= ticket; });
}

void TransferJob::run()
{
    Result result;
    try {
        result.sent = transfer::sendOnOwnConnections(m_local, m_server, m_identity,
                                                     [this](int percent, int rows) { report(percent, rows); });
        result.ok = true;
    } catch (const transfer::ServerFileChanged& e) {
        // Caught ahead of DbError, its base class, which would otherwise take it and leave the
        // flag unset.
        result.serverFileChanged = true;
        result.error = e.text();
    } catch (const db::DbError& e) {
        result.error = e.text();
    }
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_done = true;
        if (m_released)
            return;
    }
    QMetaObject::invokeMethod(this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}

} // namespace lan
