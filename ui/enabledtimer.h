#pragma once
// Header only: every window keeps its timers the same way.
#include <QTimer>

namespace ui {

// A timer with an "Enabled" switch: switching on a timer that runs already does not restart its interval
// (QTimer::start() would), so a handler that keeps switching it on does not keep postponing it; off stops it.
class EnabledTimer : public QTimer {
public:
    EnabledTimer(int intervalMs, bool enabled, QObject* parent) : QTimer(parent)
    {
        setInterval(intervalMs);
        setEnabled(enabled);
    }
    void setEnabled(bool on)
    {
        if (on && !isActive())
            start();
        else if (!on)
            stop();
    }
    bool enabled() const { return isActive(); }
};

} // namespace ui
