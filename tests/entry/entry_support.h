#pragma once
// The program the entry tests run: a program folder with the test doubles, its main window and its entry form.
#include "db/dataset.h"
#include "entry/entrystate.h"
#include "entry/tfminput.h"
#include "platform/fakes/fakes.h"
#include "shell/appstate.h"
#include "shell/programstate.h"
#include "shell/tmain.h"
#include "tests/support/fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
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
        shell::resetProgramState();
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

    // Opens the form with the main window active, so the focus moves as a clerk sees it, the focus in the number.
    Tfminput& openActive()
    {
        Tfminput& f = open();
        QApplication::setActiveWindow(main.get());
        main->activateWindow();
        (void)QTest::qWaitForWindowActive(main.get());
        f.num->setFocus();
        return f;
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

// The entry field that has the focus, or nullptr.
inline QLineEdit* focused(const Tfminput& f)
{
    QWidget* w = QApplication::focusWidget();
    for (QLineEdit* e : {f.num, f.n1, f.n2, f.nu3})
        if (e == w)
            return e;
    return nullptr;
}

// Picks the page of the mode tabs with this caption, as a click on its tab does.
inline void clickTab(Tfminput& f, const QString& caption)
{
    QTabBar* bar = f.p2->tabBar();
    int index = -1;
    for (int i = 0; i < bar->count(); ++i)
        if (bar->tabText(i) == caption)
            index = i;
    ASSERT_GE(index, 0) << caption.toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCoreApplication::processEvents();
}

inline void clickButton(Tfminput& f, const QString& name)
{
    auto* b = f.findChild<QPushButton*>(name);
    ASSERT_TRUE(b) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// A bet table in id order as "kind num amount", the amount read from the kind's own column.
inline QString rowsOf(const Program& p, const char* table)
{
    return p.read(QStringLiteral("select coalesce(group_concat(r, ', '), '') from (select codeins || ' ' || num || ' ' "
                                 "|| cast(case substr(codeins, 1, 1) when 'h' then h when 't' then t else l end "
                                 "as int) as r from %1 order by id)")
                      .arg(QLatin1String(table)));
}

// The rows rowsOf shows for these numbers of one kind at one amount.
inline QString sameRows(const char* kind, const QStringList& nums, int amount)
{
    QStringList out;
    for (const QString& n : nums)
        out << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), n).arg(amount);
    return out.join(QStringLiteral(", "));
}

inline QString sameRows(const char* kind, const char* spacedNums, int amount)
{
    return sameRows(kind, QString::fromLatin1(spacedNums).split(QLatin1Char(' ')), amount);
}

} // namespace entrytest
