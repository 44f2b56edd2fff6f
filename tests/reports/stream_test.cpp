// The reports over a real book: the entry log streams its rows, no report writes into the book, and a PDF job runs
// off the interface thread, its cancel leaving no file behind and the windows answering.
#include "report/previewdialog.h"
#include "reports/totalsreports.h"
#include "reports/ttb3all.h"
#include "tests/reports/reports_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <sqlite3.h>

namespace {

// Checks how reports read a book and print it: pages are laid out as they are asked for, the
// database file stays byte for byte the same, and PDF jobs finish, stop or fail without leftovers.
// The helpers write rows through connections of their own. Most tests then build a report on the
// book, take its Pages and hand them to a PreviewDialog, so the report and the Pages are declared
// before the dialog and outlive it.
class Streams : public reportstest::ReportsTest {
protected:
    shell::Tmain& startMaximised()
    {
        shell::Tmain& m = start();
        m.setEnabled(true);
        m.showMaximized();
        return m;
    }

    // n entry-log rows: num "000" .. by id, h = id.
    void entries(int n)
    {
        auto c = folder.connect();
        // One transaction spares SQLite a commit for each row, which matters with the 60000 rows
        // of the cancel test.
        db::Transaction t(*c);
        // num wraps after three digits while h goes on: row 1000 gets num 000 and h 1000.
        for (int i = 1; i <= n; ++i)
            db::execute(*c, QStringLiteral("insert into tball (num, h, cus, codeins) values (?, ?, 'a', 'h3')"),
                        {QStringLiteral("%1").arg(i % 1000, 3, 10, QLatin1Char('0')), double(i)});
        t.commit();
    }

    void fill(const QString& table, const QString& columns, const QList<QVariantList>& rows)
    {
        auto c = folder.connect();
        // The first row sets the number of placeholders, three values giving "?,?,?", so rows must
        // not be empty and all its rows need the same length.
        const QString marks = QStringList(rows.first().size(), QStringLiteral("?")).join(QLatin1Char(','));
        for (const QVariantList& r : rows)
            db::execute(*c, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks), r);
    }

