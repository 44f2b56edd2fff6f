// Jobs off the interface thread: the loop turns while the work runs, the cancel button stops it, a failure comes
// back with its reason, and a read-only job cannot write the file it reads.
#include "db/dataset.h"
#include "jobs/job.h"
#include "tests/support/fixture.h"

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The bar of the running job, once it shows.
QProgressDialog* bar()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->objectName() == "jobProgress" && d->isVisible())
            return d;
    return nullptr;
}

TEST(Jobs, TheLoopTurnsWhileTheWorkRunsAndTheCancelButtonStopsIt)
{
    int turns = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++turns;
        if (QProgressDialog* b = bar(); b && turns == 5)
            QTest::mouseClick(b->findChild<QPushButton*>(), Qt::LeftButton);
    });
    clock.start(10);
    const jobs::Result r = jobs::run(QStringLiteral("งาน"), [](jobs::Progress& p) {
        p.setTotal(100000);
        for (int i = 0; i < 100000; ++i) {
            p.setDone(i);
            if (p.cancelled())
                return false;
            QThread::msleep(1);
        }
        return true;
    });
    EXPECT_EQ(r.outcome, jobs::Outcome::Cancelled);
    EXPECT_GE(turns, 5);
    EXPECT_EQ(bar(), nullptr);
}

TEST(Jobs, AFailureComesBackWithItsReason)
{
    const jobs::Result r =
        jobs::run(QStringLiteral("งาน"), [](jobs::Progress&) -> bool { throw db::DbError(QStringLiteral("disk")); });
    EXPECT_EQ(r.outcome, jobs::Outcome::Failed);
    EXPECT_EQ(r.error, "disk");
}

TEST(Jobs, AReadOnlyJobReadsTheFileAndCannotWriteIt)
{
    testsupport::ProgramFolder folder;
    QString read;
    const jobs::Result r = jobs::runReadOnly(
        QStringLiteral("งาน"), folder.connectionString(), [&read](std::shared_ptr<db::Connection> c, jobs::Progress&) {
            read = db::scalar(*c, QStringLiteral("select count(*) from tball")).toString();
            db::execute(*c, QStringLiteral("insert into tball (num) values ('1')"));
            return true;
        });
    EXPECT_EQ(read, "0");
    EXPECT_EQ(r.outcome, jobs::Outcome::Failed);
    auto c = folder.connect();
    EXPECT_EQ(testsupport::readText(*c, QStringLiteral("select count(*) from tball")), "0");
}

} // namespace
