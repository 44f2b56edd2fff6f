// The totals reports, opened from their menu items on a real main window and read from the laid-out pages.
#include "reports/totalsreports.h"
#include "reports_support.h"

#include <QMenu>

using db::BetKind;
using reports::ReportMode;
using reports::Totals;
using reportstest::ReportsTest;

namespace {

// Opens totals reports by menu item or through openTotals() and reads titles, rows, sums and text
// styles from the recorded pages. Bets, limits and sent amounts go straight into the book's
// tables, while the variant and the highlighting are set on the main window's session context.
// That context exists only after start(), and settings made on it last until they are changed, so
// tests that loop over cases set them anew each time. marks() condenses a report into one string
// per row, which lets whole reports be compared at once.
class Totals_ : public ReportsTest {
protected:
    // Three 3-top numbers around a keep limit of 100.
    void threeTop()
    {
        // The three totals lie on both sides of the limit: 001 has exactly 100, which is not over
        // it, 002 has 60 + 41 = 101 from two bets, and 003 has 50.
        keepLimit(BetKind::H3, QStringLiteral("100"));
        bet(QStringLiteral("001"), BetKind::H3, 100);
        bet(QStringLiteral("002"), BetKind::H3, 60);
        bet(QStringLiteral("002"), BetKind::H3, 41);
        bet(QStringLiteral("003"), BetKind::H3, 50);
    }

