// The kept, sent and round reports on a real main window over a fresh program folder: their laid-out pages, their
// menu items, the cut's hand-over to the latest-round report and the main window around the previews.
#include "layoff/tcutend.h"
#include "reports/reportwindow.h"
#include "reports/tcut3ht.h"
#include "reports/tfmshowcut.h"
#include "reports/trelogsent.h"
#include "reports/tresentall.h"
#include "reports/tresentall2.h"
#include "reports/tsentout.h"
#include "reports_support.h"

#include <QTimer>

using db::BetKind;
using reports::CutSide;
using reports::Tfmshowcut;

namespace {

// The pages on which a text is printed (1-based), and the band of its first print.
struct Printed {
    // In document order, a page once at most, however often the text stands on it. Empty when the
    // text is printed nowhere, which is how a caller tells a miss.
    QList<int> pages;
    // Stays Detail when nothing was found, so a band of Detail means something only together with
    // a non-empty page list.
    report::BandKind band = report::BandKind::Detail;
};

// Takes one hit from each page, so comparing the size of the page list with the number of pages
// tells whether a text is on every page.
Printed printed(const report::Document& d, const QString& text)
{
    Printed out;
    for (const report::Page& p : d.pages)
        if (const report::TextItem* t = p.find(text)) {
            // Must come before the append below: an empty list is what marks the first hit, and
            // later pages leave the band alone.
            if (out.pages.isEmpty())
                out.band = t->band;
            out.pages << p.number;
        }
    return out;
}

// Stops at the first hit. The log tests use it to show that a report prints no page footer at all.
bool anyInBand(const report::Document& d, report::BandKind band)
{
    for (const report::Page& p : d.pages)
        for (const report::TextItem& t : p.texts)
            if (t.band == band)
                return true;
    return false;
}

// Fixture of all tests here. A test starts the main window, puts rows into the tables of the
// program folder, opens a report by menu item or by call, and then takes the laid-out document
// from shown().
class CutReports : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        // Runs first, because the hook it leaves in preview.onShow is captured and wrapped just
        // below.
        ReportsTest::SetUp();
        // The half-sent mode too, as the preview sees it: the request of the latest-round report shown.
        preview.onShow = [this, minimised = preview.onShow](const report::Document& d) {
            // The captured hook still has to run on each preview; replacing it without this call
            // would lose what the base fixture notes there.
            minimised(d);
            const reports::Tresentall2* r = reports::Tresentall2::instance();
            // Noted during the preview because the report window may be gone once it returns. A 0
            // stands both for a full report and for no latest-round window at all.
            halfSentWhileShown << (r && r->request().halfMode ? 1 : 0);
        };
    }

    void TearDown() override
    {
        // A test may end with the cut window still open, as the halving test does. Deleting a null
        // instance does nothing, so tests that never opened one pass through here as well.
        delete layoff::Tcutend::instance();
        ShellTest::TearDown();
    }

    // Starts from a maximised window, so that isMaximized() after a preview that minimised it
    // shows that the window was brought back.
    shell::Tmain& startMaximised()
    {
        shell::Tmain& m = start();
        m.setEnabled(true);
        m.showMaximized();
        return m;
    }

    // Table and column names go into the statement as text, the values are bound. The rows must
    // not be empty, since the first one gives the number of marks: three values make "?,?,?", and
    // further rows need as many.
    void fill(const QString& table, const QString& columns, const QList<QVariantList>& rows)
    {
        auto c = folder.connect();
        const QString marks = QStringList(rows.first().size(), QStringLiteral("?")).join(QLatin1Char(','));
        for (const QVariantList& r : rows)
            db::execute(*c, QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns, marks), r);
    }

    // n rows "000", "001" .. with amount a.
    void fillNumbers(const QString& table, const QString& amount, int n, double a)
    {
        auto c = folder.connect();
        // One transaction around all the inserts; the report can count on the rows only after the
        // commit at the end.
        db::Transaction t(*c);
        for (int i = 0; i < n; ++i)
            db::execute(*c, QStringLiteral("insert into %1 (num, %2) values (?, ?)").arg(table, amount),
                        {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), a});
        t.commit();
    }

    // One entry per preview in the order shown, written by the hook from SetUp; last() therefore
    // belongs to the latest preview.
    QList<int> halfSentWhileShown;
};

// ---- the holder of the kept and sent reports --------------------------------------------------------------------

struct TitleCase {
    BetKind kind;
    CutSide side;
    // Goes to the holder's constructor. In the table below, 1 renames the H5, H4 and T2 reports
    // and 2 renames only T2.
    int variant;
    const char* title;
    // Depends on kind and side, not on the variant: L2 opens at 100 kept but 130 sent, and T2 sent
    // stays at 100 in variants 0, 1 and 2.
    int zoom;
};

