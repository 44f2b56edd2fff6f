/*
 * Builds a whole running program in a temporary folder and hands its entry form to the benchmarks.
 * The constructor fills the book and its backup copy with the same rows, then sets up the services
 * and form registrations before it creates the main window. A caller takes the program from
 * shared(), gets a form from open() and clears what the replaced form left with settle(). A
 * reference from shared() is good only until a call with another row count or releaseShared().
 */
#include "bench/entry_program.h"

#include "app/installer.h"
#include "bench/book.h"
#include "entry/entryform.h"
#include "entry/tfminput.h"
#include "lan/menucommands.h"
#include "shell/appstate.h"
#include "shell/programstate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <stdexcept>

namespace bench {

EntryProgram::EntryProgram(const char* extraSql, int rows)
{
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    copySharedBook(bookPath(), extraSql, rows);
    // The installation's first-run copy is in place: the start makes none.
    copySharedBook(folder + QStringLiteral("db/quibrelbackup.mde"), extraSql, rows);
    shell::resetProgramState();
    services = std::make_unique<platform::TestServices>(folder);
    services->printers.list = {QStringLiteral("Office")};
    services->printers.defaultName = QStringLiteral("Office");
    entry::registerEntryForm();
    lan::registerLan();
    main = std::make_unique<shell::Tmain>();
    main->show();
    main->setEnabled(true);
}

EntryProgram::~EntryProgram()
{
    // The window goes first and its deferred deletions are delivered here, while services and dir,
    // which are destroyed after this body, still exist.
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {

std::unique_ptr<EntryProgram>& sharedProgram()
{
    static std::unique_ptr<EntryProgram> program;
    return program;
}

} // namespace

void EntryProgram::releaseShared() { sharedProgram().reset(); }

EntryProgram& EntryProgram::shared(int rows)
{
    std::unique_ptr<EntryProgram>& program = sharedProgram();
    static int programRows = -1;
    if (!program || programRows != rows) {
        // Without this reset the new program would be built while the old one still lived, because
        // make_unique runs before the assignment. programRows changes only after a successful
        // build; if the constructor throws, program stays null and the next call builds again.
        program.reset();
        program = std::make_unique<EntryProgram>(kEntryLogRow, rows);
        programRows = rows;
    }
    return *program;
}

void EntryProgram::activate()
{
    QApplication::setActiveWindow(main.get());
    main->activateWindow();
    (void)QTest::qWaitForWindowActive(main.get());
}

void EntryProgram::processUntilIdle()
{
    // Each pass may post more (an update requested by a handler, a zero timer): a few passes leave nothing due.
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString EntryProgram::bookPath() const { return dir.path() + QStringLiteral("/db/quibrel.mde"); }

entry::Tfminput& EntryProgram::open()
{
    main->RecreateEntryForm();
    entry::Tfminput* f = entry::Tfminput::instance();
    if (!f)
        throw std::runtime_error("no entry form");
    return *f;
}

void EntryProgram::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    services->dialogs.boxes.clear();
    services->sounds.played.clear();
}

} // namespace bench
