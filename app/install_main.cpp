// quibrel-install DIR: makes a ready program folder.
#include "app/installer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // arguments() counts the program's own name, so one DIR gives a size of 2. Wrong usage exits
    // with 2 and a failed install with 1, which lets a calling script tell them apart.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quibrel-install DIR\n");
        return 2;
    }
    try {
        install::makeProgramFolder(args[1], QCoreApplication::applicationDirPath());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quibrel-install: %s\n", e.what());
        return 1;
    }
    std::printf("program folder ready: %s\n", qPrintable(QDir(args[1]).absolutePath()));
    return 0;
}