    // Per row of the report: "num amount" with "*" after a text marked over the limit.
    static QStringList marks(const report::Document& d)
    {
        const QList<report::TextItem> nums = column(d, QStringLiteral("QRDBText1"));
        const QList<report::TextItem> amounts = column(d, QStringLiteral("QRDBText2"));
        QStringList out;
        // Pairs numbers and amounts by position and stops at the shorter list.
        for (int i = 0; i < nums.size() && i < amounts.size(); ++i) {
            const bool numOver = nums[i].style.underline;
            // An amount counts as marked only when it is both underlined and red, a number when it
            // is underlined. Row 002 with 101 over a limit of 100 becomes "002* 101*".
            const bool amountOver = amounts[i].style.underline && amounts[i].style.colour == QColor(Qt::red);
            out << nums[i].text + (numOver ? "*" : "") + " " + amounts[i].text + (amountOver ? "*" : "");
        }
        return out;
    }
};

TEST_F(Totals_, AnAmountAboveItsKeepLimitPrintsRedAndUnderlinedItsNumberBoldAndUnderlined)
{
    threeTop();
    shell::Tmain& m = start();
    // Has to follow start(), which creates the main window that owns this context.
    main->context().setHighlightOverLimit(true);
    trigger("N310");
    const report::Document d = shown();
    EXPECT_EQ(marks(d), QStringList({"001 100", "002* 101*", "003 50"}));
    const QList<report::TextItem> nums = column(d, QStringLiteral("QRDBText1"));
    // Bold alone is no mark, since the numbers within the limit are bold as well; that is why
    // marks() looks at the underline.
    for (const report::TextItem& t : nums)
        EXPECT_TRUE(t.style.bold) << t.text.toStdString();
    const QList<report::TextItem> amounts = column(d, QStringLiteral("QRDBText2"));
    // Row 001 sits exactly on the limit and must keep the default style.
    EXPECT_EQ(amounts[0].style, report::Style{});
    EXPECT_EQ(amounts[0].style.pointSize, 14);
    // The preview opened with the main window minimised; closing it maximised the main window again.
    EXPECT_TRUE(minimisedDuringPreview);
    EXPECT_TRUE(m.isMaximized());
    EXPECT_EQ(ts->dialogs.count(), 0);
}

TEST_F(Totals_, WhoMarksWhat)
{
    // No number gets a row in numlimit here, and the OwnLimits case expects a report without rows.
    threeTop();
    start();
    const struct {
        Totals report;
        ReportMode mode;
        bool highlight;
        QStringList expected;
    } cases[] = {
        {Totals::Tshowh3, ReportMode::Current, true, {"001 100", "002* 101*", "003 50"}},
        // The by-number report marks only when asked to, the by-amount one always.
        {Totals::Tshowh3, ReportMode::Current, false, {"001 100", "002 101", "003 50"}},
        {Totals::Tshowh3h, ReportMode::Current, false, {"002* 101*", "001 100", "003 50"}},
        // The limited numbers' reports never mark.
        {Totals::Tshowh3, ReportMode::OwnLimits, true, {}},
    };
    for (const auto& c : cases) {
        // Set for each case, since the context would otherwise carry the value over from the case
        // before.
        main->context().setHighlightOverLimit(c.highlight);
        ASSERT_TRUE(reports::openTotals(main->context(), {.which = c.report, .mode = c.mode}));
        EXPECT_EQ(marks(shown()), c.expected)
            << reports::totalsDesign(c.report).window << " mode " << int(c.mode);
    }
}

TEST_F(Totals_, AKeepLimitThatIsNotANumberMarksNothingAndSaysNothing)
{
    threeTop();
    // Overwrites the limit of 100 set by threeTop() with a text that does not read as a number.
    keepLimit(BetKind::H3, QStringLiteral("ไม่อั้น"));
    start();
    main->context().setHighlightOverLimit(true);
    trigger("N310");
    EXPECT_EQ(marks(shown()), QStringList({"001 100", "002 101", "003 50"}));
    // N39 lists by amount, largest first, so 002 with 101 comes before 001.
    trigger("N39");
    EXPECT_EQ(marks(shown()), QStringList({"002 101", "001 100", "003 50"}));
    EXPECT_EQ(ts->dialogs.count(), 0);
}

TEST_F(Totals_, TheLimitedNumbersMenusShowThoseNumbersAndThePlainItemAllAgain)
{
    threeTop();
    // Only 002 gets a limit of its own. The sent amount below is 51, what remains of its 101 above
    // the limit of 50.
    exec("insert into numlimit (num, h, codeins) values ('002', 50, 'h3')");
    exec("insert into h3sent (num, h, rep) values ('002', 51, 1)");
    start();
    trigger("N61");
    // A copy rather than a reference, as the variable takes three documents in turn.
    report::Document d = shown();
    EXPECT_EQ(d.title, "แสดงยอดเลขอั้น3ตัวบน ");
    EXPECT_EQ(texts(column(d, "QRDBText1")), QStringList({"002"}));
    EXPECT_EQ(texts(column(d, "sum1")), QStringList({"101"}));
    trigger("N65");
    d = shown();
    EXPECT_EQ(d.title, "แสดงยอดเลขอั้น3ตัวบนที่ส่ง ");
    EXPECT_EQ(texts(column(d, "QRDBText2")), QStringList({"51"}));
    // The plain item comes last to show that the narrowing to limited numbers does not stick: all
    // three numbers are back.
    trigger("N310");
    d = shown();
    EXPECT_EQ(d.title, "สรุปยอด3ตัวบน");
    EXPECT_EQ(texts(column(d, "QRDBText1")), QStringList({"001", "002", "003"}));
}

TEST_F(Totals_, VariantTitles)
{
    start();
    const struct {
        Totals report;
        int variant;
        ReportMode mode;
        const char* title;
    } cases[] = {
        {Totals::Tre2t, 0, ReportMode::Current, "สรุปยอดคู่โต๊ด"},
        {Totals::Tre2t, 1, ReportMode::Current, "แสดงยอดหัว2ตัว"},
        {Totals::Tre2t, 2, ReportMode::OwnLimits, "แสดงยอด2ตัวX"},
        {Totals::Tre2t, 0, ReportMode::LatestSent, "แสดงยอดเลขอั้นคู่โต๊ดที่ส่ง "},
        {Totals::Tre2th, 2, ReportMode::Current, "แสดงยอด2ตัวX"},
        {Totals::Th4re, 1, ReportMode::Current, "แสดงยอดหัว3ตัวโต๊ด"},
        {Totals::Th4re, 2, ReportMode::Current, "แสดงยอดกลุ่ม4ตัว"},
        {Totals::Th5re, 1, ReportMode::Current, "แสดงยอดหัว3ตัว"},
        {Totals::Tl3, 0, ReportMode::LatestSent, "แสดงยอดเลขอั้น 3ตัวล่าง ที่ส่ง   "},
    };
    for (const auto& c : cases) {
        // The title depends on variant and mode together: Tre2t in variant 2 keeps its variant
        // title even with OwnLimits, while LatestSent in variant 0 has a title of its own.
        main->context().setLotteryVariant(c.variant);
        ASSERT_TRUE(reports::openTotals(main->context(), {.which = c.report, .mode = c.mode}));
        const report::Document d = shown();
        EXPECT_EQ(d.title, QString::fromUtf8(c.title)) << reports::totalsDesign(c.report).window;
        // The document's title and the text printed on the first page are separate values, so both
        // are checked.
        EXPECT_TRUE(d.pages[0].find(QString::fromUtf8(c.title)));
    }
}

TEST_F(Totals_, TheFiveDigitGroupByNumberOrByAmount)
{
    bet(QStringLiteral("12345"), BetKind::H5, 10);
    bet(QStringLiteral("23456"), BetKind::H5, 30);
    bet(QStringLiteral("34567"), BetKind::H5, 20);
    // Written before start(), because N314 is available in variant 1 only and could not be
    // triggered otherwise.
    exec("update backc set back13 = '1'");
    shell::Tmain& m = start();
    QAction* byAmount = item("N314");
    ASSERT_TRUE(byAmount->isVisible());
    trigger("N314");
    // By amount the order is 30, 20, 10; the numbers themselves would sort the other way round for
    // 12345, as the N53 report shows.
    EXPECT_EQ(texts(column(shown(), "QRDBText1")), QStringList({"23456", "34567", "12345"}));
    trigger("N53");
    const report::Document d = shown();
    EXPECT_EQ(texts(column(d, "QRDBText1")), QStringList({"12345", "23456", "34567"}));
    EXPECT_EQ(d.title, "แสดงยอดหัว3ตัว");
    EXPECT_TRUE(m.isMaximized());
}

TEST_F(Totals_, PagesColumnsAndFooters)
{
    {
        auto c = folder.connect();
        db::Transaction t(*c);
        // Numbers 000 to 999 with amounts running 1 to 7 over and over, enough rows to fill
        // several pages.
        for (int i = 0; i < 1000; ++i)
            db::execute(*c, "insert into tball (num, h, cus, codeins) values (?, ?, 'a', 'h3')",
                        {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), double(i % 7 + 1)});
        t.commit();
    }
    bet(QStringLiteral("1"), BetKind::H1, 5);
    bet(QStringLiteral("2"), BetKind::H1, 6);
    start();
    trigger("N310");
    const report::Document d = shown();
    EXPECT_EQ(d.orientation, QPageLayout::Landscape);
    EXPECT_EQ(d.zoom, 150);
    ASSERT_GT(d.pages.size(), 1);
    // The title in the page header, on every page; five columns across, each with its headers.
    double total = 0;
    int row = 0;
    for (const report::Page& p : d.pages) {
        EXPECT_TRUE(p.find("สรุปยอด3ตัวบน")) << p.number;
        EXPECT_EQ(p.textList().count("เลข"), 5);
        EXPECT_EQ(p.textList().count("จำนวน"), 5);
        // The comma makes both steps the loop's body: the amount is added and the row counted.
        for (const report::TextItem& t : p.named("QRDBText2"))
            total += t.text.toDouble(), ++row;
        EXPECT_EQ(p.named("sum1").value(0).text, QString::number(total)) << p.number;
        EXPECT_EQ(p.named("page").value(0).text, QString::number(p.number));
        EXPECT_TRUE(p.find("ยอดรวม="));
        EXPECT_TRUE(p.find("หน้าที่"));
        EXPECT_TRUE(p.find("16/01/2024 10:00:00")); // the printing time, from the platform clock
    }
    // No row is lost or printed twice at a page break.
    EXPECT_EQ(row, 1000);

