#include "platform/system_services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace platform {

QDateTime SystemClock::now() { return QDateTime::currentDateTime(); }

void SystemClock::pause(int ms)
{
    if (ms <= 0)
        return;
    // On the interface thread the loop keeps turning meanwhile (painting, the copy's progress, timers), without
    // the clerk's keys and clicks, which would act in the middle of the step that paused.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread()) {
        QEventLoop loop;
        QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    QThread::msleep(ulong(ms));
}

} // namespace platform
