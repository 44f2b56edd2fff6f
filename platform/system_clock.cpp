#include "platform/system_services.h"

#include <QThread>

namespace platform {

QDateTime SystemClock::now() { return QDateTime::currentDateTime(); }

void SystemClock::pause(int ms)
{
    if (ms > 0)
        QThread::msleep(ulong(ms));
}

} // namespace platform
