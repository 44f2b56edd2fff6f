#include "lan/transfercontroller.h"

#include "db/schema.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"
#include "ui/failures.h"

#include <QFileInfo>
#include <QPointer>

namespace lan {

namespace {

const QString kTransferCaption = QStringLiteral("การถ่ายโอนข้อมูล");
constexpr int kTransferBoxMs = 6000;
constexpr int kPollMs = 10000;
constexpr int kAutoSendMs = 30000;

// While a transfer runs, the other handlers that would start one or read the server's lock leave it alone. A copy
// that goes on after the handler has returned keeps the mark until it ends.
class Running {
public:
    Running() { transfer::state().running = true; }
    ~Running()
    {
        if (m_held)
            transfer::state().running = false;
    }
    void handOver() { m_held = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool m_held = true;
};

void refuse(const QString& text) { platform::dialogs().message(text, platform::BoxKind::Error); }

QString busyText(const QString& holder)
{
    return QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้เพราะ เครื่อง ") + holder + QStringLiteral(" กำลังถ่ายโอน");
}

// Whether the file is at its path: a share gone leaves none.
bool fileThere(const db::File& file)
{
    try {
        return QFileInfo(db::filePathOf(file.connectionString())).isFile();
    } catch (const db::DbError&) {
        return false;
    }
}

// Whether a copy of rows reports exactly half of its rows at some row, as the arrival's half-way flag has always
// followed it: two rows do (the first is 50 %), three do not (33 %, then 66 %).
bool reachesHalfWay(int rows)
{
    return rows > 0 && (rows + 1) / 2 * 100 / rows == 50;
}

// The warnings of the poll and of the automatic transfer share one count: from the fifth on, no box.
void countedWarning(const QString& text, platform::BoxKind kind)
{
    int& shown = transfer::state().warningCount;
    ++shown;
    if (shown < 5)
        platform::dialogs().message(text, kind);
}

} // namespace

TransferController::TransferController(db::SessionContext& context, std::function<bool()> networkUp,
                                       QObject* parent)
    : QObject(parent), m_context(&context), m_local(context.localFile()), m_working(context.workingFile()),
      m_serverFound(context.serverFileFound()), m_lanClient(context.isLanClient()), m_serverName(context.serverName()),
      m_networkUp(std::move(networkUp)), m_poll(new ui::EnabledTimer(kPollMs, false, this)),
      m_autoSend(new ui::EnabledTimer(kAutoSendMs, false, this))
{
    connect(m_poll, &QTimer::timeout, this, &TransferController::pollTick);
    connect(m_autoSend, &QTimer::timeout, this, &TransferController::autoSendTick);
}

TransferController::~TransferController()
{
    if (!m_copy.job)
        return;
    delete m_copy.job;
    transfer::releaseLock(m_working, m_copy.token);
    transfer::state().running = false;
}

void TransferController::showRole(shell::Tmain& main) const
{
    if (!m_lanClient) {
        main.setPanel(2, QStringLiteral("ระบบServer"));
        main.autosent1->setEnabled(false);
        main.allsent1->setVisible(false);
        main.setPanel(1, QStringLiteral("Db=Local "));
        main.loadsent1->setEnabled(false);
        return;
    }
    main.autosent1->setEnabled(true);
    main.setPanel(2, QStringLiteral("ระบบLan"));
    // A server that cannot take the new settings columns keeps its old row; the client works without them.
    ui::ignoreFailure("The server's settings row keeps its 19 columns:", [&] {
        db::Connection& c = m_working->connection();
        if (c.columnCount(QStringLiteral("backc")) == 19)
            db::schema::upgradeBackc(c);
    });
    if (keysIntoServer())
        main.setPanel(2, QStringLiteral("ระบบLan=Auto"));
    main.setPanel(1, QStringLiteral("Db=") + m_serverName);
}

bool TransferController::startWithoutServer()
{
    if (!m_lanClient || m_serverFound)
        return false;
    platform::dialogs().message(QStringLiteral("ERROR1ไม่สามารถเชื่อมต่อกับเครื่อง") + m_serverName,
                                platform::BoxKind::Information);
    m_context->setServerOffline(true);
    emit sendButtonEnabled(false);
    return true;
}

bool TransferController::serverFileFound() const { return m_serverFound && m_working != m_local; }

transfer::Probe TransferController::probeServer(const transfer::Probe& start) const
{
    return serverFileFound() ? transfer::probe(m_working, start) : start;
}

int TransferController::waitingRows() const
{
    return transfer::waitingRows(m_local->connection());
}

void TransferController::flagArrival()
{
    if (serverFileFound())
        ui::ignoreFailure("The server reloads at the next arrival flag:", [&] {
            db::Settings(m_working->currentConnection()).setArrivalFlag(true);
        });
    platform::sounds().play(QStringLiteral("sound\\beep.wav"));
}

void TransferController::setDeleteAfterSending(bool on)
{
    ui::runStep([&] { db::Settings(m_working).setDeleteAfterSending(on); });
}

TransferController::Start TransferController::startCopy(const QString& token, std::optional<int> total,
                                                        bool clearOthers, bool automatic)
{
    try {
        const transfer::Lock lock =
            transfer::takeLock(m_working, token, shell::app().LocalIPAddress, total, clearOthers);
        if (!lock.taken) {
            refuse(busyText(lock.holder));
            return Start::Busy;
        }
        const QString identity = transfer::sendingIdentity(m_local->connection());
        m_copy = {new TransferJob(m_local->connectionString(), m_working->connectionString(), identity, this), token,
                  automatic};
    } catch (const db::DbError& e) {
        TransferJob::Result failed;
        failed.error = e.text();
        failed.serverFileChanged = !fileThere(*m_working);
        showFailure(failed, automatic);
        return Start::Failed;
    }
    connect(m_copy.job, &TransferJob::progress, this, &TransferController::copyProgress);
    connect(m_copy.job, &TransferJob::finished, this, &TransferController::copyEnded);
    m_copy.job->start();
    return Start::Copying;
}

void TransferController::copyProgress(int percent, int rows)
{
    emit progress(percent);
    // The server learns of the rows when they are committed; the clerk hears them half way there.
    if (!m_copy.automatic && percent >= 50 && !m_copy.halfWayFlagged) {
        m_copy.halfWayFlagged = true;
        if (reachesHalfWay(rows))
            platform::sounds().play(QStringLiteral("sound\\beep.wav"));
    }
}

void TransferController::showFailure(const TransferJob::Result& result, bool automatic)
{
    // The clerk reads what to do; the log keeps the technical text.
    qWarning("LAN transfer failed: %s", qPrintable(result.error));
    QString text = QStringLiteral("ถ่ายโอนข้อมูลไปยัง") + m_serverName +
                   QStringLiteral("ไม่สำเร็จ ข้อมูลยังอยู่ที่เครื่องนี้ครบทุกแถว กรุณาถ่ายโอนใหม่");
    if (result.serverFileChanged)
        text += QStringLiteral("\nไม่พบไฟล์ข้อมูลที่เครื่อง") + m_serverName +
                QStringLiteral(" หรือไฟล์ถูกเปลี่ยนระหว่างการถ่ายโอน");
    if (automatic) {
        emit statusText(text);
        countedWarning(text, platform::BoxKind::Error);
    } else {
        refuse(text);
    }
}

void TransferController::copyEnded(const TransferJob::Result& result)
{
    const Copy copy = m_copy;
    m_copy = {};
    copy.job->deleteLater();
    transfer::releaseLock(m_working, copy.token);
    transfer::state().running = false;
    if (!result.ok) {
        showFailure(result, copy.automatic);
        emit reloadRequested();
        // A failed automatic copy goes again in 30 seconds; the clerk sends again by hand.
        if (copy.automatic)
            m_autoSend->setEnabled(true);
        else
            emit sendButtonEnabled(true);
        emit transferEnded();
        return;
    }
    const transfer::Sent& sent = result.sent;
    emit rowsSent(sent.rows);
    // The box counts the rows that are new on the server; rows an earlier copy put there are not sent again.
    if (copy.automatic) {
        platform::dialogs().timedMessage(
            QStringLiteral("การถ่ายโอนข้อมูลจำนวน") + QString::number(sent.fresh) + QStringLiteral("แถวไปยัง") +
                m_serverName + QStringLiteral("เรียบร้อยเลขลำดับสุดท้ายที่ส่งคือเลข") + sent.lastNum +
                QStringLiteral("จำนวนตารางที่ตรวจสอบคือ") + QString::number(m_autoSendMinRows) +
                QStringLiteral("บรรทัด"),
            kTransferCaption, kTransferBoxMs);
        emit reloadRequested();
        m_autoSend->setEnabled(true);
    } else {
        platform::dialogs().timedMessage(QStringLiteral("การถ่ายโอนข้อมูลจำนวน") + QString::number(sent.fresh) +
                                             QStringLiteral("แถวไปยัง") + m_serverName + QStringLiteral("สำเร็จ"),
                                         kTransferCaption, kTransferBoxMs);
        // Sent: the button and the automatic sending are back, and the server is told.
        emit sendButtonEnabled(true);
        m_autoSend->setEnabled(true);
        flagArrival();
        emit reloadRequested();
    }
    emit transferEnded();
}

void TransferController::remindToSend() const
{
    if (!m_lanClient || m_autoSendMode != QLatin1String("0"))
        return;
    std::optional<int> rows;
    ui::ignoreFailure("No reminder to send without the row count:", [&] { rows = waitingRows(); });
    if (rows && *rows >= m_context->settings().transferRowLimit)
        platform::dialogs().message(QStringLiteral("ข้อมูลเกินค่าสูงสุดกรุณากดถ่ายโอนข้อมูล"), platform::BoxKind::Warning);
}

// ---- the send button ------------------------------------------------------------------------------------------

void TransferController::send()
{
    if (transfer::state().running || !serverFileFound())
        return;
    Running running;
    // A copy of this PC's book first; without it nothing is sent.
    if (!shell::PreOperationCopy(QStringLiteral("SL")))
        return;
    const QString token = transfer::drawToken();
    m_autoSend->setEnabled(false);
    emit sendButtonEnabled(false);
    emit progress(2);
    // The pause keeps the loop turning: a form closed meanwhile ends the send.
    const QPointer<TransferController> alive(this);
    shell::PauseTwoSeconds();
    if (!alive)
        return;
    emit progress(4);

    // Every refusal below leaves the button on, so that the clerk can send again.
    const transfer::Probe p = probeServer({});
    if (!p.reachable()) {
        platform::dialogs().message(QStringLiteral("ERROR2ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบ") + m_serverName,
                                    platform::BoxKind::Information);
        emit reloadRequested();
        emit sendButtonEnabled(true);
        return;
    }
    // A row without its number would arrive as nothing on the server.
    try {
        if (const std::optional<qint64> id = transfer::firstRowWithoutNumber(m_local->connection())) {
            refuse(QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้เพราะมีข้อมูลผิดพลาดที่ลำดับข้อมูลที่") + QString::number(*id));
            emit sendButtonEnabled(true);
            return;
        }
    } catch (const db::DbError& e) {
        refuse(e.text());
        emit sendButtonEnabled(true);
        return;
    }
    // A lock row seems to say another PC is sending; the clerk knows better.
    bool clearOthers = false;
    if (p.locks > 0) {
        if (!platform::dialogs().ask(QStringLiteral("ไม่มี-เครื่องอื่น กำลังส่ง ข้อมูลใช่หรือไม่ ?"))) {
            refuse(busyText(p.lockHolder));
            emit sendButtonEnabled(true);
            return;
        }
        clearOthers = true;
    }
    // The rows go: the poll waits, the lock carries their count.
    m_poll->setEnabled(false);
    emit progress(0);
    int rows = 0;
    ui::ignoreFailure("The lock row carries no row count:", [&] { rows = waitingRows(); });

    if (startCopy(token, rows, clearOthers, false) != Start::Copying) {
        emit reloadRequested();
        emit sendButtonEnabled(true);
        return;
    }
    running.handOver();
}

// ---- the automatic transfer -------------------------------------------------------------------------------------

void TransferController::autoSendTick()
{
    transfer::State& ts = transfer::state();
    if (ts.running)
        return;
    // Only a LAN client that sends automatically, and only to the server's file.
    if (!m_lanClient || m_autoSendMode != QLatin1String("1") || !serverFileFound())
        return;
    const QString token = transfer::drawToken();
    // The two table counts are read afresh; the lock count stays as last read when it cannot be read now.
    transfer::Probe start;
    start.locks = ts.lastProbe.locks;
    start.lockHolder = ts.lastProbe.lockHolder;
    const transfer::Probe p = probeServer(start);
    ts.lastProbe = p;
    int rows = 0;
    ui::ignoreFailure("No automatic transfer without the row count:", [&] { rows = waitingRows(); });

    // Another PC sends: the poll switches the timer on again while there are rows to send.
    if (p.locks > 0) {
        m_autoSend->setEnabled(false);
        refuse(busyText(p.lockHolder));
        return;
    }

    if (rows > m_autoSendMinRows && p.reachable()) {
        platform::sounds().play(QStringLiteral("sound\\sound.wav"));
        m_autoSend->setEnabled(false);
        Running running;
        const Start started = startCopy(token, std::nullopt, false, true);
        if (started == Start::Copying) {
            running.handOver();
            return;
        }
        emit reloadRequested();
        // Failed: the next run in 30 seconds sends the rows again; busy: the poll decides.
        m_autoSend->setEnabled(started != Start::Busy);
        return;
    }

    // Either table empty: the server's file is not (fully) reached.
    if (p.rows2hh == 0 || p.rowsSave2 == 0) {
        const QString text = QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบการเชื่อมต่อกับ") + m_serverName;
        emit statusText(text);
        emit serverText(QStringLiteral("กรุณาตรวจสอบการเชื่อมต่อกับ") + m_serverName);
        countedWarning(text, platform::BoxKind::Information);
    }
}

// ---- the poll -------------------------------------------------------------------------------------------------

void TransferController::pollTick()
{
    if (transfer::state().running)
        return;
    // A LAN client: the automatic sending follows the rows waiting, the server is probed, the network checked.
    if (m_lanClient) {
        int rows = 0;
        ui::ignoreFailure("The poll counts no rows:", [&] { rows = waitingRows(); });
        m_autoSend->setEnabled(m_autoSendMode == QLatin1String("1") && rows > m_autoSendMinRows);
        transfer::state().lastProbe = probeServer(transfer::state().lastProbe);
        if (m_networkUp && !m_networkUp())
            countedWarning(QString::number(transfer::state().warningCount + 1) +
                               QStringLiteral("-กรุณาตรวจสอบอุปกรณ์การเชื่อมต่อ เช่นสายLan หรือการ์ดLanว่าได้ต่อไว้อย่างถูกต้องหรือไม่"),
                           platform::BoxKind::Warning);
    }
    emit progress(0);
    bool arrived = false;
    ui::ignoreFailure("An arrival is taken at the next poll:", [&] { arrived = db::Settings(m_local).arrivalFlag(); });

    // Where the data are: who is sending, and the rows that have arrived.
    if (!m_lanClient) {
        ui::ignoreFailure("The status line shows the last sender:", [&] {
            const std::optional<transfer::Sender> sender = transfer::currentSender(m_local);
            emit serverText(sender ? sender->address + QStringLiteral(" ==>> ") + sender->total + QStringLiteral(" ##")
                                   : QStringLiteral("กำลังเตรียมข้อมูล"));
        });
        if (arrived)
            emit reloadRequested();
    }
    ui::ignoreFailure("The closed-number check keeps its state:", [&] {
        if (const std::optional<bool> on = db::Settings(m_local).closedNumberCheck())
            m_context->takeStored([&](db::SessionSettings& s) { s.closedNumberCheck = *on; });
    });
}

void TransferController::countDownPause()
{
    // On a LAN client the poll is never paused.
    if (m_lanClient)
        m_pollPause = 0;
    m_pollPause -= 1;
    if (m_pollPause > 0) {
        m_poll->setEnabled(false);
        emit pauseLeft(m_pollPause);
    } else if (m_pollPause < 0) {
        m_poll->setEnabled(true);
    }
}

void TransferController::stop()
{
    m_autoSend->setEnabled(false);
    m_poll->setEnabled(false);
}

} // namespace lan
