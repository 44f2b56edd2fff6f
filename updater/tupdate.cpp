/*
 * Runs the updater's three actions on the installation's files: update, database download and
 * repair. Each one calls begin(), prepares its new files under work names, checks them, and only
 * then swaps them in with moveFiles; it finishes through end() or fail(). The update spans two
 * events: Button1Click downloads, then Timer2Timer carries the settings over and swaps the files,
 * with m_busy and the manifest bytes held in between. FormCreate must have set m_files before an
 * action can run.
 */
#include "updater/tupdate.h"

#include "db/connection.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "ui/failures.h"
#include "updater/carryoverengine.h"
#include "updater/download.h"
#include "updater/releasekeys.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace updater {

namespace {

// The path under which the manifest must list the database; it is also the name requested below
// the server's update folder.
const QString DatabaseEntry = QStringLiteral("quibrel.mde");

// This notice and the two below promise that nothing has changed, so they fit only as long as no
// live file has been replaced.
QString updateFailed()
{
    return QStringLiteral("การupdateไม่สำเร็จ โปรแกรมและฐานข้อมูลยังเป็นชุดเดิม\n"
                          "The update failed; the program and the database are as they were.");
}

QString downloadFailed()
{
    return QStringLiteral("Downloadฐานข้อมูลไม่สำเร็จ ฐานข้อมูลยังเป็นชุดเดิม\n"
                          "The download of the database failed; the database is as it was.");
}

QString repairFailed()
{
    return QStringLiteral("การซ่อมแซมฐานข้อมูลไม่สำเร็จ ฐานข้อมูลยังเป็นชุดเดิม\n"
                          "The repair failed; the database is as it was.");
}

// Renames over an existing file in one step (the first-run copy is never missing meanwhile).
bool replaceFile(const QString& from, const QString& to, QString* error)
{
    // The error_code overload reports a failure by value instead of throwing. error is written
    // without a null check, so the caller must pass one.
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec)
        *error = QString::fromStdString(ec.message()) + QStringLiteral(": ") + to;
    return !ec;
}

} // namespace

QString downloadSpeedText(qint64 bytes, double seconds)
{
    // Leaves out the division while hardly any time has passed. Otherwise 500000 bytes in 2
    // seconds give 500000 / 2 / 1000, shown as 250.00.
    if (seconds <= 0.00001)
        return QString();
    return QStringLiteral("Speed: ") + QString::number(double(bytes) / seconds / 1000.0, 'f', 2) +
           QStringLiteral(" Kb/s");
}

// m_files holds an empty base until FormCreate, which comes last because it also writes to
// pathstr. WA_DeleteOnClose deletes the window once a close is accepted, so it must be created
// with new.
Tupdate::Tupdate() : QWidget(nullptr), trustedKeys(releaseKeys()), m_files(QString())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("quibrelupdate&RepairV6"));

    g1 = new QProgressBar(this);
    g1->setRange(0, 100);
    g1->setValue(0);
    Button1 = new QPushButton(QStringLiteral("Updateโปรแกรม"), this);
    Button2 = new QPushButton(QStringLiteral("ซ่อมแซมฐานข้อมูล"), this);
    Button3 = new QPushButton(QStringLiteral("Download   Db"), this);
    LBSpeed = new QLabel(QStringLiteral("DownloadSpeed"), this);
    s2 = new QLabel(this);
    status = new QLabel(this);
    pathstr = new QLabel(this);
    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    Timer2 = new QTimer(this);
    Timer2->setInterval(3000);
    connect(Button1, &QPushButton::clicked, this, &Tupdate::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tupdate::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &Tupdate::Button3Click);
    connect(Timer1, &QTimer::timeout, this, &Tupdate::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tupdate::Timer2Timer);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button2, Button3})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(g1);
    layout->addLayout(buttons);
    for (QLabel* l : {LBSpeed, s2, status, pathstr})
        layout->addWidget(l);
    setGaugeColour(QStringLiteral("yellow"));
    FormCreate();
}

