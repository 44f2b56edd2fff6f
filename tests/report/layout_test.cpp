// The band layout: pages, columns across, running sums, page numbers, masks and print hooks, read from the model.
#include "report/report.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using report::Item;

// n rows of num "000", "001" ... with amount h = index + 1.
report::Rows numbers(int n)
{
    report::Rows rows;
    rows.names = {QStringLiteral("num"), QStringLiteral("h")};
    for (int i = 0; i < n; ++i)
        rows.values.append({QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), double(i + 1)});
    return rows;
}

// Five columns across a landscape page; title on the first page only; footer with the running sum and page number.
report::Report totals(int columns = 5)
{
    report::Report r;
    r.title = QStringLiteral("สรุปยอด3ตัวบน");
    r.columns = columns;
    r.titleBand = {12, {Item::title()}};
    r.columnHeader = {8, {Item::label(QStringLiteral("เลข"), 1, 20), Item::label(QStringLiteral("จำนวน"), 22, 30)}};
    r.detail = {7,
                {Item::field(QStringLiteral("num"), 1, 20).named(QStringLiteral("num")),
                 Item::field(QStringLiteral("h"), 22, 30, Qt::AlignRight).named(QStringLiteral("h"))}};
    r.pageFooter = {9,
                    {Item::label(QStringLiteral("ยอดรวม="), 90, 30), Item::sum({QStringLiteral("h")}, 120, 40).named("sum"),
                     Item::label(QStringLiteral("หน้าที่"), 230, 20), Item::pageNumber(250, 20).named("page")}};
    return r;
}

const QDateTime kAt(QDate(2024, 1, 16), QTime(10, 0));

QString only(const report::Page& p, const QString& name)
{
    const QList<report::TextItem> t = p.named(name);
    return t.size() == 1 ? t[0].text : QStringLiteral("<%1 texts>").arg(t.size());
}

