#pragma once
// A fresh program folder with the test doubles installed, and the main window on it.
#include "db/dataset.h"
#include "db/filecheck.h"
#include "db/onlinecopy.h"
#include "lan/menucommands.h"
#include "platform/fakes/fakes.h"
#include "reports/reportwindow.h"
#include "shell/appstate.h"
#include "shell/programstate.h"
#include "shell/tmain.h"
#include "tests/support/fixture.h"

#include <QAction>
#include <QSignalSpy>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace shelltest {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shell::resetProgramState();
        ts = std::make_unique<platform::TestServices>(folder.path());
        // The LAN and lay-off windows' items, as the program registers them before its main window.
        lan::registerLan();
        reports::registerLayoffWindows();
    }

    void TearDown() override
    {
        flushDeletes();
        main.reset();
        flushDeletes();
        shell::resetProgramState(); // also lets go of the factory a test installed
        ts.reset();
    }

    // Runs the pending releases, and the releases those cause.
    static void flushDeletes()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Types text into a widget key by key; characters beyond ASCII (Thai) go as key events with their text.
    static void typeText(QWidget* w, const QString& text)
    {
        for (const QChar ch : text) {
            if (ch.unicode() < 128) {
                QTest::keyClick(w, char(ch.unicode()));
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
    }

    // The main window after its creation steps, and after its show steps when shown.
    shell::Tmain& start(bool shown = true)
    {
        main = std::make_unique<shell::Tmain>();
        if (shown)
            main->show();
        return *main;
    }

    QString value(const QString& sql, const QVariantList& params = {})
    {
        auto c = folder.connect();
        return testsupport::readText(*c, sql, params);
    }

    // The first column of every row of sql, joined by separator.
    QString columnText(const QString& sql, const QString& separator)
    {
        db::Dataset d(folder.connect());
        d.open(sql);
        QStringList out;
        for (d.first(); !d.eof(); d.next())
            out << d.text(0);
        return out.join(separator);
    }

    void exec(const QString& sql, const QVariantList& params = {})
    {
        auto c = folder.connect();
        db::execute(*c, sql, params);
    }

    QAction* item(const char* name) const { return main->findChild<QAction*>(QLatin1String(name)); }

    // Runs the loop until the start's check of the book has passed and the first-run copy has begun (its part file
    // is there); false when no copy began.
    bool firstRunCopyStarted()
    {
        if (auto* check = main->findChild<db::FullFileCheck*>()) {
            QSignalSpy passed(check, &db::FullFileCheck::finished);
            if (!passed.wait(30000))
                return false;
        }
        return main->findChild<db::OnlineCopy*>() != nullptr;
    }

    // Runs the loop until the start's check of the book and the first-run copy that follows it have ended.
    bool firstRunCopyEnded()
    {
        return QTest::qWaitFor(
            [this] {
                return !main || (!main->findChild<db::FullFileCheck*>() && !main->findChild<db::OnlineCopy*>());
            },
            30000);
    }

    static QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

    testsupport::ProgramFolder folder;
    std::unique_ptr<platform::TestServices> ts;
    std::unique_ptr<shell::Tmain> main;
};

} // namespace shelltest
