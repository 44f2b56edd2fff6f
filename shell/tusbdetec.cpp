/*
 * Copies the program folder to a removable drive and makes the drive offer to start it. Timer1
 * compares the mounted volumes with the list last seen; on a change DeviceChange picks the target
 * again through scan, and Button3Click copies to that target. The copying functions report by
 * text: an empty string means success, anything else is the reason shown to the user. The file
 * autorun.inf is written last, once all files have been copied.
 */
#include "shell/tusbdetec.h"

#include "db/thaicodec.h"
#include "platform/paths.h"
#include "shell/appstate.h"
#include "shell/safetycopy.h"
#include "ui/onewindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTextCodec>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

namespace shell {

namespace {

// A plain file copied beside its target first, then renamed over it: a failed copy leaves no broken file.
QString copyFile(const QString& from, const QString& to)
{
    // The temporary file lies in the target's own folder, so the rename stays within one volume.
    const QString part = to + QStringLiteral(".part");
    // QFile::copy refuses to overwrite, so a part left by an interrupted run would make every
    // later copy fail.
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return QStringLiteral("copy %1 ไปที่ %2 ไม่ได้").arg(from, to);
    std::error_code ec;
    // This rename replaces an existing target, which QFile::rename would refuse to do.
    std::filesystem::rename(std::filesystem::path(part.toStdString()), std::filesystem::path(to.toStdString()), ec);
    if (ec) {
        QFile::remove(part);
        return QString::fromStdString(ec.message()) + QStringLiteral(": ") + to;
    }
    return QString();
}

// Hidden and system files count and subfolders are searched, but a tree of empty folders counts as
// holding nothing. A folder that does not exist gives false.
bool holdsFiles(const QString& folder)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return it.hasNext();
}

} // namespace

// The paths are relative to the root of the drive, so they must agree with the folder name that
// Button3Click uses.
QStringList autorunLines()
{
    return {QStringLiteral("open=quibrel\\quibrel.exe"), QStringLiteral("ICON=quibrel\\quibrel.exe"),
            QStringLiteral("label=quibrel"), QStringLiteral("action=เปิดโปรแกรมQuibrel"),
            QStringLiteral("shellexecute=quibrel\\quibrel.exe")};
}

QString copyProgramFolder(const QString& programFolder, const QString& target)
{
    const QString from = platform::Paths::withSlash(QDir::cleanPath(programFolder));
    const QString to = platform::Paths::withSlash(QDir::cleanPath(target));
    // Otherwise the walk would come upon its own output and copy it again. The closing slashes
    // keep neighbours apart: "/app2/" does not start with "/app/", while the program folder itself
    // is refused as well.
    if (to.startsWith(from))
        return QStringLiteral("Folder %1 อยู่ในFolderโปรแกรม copyลงที่นั่นไม่ได้").arg(to);
    const QString database = QFileInfo(localDatabaseFile()).absoluteFilePath();
    // Only files are listed, so an empty folder is not made on the target. Symbolic links are left
    // out.
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The prefix ends in a slash, so the rest starts without one: "/app/db/x" below "/app/"
        // gives "db/x".
        const QString relative = file.mid(from.size());
        // What a database copy leaves while it runs is no part of the program.
        if (relative.endsWith(QLatin1String(".part")) || relative.contains(QLatin1String(".part-")) ||
            relative.endsWith(QLatin1String("-journal")))
            continue;
        const QString copy = to + relative;
        // Makes the missing parents too, and succeeds when the folder is already there.
        if (!QDir().mkpath(QFileInfo(copy).absolutePath()))
            return QStringLiteral("สร้างFolder %1 ไม่ได้").arg(QFileInfo(copy).absolutePath());
        QString error;
        // The live database may be written while it is copied: its copy is a consistent one.
        if (QFileInfo(file).absoluteFilePath() == database) {
            if (!copyDatabaseFile(file, copy, &error))
                return error;
            continue;
        }
        error = copyFile(file, copy);
        // The first failure ends the walk; files copied before it stay on the target.
        if (!error.isEmpty())
            return error;
    }
    return QString();
}

void showDriveCopy(QWidget* parent) { ui::showOneWindow<TUSBDetec>(parent); }

