// A click on one of the entry form's ten totals opens the kind's report of its totals by number.
#include "entry_support.h"
#include "report/report.h"

#include <QLabel>

using db::BetKind;
using entrytest::Program;

namespace {

// Seeds one bet each for H3, H5 and H1, then clicks the ten total labels in turn and compares the
// title of the report each click opens, and for the seeded kinds the number in it. The main window
// is minimised while a report is shown and maximised afterwards, and no message box may appear.
TEST(TotalsReports, AClickOnAKindsTotalOpensItsReportByNumber)
{
    Program program([](db::Connection& c) {
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('123', 40, 'a', 'h3')");
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('12345', 9, 'a', 'h5')");
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('7', 3, 'a', 'h1')");
    });
    entry::Tfminput& f = program.open();
    report::RecordingPreview preview;
    bool minimised = false;
    preview.onShow = [&](const report::Document&) { minimised = program.main->isMinimized(); };
    const struct {
        BetKind kind;
        const char* title;
        // Null for a kind without bets: its report must still open, and only the title is
        // compared.
        const char* number;
    } cases[] = {
        {BetKind::H3, "สรุปยอด3ตัวบน", "123"},   {BetKind::H5, "แสดงยอดกลุ่ม5ตัว", "12345"},
        {BetKind::H1, "สรุปยอดวิ่งบน", "7"},      {BetKind::T3, "สรุปยอด3ตัวโต๊ด", nullptr},
        {BetKind::L3, "สรุปยอด3ตัวล่าง", nullptr}, {BetKind::H4, "แสดงยอดกลุ่ม4ตัว", nullptr},
        {BetKind::T2, "สรุปยอดคู่โต๊ด", nullptr},  {BetKind::H2, "สรุปยอด2ตัวบน", nullptr},
        {BetKind::L2, "สรุปยอด2ตัวล่าง", nullptr}, {BetKind::L1, "แสดงยอดวิ่งล่าง", nullptr},
    };
    for (const auto& c : cases) {
        minimised = false;
        QTest::mouseClick(f.totals().totalLabel(c.kind), Qt::LeftButton);
        ASSERT_EQ(preview.shown.size(), 1) << db::codeOf(c.kind).toStdString();
        // Taken out of the list, so that the size check sees exactly one report again on the next
        // round.
        const report::Document d = preview.shown.takeFirst();
        EXPECT_EQ(d.title, QString::fromUtf8(c.title));
        if (c.number) {
            EXPECT_TRUE(d.pages[0].find(QString::fromUtf8(c.number))) << c.number;
        }
        EXPECT_TRUE(minimised);
        EXPECT_TRUE(program.main->isMaximized());
    }
    EXPECT_EQ(program.services->dialogs.count(QStringLiteral("message")), 0);
}

} // namespace