void Tupdate::FormCreate()
{
    // No main program may hold the files while they are replaced.
    shell::KillProcessesByName(QStringLiteral("quibrel.exe"));
    m_files = InstallationFiles(updaterBaseFolder(platform::programFolder()));
    removeLeftovers(m_files, platform::clock().now());
    pathstr->setText(QStringLiteral("Path=") + m_files.base());
}

void Tupdate::closeEvent(QCloseEvent* e)
{
    // The files of an action are half moved until it ends.
    if (m_busy) {
        e->ignore();
        return;
    }
    // Accepting deletes the window. m_busy is also set during the wait for Timer2, so an update
    // cannot be abandoned between its two halves.
    e->accept();
}

// Recording the button here makes it good for one use per window: end() does not enable it again,
// whether the action succeeded, failed or was declined.
void Tupdate::begin(QPushButton* used)
{
    m_busy = true;
    m_used.append(used);
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setEnabled(false);
}

// Clears the manifest bytes, so whatever needs them must run before this call. Without them
// Timer2Timer does nothing.
void Tupdate::end()
{
    m_busy = false;
    m_manifestBytes.clear();
    m_signatureBytes.clear();
    for (QPushButton* b : {Button1, Button2, Button3})
        b->setEnabled(!m_used.contains(b));
}

// Removes the work files, ends the action and shows the notice. It moves nothing back, so call it
// only while the live files are in place. Callers return straight after it; a second call would
// show a second notice.
void Tupdate::fail(const QString& notice, const QString& why)
{
    for (const QString& work : {m_files.downloading(), m_files.programDownloading(), m_files.firstRunPending(),
                                m_files.repairCopy()}) {
        if (QFileInfo::exists(work) && !QFile::remove(work))
            qWarning().noquote() << "a work file cannot be removed; the next start removes it:" << work;
        QFile::remove(work + QStringLiteral("-journal"));
    }
    Timer2->stop();
    end();
    platform::dialogs().message(notice + QStringLiteral("\n") + why, platform::BoxKind::Error);
}

// Sets the range again because download() leaves it counted in bytes. repaint() draws at once,
// which matters while a carry-over keeps the thread busy and no paint event is handled.
void Tupdate::setGauge(int percent, bool beep)
{
    g1->setRange(0, 100);
    g1->setValue(percent);
    g1->repaint();
    if (beep)
        platform::dialogs().beep();
}

void Tupdate::setGaugeColour(const QString& colour)
{
    g1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(colour));
}

// Gives the average since download() started the clock, not the speed of the moment. When no text
// can be made yet, the label keeps what it shows.
void Tupdate::ShowDownloadSpeed(qint64 bytes)
{
    const QString text = downloadSpeedText(bytes, m_transferStarted.elapsed() / 1000.0);
    if (!text.isEmpty())
        LBSpeed->setText(text);
}

QString Tupdate::programEntry() const { return QFileInfo(m_files.program()).fileName(); }

// The maker's site of this installation (acode.siteurl): from the live book, or from the first-run copy when the
// live one cannot be read.
QString Tupdate::updateServer(QString* why) const
{
    // A book that opens but holds no address is passed over like one that cannot be read. When
    // both fail, why keeps the reason of the second.
    for (const QString& file : {m_files.live(), m_files.firstRun()}) {
        try {
            const QString site = db::Settings(*db::Connection::open(db::jetConnectionString(file))).siteAddress();
            if (!site.isEmpty())
                return site;
            *why = QStringLiteral("ไม่มีที่อยู่ของServerสำหรับupdateในฐานข้อมูล");
        } catch (const db::DbError& e) {
            *why = e.text();
        }
    }
    return QString();
}

// Before a book that still holds bets is replaced by a new one without them.
bool Tupdate::mayDropBets()
{
    if (!QFileInfo::exists(m_files.live()))
        return true;
    qint64 bets = 0;
    try {
        bets = betRowCount(m_files.live());
    } catch (const db::DbError& e) {
        // A book too damaged to be counted must not block its own replacement. The actions that
        // ask here move the old book aside rather than delete it.
        ui::logFailure(QStringLiteral("the bets of the live book cannot be counted, it is replaced as it is:"),
                       e.text());
        return true;
    }
    if (bets == 0)
        return true;
    return platform::dialogs().ask(
        QStringLiteral("ฐานข้อมูลปัจจุบันยังมีรายการแทง %1 รายการ ฐานข้อมูลใหม่จะไม่มีรายการเหล่านี้ "
                       "(ฐานข้อมูลเดิมเก็บไว้ใน dbbackup) ต้องการทำต่อหรือไม่ ?")
            .arg(bets));
}

