// Totals reports are made from a session context and a request value: two of them with different requests live side
// by side, each laying out its own rows and titles, without a main window and without program-wide selectors.
#include "db/sessioncontext.h"
#include "reports/totalsreports.h"
#include "reports_support.h"

using db::BetKind;
using reports::ReportMode;
using reports::Totals;
using reports::TotalsReport;
using reportstest::ReportsTest;

namespace {

class TotalsRequests : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        keepLimit(BetKind::H3, QStringLiteral("100"));
        bet(QStringLiteral("001"), BetKind::H3, 100);
        bet(QStringLiteral("002"), BetKind::H3, 101);
        bet(QStringLiteral("003"), BetKind::H3, 50);
        // 002 has a limit of its own; its latest sent amount is 51.
        exec("insert into numlimit (num, h, codeins) values ('002', 50, 'h3')");
        exec("insert into h3sent (num, h, rep) values ('002', 51, 1)");
    }
};

TEST_F(TotalsRequests, TwoTotalsReportsWithDifferentModesSideBySide)
{
    db::SessionContext session(folder.path());
    session.readSettings();
    session.setHighlightOverLimit(true);
    TotalsReport current(session, {.which = Totals::Tshowh3, .mode = ReportMode::Current});
    TotalsReport limited(session, {.which = Totals::Tshowh3, .mode = ReportMode::OwnLimits});
    TotalsReport sent(session, {.which = Totals::Tshowh3, .mode = ReportMode::LatestSent});

    // Laid out in turn while all three are open, the later ones first.
    const report::Document s = sent.build();
    const report::Document l = limited.build();
    const report::Document c = current.build();

    EXPECT_EQ(c.title, "สรุปยอด3ตัวบน");
    EXPECT_EQ(texts(column(c, "QRDBText1")), QStringList({"001", "002", "003"}));
    EXPECT_EQ(texts(column(c, "QRDBText2")), QStringList({"100", "101", "50"}));
    // The current totals mark 002 over the keep limit; the limited numbers' reports never mark.
    const QList<report::TextItem> amounts = column(c, "QRDBText2");
    EXPECT_TRUE(amounts[1].style.underline);
    EXPECT_FALSE(amounts[0].style.underline);

    EXPECT_EQ(l.title, "แสดงยอดเลขอั้น3ตัวบน ");
    EXPECT_EQ(texts(column(l, "QRDBText1")), QStringList({"002"}));
    EXPECT_EQ(texts(column(l, "sum1")), QStringList({"101"}));
    for (const report::TextItem& t : column(l, "QRDBText2"))
        EXPECT_FALSE(t.style.underline);

    EXPECT_EQ(s.title, "แสดงยอดเลขอั้น3ตัวบนที่ส่ง ");
    EXPECT_EQ(texts(column(s, "QRDBText2")), QStringList({"51"}));

    // Built again after the others: still its own request.
    EXPECT_EQ(texts(column(current.build(), "QRDBText1")), QStringList({"001", "002", "003"}));
    EXPECT_EQ(current.request().mode, ReportMode::Current);
    EXPECT_EQ(limited.request().mode, ReportMode::OwnLimits);
    EXPECT_TRUE(preview.shown.isEmpty());
}

TEST_F(TotalsRequests, TheFiveDigitGroupInBothOrdersSideBySide)
{
    bet(QStringLiteral("12345"), BetKind::H5, 10);
    bet(QStringLiteral("23456"), BetKind::H5, 30);
    bet(QStringLiteral("34567"), BetKind::H5, 20);
    db::SessionContext session(folder.path());
    TotalsReport byNumber(session, {.which = Totals::Th5re});
    TotalsReport asHead(session, {.which = Totals::Th5re, .groupAsHead = true});
    EXPECT_EQ(texts(column(asHead.build(), "QRDBText1")), QStringList({"23456", "34567", "12345"}));
    EXPECT_EQ(texts(column(byNumber.build(), "QRDBText1")), QStringList({"12345", "23456", "34567"}));
}

TEST_F(TotalsRequests, TheVariantAndTheMarksComeFromTheSessionTheReportIsGiven)
{
    db::SessionContext plain(folder.path());
    db::SessionContext variant(folder.path());
    variant.setLotteryVariant(2);
    variant.setHighlightOverLimit(true);
    TotalsReport a(plain, {.which = Totals::Tre2t});
    TotalsReport b(variant, {.which = Totals::Tre2t});
    EXPECT_EQ(a.build().title, "สรุปยอดคู่โต๊ด");
    EXPECT_EQ(b.build().title, "แสดงยอด2ตัวX");
    TotalsReport unmarked(plain, {.which = Totals::Tshowh3});
    TotalsReport marked(variant, {.which = Totals::Tshowh3});
    EXPECT_FALSE(column(unmarked.build(), "QRDBText2")[1].style.underline);
    EXPECT_TRUE(column(marked.build(), "QRDBText2")[1].style.underline);
}

} // namespace
