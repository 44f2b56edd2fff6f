#include "bench/entry_program.h"

#include "app/installer.h"
#include "bench/book.h"
#include "entry/entrystate.h"
#include "entry/tfminput.h"
#include "shell/appstate.h"
#include "shell/programstate.h"

#include <QCoreApplication>
#include <stdexcept>

namespace bench {

EntryProgram::EntryProgram(const char* extraSql, int rows)
{
    const QString folder = dir.path() + QStringLiteral("/");
    install::makeProgramFolder(folder);
    fillBook(bookPath(), extraSql, rows);
    shell::resetProgramState();
    services = std::make_unique<platform::TestServices>(folder);
    services->printers.list = {QStringLiteral("Office")};
    services->printers.defaultName = QStringLiteral("Office");
    entry::registerEntryForm();
    main = std::make_unique<shell::Tmain>();
    main->show();
    main->setEnabled(true);
}

EntryProgram::~EntryProgram()
{
    main.reset();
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
