/*
 * Runs a piece of work on a second thread while a nested event loop keeps the interface alive. The
 * two sides meet only in the atomics of Progress, the ended flag and the result, which the
 * interface thread reads after the join. A timer polls them, so the worker never touches a widget.
 */
#include "jobs/job.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <exception>
#include <thread>

namespace jobs {

Result run(const QString& caption, Work work, QWidget* parent)
{
    Progress progress;
    Result result;
    std::atomic<bool> ended{false};

    QProgressDialog bar(caption, QStringLiteral("ยกเลิก"), 0, 0, parent);
    bar.setObjectName(QStringLiteral("jobProgress"));
    bar.setWindowTitle(caption);
    bar.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Without these two settings, reaching the maximum would reset and hide the bar while the work
    // is still finishing.
    bar.setAutoClose(false);
    bar.setAutoReset(false);
    bar.setMinimumDuration(0);
    QObject::connect(&bar, &QProgressDialog::canceled, &bar, [&] {
        progress.cancel();
        bar.setLabelText(QStringLiteral("กำลังยกเลิก..."));
        if (QPushButton* b = bar.findChild<QPushButton*>())
            b->setEnabled(false);
    });

    std::thread worker([&] {
        try {
            const bool finished = work(progress);
            result.outcome = finished ? Outcome::Done : Outcome::Cancelled;
        } catch (const db::DbError& e) {
            result = {Outcome::Failed, e.text(), e};
        } catch (const std::exception& e) {
            result = {Outcome::Failed, QString::fromUtf8(e.what())};
        }
        // Set last, after the result is complete, on the failure paths too; the poll ends the loop
        // on it.
        ended = true;
    });

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const qint64 total = progress.total();
        if (total > 0) {
            // The bar counts in ints; a long job is shown in thousandths.
            bar.setMaximum(1000);
            // With 250 of 2000 done the bar stands at 125 of 1000; a count beyond the total is
            // held at 1000.
            bar.setValue(int(std::min<qint64>(1000, progress.done() * 1000 / total)));
        }
        if (ended)
            loop.quit();
    });
    poll.start(30);
    bar.show();
    loop.exec();
    poll.stop();
    worker.join();
    bar.hide();
    return result;
}

Result runReadOnly(const QString& caption, const QString& connectionString, ReadWork work, QWidget* parent)
{
    return run(
        caption,
        [connectionString, work = std::move(work)](Progress& p) {
            // Opened on the work's thread, which alone uses it; closed there too.
            std::shared_ptr<db::Connection> c = db::Connection::openReadOnly(connectionString);
            const bool finished = work(c, p);
            // Work that stored its own copy of the pointer would keep the connection open past
            // this point.
            c.reset();
            return finished;
        },
        parent);
}

} // namespace jobs
