// A press on the entry form's automatic-cut bar opens the report of everything the cuts laid off.
#include "entry_support.h"
#include "report/report.h"

#include <QProgressBar>

using entrytest::Program;

namespace {

// Books one laid-off row, presses the bar pg2 and looks at the single report the recording preview
// caught; the main window must not be minimised for it and has to end maximised.
TEST(SentGauge, APressOpensTheAccumulatedSentReportWithoutMinimising)
{
    Program program([](db::Connection& c) {
        entrytest::run(c, "update autocut set ex = '1'");
        entrytest::run(c, "insert into sentall (num, h, rep) values ('123', 60, 1)");
    });
    entry::Tfminput& f = program.open();
    program.main->showNormal();
    report::RecordingPreview preview;
    // Starts as true, so the check below passes only if the callback ran and found the window not
    // minimised.
    bool minimised = true;
    preview.onShow = [&](const report::Document&) { minimised = program.main->isMinimized(); };
    QTest::mousePress(f.pg2, Qt::LeftButton);
    ASSERT_EQ(preview.shown.size(), 1);
    EXPECT_EQ(preview.shown[0].title, "สรุปยอดส่งรวมสะสม");
    EXPECT_TRUE(preview.shown[0].pages[0].find(QStringLiteral("123")));
    EXPECT_FALSE(minimised);
    EXPECT_TRUE(program.main->isMaximized());
}

} // namespace
