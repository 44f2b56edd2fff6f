// The entry form's side of the LAN transfer: the send button, the automatic sending every 30 seconds, the 10-second
// poll and the option box "Checkการถ่ายโอน". The transfer itself is entry/transfer.h.
#include "db/settings.h"
#include "entry/entrystate.h"
#include "entry/formutil.h"
#include "entry/tfminput.h"
#include "entry/transfer.h"

#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace entry {

namespace {

EntryState& st() { return state(); }
shell::AppState& app() { return shell::app(); }

const QString kTransferCaption = QStringLiteral("การถ่ายโอนข้อมูล");
constexpr int kTransferBoxMs = 6000;

// While a transfer runs, the other handlers that would start one or read the server's lock leave it alone.
class Running {
public:
    Running() { transfer::state().running = true; }
    ~Running() { transfer::state().running = false; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

void refuse(const QString& text) { platform::dialogs().message(text, platform::BoxKind::Error); }

QString busyText(const QString& holder)
{
    return QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้เพราะ เครื่อง ") + holder + QStringLiteral(" กำลังถ่ายโอน");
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

void Tfminput::connectTransferHandlers()
{
    connect(tran, &QPushButton::clicked, this, &Tfminput::tranClick);
    connect(Timer4, &QTimer::timeout, this, &Tfminput::Timer4Timer);
    connect(Timer5, &QTimer::timeout, this, &Tfminput::Timer5Timer);
    // A box set from code runs its handler as a click does.
    connect(chktran, &QAbstractButton::toggled, this, &Tfminput::chktranClick);
}

bool Tfminput::serverFileFound() const
{
    // Both transfers write into the server's file only: without it (not found at start-up) neither runs.
    return app().ServerDatabaseFound == 1 && workingFile && workingFile != localFile;
}

transfer::Probe Tfminput::probeServer(const transfer::Probe& start)
{
    const transfer::Probe p = serverFileFound() ? transfer::probe(qiplan.file(), start) : start;
    EntryState& s = st();
    s.ProbeCount2hh = p.rows2hh;
    s.ProbeCountSave2 = p.rowsSave2;
    return p;
}

void Tfminput::FlagBackupDue()
{
    if (serverFileFound())
        ignoringErrors("the server reloads at the next arrival flag",
                       [&] { qiplan.exec(QStringLiteral("update backc set back4 = '1'")); });
    platform::sounds().play(QStringLiteral("sound\\beep.wav"));
}

Tfminput::TransferEnd Tfminput::transferRows(const QString& token, std::optional<int> total, bool clearOthers,
                                             bool automatic, transfer::Sent* sent)
{
    const EntryState& s = st();
    const db::FileRef server = qiplan.file();
    const auto failed = [&](const db::DbError& e) {
        const QString text = QStringLiteral("ถ่ายโอนข้อมูลไปยัง") + s.ServerMachineName +
                             QStringLiteral("ไม่สำเร็จ ข้อมูลยังอยู่ที่เครื่องนี้ครบทุกแถว กรุณาถ่ายโอนใหม่\n") + e.text();
        if (automatic) {
            Label1->setText(text);
            countedWarning(text, platform::BoxKind::Error);
        } else {
            refuse(text);
        }
    };
    try {
        const transfer::Lock lock = transfer::takeLock(server, token, app().LocalIPAddress, total, clearOthers);
        if (!lock.taken) {
            refuse(busyText(lock.holder));
            return TransferEnd::Busy;
        }
    } catch (const db::DbError& e) {
        failed(e);
        return TransferEnd::Failed;
    }
    try {
        const QString identity = transfer::sendingIdentity(localFile->connection());
        *sent = transfer::send(localFile, server, identity, [&](int k, int n) {
            const int percent = k * 100 / n;
            setBarValue(pg1, percent);
            if (!automatic && percent == 50)
                FlagBackupDue();
        });
    } catch (const db::DbError& e) {
        transfer::releaseLock(server, token);
        failed(e);
        return TransferEnd::Failed;
    }
    transfer::releaseLock(server, token);
    return TransferEnd::Sent;
}

// ---- the send button ------------------------------------------------------------------------------------------

void Tfminput::tranClick()
{
    const EntryState& s = st();
    if (transfer::state().running || !serverFileFound())
        return;
    // 1. A copy of this PC's book first; without it nothing is sent.
    if (!shell::PreOperationCopy(QStringLiteral("SL")))
        return;
    // 2.
    const Running running;
    const QString token = transfer::drawToken();
    Timer5->setEnabled(false);
    tran->setEnabled(false);
    setBarValue(pg1, 2);
    shell::PauseTwoSeconds();
    setBarValue(pg1, 4);

    // 3. Every refusal below leaves the button on, so that the clerk can send again.
    const transfer::Probe p = probeServer({});
    if (!p.reachable()) {
        inform(QStringLiteral("ERROR2ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบ") + s.ServerMachineName);
        RefreshAfterEntry();
        tran->setEnabled(true);
        return;
    }
    // 4. A row without its number would arrive as nothing on the server.
    try {
        if (const std::optional<qint64> id = transfer::firstRowWithoutNumber(localFile->connection())) {
            refuse(QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้เพราะมีข้อมูลผิดพลาดที่ลำดับข้อมูลที่") + QString::number(*id));
            tran->setEnabled(true);
            return;
        }
    } catch (const db::DbError& e) {
        showError(e);
        tran->setEnabled(true);
        return;
    }
    // 5. A lock row seems to say another PC is sending; the clerk knows better.
    bool clearOthers = false;
    if (p.locks > 0) {
        if (!platform::dialogs().ask(QStringLiteral("ไม่มี-เครื่องอื่น กำลังส่ง ข้อมูลใช่หรือไม่ ?"))) {
            refuse(busyText(p.lockHolder));
            tran->setEnabled(true);
            return;
        }
        clearOthers = true;
    }
    // 6.
    Timer4->setEnabled(false);
    setBarValue(pg1, 0);
    int rows = 0;
    ignoringErrors("the lock row carries no row count", [&] {
        rows = db::scalar(localFile->connection(), QStringLiteral("select count(*) from tball")).toInt();
    });

    // 7 - 9.
    transfer::Sent sent;
    if (transferRows(token, rows, clearOthers, false, &sent) != TransferEnd::Sent) {
        RefreshAfterEntry();
        tran->setEnabled(true);
        return;
    }
    Label16->setText(QStringLiteral("0"));

    // 10.
    platform::dialogs().timedMessage(QStringLiteral("การถ่ายโอนข้อมูลจำนวน") + QString::number(sent.rows) +
                                         QStringLiteral("แถวไปยัง") + s.ServerMachineName + QStringLiteral("สำเร็จ"),
                                     kTransferCaption, kTransferBoxMs);
    // 11.
    tran->setEnabled(true);
    Timer5->setEnabled(true);
    FlagBackupDue();
    RefreshAfterEntry();
}

// ---- the automatic transfer -------------------------------------------------------------------------------------

void Tfminput::Timer5Timer()
{
    EntryState& s = st();
    transfer::State& ts = transfer::state();
    if (ts.running)
        return;
    // 1 - 2. Only a LAN client that sends automatically, and only to the server's file.
    if (s.LanClientMode != QLatin1String("1") || s.AutoSendMode != QLatin1String("1") || !serverFileFound())
        return;
    const QString token = transfer::drawToken();
    // The two table counts are read afresh; the lock count stays as last read when it cannot be read now.
    transfer::Probe start;
    start.locks = ts.lastProbe.locks;
    start.lockHolder = ts.lastProbe.lockHolder;
    const transfer::Probe p = probeServer(start);
    ts.lastProbe = p;
    int rows = 0;
    ignoringErrors("no automatic transfer without the row count", [&] {
        qcount.close();
        qcount.open();
        rows = qcount.field(0).toInt();
        qcount.close();
    });

    // 3. The poll switches the timer on again while there are rows to send.
    if (p.locks > 0) {
        Timer5->setEnabled(false);
        refuse(busyText(p.lockHolder));
        return;
    }

    // 4.
    if (rows > s.AutoSendMinRows && p.reachable()) {
        platform::sounds().play(QStringLiteral("sound\\sound.wav"));
        Timer5->setEnabled(false);
        transfer::Sent sent;
        TransferEnd end;
        {
            const Running running;
            end = transferRows(token, std::nullopt, false, true, &sent);
            if (end == TransferEnd::Sent)
                platform::dialogs().timedMessage(
                    QStringLiteral("การถ่ายโอนข้อมูลจำนวน") + QString::number(sent.rows) + QStringLiteral("แถวไปยัง") +
                        s.ServerMachineName + QStringLiteral("เรียบร้อยเลขลำดับสุดท้ายที่ส่งคือเลข") + sent.lastNum +
                        QStringLiteral("จำนวนตารางที่ตรวจสอบคือ") + QString::number(s.AutoSendMinRows) +
                        QStringLiteral("บรรทัด"),
                    kTransferCaption, kTransferBoxMs);
        }
        RefreshAfterEntry();
        // Sent or failed: the next run in 30 seconds (a failed one sends the rows again); busy: the poll decides.
        Timer5->setEnabled(end != TransferEnd::Busy);
        return;
    }

    // 5. Either table empty: the server's file is not (fully) reached.
    if (p.rows2hh == 0 || p.rowsSave2 == 0) {
        const QString text = QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบการเชื่อมต่อกับ") + s.ServerMachineName;
        Label1->setText(text);
        Label4->setText(QStringLiteral("กรุณาตรวจสอบการเชื่อมต่อกับ") + s.ServerMachineName);
        countedWarning(text, platform::BoxKind::Information);
    }
}

// ---- the poll -------------------------------------------------------------------------------------------------

void Tfminput::Timer4Timer()
{
    EntryState& s = st();
    if (transfer::state().running)
        return;
    // 1. A LAN client: the automatic sending follows the rows waiting, the server is probed, the network checked.
    if (s.LanClientMode == QLatin1String("1")) {
        int rows = 0;
        ignoringErrors("the poll counts no rows", [&] {
            qcount.close();
            qcount.open();
            rows = qcount.field(0).toInt();
            qcount.close();
        });
        Timer5->setEnabled(s.AutoSendMode == QLatin1String("1") && rows > s.AutoSendMinRows);
        transfer::state().lastProbe = probeServer(transfer::state().lastProbe);
        if (!transfer::networkAddressShown(mainForm->panel(0)))
            countedWarning(QString::number(transfer::state().warningCount + 1) +
                               QStringLiteral("-กรุณาตรวจสอบอุปกรณ์การเชื่อมต่อ เช่นสายLan หรือการ์ดLanว่าได้ต่อไว้อย่างถูกต้องหรือไม่"),
                           platform::BoxKind::Warning);
    }
    // 2.
    setBarValue(pg1, 0);
    bool arrived = false;
    ignoringErrors("an arrival is taken at the next poll", [&] { arrived = db::Settings(localFile).arrivalFlag(); });

    // 3. Where the data are: who is sending, and the rows that have arrived.
    if (s.LanClientMode == QLatin1String("0")) {
        ignoringErrors("the status line shows the last sender", [&] {
            db::Dataset& q = mainForm->qadd;
            q.open(QStringLiteral("select comname, total from ref order by rowid limit 1"));
            Label4->setText(q.eof() ? QStringLiteral("กำลังเตรียมข้อมูล")
                                    : q.text(0) + QStringLiteral(" ==>> ") + q.text(1) + QStringLiteral(" ##"));
            q.close();
        });
        if (arrived)
            RefreshAfterEntry();
    }
    // 4.
    ignoringErrors("the closed-number check keeps its state", [&] {
        if (const std::optional<bool> on = db::Settings(localFile).closedNumberCheck())
            app().ClosedNumberCheck = *on ? 1 : 0;
    });
}

// ---- the option box "Checkการถ่ายโอน" ---------------------------------------------------------------------------

void Tfminput::chktranClick()
{
    try {
        // Kept with the working database: on a LAN client in the server's settings row.
        db::Settings(mainForm->workingFile).setDeleteAfterSending(chktran->isChecked());
    } catch (const db::DbError& e) {
        showError(e);
    }
}

} // namespace entry
