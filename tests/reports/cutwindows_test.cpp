// The menu items of the preview cut, the deduction cut and the undo of cut rounds on a real main window, and the
// reports those windows print.
#include "layoff/cutengine.h"
#include "layoff/tcutover.h"
#include "layoff/tfmcut.h"
#include "layoff/tfmcut2.h"
#include "reports/tfmshowcut.h"
#include "reports_support.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using db::BetKind;

namespace {

// Drives the cut and undo windows by menu item and mouse click, then checks the document the
// recording preview caught or the state the windows left behind. Each test opens the main window
// with start(), triggers an item and fetches the new window through its class's static instance().
// The fixture keeps no pointers to those windows, so TearDown() deletes them before the base
// fixture is taken down.
class CutWindowItems : public reportstest::ReportsTest {
protected:
    void TearDown() override
    {
        // A test need not open all three windows: instance() can be null, and deleting null does
        // nothing.
        delete layoff::Tfmcut::instance();
        delete layoff::Tfmcut2::instance();
        delete layoff::Tcutover::instance();
        ReportsTest::TearDown();
    }
};

TEST_F(CutWindowItems, PreviewCutPrintsItsOwnTables)
{
    start();
    bet("123", BetKind::H3, 700);
    bet("456", BetKind::H3, 90);
    exec("insert into h3sent (num, h, rep) values ('999', 5, 1)");
    trigger("N8");
    layoff::Tfmcut* w = layoff::Tfmcut::instance();
    ASSERT_NE(w, nullptr);
    w->p1->setCurrentIndex(w->cutPageIndex(BetKind::H3));
    // With 100 kept, 123 sends 700 - 100 = 600, while 456 stays below the limit with 90 and gets
    // no row.
    w->cutPage(BetKind::H3)->keep->setText(QStringLiteral("100"));
    QTest::mouseClick(w->cutPage(BetKind::H3)->cut, Qt::LeftButton);
    QTest::mouseClick(w->resultPage(BetKind::H3)->showSent, Qt::LeftButton);
    // The reference points into the fixture and holds this document just until the next shown().
    const report::Document& sent = shown();
    EXPECT_EQ(sent.title, "แสดงยอด3ตัวตรงที่ส่ง");
    EXPECT_EQ(texts(column(sent, "num")), QStringList{"123"});
    EXPECT_EQ(texts(column(sent, "h")), QStringList{"600"});
    // The latest real cut's sent table is as it was.
    EXPECT_EQ(value("select group_concat(num) from h3sent"), "999");
}

TEST_F(CutWindowItems, UndoPrintsTheLatestRoundAndDeductionCopiesFirst)
{
    start();
    bet("123", BetKind::H3, 700);
    {
        // The block ends the connection's life before the undo window is opened.
        auto c = folder.connect();
        layoff::CutAllKindsOverLimit(*c, false);
    }
    trigger("N51");
    layoff::Tcutover* u = layoff::Tcutover::instance();
    ASSERT_NE(u, nullptr);
    QTest::mouseClick(u->Button1, Qt::LeftButton);
    const report::Document& latest = shown();
    EXPECT_EQ(latest.title, "สรุปยอดส่งล่าสุด");
    EXPECT_EQ(texts(column(latest, "num")), QStringList{"123"});
    u->close();

    trigger("N72");
    ASSERT_NE(layoff::Tfmcut2::instance(), nullptr);
    EXPECT_FALSE(QDir(folder.path() + QStringLiteral("/dbbackup")).entryList({QStringLiteral("N*.mde")}).isEmpty());
    for (const char* item : {"N73", "log1", "N55"})
        trigger(item);
}

TEST_F(CutWindowItems, DeductionWindowGivesUpItsReportHolderWhenClosed)
{
    start();
    trigger("N72");
    layoff::Tfmcut2* w = layoff::Tfmcut2::instance();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(reports::Tfmshowcut::instance(), nullptr);
    w->close();
    EXPECT_EQ(reports::Tfmshowcut::instance(), nullptr);

    // A holder a later window made on another file stays.
    trigger("N72");
    // Replaces the holder N72 made, so closing the window must leave this one alone.
    reports::Tfmshowcut::create(QStringLiteral("other"), 0);
    layoff::Tfmcut2::instance()->close();
    EXPECT_NE(reports::Tfmshowcut::instance(), nullptr);
    // The holder is static and would otherwise outlast this test.
    reports::Tfmshowcut::release();
}

} // namespace