TEST(Layout, RowsFlowDownEachColumnThenAcrossThenOntoTheNextPage)
{
    const report::Document d = report::layout(totals(), numbers(300), kAt);
    ASSERT_GE(d.pages.size(), 2);
    EXPECT_EQ(d.paper, QSizeF(297, 210));
    const QList<report::TextItem> first = d.pages[0].named(QStringLiteral("num"));
    // Landscape A4 less margins, title, header and footer: the rows a column holds.
    const int perColumn = int((210 - 10 - 9 - (10 + 12 + 8)) / 7);
    ASSERT_EQ(first.size(), perColumn * 5);
    EXPECT_EQ(first[0].text, "000");
    EXPECT_EQ(first[1].text, "001");
    EXPECT_GT(first[1].rect.top(), first[0].rect.top());
    // The second column starts at the top again, one column width to the right.
    EXPECT_EQ(first[perColumn].text, QStringLiteral("%1").arg(perColumn, 3, 10, QLatin1Char('0')));
    EXPECT_DOUBLE_EQ(first[perColumn].rect.top(), first[0].rect.top());
    EXPECT_DOUBLE_EQ(first[perColumn].rect.left() - first[0].rect.left(), 277.0 / 5);
    // Every row printed once, in order, over all pages.
    int seen = 0;
    for (const report::Page& p : d.pages)
        for (const report::TextItem& t : p.named(QStringLiteral("num")))
            EXPECT_EQ(t.text, QStringLiteral("%1").arg(seen++, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(seen, 300);
    // The column header repeats over every column of every page; the title band only on the first page.
    EXPECT_EQ(d.pages[1].textList().count(QStringLiteral("เลข")), 5);
    EXPECT_TRUE(d.pages[0].find(QStringLiteral("สรุปยอด3ตัวบน")));
    EXPECT_FALSE(d.pages[1].find(QStringLiteral("สรุปยอด3ตัวบน")));
}

TEST(Layout, EachFooterShowsTheSumOfAllRowsPrintedUpToItsPageAndItsNumber)
{
    const report::Document d = report::layout(totals(), numbers(300), kAt);
    int printed = 0;
    for (const report::Page& p : d.pages) {
        printed += int(p.named(QStringLiteral("num")).size());
        EXPECT_EQ(only(p, QStringLiteral("sum")), QString::number(printed * (printed + 1) / 2)) << p.number;
        EXPECT_EQ(only(p, QStringLiteral("page")), QString::number(p.number));
    }
    EXPECT_EQ(only(d.pages.last(), QStringLiteral("sum")), QString::number(300 * 301 / 2));
}

TEST(Layout, AReportWithoutRowsPrintsOnePageWithItsBandsAndSumZero)
{
    const report::Document d = report::layout(totals(), numbers(0), kAt);
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_TRUE(d.pages[0].find(QStringLiteral("สรุปยอด3ตัวบน")));
    EXPECT_EQ(d.pages[0].textList().count(QStringLiteral("จำนวน")), 5);
    EXPECT_EQ(only(d.pages[0], QStringLiteral("sum")), "0");
    EXPECT_EQ(only(d.pages[0], QStringLiteral("page")), "1");

    // Nor does one without a detail band, whatever rows it is given.
    report::Report noDetail = totals();
    noDetail.detail = {};
    EXPECT_EQ(report::layout(noDetail, numbers(300), kAt).pages.size(), 1);
}

TEST(Layout, ThePrintHookStylesOneTextOfOneRow)
{
    report::Report r = totals();
    r.onPrint = [](const report::Row& row, const Item& item, report::Style& s) {
        if (item.name == QLatin1String("h") && row.value(QStringLiteral("h")).toDouble() > 2) {
            s.colour = Qt::red;
            s.underline = true;
        }
    };
    const QList<report::TextItem> h = report::layout(r, numbers(4), kAt).pages[0].named(QStringLiteral("h"));
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[1].style, report::Style{});
    EXPECT_EQ(h[2].style.colour, QColor(Qt::red));
    EXPECT_TRUE(h[2].style.underline);
    EXPECT_EQ(h[2].row, 2);
}

TEST(Layout, TheSummaryFollowsTheLastRowAndRowNumbersCount)
{
    report::Report r;
    r.orientation = QPageLayout::Portrait;
    r.detail = {7, {Item::rowNumber(0, 15).named("n"), Item::field(QStringLiteral("num"), 20, 20)}};
    r.summary = {8, {Item::sum({QStringLiteral("h")}, 0, 40).named("total")}};
    const report::Document d = report::layout(r, numbers(3), kAt);
    ASSERT_EQ(d.pages.size(), 1);
    EXPECT_EQ(d.paper, QSizeF(210, 297));
    const QList<report::TextItem> n = d.pages[0].named("n");
    ASSERT_EQ(n.size(), 3);
    EXPECT_EQ(n[2].text, "3");
    const QList<report::TextItem> total = d.pages[0].named("total");
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(total[0].text, "6");
    EXPECT_DOUBLE_EQ(total[0].rect.top(), n[2].rect.bottom());
}

TEST(Layout, MasksPrintWholeNumbersAndZeroAsNothing)
{
    const struct {
        QVariant value;
        QString mask;
        QString text;
    } cases[] = {
        {300.0, QString(), "300"},       {12.5, QString(), "12.5"},   {0.0, QString(), "0"},
        {0.0, "#####", ""},              {300.0, "#####", "300"},     {12.5, "#####", "12"},
        {13.5, "#####", "14"},           {-7.0, "#####", "-7"},       {1234567.0, "###,###,###", "1,234,567"},
        {QVariant(), "#####", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(report::formatMasked(c.value, c.mask), c.text) << c.value.toString().toStdString() << " "
                                                                  << c.mask.toStdString();
}

// Text read back from a PDF places Thai marks above and below the line as it likes (glyph variants of the font's
// private area, marks split off, blanks between): compared without them and without blanks.
// What pdftotext reads from a PDF file (with -layout, texts side by side stay on one line).
QString pdfText(const QString& path, bool layout = false)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        ADD_FAILURE() << "pdftotext is missing: scripts/deps.sh installs poppler-utils";
    QProcess p;
    p.start(pdftotext, layout ? QStringList{QStringLiteral("-layout"), path, QStringLiteral("-")}
                              : QStringList{path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        ADD_FAILURE() << "pdftotext did not finish";
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Pdf, AWrittenReportReadsBackAsItsTexts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    const report::Document d = report::layout(totals(), numbers(300), kAt);
    QString error;
    ASSERT_TRUE(report::writePdf(d, path, &error)) << error.toStdString();
    // Blanks between the texts of one line are the reader's: they are left out of the comparison.
    const QString text = pdfText(path, true).remove(QRegularExpression(QStringLiteral("[ \\n]")));
    EXPECT_EQ(text.count(QLatin1Char('\f')), d.pages.size());
    const QString lastPage = text.section(QLatin1Char('\f'), -2, -2);
    for (const QString& expected : {QStringLiteral("ยอดรวม=") + QString::number(300 * 301 / 2),
                                    QStringLiteral("หน้าที่") + QString::number(d.pages.size()), QStringLiteral("299")})
        EXPECT_TRUE(lastPage.contains(expected)) << expected.toStdString() << " in:\n" << lastPage.toStdString();
    EXPECT_TRUE(text.section(QLatin1Char('\f'), 0, 0).contains(QStringLiteral("สรุปยอด3ตัวบนเลขจำนวน")));
}

// Tone marks over short consonants, SARA AM, marks stacked on vowels and consonants that lose their tail: each reads
// back as typed, not as the glyph substitutes the shaping draws.
TEST(Pdf, ThaiTextReadsBackAsTyped)
{
    const QStringList words = {QStringLiteral("หน้าที่"), QStringLiteral("ล่าง"),   QStringLiteral("จำนวน"),
                               QStringLiteral("น้ำ"),     QStringLiteral("ทั้งหมด"), QStringLiteral("ปั้น"),
                               QStringLiteral("ญี่ปุ่น"),  QStringLiteral("ฐูป"),    QStringLiteral("ตั๋ว 12 ป่า")};
    report::Document d;
    d.title = QStringLiteral("ทดสอบ");
    for (int page = 0; page < 2; ++page) {
        report::Page p;
        for (int i = 0; i < words.size(); ++i) {
            report::TextItem t;
            t.text = words[i] + QString::number(page);
            t.rect = QRectF(10, 10 + i * 12, 150, 10);
            p.texts.append(t);
        }
        d.pages.append(p);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thai.pdf"));
    ASSERT_TRUE(report::writePdf(d, path));
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 2);
    for (int page = 0; page < 2; ++page) {
        const QStringList lines = pages[page].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& w : words)
            EXPECT_TRUE(lines.contains(w + QString::number(page)))
                << (w + QString::number(page)).toStdString() << " in:\n" << pages[page].toStdString();
    }
}


// Pages of Thai words, each with its page's number on it.
report::Document numberedPages(int count)
{
    report::Document d;
    d.title = QStringLiteral("ทดสอบ");
    for (int page = 0; page < count; ++page) {
        report::Page p;
        p.number = page + 1;
        const QStringList texts = {QStringLiteral("หน้าที่ %1").arg(page + 1), QStringLiteral("น้ำ%1").arg(page + 1),
                                   QStringLiteral("ทั้งหมด"), QString::number(1000 + page)};
        for (int i = 0; i < texts.size(); ++i) {
            report::TextItem t;
            t.text = texts[i];
            t.rect = QRectF(10, 10 + i * 12, 150, 10);
            p.texts.append(t);
        }
        d.pages.append(p);
    }
    return d;
}

// Runs painted apart on several threads come out as one file, every page in its place with its texts.
TEST(Pdf, RunsPaintedSideBySideJoinInPageOrder)
{
    const struct {
        int pages;
        report::PdfRuns runs;
    } cases[] = {{1, {1, 2}}, {7, {1, 4}}, {7, {2, 3}}, {7, {3, 1}}, {7, {7, 2}}, {7, {10, 2}}, {40, {3, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages in runs of " << c.runs.pages << " on "
                                        << c.runs.painters << " painters");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("joined.pdf"));
        report::Pages pages(numberedPages(c.pages));
        int told = 0;
        QString error;
        ASSERT_TRUE(report::writePdf(pages, path, &error, [&](int done) { told = done; return true; }, c.runs))
            << error.toStdString();
        EXPECT_EQ(told, c.pages);
        const QStringList read = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_EQ(read.size(), c.pages);
        for (int page = 0; page < c.pages; ++page) {
            const QStringList lines = read[page].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            EXPECT_EQ(lines, QStringList({QStringLiteral("หน้าที่ %1").arg(page + 1), QStringLiteral("น้ำ%1").arg(page + 1),
                                          QStringLiteral("ทั้งหมด"), QString::number(1000 + page)}))
                << "page " << page + 1;
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("joined.pdf")});
    }
}

// Each word pdftotext reads, with its box in points.
QList<std::pair<QString, QRectF>> words(const QString& path)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        ADD_FAILURE() << "pdftotext did not finish";
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<std::pair<QString, QRectF>> out;
    for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return out;
}

// A text drawn again is drawn from the glyphs kept from its first drawing: it lands where the painter's own text
// layout puts it, in every alignment, size and weight, and in a cell too small for it.
TEST(Pdf, RepeatedTextsLandWhereTheTextLayoutPutsThem)
{
    const struct {
        QString text;
        double width;
        double height;
        Qt::Alignment align;
        double points;
        bool bold;
    } cells[] = {
        {QStringLiteral("12"), 30, 7, Qt::AlignLeft | Qt::AlignVCenter, 14, false},
        {QStringLiteral("1,234"), 30, 7, Qt::AlignRight | Qt::AlignVCenter, 14, false},
        {QStringLiteral("A-9x"), 41.3, 9, Qt::AlignHCenter | Qt::AlignVCenter, 12, true},
        {QStringLiteral("999"), 25, 12, Qt::AlignRight | Qt::AlignTop, 18, false},
        {QStringLiteral("Total:300"), 50, 12, Qt::AlignLeft | Qt::AlignBottom, 10, true},
        {QStringLiteral("1234567890"), 10, 5, Qt::AlignHCenter | Qt::AlignVCenter, 14, false},
    };
    report::Document d;
    d.title = QStringLiteral("ทดสอบ");
    for (int page = 0; page < 2; ++page) {
        report::Page p;
        // Each cell three times down the page, at other heights on the paper.
        for (int row = 0; row < 3; ++row)
            for (int c = 0; c < int(std::size(cells)); ++c) {
                report::TextItem t;
                t.text = cells[c].text;
                t.rect = QRectF(5 + c * 45, 10 + row * 23.37 + c * 0.31, cells[c].width, cells[c].height);
                t.align = cells[c].align;
                t.style.pointSize = cells[c].points;
                t.style.bold = cells[c].bold;
                p.texts.append(t);
            }
        d.pages.append(p);
    }
    QTemporaryDir dir;
    const QString shaped = dir.filePath(QStringLiteral("shaped.pdf"));
    report::Pages pages(d);
    ASSERT_TRUE(report::writePdf(pages, shaped, nullptr, {}, {1, 1}));
    const QString laidOut = dir.filePath(QStringLiteral("laidout.pdf"));
    {
        QPdfWriter w(laidOut);
        w.setResolution(300);
        ASSERT_TRUE(report::paint(d, w));
    }
    const QList<std::pair<QString, QRectF>> got = words(shaped);
    const QList<std::pair<QString, QRectF>> expected = words(laidOut);
    ASSERT_EQ(got.size(), expected.size());
    ASSERT_GE(got.size(), 2 * 3 * int(std::size(cells)));
    for (qsizetype i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, expected[i].first);
        for (const auto& [a, b] : {std::pair{got[i].second.left(), expected[i].second.left()},
                                   std::pair{got[i].second.top(), expected[i].second.top()},
                                   std::pair{got[i].second.right(), expected[i].second.right()},
                                   std::pair{got[i].second.bottom(), expected[i].second.bottom()}})
            EXPECT_NEAR(a, b, 0.01) << got[i].first.toStdString() << " word " << i;
    }
}