// Fetches manifest and signature, and returns the release only when it is accepted and lists every
// needed path. On failure the reason stands in status and no notice is shown; that is left to
// downloadDatabase. It also sets m_server, which download() builds its address from, so it has to
// run first.
std::optional<Manifest> Tupdate::fetchRelease(qint64 minimumSequence, const QStringList& needed)
{
    QString why;
    m_server = updateServer(&why);
    if (m_server.isEmpty()) {
        status->setText(why);
        return std::nullopt;
    }
    const TransferEvents events{{}, [this](const QString& text) { status->setText(text); }};
    const QUrl url(m_server + QStringLiteral("/update/manifest.json"));
    const Fetched manifest = fetchBytes(url, 1 << 20, stallTimeoutMs, events);
    if (!manifest.ok) {
        status->setText(manifest.error);
        return std::nullopt;
    }
    const Fetched signature = fetchBytes(QUrl(url.toString() + QStringLiteral(".sig")), 4096, stallTimeoutMs, events);
    if (!signature.ok) {
        status->setText(signature.error);
        return std::nullopt;
    }
    const Expectation expect{trustedKeys, platformName(), minimumSequence, platform::clock().now()};
    std::optional<Manifest> release = acceptManifest(manifest.bytes, signature.bytes, expect, &why);
    for (const QString& path : needed) {
        // After the reset the remaining paths are skipped, so why names the first one missing.
        // When acceptManifest has refused, its own reason stays.
        if (release && !release->file(path)) {
            why = QStringLiteral("รายการupdateไม่มี '%1'").arg(path);
            release.reset();
        }
    }
    if (!release) {
        status->setText(why);
        return std::nullopt;
    }
    // Kept byte for byte, because the signature covers exactly these bytes; JSON written out anew
    // might not verify when installedSequence reads it back.
    m_manifestBytes = manifest.bytes;
    m_signatureBytes = signature.bytes;
    return release;
}

// 0 when no release is on record. With release 12 installed, the update asks for at least 13,
// while the database download also takes 12 again.
qint64 Tupdate::installedRelease() const
{
    return installedSequence(m_files.installedManifest(), m_files.installedSignature(), trustedKeys);
}

// needed must contain DatabaseEntry, since its entry is dereferenced without a check. When this
// returns nullopt, fail() has already run and the caller only has to return.
std::optional<Manifest> Tupdate::downloadDatabase(qint64 minimumSequence, const QStringList& needed,
                                                  const QString& notice)
{
    const auto release = fetchRelease(minimumSequence, needed);
    // A failed fetch or download leaves its reason in the status text.
    const bool fetched = release && download(*release->file(DatabaseEntry), m_files.downloading());
    const QString fault = fetched ? databaseFault(m_files.downloading()) : status->text();
    if (fetched && fault.isEmpty())
        return release;
    fail(notice, fault);
    return std::nullopt;
}

bool Tupdate::download(const ReleaseFile& file, const QString& target)
{
    // The bar counts in int, so larger sizes are capped: a file of 3000000000 bytes gets a maximum
    // of 2147483647, and the bar stays full for the rest of the transfer.
    g1->setRange(0, int(std::min<qint64>(file.size, INT_MAX)));
    g1->setValue(0);
    m_transferStarted.start();
    TransferEvents events;
    events.work = [this](qint64 received, qint64) {
        g1->setValue(int(std::min<qint64>(received, g1->maximum())));
        ShowDownloadSpeed(received);
    };
    events.status = [this](const QString& text) { status->setText(text); };
    const Fetched got = fetchToFile(QUrl(m_server + QStringLiteral("/update/") + file.path), target, file.size,
                                    stallTimeoutMs, events);
    // A completed transfer is not enough: the size and digest received must also match the signed
    // manifest's entry.
    QString fault = got.ok ? releaseFileFault(file, got.size, got.sha256) : got.error;
    if (fault.isEmpty())
        return true;
    // Removes the file so that none which failed the check is left under a name that later steps
    // pick up.
    QFile::remove(target);
    status->setText(fault);
    return false;
}