// Builds from empty tables, so that titles, zooms and fixed texts are checked without data. Each
// case gets a new holder, as the variant is given when it is made.
TEST_F(CutReports, HolderTitlesFollowTheKindAndTheLotteryVariant)
{
    const TitleCase cases[] = {
        {BetKind::H3, CutSide::Kept, 0, "แสดงยอด3ตัวบนที่เก็บ", 130},
        {BetKind::H3, CutSide::Sent, 0, "แสดงยอด3ตัวตรงที่ส่ง", 130},
        {BetKind::T3, CutSide::Kept, 0, "แสดงยอด3ตัวโต๊ดที่เก็บ", 130},
        {BetKind::T3, CutSide::Sent, 0, "แสดงยอด3ตัวโต๊ดที่ส่ง", 130},
        {BetKind::L3, CutSide::Kept, 0, "แสดงยอด3ตัวล่างที่เก็บ", 130},
        {BetKind::L3, CutSide::Sent, 0, "แสดงยอด3ตัวล่างที่ส่ง", 130},
        {BetKind::H2, CutSide::Kept, 0, "แสดงยอด2ตัวบนที่เก็บ", 110},
        {BetKind::H2, CutSide::Sent, 0, "แสดงยอด2ตัวบนที่ส่ง", 110},
        {BetKind::L2, CutSide::Kept, 0, "แสดงยอด2ตัวล่างที่เก็บ", 100},
        {BetKind::L2, CutSide::Sent, 0, "แสดงยอด2ตัวล่างที่ส่ง", 130},
        {BetKind::T2, CutSide::Kept, 0, "แสดงยอดคู่โต๊ดที่เก็บ", 130},
        {BetKind::T2, CutSide::Sent, 0, "แสดงยอดคู่โต๊ดที่ส่ง", 100},
        {BetKind::H1, CutSide::Kept, 0, "แสดงยอดวิ่งบนที่เก็บ", 100},
        {BetKind::H1, CutSide::Sent, 0, "แสดงยอดวิ่งบนที่ส่ง", 80},
        {BetKind::L1, CutSide::Kept, 0, "แสดงยอดวิ่งล่างที่เก็บ", 100},
        {BetKind::L1, CutSide::Sent, 0, "แสดงยอดวิ่งล่างที่ส่ง", 80},
        {BetKind::H4, CutSide::Kept, 0, "แสดงยอดกลุ่ม4ตัวที่เก็บ", 120},
        {BetKind::H4, CutSide::Sent, 0, "แสดงยอดกลุ่ม4ตัวที่ส่ง", 120},
        {BetKind::H5, CutSide::Kept, 0, "แสดงยอดกลุ่ม5ตัวที่เก็บ", 120},
        {BetKind::H5, CutSide::Sent, 0, "แสดงยอดกลุ่ม5ตัวที่ส่ง", 120},
        // Variant 1: the head numbers; variant 2: the pair tod as "2ตัวX"; other kinds keep theirs.
        {BetKind::H5, CutSide::Sent, 1, "แสดงยอดหัว3ตัวที่ส่ง", 120},
        {BetKind::H5, CutSide::Kept, 1, "แสดงยอดหัว3ตัวที่เก็บ", 120},
        {BetKind::H4, CutSide::Sent, 1, "แสดงยอดหัว3ตัวโต๊ดที่ส่ง", 120},
        {BetKind::H4, CutSide::Kept, 1, "แสดงยอดหัว3ตัวโต๊ดที่เก็บ", 120},
        {BetKind::T2, CutSide::Sent, 1, "แสดงยอดหัว2ตัวที่ส่ง", 100},
        {BetKind::T2, CutSide::Kept, 1, "แสดงยอดหัว2ตัวที่เก็บ", 130},
        {BetKind::T2, CutSide::Sent, 2, "แสดงยอด 2ตัวXที่ส่ง", 100},
        {BetKind::T2, CutSide::Kept, 2, "แสดงยอด 2ตัวXที่เก็บ", 130},
        {BetKind::H5, CutSide::Kept, 2, "แสดงยอดกลุ่ม5ตัวที่เก็บ", 120},
        {BetKind::H3, CutSide::Sent, 1, "แสดงยอด3ตัวตรงที่ส่ง", 130},
    };
    start();
    for (const TitleCase& c : cases) {
        Tfmshowcut h(main->context().workingConnectionString(), c.variant);
        const report::Document d = h.build(c.kind, c.side);
        // Names the failing case in the output, for example the kind's code followed by " sent
        // v2"; without it a failure in the loop would not say which row it came from.
        const QString where = db::codeOf(c.kind) + (c.side == CutSide::Kept ? " kept v" : " sent v") +
                              QString::number(c.variant);
        EXPECT_EQ(d.title, QString::fromUtf8(c.title)) << where.toStdString();
        EXPECT_EQ(d.zoom, c.zoom) << where.toStdString();
        EXPECT_EQ(d.orientation, QPageLayout::Landscape) << where.toStdString();
        // An empty table still prints its title, headers and footer.
        EXPECT_EQ(d.pages.size(), 1);
        EXPECT_NE(d.pages[0].find(QStringLiteral("เลข")), nullptr) << where.toStdString();
        EXPECT_NE(d.pages[0].find(QStringLiteral("ยอดรวม=")), nullptr) << where.toStdString();
    }
}

