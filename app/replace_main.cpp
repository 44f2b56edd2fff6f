#include "platform/desktop/desktop_services.h"
#include "platform/platform.h"
#include "restorer/access.h"
#include "restorer/tfrmain.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("replace"));
    platform::setApplicationTitle(QStringLiteral("replace"));
    platform::installSystemServices();
    // The live database and the copy folders are those of the restorer's own folder.
    platform::setProgramFolder(QCoreApplication::applicationDirPath());

    // Whoever started it (the login window before anyone logged in, or the program folder), the book is replaced
    // only for who knows its password. A refusal goes back to the main program's login.
    if (!restorer::askProgramPassword()) {
        restorer::startMainProgram();
        return 0;
    }
    auto* window = new restorer::TfrMain; // released when it closes, which ends the program
    window->show();
    return application.exec();
}
