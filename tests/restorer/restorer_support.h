#pragma once
// A fresh program folder with the test doubles installed, books made into its copy folders, and the restorer's
// window on it, driven by mouse and keys.
#include "db/dataset.h"
#include "platform/fakes/fakes.h"
#include "restorer/tfrmain.h"
#include "shell/safetycopy.h"
#include "tests/support/fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace restorertest {

class RestorerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ts = std::make_unique<platform::TestServices>(folder.path());
        exec(QStringLiteral("insert into tball (num, h, cus, codeins) values ('111', 10, 'live', 'h3')"));
    }

    void TearDown() override
    {
        delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ts.reset();
    }

    // A safety copy at relative (under the program folder): the live book with one bet row of its own, cus marker.
    QString makeCopy(const QString& relative, const QString& marker)
    {
        const QString path = folder.file(relative);
        QString error;
        if (!shell::copyDatabaseFile(folder.dbPath(), path, &error))
            ADD_FAILURE() << error.toStdString();
        auto c = db::Connection::open(db::jetConnectionString(path));
        db::execute(*c, QStringLiteral("delete from tball"));
        db::execute(*c, QStringLiteral("insert into tball (num, h, cus, codeins) values ('222', 20, ?, 'h3')"),
                    {marker});
        return path;
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The customers of the bet rows of a file, in entry order.
    static QString customers(const QString& path)
    {
        auto c = db::Connection::openReadOnly(db::jetConnectionString(path));
        db::Dataset q(c);
        q.open(QStringLiteral("select cus from tball order by id"));
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.text(0);
        return out.join(QLatin1Char(','));
    }

    QString value(const QString& sql)
    {
        auto c = folder.connect();
        return testsupport::readText(*c, sql);
    }

    void exec(const QString& sql)
    {
        auto c = folder.connect();
        db::execute(*c, sql);
    }

    // The window as the program shows it: its show step lists dbbackup.
    restorer::TfrMain* open()
    {
        window = new restorer::TfrMain;
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        return window.data();
    }

    static QStringList rows(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    static QPoint centreOf(QListWidget* list, const QString& text)
    {
        const auto items = list->findItems(text, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1) << text.toStdString();
        return items.isEmpty() ? QPoint() : list->visualItemRect(items.first()).center();
    }

    void clickEntry(const QString& name)
    {
        QTest::mouseClick(window->ListBox1->viewport(), Qt::LeftButton, {}, centreOf(window->ListBox1, name));
    }

    void doubleClickEntry(const QString& name)
    {
        // As the system delivers one: the first press and release, then the double click.
        const QPoint at = centreOf(window->ListBox1, name);
        QTest::mouseClick(window->ListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->ListBox1->viewport(), Qt::LeftButton, {}, at);
    }

    testsupport::ProgramFolder folder;
    std::unique_ptr<platform::TestServices> ts;
    QPointer<restorer::TfrMain> window;
};

} // namespace restorertest