// A page rendered as a reader shows it: pdftoppm's grey image at 150 dots an inch.
QImage rendered(const QString& pdf, int page)
{
    const QString out = pdf + QStringLiteral("-page");
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, out});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        ADD_FAILURE() << "pdftoppm did not render " << pdf.toStdString();
    return QImage(out + QStringLiteral(".pgm"));
}

// Thai texts with marks above and below in framed cells lower than their lines, as the reports print them, and a
// text wider than its cell: the written file shows what drawing each text with drawText shows.
TEST(Pdf, ThePagesShowWhatDrawingEachTextShows)
{
    const QStringList texts = {QStringLiteral("ญี่ปุ่น"), QStringLiteral("ฐูป"),   QStringLiteral("ทั้งหมด"),
                               QStringLiteral("น้ำ"),     QStringLiteral("1,234"), QStringLiteral("ตั๋ว 12 ป่า"),
                               QStringLiteral("12345678901234567890")};
    report::Document d;
    d.title = QStringLiteral("ทดสอบ");
    for (int page = 0; page < 2; ++page) {
        report::Page p;
        for (int row = 0; row < 12; ++row)
            for (int c = 0; c < texts.size(); ++c) {
                report::TextItem t;
                t.text = texts[(c + row) % texts.size()];
                t.rect = QRectF(10 + c * 26, 20 + row * 7, 26, 7);
                t.align = (row % 3 == 0 ? Qt::AlignLeft : row % 3 == 1 ? Qt::AlignHCenter : Qt::AlignRight) |
                          Qt::AlignVCenter;
                p.texts.append(t);
                p.boxes.append(t.rect);
            }
        d.pages.append(p);
    }
    QTemporaryDir dir;
    const QString written = dir.filePath(QStringLiteral("written.pdf"));
    report::Pages pages(d);
    ASSERT_TRUE(report::writePdf(pages, written));
    const QString drawn = dir.filePath(QStringLiteral("drawn.pdf"));
    {
        QPdfWriter w(drawn);
        w.setResolution(300);
        ASSERT_TRUE(report::paint(d, w));
    }
    for (int page = 1; page <= 2; ++page) {
        const QImage a = rendered(written, page);
        const QImage b = rendered(drawn, page);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        int differ = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differ += qGray(a.pixel(x, y)) != qGray(b.pixel(x, y));
        EXPECT_EQ(differ, 0) << "page " << page;
    }
}

// Stopped part way, or unable to write, the output leaves nothing behind: no file under the name, no painted runs.
TEST(Pdf, AStoppedOrFailedWriteLeavesNoFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
    report::Pages pages(numberedPages(60));
    QString error = QStringLiteral("unset");
    EXPECT_FALSE(report::writePdf(pages, path, &error, [](int done) { return done < 20; }, {2, 3}));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    const QString unwritable = dir.filePath(QStringLiteral("missing/folder.pdf"));
    EXPECT_FALSE(report::writePdf(pages, unwritable, &error));
    EXPECT_EQ(error, QStringLiteral("เขียนไฟล์ไม่ได้: ") + unwritable);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

} // namespace