// Fills 300 rows, enough for more than one page, because a single page cannot tell a title in the
// title band from one repeated in a page header.
TEST_F(CutReports, KeptTitleOnTheFirstPageSentTitleAndPageNumberOnEveryPage)
{
    start();
    fillNumbers("h3cut", "h", 300, 10);
    fillNumbers("l3cut", "l", 300, 10);
    fillNumbers("h3sent", "h", 300, 10);
    Tfmshowcut& h = Tfmshowcut::create(main->context());

    const report::Document kept = h.build(BetKind::H3, CutSide::Kept);
    // An assertion that ends the test: with only one page, the checks on first, last and every
    // page below would prove nothing.
    ASSERT_GE(kept.pages.size(), 2);
    EXPECT_EQ(printed(kept, kept.title).pages, QList<int>{1});
    EXPECT_EQ(printed(kept, kept.title).band, report::BandKind::Title);
    // The page number and the sum of all rows so far in the footer of every page; the last shows the whole.
    EXPECT_EQ(printed(kept, QStringLiteral("หน้าที่")).band, report::BandKind::PageFooter);
    // The expected list is cut to the pages there are, so two pages want "1", "2" and three want
    // "1", "2", "3"; a fourth page would fail.
    EXPECT_EQ(texts(column(kept, "page")), (QStringList{"1", "2", "3"}.mid(0, kept.pages.size())));
    EXPECT_EQ(texts(column(kept, "sum1")).last(), "3000");
    // The number of rows on the first page is read from the layout, not worked out here, so a
    // change of band heights does not break the test. At 10 a row, the first footer must show ten
    // times that count.
    const int firstPageRows = int(kept.pages[0].named("num").size());
    EXPECT_EQ(texts(column(kept, "sum1")).first(), QString::number(firstPageRows * 10));

    // The 3-bottom kept report has its title in the page header.
    const report::Document l3 = h.build(BetKind::L3, CutSide::Kept);
    // As many hits as pages means the title is on every page, since printed() counts a page once.
    EXPECT_EQ(printed(l3, l3.title).pages.size(), l3.pages.size());
    EXPECT_EQ(printed(l3, l3.title).band, report::BandKind::PageHeader);

    const report::Document sent = h.build(BetKind::H3, CutSide::Sent);
    ASSERT_GE(sent.pages.size(), 2);
    EXPECT_EQ(printed(sent, sent.title).pages.size(), sent.pages.size());
    EXPECT_EQ(printed(sent, QStringLiteral("หน้าที่")).band, report::BandKind::PageHeader);
    EXPECT_EQ(printed(sent, QStringLiteral("หน้าที่")).pages.size(), sent.pages.size());
    EXPECT_EQ(texts(column(sent, "page")).first(), "1");
    EXPECT_EQ(texts(column(sent, "sum1")).last(), "3000");
}

TEST_F(CutReports, SentAmountsPrintAsWholeBahtAndZeroAsAnEmptyCell)
{
    start();
    // Inserted out of order, so that the sorted numbers checked below must come from the report.
    // The amounts cover a half, a zero and a whole.
    fill("h3sent", "num, h, rep", {{"002", 12.5, 1}, {"001", 0, 1}, {"003", 300, 1}});
    fill("h3cut", "num, h, codeins", {{"001", 0, "h3"}, {"002", 12.5, "h3"}});
    fill("h1sent", "num, h, rep", {{"7", 40, 3}});
    Tfmshowcut& h = Tfmshowcut::create(main->context());

    const report::Document sent = h.build(BetKind::H3, CutSide::Sent);
    EXPECT_EQ(texts(column(sent, "num")), (QStringList{"001", "002", "003"})); // by number
    EXPECT_EQ(texts(column(sent, "h")), (QStringList{"", "12", "300"}));      // 12.5 to the even 12
    // The exact sum is 0 + 12.5 + 300 = 312.5, which goes to the even 312. Adding the printed
    // cells, 12 + 300, gives the same, so this does not show which of the two is done.
    EXPECT_EQ(texts(column(sent, "sum1")), QStringList{"312"});

    const report::Document kept = h.build(BetKind::H3, CutSide::Kept);
    // The kept side differs on both points: a zero is printed as "0" and 12.5 keeps its fraction.
    EXPECT_EQ(texts(column(kept, "h")), (QStringList{"0", "12.5"}));
    EXPECT_EQ(texts(column(kept, "sum1")), QStringList{"12.5"});

    // Running digits: "=" between number and amount; a caller may order by amount.
    h.setOrder(BetKind::H3, CutSide::Sent, Tfmshowcut::Order::ByAmountDescending);
    // By amount, 300, 12.5 and 0 give 003, 002, 001, the reverse of the order by number. The order
    // is set on the holder for this kind and side, and the next build follows it.
    EXPECT_EQ(texts(column(h.build(BetKind::H3, CutSide::Sent), "num")), (QStringList{"003", "002", "001"}));
    const report::Document running = h.build(BetKind::H1, CutSide::Sent);
    // Takes the three texts from the first "7" on, so the check holds only while number, sign and
    // amount follow one another in the page's text list.
    EXPECT_EQ(running.pages[0].textList().mid(running.pages[0].textList().indexOf("7"), 3),
              (QStringList{"7", "=", "40"}));
}

