#include "accounts/menucommands.h"
#include "entry/entryform.h"
#include "exchange/menucommands.h"
#include "lan/menucommands.h"
#include "layoff/dm2code.h"
#include "platform/desktop/desktop_services.h"
#include "platform/platform.h"
#include "prize/menucommands.h"
#include "reports/reportwindow.h"
#include "shell/tlogin2.h"
#include "shell/tmain.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Thai, QLocale::Thailand));
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quibrel"));
    platform::setApplicationTitle(QStringLiteral("โปรแกรมQuibrel"));
    platform::installSystemServices();
    // Relative file names (helper programs, the theme file) resolve against the program folder.
    platform::setProgramFolder(QCoreApplication::applicationDirPath());

    entry::registerEntryForm(); // the login and RecreateEntryForm make the bet entry form through it
    reports::registerReports(); // the report items of the main menu
    lan::registerLan();         // the LAN items of the main menu
    prize::registerPrize();     // the prize check and the workbooks of the main menu
    exchange::registerExchange(); // the spreading, exchange and merge items
    accounts::registerAccounts(); // the search, statement and live-view items; the prize check's customer check
    // The main window is visible from its creation: its creation and show steps both run before the login.
    shell::Tmain main;
    if (main.probeFailed())
        return 1;
    main.showMaximized();
    auto* login = new shell::Tlogin2(&main);
    if (!login->refused())
        login->show();
    layoff::Tdm2c dm2c(main.context().localConnectionString());
    return application.exec();
}