    // Hashes the whole database file, so a write that no query would reveal still shows as a
    // difference.
    QByteArray bookHash()
    {
        QFile f(folder.dbPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
};

TEST_F(Streams, TheEntryLogShowsItsFirstPageBeforeTheRestOfTheBookIsRead)
{
    start();
    entries(3000);
    reports::Ttb3all w(folder.connectionString());
    const std::unique_ptr<report::Pages> pages = w.pages();
    const report::Page* first = pages->page(0);
    ASSERT_NE(first, nullptr);
    const QList<report::TextItem> ids = first->named(QStringLiteral("id"));
    ASSERT_FALSE(ids.isEmpty());
    EXPECT_EQ(ids.first().text, "1");
    EXPECT_EQ(pages->expectedRows(), 3000);
    // Laying out page 0 must not have read the whole book, although the expected number of rows is
    // already known.
    EXPECT_LT(pages->rowsRead(), 3000);

    // All of it, in entry order.
    const report::Document d = pages->document();
    // Ids are gathered across pages in print order; document() has to go on to the end even though
    // the first page was taken before.
    QStringList all;
    for (const report::Page& p : d.pages)
        for (const report::TextItem& t : p.named(QStringLiteral("id")))
            all << t.text;
    ASSERT_EQ(all.size(), 3000);
    EXPECT_EQ(all.last(), "3000");
}

TEST_F(Streams, NoReportWritesIntoTheBook)
{
    startMaximised();
    entries(50);
    // Rows in the cut and sent tables give the reports on them something to print.
    fill("h3cut", "num, h, codeins", {{"123", 100, "h3"}});
    fill("t3cut", "num, t, codeins", {{"123", 30, "t3"}});
    fill("h2sent", "num, h, rep", {{"12", 70, 2}});
    fill("l2sent", "num, l, rep", {{"12", 5, 2}});
    const QString tables = value("select group_concat(name) from sqlite_master");
    // Taken after the last insert, so any later difference comes from the reports.
    const QByteArray before = bookHash();
    for (const char* name : {"c21", "cut2h2l1", "SetupFont1", "sent2hl1", "N4561", "N310", "N37", "N53", "N28",
                             "c31", "N32"}) {
        trigger(name);
        EXPECT_EQ(preview.shown.size(), 1) << name;
        // Emptied for the next item, whose check again expects exactly one document.
        preview.shown.clear();
    }
    EXPECT_EQ(value("select group_concat(name) from sqlite_master"), tables);
    EXPECT_EQ(bookHash(), before);
}

TEST_F(Streams, APdfJobWritesTheWholeReportOffTheInterfaceThread)
{
    start();
    entries(400);
    reports::Ttb3all w(folder.connectionString());
    const std::unique_ptr<report::Pages> pages = w.pages();
    // A second Pages of the same report supplies the expected page count, independent of the one
    // the dialog prints from.
    const std::unique_ptr<report::Pages> pagesOf = w.pages();
    pagesOf->countFor(10000);
    report::PreviewDialog dialog(*pages);
    const QString path = folder.file(QStringLiteral("log.pdf"));
    EXPECT_TRUE(dialog.savePdf(path));
    // Every page, the last with the last row; the Thai title reads back as typed.
    QProcess text;
    // pdftotext ends each page with a form feed, so splitting there gives one part per page. Where
    // the tool is not installed the process does not start and the wait below returns false.
    text.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList read =
        QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(read.size(), pagesOf->knownPages());
    EXPECT_TRUE(read.first().contains(QStringLiteral("สรุปยอดลำดับการป้อน")));
    // The list is searched for a whole line reading 400, not for those digits inside a longer
    // text.
    EXPECT_TRUE(read.last().split(QLatin1Char('\n')).contains(QStringLiteral("400")));
}

TEST_F(Streams, ACancelledPdfJobLeavesNoFileAndTheWindowsAnswering)
{
    startMaximised();
    // Enough rows to keep the job running while the timer fires and finds the cancel button.
    entries(60000);
    reports::Ttb3all w(folder.connectionString());
    const std::unique_ptr<report::Pages> pages = w.pages();
    report::PreviewDialog dialog(*pages);
    dialog.show();
    const QString path = folder.file(QStringLiteral("log.pdf"));

    // The loop turns while the job runs: a timer keeps firing and the cancel button is pressed as a clerk would.
    int turns = 0;
    bool cancelled = false;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++turns;
        // Looked up at every tick, because the progress window may not exist yet at the first
        // ones.
        auto* bar = dialog.findChild<QProgressDialog*>(QStringLiteral("jobProgress"));
        if (bar && bar->isVisible() && !cancelled) {
            if (auto* cancel = bar->findChild<QPushButton*>()) {
                QTest::mouseClick(cancel, Qt::LeftButton);
                // Keeps later ticks from clicking again while the job winds down.
                cancelled = true;
            }
        }
    });
    clock.start(20);
    // savePdf() returns when the job is over, so the clock can tick during this call only if the
    // event loop is being served.
    EXPECT_FALSE(dialog.savePdf(path));
    clock.stop();
    EXPECT_TRUE(cancelled);
    EXPECT_GT(turns, 1);
    EXPECT_FALSE(QFile::exists(path));
    // The pattern for the job's temporary file starts with a dot, hence the Hidden filter;
    // log.pdf* also catches names that add something to the target's.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral(".quibrel-pdf-*"), QStringLiteral("log.pdf*")},
                                            QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_EQ(ts->dialogs.count(), 0);
    // The preview still pages on.
    dialog.showPage(1);
    EXPECT_EQ(dialog.currentPage(), 1);
}

TEST_F(Streams, APdfJobThatCannotWriteTellsItOnceAndLeavesNoFile)
{
    start();
    entries(2000);
    reports::Ttb3all w(folder.connectionString());
    const std::unique_ptr<report::Pages> pages = w.pages();
    report::PreviewDialog dialog(*pages);
    // The folder "missing" is not there, so the file cannot be created.
    const QString path = folder.file(QStringLiteral("missing/log.pdf"));
    EXPECT_FALSE(dialog.savePdf(path));
    ASSERT_EQ(ts->dialogs.count(), 1);
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_EQ(ts->dialogs.texts(), QStringList{QStringLiteral("เขียนไฟล์ไม่ได้: ") + path});
    // AllEntries takes in directories too: the failed job must not have created the folder either.
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("log.pdf*"), QStringLiteral("missing")},
                                            QDir::AllEntries | QDir::Hidden),
              QStringList());
}

TEST_F(Streams, AnOpenPreviewKeepsNoLockOnTheBook)
{
    start();
    entries(1000);
    reports::TotalsReport w(main->context(), {.which = reports::Totals::Tshowh3});
    const std::unique_ptr<report::Pages> pages = w.pages();
    report::PreviewDialog dialog(*pages);
    dialog.show();
    // qWaitFor() keeps handling events until all pages are known, for ten seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages->complete(); }, 10000));
    dialog.showPage(3);
    dialog.showPage(1);
    QCoreApplication::processEvents();
    // Another program on the book writes at once, without waiting for a reader.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder.dbPath().toUtf8().constData(), &other), SQLITE_OK);
    // With no busy timeout a lock makes the insert fail at once with SQLITE_BUSY instead of being
    // waited out.
    sqlite3_busy_timeout(other, 0);
    EXPECT_EQ(sqlite3_exec(other, "insert into tball (num, h, codeins) values ('123', 1, 'h3')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(other);
    sqlite3_close(other);
    EXPECT_EQ(dialog.currentPage(), 1);
}

} // namespace