// Returns true when there is no live book, and the new database then keeps the contents it came
// with. After false the failure notice has been shown and the action has ended.
bool Tupdate::carryOver(CarryOver copy, const QString& target, const QString& notice)
{
    // Without a live book there is nothing to carry over.
    if (!QFileInfo::exists(m_files.live()))
        return true;
    try {
        copy(m_files.live(), target, [this](int percent, bool beep) { setGauge(percent, beep); });
        return true;
    } catch (const db::DbError& e) {
        fail(notice, e.text());
        return false;
    }
}

void Tupdate::Button1Click()
{
    if (m_busy)
        return;
    s2->setText(QStringLiteral("1 of 2 "));
    // Comes before the question about the bets, so that no other action can start while it is
    // open; declining goes through end().
    begin(Button1);
    if (!mayDropBets())
        return end();
    // One more than the installed sequence, so the update never installs the same release again.
    // Both files are required up front, before the long download begins.
    const auto release = downloadDatabase(installedRelease() + 1, {DatabaseEntry, programEntry()}, updateFailed());
    if (!release)
        return;
    platform::dialogs().beep();
    setGaugeColour(QStringLiteral("red"));
    s2->setText(QStringLiteral("2 of 2 "));
    if (!download(*release->file(programEntry()), m_files.programDownloading()))
        return fail(updateFailed(), status->text());
    // The new program takes over the old one's permissions, or the usual rwxr-xr-x when there is
    // none. They are set on the work file, so the program is ready to run as soon as it gets its
    // name.
    const auto permissions = QFileInfo::exists(m_files.program())
                                 ? QFileInfo(m_files.program()).permissions()
                                 : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(m_files.programDownloading(), permissions | QFile::ExeOwner);
    // Returns with m_busy still set; Timer2Timer finishes the update three seconds later.
    Timer2->start();
}

// Second half of the update. The downloaded database is first copied to the pending first-run
// copy, and QFile::copy does not overwrite, so no leftover may bear that name. Settings go into
// the download while it still has its work name, so up to moveFiles a failure has touched no live
// file.
void Tupdate::Timer2Timer()
{
    // A QTimer repeats until stopped; without this the steps could run again.
    Timer2->stop();
    if (!m_busy || m_manifestBytes.isEmpty())
        return;
    setGaugeColour(QStringLiteral("green"));
    setGauge(10, true);
    // The first-run copy is the database as the maker delivers it, before this installation's settings go in.
    if (!QFile::copy(m_files.downloading(), m_files.firstRunPending()))
        return fail(updateFailed(), QStringLiteral("copy '%1' ไม่ได้").arg(m_files.downloading()));
    if (!carryOver(&CarryOverSettings, m_files.downloading(), updateFailed()))
        return;
    QString why;
    // Each old file moves away before the new one takes its name. The moves marked true are those
    // whose source can be absent, as the program and the live book are in an installation without
    // them.
    if (!moveFiles({{m_files.program(), m_files.previousProgram(), true},
                    {m_files.programDownloading(), m_files.program()},
                    {m_files.live(), m_files.previous(), true},
                    {m_files.downloading(), m_files.live()}},
                   &why))
        return fail(updateFailed(), why);

    // The update stands; what follows only tidies up, and a failure of it is told without undoing the update.
    QStringList warnings;
    const QDateTime now = platform::clock().now();
    if (QFileInfo::exists(m_files.previous()) &&
        !moveFiles({{m_files.previous(), m_files.datedBackup(QStringLiteral("U"), now)}}, &why))
        warnings << why;
    // Done only after the swap, so that a failed update leaves the earlier first-run copy in place
    // for a repair.
    if (!replaceFile(m_files.firstRunPending(), m_files.firstRun(), &why))
        warnings << why;
    // Has to come before end(), which clears both byte arrays.
    if (!recordInstalledRelease(m_files, m_manifestBytes, m_signatureBytes, &why))
        warnings << why;
    end();
    setGauge(100);
    // Started ahead of the messages, so the three seconds are counted from here and not from the
    // user's answer.
    Timer1->start();
    if (!warnings.isEmpty())
        platform::dialogs().message(warnings.join(QLatin1Char('\n')), platform::BoxKind::Warning);
    platform::dialogs().message(QStringLiteral("การupdateโปรแกรมเสร็จสมบูรณ์"), platform::BoxKind::Information);
    platform::dialogs().beep();
}