    trigger("N45");
    const report::Document h1 = shown();
    EXPECT_EQ(h1.title, "สรุปยอดวิ่งบน");
    EXPECT_EQ(h1.pages[0].textList().count("="), 2);
    // Title band: first page only; two columns.
    const QList<report::TextItem> nums = column(h1, "QRDBText1");
    ASSERT_EQ(nums.size(), 2);
    // Half of 277 is one column's width, and 0.04 of that is 5.54, so the first number starts at
    // 15.54.
    EXPECT_DOUBLE_EQ(nums[0].rect.left(), 10 + 0.04 * 277 / 2);
}

TEST_F(Totals_, TheSideBySideReportPrintsTopAndTodWithTheirSums)
{
    bet(QStringLiteral("123"), BetKind::H3, 10);
    bet(QStringLiteral("123"), BetKind::T3, 5);
    // 456 has a bet in the second kind only, yet it gets a row, with 0 in the first amount column.
    bet(QStringLiteral("456"), BetKind::T3, 7);
    start();
    main->context().setHighlightOverLimit(true);
    // A limit of 1 puts the amount of 10 well over it, so the plain style checked at the end is
    // not for want of an excess.
    keepLimit(BetKind::H3, QStringLiteral("1"));
    trigger("N37");
    const report::Document d = shown();
    const report::Page& p = d.pages[0];
    EXPECT_EQ(d.title, "สรุปยอด3ตัวบน+โต๊ด");
    for (const char* header : {"เลข", "ตรง", "โต๊ด"})
        EXPECT_EQ(p.textList().count(QString::fromUtf8(header)), 4) << header;
    EXPECT_EQ(texts(p.named("QRDBText2")), QStringList({"10", "0"}));
    EXPECT_EQ(texts(p.named("QRDBText3")), QStringList({"5", "7"}));
    EXPECT_EQ(texts(p.named("sum1")), QStringList({"10"}));
    EXPECT_EQ(texts(p.named("sum2")), QStringList({"12"}));
    EXPECT_TRUE(p.find("ยอดรวมตรง="));
    EXPECT_TRUE(p.find("ยอดรวมโต๊ด="));
    // Printed plain, over the limit or not.
    for (const report::TextItem& t : p.named("QRDBText2") + p.named("QRDBText1"))
        EXPECT_EQ(t.style, report::Style{}) << t.text.toStdString();
}

