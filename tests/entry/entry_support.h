#pragma once
// The program the entry tests run: a program folder with the test doubles, its main window and its entry form.
#include "db/dataset.h"
#include "entry/entrystate.h"
#include "entry/tfminput.h"
#include "platform/fakes/fakes.h"
#include "shell/appstate.h"
#include "shell/tmain.h"
#include "tests/support/fixture.h"

#include <QCoreApplication>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace entrytest {

using entry::Tfminput;

inline void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) { db::execute(c, sql, params); }

// A program folder with the test doubles installed, a main window on it and, once open(), its entry form.
class Program {
public:
    // edit runs on the program folder's database before the main window exists.
    explicit Program(const std::function<void(db::Connection&)>& edit = {})
    {
        shell::app() = shell::AppState{};
        entry::state() = entry::EntryState{};
        services = std::make_unique<platform::TestServices>(folder.path());
        services->printers.list = {QStringLiteral("Office")};
        services->printers.defaultName = QStringLiteral("Office");
        if (edit) {
            auto c = folder.connect();
            edit(*c);
        }
        entry::registerEntryForm();
        main = std::make_unique<shell::Tmain>();
        main->show();
    }
    ~Program()
    {
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Creates the entry form as the login does (the main window enabled first) and lets it show.
    Tfminput& open()
    {
        services->dialogs.boxes.clear(); // the script of answers stays
        main->setEnabled(true);
        main->RecreateEntryForm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Tfminput* f = Tfminput::instance();
        if (!f)
            throw std::runtime_error("no entry form");
        return *f;
    }

    QString read(const QString& sql) const
    {
        auto c = folder.connect();
        return testsupport::readText(*c, sql);
    }

    testsupport::ProgramFolder folder;
    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<shell::Tmain> main;
};

} // namespace entrytest