void Tupdate::Timer1Timer() { shell::KillProcessesByName(QStringLiteral("quibrelupdate.exe")); }

// Replaces the database alone. No settings are carried over, so the new book goes live as
// delivered and the old one is kept under another name. It does not record a release, so
// installedRelease() gives the same number afterwards.
void Tupdate::Button3Click()
{
    if (m_busy)
        return;
    setGaugeColour(QStringLiteral("green"));
    s2->setText(QStringLiteral("Download 1 of 1 "));
    begin(Button3);
    if (!mayDropBets())
        return end();
    // The release installed may be downloaded again: only an older one is refused.
    if (!downloadDatabase(installedRelease(), {DatabaseEntry}, downloadFailed()))
        return;
    QString why;
    // The copy an earlier download kept goes into dbbackup, so that the live book can take its name.
    if (!moveFiles({{m_files.kept(), m_files.datedBackup(QStringLiteral("C"), platform::clock().now()), true},
                    {m_files.live(), m_files.kept(), true},
                    {m_files.downloading(), m_files.live()}},
                   &why))
        return fail(downloadFailed(), why);
    // The downloaded book is live by now, so from here on fail() and its notice would no longer be
    // true.
    end();
    platform::dialogs().message(QStringLiteral("Downloadฐานข้อมูลสำเร็จ"), platform::BoxKind::Information);
}

// Rebuilds the live book from the first-run copy without the network. It works on a second copy,
// so the first-run file itself stays unchanged for a later repair. A live book too damaged for the
// carry-over ends the repair with its error and stays where it is.
void Tupdate::Button2Click()
{
    if (m_busy)
        return;
    begin(Button2);
    if (!QFileInfo::exists(m_files.firstRun())) {
        end();
        platform::dialogs().message(QStringLiteral("ไม่พบฐานข้อมูลตั้งต้น db\\quibrelbackup.mde ซ่อมแซมไม่ได้\n"
                                                   "The first-run copy db/quibrelbackup.mde is missing; nothing was "
                                                   "changed."),
                                    platform::BoxKind::Warning);
        return;
    }
    setGauge(10, true);
    QString why;
    if (!shell::copyDatabaseFile(m_files.firstRun(), m_files.repairCopy(), &why))
        return fail(repairFailed(), why);
    // The first-run copy may be damaged too, so it is checked before anything is carried into it.
    if (const QString fault = databaseFault(m_files.repairCopy()); !fault.isEmpty())
        return fail(repairFailed(), fault);
    setGauge(20, true);
    if (!carryOver(&CarryOverForRepair, m_files.repairCopy(), repairFailed()))
        return;
    // From here the repair stands, which is why a failed backup move below is only logged and does
    // not go through fail().
    if (!moveFiles({{m_files.live(), m_files.previous(), true}, {m_files.repairCopy(), m_files.live()}}, &why))
        return fail(repairFailed(), why);
    // The damaged book is kept; when it cannot move now, it stays as the previous book and the next start moves it.
    if (QFileInfo::exists(m_files.previous()) &&
        !moveFiles({{m_files.previous(), m_files.datedBackup(QStringLiteral("D"), platform::clock().now())}}, &why))
        qWarning().noquote() << "the damaged book stays beside the live one until the next start:" << why;
    end();
    setGauge(100, true);
    platform::dialogs().message(QStringLiteral("การซ่อมแซมฐานข้อมูลเสร็จสมบูรณ์"), platform::BoxKind::Information);
}

} // namespace updater