TEST_F(CutReports, HolderReadsTheWorkingFileAndATableTheCallerChose)
{
    start();
    // A second program folder with its own database. The holder gets its connection string, so the
    // row 111 put into the main folder must not turn up.
    testsupport::ProgramFolder server;
    {
        auto c = server.connect();
        db::execute(*c, QStringLiteral("insert into h3cut (num, h, codeins) values ('555', 70, 'h3')"));
        db::execute(*c, QStringLiteral("insert into h3sent2 (num, h, rep) values ('556', 8, '1')"));
    }
    fill("h3cut", "num, h, codeins", {{"111", 1, "h3"}});
    Tfmshowcut h(server.connectionString(), 0);
    EXPECT_EQ(texts(column(h.build(BetKind::H3, CutSide::Kept), "num")), QStringList{"555"});
    // Changes the table for this kind and side alone. The name is looked up in the working file,
    // where h3sent2 was filled above.
    h.setTableName(BetKind::H3, CutSide::Sent, QStringLiteral("h3sent2"));
    EXPECT_EQ(texts(column(h.build(BetKind::H3, CutSide::Sent), "h")), QStringList{"8"});
}

// Goes through three ways of opening: by menu, by a direct call on the holder, and by menu with a
// table that cannot be read. Only the menu may change the state of the main window.
TEST_F(CutReports, MenuKeptReportMinimisesTheMainWindowOtherOpenersLeaveItAlone)
{
    shell::Tmain& m = startMaximised();
    fill("t3cut", "num, t, codeins", {{"123", 45, "t3"}});
    trigger("c41");
    const report::Document kept = shown();
    EXPECT_EQ(kept.title, "แสดงยอด3ตัวโต๊ดที่เก็บ");
    EXPECT_EQ(texts(column(kept, "t")), QStringList{"45"});
    EXPECT_TRUE(minimisedDuringPreview);
    EXPECT_TRUE(m.isMaximized());

    trigger("N52");
    EXPECT_EQ(shown().title, "แสดงยอดกลุ่ม5ตัวที่ส่ง");
    EXPECT_TRUE(m.isMaximized());

    // From a cut window: the holder's preview does not touch the main window.
    m.showNormal();
    Tfmshowcut* h = Tfmshowcut::instance();
    // The holder made by the menu command outlives its preview, and the direct call below uses
    // that same one.
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->preview(BetKind::T3, CutSide::Kept));
    EXPECT_EQ(shown().title, "แสดงยอด3ตัวโต๊ดที่เก็บ");
    EXPECT_FALSE(minimisedDuringPreview);
    EXPECT_FALSE(m.isMaximized());
    EXPECT_FALSE(m.isMinimized());

    // A table that cannot be read: the error is shown and the main window comes back.
    m.showMaximized();
    exec("drop table h2cut");
    trigger("c61");
    // Holds only because shown() has taken out the earlier documents; a preview left unread above
    // would make this fail.
    EXPECT_TRUE(preview.shown.isEmpty());
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_TRUE(m.isMaximized());
}

// ---- side by side ------------------------------------------------------------------------------------------------

