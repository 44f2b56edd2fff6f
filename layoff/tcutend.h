#pragma once
// "ตัดยอดเกินตามค่าอั้น": the end-of-period cut of all ten kinds by their keep limits in one numbered round
// (CutAllKindsOverLimit). Three seconds after it is shown the window runs the cut with its progress and status
// text; it needs no input. The opener (the main menu's "ตัดยอด") makes the safety copy first and keeps the session's
// cutRunning from the window's creation until closed().
#include "db/connection.h"
#include "ui/singleinstance.h"

#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

namespace layoff {

class Tcutend : public QWidget {
    Q_OBJECT
public:
    // workingConnectionString: the file the cut changes, whose backc.back19 gives HalfLimitedNumbers.
    Tcutend(const QString& workingConnectionString, int lotteryVariant, QWidget* parent = nullptr);

    // The open window, or nullptr.
    static Tcutend* instance();
    // Made at the end of every run: the report of the round's lay-offs (the reports register it).
    static void setRoundReport(std::function<void()> open);

    QProgressBar* pg1 = nullptr;
    QLabel* St1 = nullptr;
    QTimer* Timer1 = nullptr; // 3,000 ms, once: the cut
    QTimer* Timer3 = nullptr; // 1,000 ms: the closing countdown

    void FormShow();
    void Timer1Timer();
    void Timer3Timer();

    // HalfLimitedNumbers as read when the window was made.
    bool halfLimitedNumbers() const { return m_halfLimited; }
    // The round of the run; 0 until one was made.
    int round() const { return m_round; }

signals:
    // The run changed the book (also when it stopped at a failure after some kinds).
    void bookChanged();
    void closed();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormCreate();
    void CutAllKindsOverLimit();
    void showStatus(const QString& text);
    void showProgress(int percent);

    db::FileRef m_work;
    int m_variant = 0;
    bool m_halfLimited = false;
    int m_round = 0;
    int m_countdown = 0;
    bool m_shown = false;
    ui::SingleInstance<Tcutend> m_instance{this};
};

} // namespace layoff
