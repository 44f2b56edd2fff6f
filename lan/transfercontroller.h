#pragma once
// What the entry form does on the LAN, without its widgets: the send button's transfer, the automatic sending every
// 30 seconds, the 10-second poll of the arrival flag and its pause while the clerk types. The form connects the
// signals to its controls; the transfer itself is lan/transferengine.h.
#include "db/sessioncontext.h"
#include "lan/transferengine.h"
#include "lan/transferjob.h"
#include "ui/enabledtimer.h"
#include "ui/singleinstance.h"

#include <QObject>
#include <functional>
#include <optional>

namespace shell {
class Tmain;
}

namespace lan {

class TransferController : public QObject {
    Q_OBJECT
public:
    // The files, role and server of the run come from the context; networkUp says whether the main window's
    // address panel shows a network address (a client without one is warned at every poll).
    TransferController(db::SessionContext& context, std::function<bool()> networkUp,
                       QObject* parent = nullptr);
    // A copy still under way is waited for (it loses nothing) and its lock row removed.
    ~TransferController() override;

    // The controller of the open entry form, else nullptr: the settings window passes its choices on through it.
    static TransferController* instance() { return ui::SingleInstance<TransferController>::instance(); }

    // Both transfers write into the server's file only: without it (not found at start-up) neither runs.
    bool serverFileFound() const;
    db::SessionContext& context() const { return *m_context; }
    bool lanClient() const { return m_lanClient; }
    QString serverName() const { return m_serverName; }

    // back6: "0" the clerk sends, "1" automatic sending, "2" entry straight into the server's file.
    QString autoSendMode() const { return m_autoSendMode; }
    void setAutoSendMode(const QString& mode) { m_autoSendMode = mode; }
    // A LAN client in mode "2" keys straight into the server's file.
    bool keysIntoServer() const { return m_lanClient && m_autoSendMode == QLatin1String("2"); }
    // The book the clerk keys into, whose rows and totals the entry form shows.
    db::FileRef bookFile() const { return keysIntoServer() ? m_working : m_local; }
    // The role on the main window as the entry form opens: its panels and sending items. A LAN client's server
    // gets the settings columns its old row lacks.
    void showRole(shell::Tmain& main) const;
    // A LAN client whose server's file was not there at start-up works offline, says so once and cannot send;
    // false on a server and on a client that found the file.
    bool startWithoutServer();
    // back7: the automatic sending starts above this many waiting rows.
    int autoSendMinRows() const { return m_autoSendMinRows; }
    void setAutoSendMinRows(int rows) { m_autoSendMinRows = rows; }

    // Typing on a LAN client that sends by hand: a warning once the rows waiting reach the row limit of a transfer.
    void remindToSend() const;
    // The send button: the safety copy, the probe, the checks and the lock, then the copy on a thread of its own
    // while the form answers; the box that says how it went when it ends (transferEnded()).
    void send();
    // The automatic sending's tick: a LAN client in mode "1" sends once more rows wait than autoSendMinRows, as the
    // send button does.
    void autoSendTick();
    // A copy of the rows is under way.
    bool copying() const { return m_copy.job != nullptr; }
    // The poll's tick: on a client the automatic sending follows the waiting rows and the network is checked; on
    // the server the status shows who sends, and rows that arrived reload the form.
    void pollTick();

    // The automatic sending's timer (armed: the send button is painted red).
    void setAutoSendArmed(bool on) { m_autoSend->setEnabled(on); }
    bool autoSendArmed() const { return m_autoSend->enabled(); }
    // The poll's timer; typing, refreshes and cuts switch it off for their time.
    void setPollEnabled(bool on) { m_poll->setEnabled(on); }
    bool pollEnabled() const { return m_poll->enabled(); }
    // The poll stays off for the next seconds of the form's clock (a LAN client's poll is never paused).
    void pausePoll(int seconds) { m_pollPause = seconds; }
    int pollPause() const { return m_pollPause; }
    // One second of the form's clock: the pause counts down; the poll goes on once it has run out.
    void countDownPause();
    // Both timers off: the clerk has stopped the transfer warnings.
    void stop();

    // back4 of the server's file := "1" (the server reloads at its next poll) and the beep; a failure is ignored.
    void flagArrival();
    // "Checkการถ่ายโอน": kept with the working file, on a LAN client in the server's settings row.
    void setDeleteAfterSending(bool on);

signals:
    // The book changed (rows went to the server, or arrived on it): the form reads its grid and totals again.
    void reloadRequested();
    // The send button can be pressed, or not.
    void sendButtonEnabled(bool on);
    // How far a transfer has got, in percent (the form's bar).
    void progress(int percent);
    // The form's status line, and its line about the server's connection or who sends.
    void statusText(const QString& text);
    void serverText(const QString& text);
    // The rows went to the server: none wait on this PC.
    void rowsSent(int rows);
    // Seconds the poll stays paused, while more than none.
    void pauseLeft(int seconds);
    // A transfer started by send() or autoSendTick() has ended, its boxes shown.
    void transferEnded();

private:
    enum class Start { Copying, Busy, Failed }; // every start but Copying has been shown
    // Takes the lock and starts the copy; copyEnded() follows a start that gave Copying.
    Start startCopy(const QString& token, std::optional<int> total, bool clearOthers, bool automatic);
    void copyProgress(int percent, int rows);
    void copyEnded(const TransferJob::Result& result);
    void showFailure(const TransferJob::Result& result, bool automatic);
    // The copy under way: its job, its lock row, and whether the automatic sending started it.
    struct Copy {
        TransferJob* job = nullptr;
        QString token;
        bool automatic = false;
        bool halfWayFlagged = false;
    };
    transfer::Probe probeServer(const transfer::Probe& start) const;
    // The bet rows waiting on this PC; throws db::DbError.
    int waitingRows() const;

    db::SessionContext* m_context;
    db::FileRef m_local;
    db::FileRef m_working;
    bool m_serverFound = false;
    bool m_lanClient = false;
    QString m_serverName;
    std::function<bool()> m_networkUp;
    QString m_autoSendMode;
    int m_autoSendMinRows = 0;
    int m_pollPause = 0;
    ui::EnabledTimer* m_poll;
    ui::EnabledTimer* m_autoSend;
    Copy m_copy;
    ui::SingleInstance<TransferController> m_instance{this};
};

} // namespace lan