TEST_F(CutReports, SideBySideReportsSumTheKindTablesAndNeverAddUp)
{
    // The numbers are chosen for all three cases of joining two tables: 123 is in both, 456 only
    // in h3cut and 789 only in t3cut.
    shell::Tmain& m = startMaximised();
    fill("h3cut", "num, h, codeins", {{"123", 100, "h3"}, {"456", 50, "h3"}});
    fill("t3cut", "num, t, codeins", {{"123", 30, "t3"}, {"789", 20, "t3"}});
    trigger("c21");
    shown();
    EXPECT_TRUE(minimisedDuringPreview);
    trigger("c21"); // again: the same amounts, not twice
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดเก็บ3ตัวบน+โต๊ด");
    EXPECT_EQ(printed(d, d.title).band, report::BandKind::Title);
    EXPECT_EQ(d.zoom, 150);
    for (const char* header : {"เลข", "ตรง", "โต๊ด", "ยอดรวมตรง=", "ยอดรวมโต๊ด="})
        EXPECT_NE(d.pages[0].find(QString::fromUtf8(header)), nullptr) << header;
    EXPECT_EQ(texts(column(d, "num")), (QStringList{"123", "456", "789"}));
    // A number of only one kind has nothing in the other column.
    EXPECT_EQ(texts(column(d, "h")), (QStringList{"100", "50", ""}));
    EXPECT_EQ(texts(column(d, "t2")), (QStringList{"30", "", "20"}));
    // 100 + 50 for the top column; the tod column below adds 30 + 20. Twice these sums would mean
    // that the first run of the command had left its amounts behind.
    EXPECT_EQ(texts(column(d, "sum1")), QStringList{"150"});
    EXPECT_EQ(texts(column(d, "sum2")), QStringList{"50"});
    EXPECT_EQ(d.pages[0].named("num").first().style.pointSize, 13);
    // Summed by one query: the work table of the book is left as it was.
    EXPECT_EQ(value("select count(*) from ht3cut"), "0");
    EXPECT_TRUE(minimisedDuringPreview);
    EXPECT_TRUE(m.isMaximized());

    // Two-digit top and bottom: the bottom amounts in the second column.
    fill("h2sent", "num, h, rep", {{"12", 70, 2}});
    // The bottom amounts stand in column l of their table but come out in the report's second
    // column t2; 34 has no top amount, so its h cell is empty.
    fill("l2sent", "num, l, rep", {{"12", 5, 2}, {"34", 9, 2}});
    trigger("sent2hl1");
    const report::Document two = shown();
    EXPECT_EQ(two.title, "สรุปยอดส่ง2ตัวบน+ล่าง");
    for (const char* header : {" บน ", " ล่าง", " ยอดรวมบน=", " ยอดรวมล่าง ="})
        EXPECT_NE(two.pages[0].find(QString::fromUtf8(header)), nullptr) << header;
    EXPECT_EQ(texts(column(two, "h")), (QStringList{"70", ""}));
    EXPECT_EQ(texts(column(two, "t2")), (QStringList{"5", "9"}));
    EXPECT_EQ(two.pages[0].named("num").first().style.pointSize, 14);

    trigger("cut2h2l1");
    EXPECT_EQ(shown().title, "สรุปยอดเก็บ 2ตัวบน+ล่าง");
    trigger("SetupFont1");
    EXPECT_EQ(shown().title, "สรุปยอดส่ง3ตัวบน+โต๊ด");
}

TEST_F(CutReports, SideBySideReadThatFailsLeavesTheWorkTableAndGivesTheMainWindowBack)
{
    shell::Tmain& m = startMaximised();
    // A row that no report would produce. If the command cleared or filled the work table before
    // its read failed, this row would be gone or have company.
    fill("ht3cut", "num, h, t", {{"999", 1, 2}});
    fill("h3cut", "num, h, codeins", {{"123", 100, "h3"}});
    exec("drop table t3cut");
    trigger("c21");
    EXPECT_TRUE(preview.shown.isEmpty());
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // Joins the numbers of all rows, so "999" proves both that the old row is there and that no
    // other was added.
    EXPECT_EQ(value("select group_concat(num) from ht3cut"), "999");
    EXPECT_TRUE(m.isMaximized());
}

// ---- the end-of-period cut's sent reports ------------------------------------------------------------------------

TEST_F(CutReports, AccumulatedSentByGroupWithTheSumOfAllThreeAmountsPerPage)
{
    // Every row carries 1 + 2 + 3 = 6 over its three amounts, so the sum after any page is six
    // times the rows printed so far, and 600 at the end.
    shell::Tmain& m = startMaximised();
    {
        auto c = folder.connect();
        db::Transaction t(*c);
        // The group is 3 - i % 3: number 0 falls in group 3, 1 in group 2 and 2 in group 1. In the
        // order of insertion 0 would come first; sorted by group it is 2.
        for (int i = 0; i < 100; ++i)
            db::execute(*c, QStringLiteral("insert into sentall (num, h, l, t, rep, cod) values (?, 1, 2, 3, ?, '1')"),
                        {QString::number(i), 3 - i % 3});
        t.commit();
    }
    trigger("N28");
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดส่งรวมสะสม");
    EXPECT_EQ(d.zoom, 140);
    for (const char* header : {"เลข", "บน", "โต๊ด", "ล่าง"})
        EXPECT_NE(d.pages[0].find(QString::fromUtf8(header)), nullptr) << header;
    ASSERT_EQ(d.pages.size(), 2);
    EXPECT_EQ(printed(d, d.title).pages, (QList<int>{1, 2}));
    EXPECT_EQ(texts(column(d, "page")), (QStringList{"1", "2"}));
    const int firstPage = int(d.pages[0].named("num").size());
    EXPECT_EQ(texts(column(d, "sum1")), (QStringList{QString::number(6 * firstPage), "600"}));
    // Group 1 first.
    EXPECT_EQ(texts(column(d, "num")).first(), "2");
    EXPECT_TRUE(minimisedDuringPreview);
    EXPECT_TRUE(m.isMaximized());

    // The entry form's gauge opens it without minimising; the main window is maximised after it.
    m.showNormal();
    // The false keeps the main window from being minimised. It ends up maximised all the same,
    // although it was in its normal size before.
    EXPECT_TRUE(reports::openAccumulatedSent(m.context(), false));
    EXPECT_EQ(shown().title, "สรุปยอดส่งรวมสะสม");
    EXPECT_FALSE(minimisedDuringPreview);
    EXPECT_TRUE(m.isMaximized());
}

