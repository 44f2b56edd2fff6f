// The totals reports, one window class over the table of their differences.
#include "reports/totalsreports.h"

#include "db/sessioncontext.h"
#include "reports/columnlayout.h"
#include "reports/reportstore.h"
#include "shell/tmain.h"

#include <array>

namespace reports {

using db::BetKind;

namespace {

// Each row drives one report: totalsDesign() finds it by id, the constructor takes title, source
// and mode titles from it, and makeReport() and pages() take the layout and marking. Row order
// matters only for the first row, which is the fallback. A Gated row needs both mode titles,
// because the constructor uses them without a null test; variant titles may be null.
constexpr TotalsDesign kDesigns[] = {
    {Totals::Tshowh3, "Tshowh3", "สรุปยอด3ตัวบน", true, "h3", BetKind::H3, 5, 150, LimitMark::Gated,
     {"แสดงยอดเลขอั้น3ตัวบน ", "แสดงยอดเลขอั้น3ตัวบนที่ส่ง "}, {nullptr, nullptr}, false},
    {Totals::Tt3t, "Tt3t", "สรุปยอด3ตัวโต๊ด", true, "qt3", BetKind::T3, 5, 160, LimitMark::Gated,
     {"แสดงยอดเลขอั้น3ตัวโต๊ด ", "แสดงยอดเลขอั้น3ตัวโต๊ดที่ส่ง "}, {nullptr, nullptr}, false},
    {Totals::Tl3, "Tl3", "สรุปยอด3ตัวล่าง", true, "l3", BetKind::L3, 5, 150, LimitMark::Gated,
     {"แสดงยอดเลขอั้น3ตัวล่าง ", "แสดงยอดเลขอั้น 3ตัวล่าง ที่ส่ง   "}, {nullptr, nullptr}, false},
    {Totals::Th2re, "Th2re", "สรุปยอด2ตัวบน", false, "h2", BetKind::H2, 5, 150, LimitMark::Gated,
     {"แสดงยอดเลขอั้น2ตัวบน ", "แสดงยอดเลขอั้น2ตัวบนที่ส่ง "}, {nullptr, nullptr}, false},
    {Totals::Tl2re, "Tl2re", "สรุปยอด2ตัวล่าง", false, "l2", BetKind::L2, 5, 150, LimitMark::Gated,
     {"แสดงยอดเลขอั้น2ตัวล่าง ", "แสดงยอดเลขอั้น2ตัวล่าง ที่ส่ง"}, {nullptr, nullptr}, false},
    {Totals::Tre2t, "Tre2t", "สรุปยอดคู่โต๊ด", false, "t2", BetKind::T2, 5, 150, LimitMark::Gated,
     {"แสดงยอดเลขอั้นคู่โต๊ด ", "แสดงยอดเลขอั้นคู่โต๊ดที่ส่ง "}, {"แสดงยอดหัว2ตัว", "แสดงยอด2ตัวX"}, false},
    {Totals::Th1re, "Th1re", "สรุปยอดวิ่งบน", false, "h1", BetKind::H1, 2, 150, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, true},
    {Totals::Trel1, "Trel1", "แสดงยอดวิ่งล่าง", false, "l1", BetKind::L1, 2, 90, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, true},
    {Totals::Th4re, "Th4re", "แสดงยอดกลุ่ม4ตัว", false, "h4", BetKind::H4, 5, 150, LimitMark::Always,
     {nullptr, nullptr}, {"แสดงยอดหัว3ตัวโต๊ด", nullptr}, false},
    {Totals::Th5re, "Th5re", "แสดงยอดกลุ่ม5ตัว", false, "h5", BetKind::H5, 5, 150, LimitMark::Always,
     {nullptr, nullptr}, {"แสดงยอดหัว3ตัว", nullptr}, false},
    {Totals::Tshowht3, "Tshowht3", "สรุปยอด3ตัวบน+โต๊ด", false, "ht3", BetKind::H3, 4, 150, LimitMark::None,
     {nullptr, nullptr}, {nullptr, nullptr}, false},
    {Totals::Tshowh3h, "Tshowh3h", "สรุปยอด3ตัวบน", false, "h3h", BetKind::H3, 5, 130, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, false},
    {Totals::Tt3th, "Tt3th", "สรุปยอด3ตัวโต๊ด", false, "t3sph", BetKind::T3, 5, 120, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, false},
    {Totals::Tl3h, "Tl3h", "สรุปยอด3ตัวล่าง", false, "l3h", BetKind::L3, 5, 110, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, false},
    {Totals::Th2h, "Th2h", "สรุปยอด2ตัวบน", false, "h2h", BetKind::H2, 5, 110, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, false},
    {Totals::Tl2h, "Tl2h", "สรุปยอด2ตัวล่าง", false, "l2h", BetKind::L2, 5, 110, LimitMark::Always,
     {nullptr, nullptr}, {nullptr, nullptr}, false},
    {Totals::Tre2th, "Tre2th", "สรุปยอดคู่โต๊ด", false, "t2h", BetKind::T2, 5, 110, LimitMark::Always,
     {nullptr, nullptr}, {"แสดงยอดหัว2ตัว", "แสดงยอด2ตัวX"}, false},
};

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The number and amount texts of the detail band, whose print handlers mark the amounts over the limit.
const QString kNumber = QStringLiteral("QRDBText1");
// makeReport() gives these names to the cells and the print handler in pages() compares against
// them, so a cell named otherwise would print unmarked.
const QString kAmount = QStringLiteral("QRDBText2");

using report::Item;

} // namespace

// The reference points into the static table, so a TotalsReport can keep it for its whole life.
const TotalsDesign& totalsDesign(Totals which)
{
    for (const TotalsDesign& d : kDesigns)
        if (d.id == which)
            return d;
    return kDesigns[0];
}

// Settles title and rows in a fixed order: first the design's own, then the mode's, then the
// variant title, and last Th5re's query. m_design is declared before m_title and m_rows because
// their initialisers read it.
TotalsReport::TotalsReport(const db::SessionContext& session, TotalsRequest request)
    : ReportWindow(session.workingConnectionString()), m_design(totalsDesign(request.which)), m_request(request),
      m_highlight(session.settings().highlightOverLimit), m_title(text(m_design.title)),
      m_rows(store::wholeTable(QLatin1String(m_design.source)))
{
    const bool modeAware = m_design.mark == LimitMark::Gated;
    // A mode sent to a design that is not Gated is ignored: it keeps its own title and source.
    if (modeAware && m_request.mode != ReportMode::Current) {
        // The numbers that have their own limit: their current totals or their latest sent amounts.
        const bool current = m_request.mode == ReportMode::OwnLimits;
        m_rows = store::wholeTable(db::familyTable(m_design.kind, current ? "limite" : "limite2"));
        // OwnLimits takes entry 0 and LatestSent entry 1, in step with the table chosen above.
        m_title = text(m_design.modeTitles[current ? 0 : 1]);
    }
    const int variant = session.settings().lotteryVariant;
    // The range test guards the index: variant 1 reads entry 0, variant 2 entry 1, and other
    // variants keep the title so far. Coming after the mode step, a variant title also replaces a
    // mode title, which can happen for Tre2t, the one row with both kinds.
    if ((variant == 1 || variant == 2) && m_design.variantTitles[variant - 1])
        m_title = text(m_design.variantTitles[variant - 1]);
    // Has to stay last, since pages() builds the report from m_title and m_rows as they stand at
    // that moment. m_opened is still empty here, so the call opens a new stream instead of
    // returning a kept one.
    if (m_design.id == Totals::Th5re) {
        m_rows = m_request.groupAsHead ? store::byAmountDescending(QStringLiteral("h5"), QStringLiteral("h"))
                                       : store::wholeTable(QStringLiteral("h5"));
        // This one opens its totals while it is made; its openers do not open them again.
        m_opened = pages();
    }
}

// Goes through pages(), so for Th5re it uses up the stream opened at the creation if that is still
// held.
report::Document TotalsReport::build() { return pages()->document(); }

std::unique_ptr<report::Pages> TotalsReport::pages()
{
    // The move leaves m_opened empty: the first call hands over the stream opened by the
    // constructor, and a later call runs the query again.
    if (m_opened)
        return std::move(m_opened);
    report::Report r = makeReport();
    if (m_design.mark != LimitMark::None) {
        // Gated needs both the Current mode and the highlight setting. Otherwise the limit stays
        // empty and no amount counts as over, though the handler still prints numbers bold and
        // amounts black.
        const bool marking =
            m_design.mark == LimitMark::Always || (m_request.mode == ReportMode::Current && m_highlight);
        std::optional<double> limit;
        if (marking)
            limit = keepLimits(*file()).value(int(m_design.kind));
        const QString amount = db::amountColumn(m_design.kind);
        // Captures limit and column name by value, because rows are printed while the pages are
        // shown, after this function has returned. The comparison is strict: with a limit of 100,
        // an amount of 100 stays black and 101 turns red, with number and amount underlined.
        r.onPrint = [limit, amount](const report::Row& row, const Item& item, report::Style& style) {
            const bool over = limit && row.value(amount).toDouble() > *limit;
            if (item.name == kNumber) {
                style.bold = true;
                style.underline = over;
            } else if (item.name == kAmount) {
                style.colour = over ? QColor(Qt::red) : QColor(Qt::black);
                style.underline = over;
            }
        };
    }
    return stream(std::move(r), m_rows);
}

report::Report TotalsReport::makeReport() const
{
    ColumnLayout l;
    // Tshowht3 has two amounts, so its cells are named by position: 0 the number, 1 and 2 the
    // amounts. In the other layouts the amount is the last cell, with or without the equals sign.
    if (m_design.id == Totals::Tshowht3) {
        l = sideBySideLayout(m_title, QStringLiteral("t"), {QStringLiteral("ตรง"), QStringLiteral("โต๊ด")},
                             {QStringLiteral("ยอดรวมตรง="), QStringLiteral("ยอดรวมโต๊ด=")});
        l.cells[1].named(kAmount);
        l.cells[2].named(QStringLiteral("QRDBText3"));
    } else {
        l = numberAndAmountLayout(m_title, db::amountColumn(m_design.kind), m_design.equalsSign);
        l.cells.last().named(kAmount);
    }
    l.cells.first().named(kNumber);
    // Set after the layout helper has returned, so the design's values replace whatever the helper
    // chose.
    l.titleOnEveryPage = m_design.titleOnEveryPage;
    l.columns = m_design.columns;
    l.zoom = m_design.zoom;
    return makeColumnReport(l);
}

bool openTotals(const db::SessionContext& session, TotalsRequest request, OpenOptions options)
{
    // The session is captured by reference and must outlive the factory; the request is copied.
    return OpenReportWindow([&session, request] { return std::make_unique<TotalsReport>(session, request); },
                            options);
}

Totals totalsByNumber(BetKind kind)
{
    static constexpr std::pair<BetKind, Totals> byNumber[] = {
        {BetKind::H3, Totals::Tshowh3}, {BetKind::T3, Totals::Tt3t}, {BetKind::L3, Totals::Tl3},
        {BetKind::H2, Totals::Th2re}, {BetKind::T2, Totals::Tre2t}, {BetKind::L2, Totals::Tl2re},
        {BetKind::H1, Totals::Th1re}, {BetKind::L1, Totals::Trel1}, {BetKind::H4, Totals::Th4re},
        {BetKind::H5, Totals::Th5re},
    };
    // A kind without a pair gets Tshowh3 instead of an error.
    for (const auto& [k, which] : byNumber)
        if (k == kind)
            return which;
    return Totals::Tshowh3;
}

std::optional<TotalsRequest> totalsByAmount(BetKind kind)
{
    static constexpr std::pair<BetKind, Totals> byAmount[] = {
        {BetKind::H3, Totals::Tshowh3h}, {BetKind::T3, Totals::Tt3th}, {BetKind::L3, Totals::Tl3h},
        {BetKind::H2, Totals::Th2h},     {BetKind::T2, Totals::Tre2th}, {BetKind::L2, Totals::Tl2h},
    };
    for (const auto& [k, which] : byAmount)
        if (k == kind)
            return TotalsRequest{.which = which};
    // The five-digit totals have no view by amount of their own: their view, sorted largest first.
    if (kind == BetKind::H5)
        return TotalsRequest{.which = Totals::Th5re, .groupAsHead = true};
    // H1, L1 and H4 end here, so a caller must test the result before opening it.
    return std::nullopt;
}

bool openKindTotals(const db::SessionContext& session, BetKind kind)
{
    // Mode and groupAsHead keep their defaults, which gives current totals in the stored order.
    return openTotals(session, TotalsRequest{.which = totalsByNumber(kind)});
}

} // namespace reports
