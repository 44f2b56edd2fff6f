#pragma once
// The longest the event loop was away between two turns while watched: a timer fires at every turn, so the gap
// between two firings is how long a key or a paint would have waited.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace bench {

class LoopTurns {
public:
    LoopTurns()
    {
        QObject::connect(&m_turns, &QTimer::timeout, [this] { note(); });
    }
    void start()
    {
        m_since.start();
        m_turns.start(0);
    }
    // The gap up to now counts too.
    void stop()
    {
        note();
        m_turns.stop();
    }
    double longestMs() const { return m_longest; }

private:
    void note()
    {
        m_longest = std::max(m_longest, m_since.nsecsElapsed() / 1e6);
        m_since.restart();
    }

    QElapsedTimer m_since;
    QTimer m_turns;
    double m_longest = 0;
};

} // namespace bench