TEST_F(Totals_, EveryItemOpensItsReport)
{
    // One bet in one kind: the reports of the other kinds have nothing to list but must still
    // print a page with title and headings.
    bet(QStringLiteral("12"), BetKind::L2, 8);
    start();
    const struct {
        const char* item;
        const char* title;
        int columns;
        int zoom;
    } cases[] = {
        {"N37", "สรุปยอด3ตัวบน+โต๊ด", 4, 150}, {"N310", "สรุปยอด3ตัวบน", 5, 150},   {"tt1", "สรุปยอด3ตัวโต๊ด", 5, 160},
        {"N31", "สรุปยอด3ตัวล่าง", 5, 150},    {"N210", "สรุปยอด2ตัวบน", 5, 150},   {"N22", "สรุปยอด2ตัวล่าง", 5, 150},
        {"N21", "สรุปยอดคู่โต๊ด", 5, 150},      {"N45", "สรุปยอดวิ่งบน", 2, 150},    {"N47", "แสดงยอดวิ่งล่าง", 2, 90},
        {"N49", "แสดงยอดกลุ่ม4ตัว", 5, 150},    {"N53", "แสดงยอดกลุ่ม5ตัว", 5, 150}, {"N39", "สรุปยอด3ตัวบน", 5, 130},
        {"N311", "สรุปยอด3ตัวโต๊ด", 5, 120},   {"N312", "สรุปยอด3ตัวล่าง", 5, 110}, {"N211", "สรุปยอด2ตัวบน", 5, 110},
        {"N40", "สรุปยอด2ตัวล่าง", 5, 110},    {"N212", "สรุปยอดคู่โต๊ด", 5, 110},   {"N61", "แสดงยอดเลขอั้น3ตัวบน ", 5, 150},
        {"N62", "แสดงยอดเลขอั้น3ตัวโต๊ด ", 5, 160}, {"N313", "แสดงยอดเลขอั้น3ตัวล่าง ", 5, 150},
        {"N213", "แสดงยอดเลขอั้น2ตัวบน ", 5, 150},  {"N214", "แสดงยอดเลขอั้น2ตัวล่าง ", 5, 150},
        {"N63", "แสดงยอดเลขอั้นคู่โต๊ด ", 5, 150},   {"N65", "แสดงยอดเลขอั้น3ตัวบนที่ส่ง ", 5, 150},
        {"N66", "แสดงยอดเลขอั้น3ตัวโต๊ดที่ส่ง ", 5, 160}, {"N67", "แสดงยอดเลขอั้น 3ตัวล่าง ที่ส่ง   ", 5, 150},
        {"N215", "แสดงยอดเลขอั้น2ตัวบนที่ส่ง ", 5, 150},  {"N216", "แสดงยอดเลขอั้น2ตัวล่าง ที่ส่ง", 5, 150},
        {"N217", "แสดงยอดเลขอั้นคู่โต๊ดที่ส่ง ", 5, 150},
    };
    for (const auto& c : cases) {
        trigger(c.item);
        const report::Document d = shown();
        EXPECT_EQ(d.title, QString::fromUtf8(c.title)) << c.item;
        // value(0) gives an empty page if the document has none, so the check fails instead of
        // reading past the end.
        EXPECT_EQ(d.pages.value(0).textList().count(QStringLiteral("หน้าที่")), 1) << c.item;
        EXPECT_EQ(d.zoom, c.zoom) << c.item;
        // Each column prints the heading once, so its count is the number of columns. Whole texts
        // are compared, and titles that merely contain the word do not add to it.
        EXPECT_EQ(d.pages.value(0).textList().count(QStringLiteral("เลข")), c.columns) << c.item;
    }
    EXPECT_EQ(ts->dialogs.count(), 0);
}

