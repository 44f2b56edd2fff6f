// The holder of the kept and sent reports of the latest cut.
#include "reports/tfmshowcut.h"

#include "reports/columnlayout.h"
#include "reports/reportstore.h"
#include "reports/reportwindow.h"
#include "db/sessioncontext.h"

#include <memory>

namespace reports {

using db::BetKind;

namespace {

// The look of one side's report. A null variant title falls back to title; columns and zoom are
// copied into the layout by pages().
struct SideDesign {
    const char* title;
    const char* variant1; // LotteryVariant 1; nullptr: the same
    const char* variant2; // LotteryVariant 2
    int columns;
    int zoom;
};

// Kept and sent are separate designs because titles and, for some kinds, zoom differ: L2 has 100
// kept and 130 sent.
struct KindDesign {
    BetKind kind;
    SideDesign kept;
    SideDesign sent;
};

// Rows are found by their kind, not by position, so their order is free except that the first row
// is the fallback of design().
constexpr KindDesign kKinds[] = {
    {BetKind::H3, {"แสดงยอด3ตัวบนที่เก็บ", nullptr, nullptr, 5, 130}, {"แสดงยอด3ตัวตรงที่ส่ง", nullptr, nullptr, 5, 130}},
    {BetKind::T3, {"แสดงยอด3ตัวโต๊ดที่เก็บ", nullptr, nullptr, 5, 130}, {"แสดงยอด3ตัวโต๊ดที่ส่ง", nullptr, nullptr, 5, 130}},
    {BetKind::L3, {"แสดงยอด3ตัวล่างที่เก็บ", nullptr, nullptr, 5, 130}, {"แสดงยอด3ตัวล่างที่ส่ง", nullptr, nullptr, 5, 130}},
    {BetKind::H2, {"แสดงยอด2ตัวบนที่เก็บ", nullptr, nullptr, 5, 110}, {"แสดงยอด2ตัวบนที่ส่ง", nullptr, nullptr, 5, 110}},
    {BetKind::L2, {"แสดงยอด2ตัวล่างที่เก็บ", nullptr, nullptr, 5, 100}, {"แสดงยอด2ตัวล่างที่ส่ง", nullptr, nullptr, 5, 130}},
    {BetKind::T2,
     {"แสดงยอดคู่โต๊ดที่เก็บ", "แสดงยอดหัว2ตัวที่เก็บ", "แสดงยอด 2ตัวXที่เก็บ", 5, 130},
     {"แสดงยอดคู่โต๊ดที่ส่ง", "แสดงยอดหัว2ตัวที่ส่ง", "แสดงยอด 2ตัวXที่ส่ง", 5, 100}},
    {BetKind::H1, {"แสดงยอดวิ่งบนที่เก็บ", nullptr, nullptr, 3, 100}, {"แสดงยอดวิ่งบนที่ส่ง", nullptr, nullptr, 3, 80}},
    {BetKind::L1, {"แสดงยอดวิ่งล่างที่เก็บ", nullptr, nullptr, 3, 100}, {"แสดงยอดวิ่งล่างที่ส่ง", nullptr, nullptr, 3, 80}},
    {BetKind::H4,
     {"แสดงยอดกลุ่ม4ตัวที่เก็บ", "แสดงยอดหัว3ตัวโต๊ดที่เก็บ", nullptr, 5, 120},
     {"แสดงยอดกลุ่ม4ตัวที่ส่ง", "แสดงยอดหัว3ตัวโต๊ดที่ส่ง", nullptr, 5, 120}},
    {BetKind::H5,
     {"แสดงยอดกลุ่ม5ตัวที่เก็บ", "แสดงยอดหัว3ตัวที่เก็บ", nullptr, 5, 120},
     {"แสดงยอดกลุ่ม5ตัวที่ส่ง", "แสดงยอดหัว3ตัวที่ส่ง", nullptr, 5, 120}},
};

const SideDesign& design(BetKind kind, CutSide side)
{
    // A kind without a row gets the kept design of the first row, whichever side was asked for.
    for (const KindDesign& d : kKinds)
        if (d.kind == kind)
            return side == CutSide::Kept ? d.kept : d.sent;
    return kKinds[0].kept;
}

// Two neighbouring places per kind, kept before sent: a kind of value 3 has 6 for kept and 7 for
// sent. m_sources must therefore have room for twice the number of kinds.
int slot(BetKind kind, CutSide side) { return int(kind) * 2 + (side == CutSide::Sent ? 1 : 0); }

bool isRunning(BetKind kind) { return kind == BetKind::H1 || kind == BetKind::L1; }

// The program's single holder, empty until create() and again after release().
std::unique_ptr<Tfmshowcut>& holder()
{
    static std::unique_ptr<Tfmshowcut> h;
    return h;
}

// One preview of the holder through the opening sequence; the holder outlives it.
class HolderReport : public ReportWindow {
public:
    // Shares the holder's file and connection, and refers to the holder without owning it. The
    // holder must not be replaced or released while this preview is open.
    HolderReport(Tfmshowcut& h, CutReportRequest request) : ReportWindow(h.file()), m_holder(h), m_request(request)
    {
    }
    report::Document build() override { return m_holder.build(m_request.kind, m_request.side); }
    std::unique_ptr<report::Pages> pages() override { return m_holder.pages(m_request.kind, m_request.side); }
    // Replaces the default, which would maximise the main window even for a preview that never
    // minimised it.
    void afterPreview() override { m_holder.afterPreview(m_request); }

private:
    Tfmshowcut& m_holder;
    CutReportRequest m_request;
};

} // namespace

Tfmshowcut::Tfmshowcut(const QString& workingConnectionString, int lotteryVariant)
    : m_file(db::File::make(workingConnectionString)), m_variant(lotteryVariant)
{
    // Each kind starts on its standard kept and sent tables; setTableName() can point one side
    // elsewhere for this holder's lifetime.
    for (const auto& k : db::kinds()) {
        source(k.kind, CutSide::Kept).table = db::keptTable(k.kind);
        source(k.kind, CutSide::Sent).table = db::sentTable(k.kind);
    }
}

Tfmshowcut& Tfmshowcut::create(const db::SessionContext& session)
{
    // The new holder is complete before the old one is destroyed, so a failure while making it
    // leaves the old one in place. References and pointers to the old holder are invalid
    // afterwards.
    holder() = std::make_unique<Tfmshowcut>(session.workingConnectionString(), session.settings().lotteryVariant);
    return *holder();
}

Tfmshowcut& Tfmshowcut::create(const QString& workingConnectionString, int lotteryVariant)
{
    holder() = std::make_unique<Tfmshowcut>(workingConnectionString, lotteryVariant);
    return *holder();
}

Tfmshowcut* Tfmshowcut::instance() { return holder().get(); }

void Tfmshowcut::release() { holder().reset(); }

Tfmshowcut::Source& Tfmshowcut::source(BetKind kind, CutSide side) { return m_sources[slot(kind, side)]; }

QString Tfmshowcut::title(BetKind kind, CutSide side) const
{
    // A variant without a title of its own uses the common one: T2 has titles for variants 1 and
    // 2, but H4 under variant 2 keeps its plain title.
    const SideDesign& d = design(kind, side);
    if (m_variant == 1 && d.variant1)
        return QString::fromUtf8(d.variant1);
    if (m_variant == 2 && d.variant2)
        return QString::fromUtf8(d.variant2);
    return QString::fromUtf8(d.title);
}

// The name is only stored here; a table that can't be read shows up as an error when the rows are
// queried.
void Tfmshowcut::setTableName(BetKind kind, CutSide side, const QString& table) { source(kind, side).table = table; }

void Tfmshowcut::setOrder(BetKind kind, CutSide side, Order order) { source(kind, side).order = order; }

report::Document Tfmshowcut::build(BetKind kind, CutSide side) { return pages(kind, side)->document(); }

std::unique_ptr<report::Pages> Tfmshowcut::pages(BetKind kind, CutSide side)
{
    // Table and order are taken as they are at this call; changing them later affects the next
    // report, not the pages already returned.
    const Source& s = source(kind, side);
    const QString amount = db::amountColumn(kind);

    const SideDesign& d = design(kind, side);
    const bool sent = side == CutSide::Sent;
    // The sent amounts go to the upper dealer as whole baht, a zero as an empty cell.
    const QString mask = sent ? QStringLiteral("#####") : QString();
    ColumnLayout l = numberAndAmountLayout(title(kind, side), amount, isRunning(kind), mask);
    // Kept reports repeat the title on every page only for L3, while sent reports do so for each
    // kind.
    l.titleOnEveryPage = sent || kind == BetKind::L3;
    l.pageNumberInHeader = sent;
    l.columns = d.columns;
    l.zoom = d.zoom;
    return streamReport(m_file, makeColumnReport(l),
                        s.order == Order::ByNumber ? store::byNumber(s.table) : store::byAmountDescending(s.table, amount));
}

bool Tfmshowcut::preview(BetKind kind, CutSide side) { return preview(CutReportRequest{.kind = kind, .side = side}); }

bool Tfmshowcut::preview(const CutReportRequest& request)
{
    // One flag decides both the minimising here and the maximising in afterPreview(), so a preview
    // opened from a cut window leaves the main window alone.
    return OpenReportWindow([this, request] { return std::make_unique<HolderReport>(*this, request); },
                            OpenOptions{.minimiseMain = request.openedFromMenu});
}

void Tfmshowcut::afterPreview(const CutReportRequest& request)
{
    if (request.openedFromMenu)
        maximiseMainWindow();
}

bool openCutReport(const db::SessionContext& session, CutReportRequest request)
{
    // OpenReportWindow() minimises by default below, so the flag must be true for afterPreview()
    // to bring the main window back.
    request.openedFromMenu = true;
    return OpenReportWindow([&session, request] {
        // A fresh holder is made for each menu command, which drops table names and orders set
        // earlier by the cut windows. Making it inside the function lets OpenReportWindow() report
        // a db::DbError from it.
        return std::make_unique<HolderReport>(Tfmshowcut::create(session), request);
    });
}

} // namespace reports
