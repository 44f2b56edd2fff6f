#pragma once
// The program the entry tests run: a program folder with the test doubles, its main window and its entry form.
#include "db/dataset.h"
#include "entry/entryform.h"
#include "entry/tfminput.h"
#include "lan/menucommands.h"
#include "platform/fakes/fakes.h"
#include "reports/reportwindow.h"
#include "shell/appstate.h"
#include "shell/programstate.h"
#include "shell/tmain.h"
#include "tests/support/fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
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

// Sets the closed-number check ("1" on) and closes the numbers "h3:123 l2:21" in numlimit2; TodGroupSplit off.
inline void closeNumbers(db::Connection& c, const char* check, const char* closed)
{
    run(c, "update backc set back23 = ?, back5 = '0'", {QString::fromLatin1(check)});
    for (const QString& item : QString::fromLatin1(closed).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        run(c, "insert into numlimit2 (num, h, codeins) values (?, 0, ?)",
            {item.section(QLatin1Char(':'), 1), item.section(QLatin1Char(':'), 0, 0)});
}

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
        lan::registerLan();
        reports::registerLayoffWindows();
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
    QTabBar* bar = f.modes().p2->tabBar();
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

// Steps as a clerk takes them: tab:<caption> picks a page, click:<button> a mode button, tick:/untick:<box> ticks
// or unticks an option box, dbl:<field> double-clicks an amount field; F1 .. F10, Up, Down, PgUp and Enter are
// keys, anything else is typed; keys go to the field that has the focus. afterTick runs after each tick.
inline void play(Tfminput& f, const QString& sequence, const std::function<void()>& afterTick = {})
{
    static const QHash<QString, Qt::Key> named = {
        {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"PgUp", Qt::Key_PageUp}, {"Enter", Qt::Key_Return}};
    for (const QString& step : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step.startsWith(QLatin1String("tab:"))) {
            ASSERT_NO_FATAL_FAILURE(clickTab(f, step.mid(4)));
            continue;
        }
        if (step.startsWith(QLatin1String("click:"))) {
            ASSERT_NO_FATAL_FAILURE(clickButton(f, step.mid(6)));
            continue;
        }
        if (step.startsWith(QLatin1String("tick:")) || step.startsWith(QLatin1String("untick:"))) {
            auto* b = f.findChild<QCheckBox*>(step.section(QLatin1Char(':'), 1));
            ASSERT_TRUE(b) << step.toStdString();
            ASSERT_EQ(b->isChecked(), step.startsWith(QLatin1String("untick:"))) << step.toStdString();
            // As a click does, without taking the focus from the field being keyed.
            b->setChecked(!b->isChecked());
            if (afterTick)
                afterTick();
            continue;
        }
        if (step.startsWith(QLatin1String("dbl:"))) {
            auto* e = f.findChild<QLineEdit*>(step.mid(4));
            ASSERT_TRUE(e) << step.toStdString();
            QTest::mouseDClick(e, Qt::LeftButton);
            continue;
        }
        QLineEdit* target = focused(f);
        ASSERT_TRUE(target) << "no entry field has the focus at " << step.toStdString();
        if (named.contains(step))
            QTest::keyClick(target, named.value(step));
        else if (step.size() >= 2 && step[0] == QLatin1Char('F') && step[1].isDigit())
            QTest::keyClick(target, Qt::Key(Qt::Key_F1 + step.mid(1).toInt() - 1));
        else
            QTest::keyClicks(target, step);
    }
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