TEST_F(CutReports, TheCutHandsOverToTheLatestRoundReportFiveSecondsLater)
{
    shell::Tmain& m = startMaximised();
    // Sets the limit that the cut works with: of the 700 staked on 123 in the next line, 500 are
    // kept and 200 are laid off, the amount the report must print.
    exec("update change2 set h3 = '500'");
    exec("insert into tball (num, h, cus, codeins) values ('123', 700, 'x', 'h3')");
    item("N54")->trigger();
    layoff::Tcutend* cut = layoff::Tcutend::instance();
    ASSERT_NE(cut, nullptr);
    // The timers' handlers are called directly, so the test does not wait for them; only the
    // report's interval is checked, not its passing.
    cut->Timer1Timer();

    reports::Tresentall2* r = reports::Tresentall2::instance();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->Timer1->isActive());
    EXPECT_EQ(r->Timer1->interval(), 5000);
    EXPECT_TRUE(preview.shown.isEmpty());
    // The cut still counts as running while the report waits for its timer. The mark goes, and the
    // cut window with it, only with the report's preview.
    EXPECT_TRUE(m.context().cutRunning());

    r->Timer1Timer();
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดส่งรวมปัจจุบัน");
    EXPECT_EQ(d.zoom, 135);
    EXPECT_EQ(texts(column(d, "num")), QStringList{"123"});
    // The tod and bottom amounts of a top row are 0: empty cells.
    EXPECT_EQ(texts(column(d, "h")) + texts(column(d, "t")) + texts(column(d, "l")), (QStringList{"200", "", ""}));
    EXPECT_EQ(texts(column(d, "sum1")), QStringList{"200"});
    EXPECT_TRUE(minimisedDuringPreview);
    EXPECT_FALSE(m.context().cutRunning());
    EXPECT_EQ(layoff::Tcutend::instance(), nullptr);
    EXPECT_TRUE(m.isMaximized());
    // Carries out the pending deletes, so that the check below sees whether the report window was
    // given up for deletion.
    flushDeletes();
    EXPECT_EQ(reports::Tresentall2::instance(), nullptr);

    // The 50 % command previews at once, in half-sent mode; its release ends the mode.
    m.half1Click();
    // Half of the 200 laid off by the cut above.
    EXPECT_EQ(texts(column(shown(), "h")), QStringList{"100"});
    EXPECT_EQ(halfSentWhileShown.last(), 1);
    EXPECT_TRUE(ts->dialogs.texts().contains("ปรับยอดส่งออก50%เรียบร้อย"));
    EXPECT_EQ(reports::Tresentall2::instance(), nullptr);

    // The next cut previews by its timer again and closes its window after the preview.
    exec("insert into tball (num, h, cus, codeins) values ('124', 600, 'x', 'h3')");
    // The second cut lays off 600 - 500 = 100 for 124. The earlier 123 must not be printed again,
    // as the report shows the latest round only.
    item("N54")->trigger();
    layoff::Tcutend::instance()->Timer1Timer();
    r = reports::Tresentall2::instance();
    ASSERT_NE(r, nullptr);
    // An active timer shows that the report of the 50 % command left nothing behind, neither its
    // window nor its mode, that would stop this one from previewing itself.
    EXPECT_TRUE(r->Timer1->isActive());
    r->Timer1Timer();
    EXPECT_EQ(texts(column(shown(), "num")), QStringList{"124"});
    EXPECT_EQ(layoff::Tcutend::instance(), nullptr);
    EXPECT_FALSE(m.context().cutRunning());
}