TEST_F(Totals_, TheReportItemsStandInTheirMenusInOrder)
{
    shell::Tmain& m = start();
    const std::pair<const char*, QStringList> menus[] = {
        {"N6", {"N33", "N38", "N11", "N12", "summ1", "c11", "N20", "log1", "N51", "N28", "N4561", "N43", "allsent1",
                "allip", "allip21", "real1", "numlimite11", "N64"}},
        {"N33", {"N37", "N310", "tt1", "N31", "N210", "N22", "N21", "N45", "N47", "N49", "N53"}},
        {"N38", {"N39", "N311", "N312", "N211", "N40", "N212", "N314"}},
        {"numlimite11", {"N61", "N62", "N313", "N213", "N214", "N63"}},
        {"N64", {"N65", "N66", "N67", "N215", "N216", "N217"}},
    };
    for (const auto& [menu, names] : menus) {
        // Menus are found by object name, so a renamed one fails the check below before it is
        // used.
        auto* sub = m.findChild<QMenu*>(QLatin1String(menu));
        ASSERT_NE(sub, nullptr) << menu;
        QStringList seen;
        for (const QAction* a : sub->actions()) {
            // actions() keeps the order in the menu, so the comparison after the loop catches a
            // moved item as well as an absent or additional one.
            seen << a->objectName();
            // "หัว3ตัว" is there in lottery variant 1 only: hidden, it cannot be triggered. (The items of (3) that
            // open other windows wait for them.)
            if (QLatin1String(menu) != "N6") {
                // Nothing here sets variant 1, so N314 is the one item expected to be disabled.
                EXPECT_EQ(a->isEnabled(), a->objectName() != "N314") << a->objectName().toStdString();
            }
        }
        EXPECT_EQ(seen, names) << menu;
    }
    EXPECT_EQ(item("N61")->text(), "3ตัวบน");
    EXPECT_EQ(item("N217")->text(), "คู่โต๊ด");
    EXPECT_EQ(m.findChild<QMenu*>("numlimite11")->title(), "17.แสดงยอดเลขอั้นปัจจุบัน");
    EXPECT_EQ(m.findChild<QMenu*>("N64")->title(), "18.แสดงยอดเลขอั้นที่ส่ง ล่าสุด");
}

// ---- failures -----------------------------------------------------------------------------------------------

TEST_F(Totals_, ADatasetThatCannotBeReadIsShownAndTheMainWindowComesBack)
{
    // The main window opens on a complete book; the views disappear only afterwards, so it is the
    // reports that meet the error.
    start();
    for (const char* view : {"h3", "h5"})
        exec(QStringLiteral("drop view %1").arg(QLatin1String(view)));
    // h3: the report reads it when it opens; h5: the five-digit report reads it while it is made.
    for (const char* name : {"N310", "N53"}) {
        // Each item must bring exactly one message of its own.
        ts->dialogs.clear();
        trigger(name);
        EXPECT_TRUE(preview.shown.isEmpty()) << name;
        // Stops the test when there is no dialog, because last() below needs one.
        ASSERT_EQ(ts->dialogs.count(), 1) << name;
        EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error) << name;
        EXPECT_TRUE(ts->dialogs.lastText().contains("h")) << name;
        // Opening a report minimises the main window, so the failing path has to restore it too.
        EXPECT_TRUE(main->isMaximized()) << name;
        EXPECT_FALSE(main->isMinimized()) << name;
    }
}

} // namespace
