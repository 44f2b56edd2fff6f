#include "shell/safetycopy.h"

#include "db/dataset.h"
#include "db/onlinecopy.h"
#include "db/settings.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "ui/failures.h"

#include "shell/tmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <memory>

namespace shell {

namespace {

QString programFolderPath()
{
    QString folder = app().AppFolder.isEmpty() ? platform::programFolder() : app().AppFolder;
    folder = platform::Paths::nativePath(folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// guardsOperation: the copy protects an operation that then does not run.
void reportFailedCopy(const QString& target, const QString& error, bool guardsOperation)
{
    const QString text = guardsOperation
                             ? QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ งานนี้จะไม่ทำต่อ")
                             : QStringLiteral("ทำสำเนาฐานข้อมูลสำรองไม่สำเร็จ");
    platform::dialogs().message(text + QStringLiteral("\n") + target + QStringLiteral("\n") + error,
                                platform::BoxKind::Error);
}

// Copies the local file (or the one the caller names) to folder/name under the program folder; reports a failure.
bool safetyCopy(const QString& source, const QString& relativeTarget, bool guardsOperation = false)
{
    const QString target = programFolderPath() + relativeTarget;
    QString error;
    if (copyDatabaseFile(source, target, &error))
        return true;
    reportFailedCopy(target, error, guardsOperation);
    return false;
}

// While it lives, the clerk's keys and clicks wait: they are dropped, as in a window that is busy.
class InputHeld : public QObject {
public:
    InputHeld() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputHeld() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
        }
    }
};

} // namespace

bool copyDatabaseFile(const QString& source, const QString& target, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const QString from = platform::Paths::nativePath(source);
    const QString to = platform::Paths::nativePath(target);
    if (!QFileInfo(from).isFile())
        return fail(QStringLiteral("Could not find file '%1'.").arg(from));
    const QFileInfo targetInfo(to);
    if (!QDir().mkpath(targetInfo.absolutePath()))
        return fail(QStringLiteral("สร้างFolder %1 ไม่ได้").arg(targetInfo.absolutePath()));
    std::shared_ptr<db::Connection> connection;
    try {
        // The program's own connection on the file: what it writes meanwhile is carried into the copy.
        connection = db::Connection::open(db::jetConnectionString(from));
    } catch (const db::DbError& e) {
        return fail(e.text());
    }
    // The loop goes on while the copy runs, so the windows keep painting and the timers run; what the clerk types
    // or clicks meanwhile waits (the operation that asked for the copy is still in its handler), and a copy that
    // takes a while shows its progress in the main window's status bar.
    db::OnlineCopy copy(std::move(connection), targetInfo.absoluteFilePath());
    QEventLoop loop;
    bool ok = false;
    QString why;
    QObject::connect(&copy, &db::OnlineCopy::finished, &loop, [&](bool done, const QString& text) {
        ok = done;
        why = text;
        loop.quit();
    });
    const InputHeld held;
    std::unique_ptr<QProgressBar> bar;
    if (Tmain* main = mainWindow(); main && main->sb1) {
        bar = std::make_unique<QProgressBar>();
        bar->setRange(0, 100);
        bar->setFormat(QStringLiteral("สำเนาฐานข้อมูล %p%"));
        bar->hide();
        main->sb1->addPermanentWidget(bar.get());
        QProgressBar* shown = bar.get();
        QObject::connect(&copy, &db::OnlineCopy::progress, shown, &QProgressBar::setValue);
        QTimer::singleShot(300, shown, &QWidget::show);
    }
    loop.exec();
    return ok || fail(why);
}

QString localDatabaseFile() { return programFolderPath() + QStringLiteral("db/quibrel.mde"); }

QString preOperationFileName(const QString& letter, int counter)
{
    return letter + QStringLiteral("%1").arg(counter, 3, 10, QLatin1Char('0')) + QStringLiteral(".mde");
}

QString autoTimeFileName(int tick)
{
    if (tick <= 0 || tick % 30 != 0 || tick / 30 > 300)
        return QString();
    return QStringLiteral("AutoTime%1.mde").arg(5 * (tick / 30), 3, 10, QLatin1Char('0'));
}

bool PreOperationCopy(const QString& letter, const QString& databaseFile)
{
    try {
        auto local = db::Connection::open(db::jetConnectionString(localDatabaseFile()));
        db::Settings settings(*local);
        // A counter that is not a number starts again at 0 (and is written back below).
        const int counter = std::max(0, settings.safetyCopyCounter().value_or(0));
        const QString source = databaseFile.isEmpty() ? localDatabaseFile() : databaseFile;
        if (!safetyCopy(source, QStringLiteral("dbbackup/") + preOperationFileName(letter, counter), true))
            return false;
        settings.setSafetyCopyCounter((counter + 1) % 256);
        return true;
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
}

void AutoTimeCopy(int tick, QObject* owner)
{
    const QString name = autoTimeFileName(tick);
    if (!name.isEmpty())
        startCopy(programFolderPath() + QStringLiteral("dbautotime/") + name, owner);
}

bool CompactCopy() { return safetyCopy(localDatabaseFile(), QStringLiteral("dbcompact/compact.mde")); }

bool LastDataCopy() { return safetyCopy(localDatabaseFile(), QStringLiteral("lastdb/lastdata.mde")); }

void FirstRunCopy(QObject* owner)
{
    const QString target = programFolderPath() + QStringLiteral("db/quibrelbackup.mde");
    if (!QFileInfo::exists(target))
        startCopy(target, owner);
}

void startCopy(const QString& target, QObject* owner)
{
    std::shared_ptr<db::Connection> source;
    try {
        source = db::Connection::open(db::jetConnectionString(localDatabaseFile()));
    } catch (const db::DbError& e) {
        reportFailedCopy(target, e.text(), false);
        return;
    }
    auto* copy = new db::OnlineCopy(std::move(source), target, owner);
    QObject::connect(copy, &db::OnlineCopy::finished, copy, [copy](bool ok, const QString& error) {
        if (!ok)
            reportFailedCopy(copy->target(), error, false);
        copy->deleteLater();
    });
}

} // namespace shell