TEST_F(CutReports, HalvingWhileTheCutWindowIsOpenKeepsTheWindow)
{
    // The cut window is opened here but its timer is not fired, so no cut is under way. The
    // halving report must therefore leave the window open and the running mark off.
    shell::Tmain& m = startMaximised();
    exec("insert into sentall2 (num, h, l, t, rep) values ('12', 9, 0, 0, 2)");
    item("N54")->trigger();
    ASSERT_NE(layoff::Tcutend::instance(), nullptr);
    m.half1Click();
    EXPECT_EQ(texts(column(shown(), "h")), QStringList{"4"}); // 4.5 to the even 4
    EXPECT_NE(layoff::Tcutend::instance(), nullptr);
    EXPECT_FALSE(m.context().cutRunning());
}

TEST_F(CutReports, HalvingWhoseReportCannotReadItsRowsLeavesNothingBehind)
{
    shell::Tmain& m = startMaximised();
    exec("insert into sentall2 (num, h, l, t, rep) values ('12', 8, 0, 0, 2)");
    // The table sentall2 stays, with its row to be halved, and only the view is taken away, so the
    // command gets as far as the report and fails there.
    exec("drop view qsentall2");
    m.half1Click();
    EXPECT_TRUE(preview.shown.isEmpty());
    EXPECT_EQ(ts->dialogs.last().boxKind, platform::BoxKind::Error);
    // Nothing is left behind that would keep the next cut's report from previewing itself.
    EXPECT_EQ(reports::Tresentall2::instance(), nullptr);
    EXPECT_TRUE(m.isMaximized());
}

TEST_F(CutReports, LatestRoundWithoutLayOffsSaysSo)
{
    shell::Tmain& m = start();
    EXPECT_TRUE(reports::openLatestRoundReport(m.context(), {.halfMode = true}));
    const report::Document d = shown();
    EXPECT_EQ(d.title, "ไม่มีข้อมูลเกินอั้น(ถ้าไม่แน่ใจให้เรียกข้อมูลสำรองมาตรวจสอบ)");
    EXPECT_NE(d.pages[0].find(QStringLiteral("ยอดรวม=")), nullptr);
    // With no rows the sum is an empty text, not "0", while its label is still printed.
    EXPECT_EQ(texts(column(d, "sum1")), QStringList{""});
}

// ---- the rounds ----------------------------------------------------------------------------------------------------