TUSBDetec::TUSBDetec(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("copyโปรแกรม"));
    Label2 = new QLabel(this);
    Button3 = new QPushButton(QStringLiteral("CopyโปรแกรมลงUSB"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(Button3);
    connect(Button3, &QPushButton::clicked, this, &TUSBDetec::Button3Click);
    // The system tells of no device change here: the mounted volumes are looked at instead.
    Timer1 = new QTimer(this);
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, &TUSBDetec::Timer1Timer);
    // Takes the first list of volumes before the timer starts, so the first tick has something to
    // compare with.
    FormCreate();
    Timer1->start();
}

void TUSBDetec::FormCreate()
{
    m_volumes = platform::drives().removableVolumes();
    // scan must run before labelText, which reads m_target without checking it. The condition is
    // evaluated first, so the text is built only when a drive was found.
    Label2->setText(scan() ? labelText() : QStringLiteral("ไม่มีusb Driveเชื่อมต่อกับคอมพิวเตอร์"));
}

bool TUSBDetec::scan()
{
    if (m_volumes.isEmpty()) {
        // Forgets a drive that has been removed, so that Button3Click cannot copy to it.
        m_target.reset();
        return false;
    }
    m_target = m_volumes.first();
    return true;
}

QString TUSBDetec::labelText() const
{
    return QStringLiteral("มีusb Driveชื่อ") + m_target->label.toUpper() + QStringLiteral("เชื่อมต่อที่") + m_target->root;
}

void TUSBDetec::Timer1Timer()
{
    const QList<platform::Volume> now = platform::drives().removableVolumes();
    // The whole list is compared, so a swap of one drive for another counts as a change even
    // though the number of volumes stays the same.
    if (now == m_volumes)
        return;
    m_volumes = now;
    DeviceChange();
}

void TUSBDetec::DeviceChange() { Label2->setText(scan() ? labelText() : QStringLiteral("ไม่มีusb Drive")); }

void TUSBDetec::Button3Click()
{
    platform::Dialogs& d = platform::dialogs();
    if (!m_target) {
        d.message(QStringLiteral("ไม่มีUSBเชื่อมต่อกับระบบ"), platform::BoxKind::Information);
        return;
    }
    // Both paths are fixed before the question is asked; a change of drives while a box is open
    // does not redirect the copy.
    const QString root = platform::Paths::withSlash(m_target->root);
    const QString folder = root + QStringLiteral("quibrel");
    // The question comes only when there are files to overwrite.
    if (holdsFiles(folder) && !d.ask(QStringLiteral("มีโปรแกรมในUSBอยู่แล้ว จะเขียนทับไฟล์เดิมหรือไม่ ?"))) {
        d.message(QStringLiteral("ยกเลิกการcopyโปรแกรม"), platform::BoxKind::Information);
        return;
    }
    d.message(QStringLiteral("กำลังcopyโปรแกรมกรุณาอย่าถอดUSBจนกว่าจะขึ้นcopyโปรแกรมเรียบร้อย"),
              platform::BoxKind::Information);
    // The copy runs with the volume list as it stands: a change meanwhile is seen afterwards.
    Timer1->stop();
    // The folder is made first; if that fails, no copying is tried.
    const QString failed = QDir().mkpath(folder) ? copyProgramFolder(app().AppFolder, folder)
                                                 : QStringLiteral("สร้างFolder %1 ไม่ได้").arg(folder);
    // Restarted before the result is looked at, so the watch on the volumes goes on after a
    // failure too.
    Timer1->start();
    if (!failed.isEmpty()) {
        d.message(QStringLiteral("copyโปรแกรมไม่สำเร็จ\n") + failed, platform::BoxKind::Error);
        return;
    }
    d.message(QStringLiteral("copyโปรแกรมเรียบร้อย"), platform::BoxKind::Information);
    const QString autorun = root + QStringLiteral("autorun.inf");
    QFile::remove(autorun);
    QFile f(autorun);
    // Every line ends in CR LF, the last one included.
    const QString lines = autorunLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    // A Qt without the Thai codec writes them as UTF-8 rather than fail the copy made already.
    QTextCodec* const thai = db::thaiCodec();
    const QByteArray text = thai ? thai->fromUnicode(lines) : lines.toUtf8();
    // The flush forces buffered bytes out, so a full drive shows up here and not unnoticed at the
    // close. The program files stay on the drive even when this step fails.
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.flush()) {
        d.message(QStringLiteral("เขียนไฟล์autorun.infไม่สำเร็จ\n") + autorun + QLatin1Char('\n') + f.errorString(),
                  platform::BoxKind::Error);
        return;
    }
}

} // namespace shell
