#include "platform/desktop/desktop_services.h"
#include "platform/platform.h"
#include "shell/accesscodes.h"
#include "updater/installation.h"
#include "updater/tupdate.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quibrelupdate"));
    platform::setApplicationTitle(QStringLiteral("quibrelupdate"));
    platform::installSystemServices();
    platform::setProgramFolder(QCoreApplication::applicationDirPath());

    // Started from the login window before anyone logged in, or from the program folder: the book is replaced only
    // for who knows its password. A damaged book, whose password cannot be read, asks for the confirmation code.
    const updater::InstallationFiles files(updater::updaterBaseFolder(platform::programFolder()));
    if (!shell::askProgramPassword(files.live(), {files.live(), files.firstRun()}))
        return 0;
    auto* window = new updater::Tupdate; // released when it closes, which ends the program
    window->show();
    return application.exec();
}