TEST_F(CutReports, RoundReportTitles)
{
    // The round text is read against the count: "0" is the latest round, "1" to "3" name a round
    // of three, and "4", one past the count, stands for all rounds together.
    const struct {
        const char* round;
        int count;
        const char* title;
    } cases[] = {
        {"0", 3, "สรุปยอดส่งล่าสุด"},
        {"1", 3, "สรุปยอดส่งครั้งที่..1"},
        {"3", 3, "สรุปยอดส่งครั้งที่..3"},
        {"4", 3, "สรุปยอดส่งรวมทั้งหมด"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reports::Tsentout::titleFor(QString::fromLatin1(c.round), c.count), QString::fromUtf8(c.title))
            << c.round;
}

TEST_F(CutReports, RoundReportPrintsWhatItsOpenerChoseAndLeavesTheMainWindow)
{
    shell::Tmain& m = start();
    m.showNormal();
    // Each row has its amount in another column. Round 2 holds 22 and 33, so the sum adds across
    // the columns, 7 + 9 = 16, and the 5 of round 1 stays out.
    fill("sentall", "num, h, l, t, rep, cod", {{"11", 5, 0, 0, 2, "1"}, {"22", 0, 7, 0, 2, "2"}, {"33", 0, 0, 9, 2, "2"}});
    // The latest of two rounds, chosen as "0".
    EXPECT_TRUE(reports::openRoundSent(m.context().workingConnectionString(),
                                       {.statement = QStringLiteral("select * from qsentall where cod = ?"),
                                        .params = {QStringLiteral("2")},
                                        .cutRoundText = QStringLiteral("0"),
                                        .cutRoundCount = 2}));
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดส่งล่าสุด");
    EXPECT_EQ(d.zoom, 100);
    EXPECT_EQ(texts(column(d, "num")), (QStringList{"22", "33"}));
    EXPECT_EQ(texts(column(d, "sum1")), QStringList{"16"});
    EXPECT_FALSE(minimisedDuringPreview);
    EXPECT_FALSE(m.isMaximized());
}

TEST_F(CutReports, DeductionRoundReport)
{
    shell::Tmain& m = start();
    m.showNormal();
    // Round 2 has 25 and 12.5, which add up to 37.5. This report prints the fraction, where the
    // holder's sent report would round it.
    fill("cutlog", "num, h, codeins, nn", {{"123", 40, "h3", "1"}, {"456", 25, "h3", "2"}, {"789", 12.5, "h3", "2"}});
    const QString oneRound = QStringLiteral("select num, h, codeins from cutlog where codeins = ? and nn = ?");
    EXPECT_TRUE(reports::openDeductionRound(m.context().workingConnectionString(),
                                            {.statement = oneRound,
                                             .params = {QStringLiteral("h3"), QStringLiteral("2")},
                                             .kindText = QStringLiteral("3ตัวบน"),
                                             .roundItem = 2,
                                             .allItem = 4}));
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดส่ง3ตัวบนครั้งที่--2");
    EXPECT_EQ(d.zoom, 70);
    EXPECT_EQ(printed(d, QStringLiteral("หน้าที่")).band, report::BandKind::PageHeader);
    EXPECT_EQ(texts(column(d, "num")), (QStringList{"456", "789"}));
    EXPECT_EQ(texts(column(d, "sum1")), QStringList{"37.5"});
    // Number, sign and amount must be neighbours in the text list, as in the running-digit report
    // of the holder.
    EXPECT_EQ(d.pages[0].textList().mid(d.pages[0].textList().indexOf("456"), 3), (QStringList{"456", "=", "25"}));
    EXPECT_FALSE(minimisedDuringPreview);
    EXPECT_FALSE(m.isMaximized());

    // An item equal to allItem turns the title into the one for all rounds. The rows come from the
    // statement alone, so the opener has to pass one that fits the item.
    reports::openDeductionRound(m.context().workingConnectionString(),
                                {.statement = QStringLiteral("select * from qlog where codeins = ?"),
                                 .params = {QStringLiteral("h3")},
                                 .kindText = QStringLiteral("3ตัวบน"),
                                 .roundItem = 4,
                                 .allItem = 4});
    const report::Document all = shown();
    EXPECT_EQ(all.title, "สรุปยอดส่ง3ตัวบนแบบรวม");
    EXPECT_EQ(texts(column(all, "num")), (QStringList{"123", "456", "789"}));
}

// ---- the logs ------------------------------------------------------------------------------------------------------

TEST_F(CutReports, EntryLogOfTheBookInEntryOrder)
{
    shell::Tmain& m = startMaximised();
    // A fresh table gives the ids 1 and 2 in the order of insertion. The second number is smaller
    // than the first, so sorting by number would swap them.
    fill("tball", "num, h, t, l, cus, codeins, tim",
         {{"123", 10, 0, 0, "A", "h3", "2024-01-16 09:00:00"}, {"45", 0, 0, 5, "B", "l2", "2024-01-16 09:01:00"}});
    trigger("N4561");
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดลำดับการป้อน");
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
    EXPECT_EQ(d.zoom, 80);
    for (const char* header : {"ลำดับ", "เลข", "บน", "โต๊ด", "ล่าง", "รหัสการป้อน", "เวลาป้อน"})
        EXPECT_NE(d.pages[0].find(QString::fromUtf8(header)), nullptr) << header;
    EXPECT_EQ(texts(column(d, "id")), (QStringList{"1", "2"}));
    EXPECT_EQ(texts(column(d, "num")), (QStringList{"123", "45"}));
    EXPECT_EQ(texts(column(d, "cus")), (QStringList{"A", "B"}));
    EXPECT_EQ(texts(column(d, "tim")), (QStringList{"2024-01-16 09:00:00", "2024-01-16 09:01:00"}));
    EXPECT_FALSE(anyInBand(d, report::BandKind::PageFooter));
    EXPECT_TRUE(minimisedDuringPreview);
    EXPECT_TRUE(m.isMaximized());
}

TEST_F(CutReports, RowsSentToTheServerAreCountedAsTheyPrint)
{
    shell::Tmain& m = start();
    m.showNormal();
    // The numbers run downwards, so that "9", "8", "7" can only be the order of entry. The table
    // is given no count; 1, 2, 3 arise while the rows are printed.
    fill("tballsent", "num, h, t, l, cus, codeins, time",
         {{"9", 1, 0, 0, "A", "h1", "2024-01-16 09:00:00"}, {"8", 2, 0, 0, "A", "h1", "2024-01-16 09:00:30"},
          {"7", 3, 0, 0, "B", "h1", "2024-01-16 09:01:00"}});
    trigger("allsent1");
    const report::Document d = shown();
    EXPECT_EQ(d.title, "สรุปยอดข้อมูลทั้งหมดที่ส่งไปServer");
    EXPECT_EQ(d.orientation, QPageLayout::Portrait);
    EXPECT_EQ(texts(column(d, "num")), (QStringList{"9", "8", "7"}));
    EXPECT_EQ(texts(column(d, "count")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(texts(column(d, "time")).last(), "2024-01-16 09:01:00");
    EXPECT_FALSE(anyInBand(d, report::BandKind::PageFooter));
    EXPECT_FALSE(minimisedDuringPreview);
    // The window started in its normal size and was not minimised, yet it is maximised afterwards,
    // unlike with the two round reports, which leave it as it was.
    EXPECT_TRUE(m.isMaximized());
}

} // namespace
