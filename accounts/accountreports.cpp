// The account report windows.
#include "accounts/accountreports.h"

#include "platform/platform.h"
#include "reports/columnlayout.h"

namespace accounts {

using db::BetKind;
using report::Item;

namespace {

// 297 less a margin of 10 on both sides leaves 277. An item of a landscape report that ends beyond
// this runs into the right margin.
constexpr double kLandscapeWidth = 297 - 2 * 10;

// The build() methods below all end here: each describes its bands in a Report, and this turns it
// and the rows into pages, stamped with the platform clock's time.
report::Document layOutRows(const report::Report& r, const report::Rows& rows)
{
    return report::layout(r, rows, platform::clock().now());
}

QString u8(const char* s) { return QString::fromUtf8(s); }

// The kind captions of the two statement reports, in statementKinds() order; in lottery variant 1 the group kinds
// are the heads.
QStringList statementCaptions(const char* four, const char* five, int variant)
{
    QStringList c = {u8("3ตัวบน"), u8("3ตัวโต๊ด"), u8("3ตัวล่าง"), u8("2ตัวบน"), u8("2ตัวล่าง"),
                     u8("คู่โต๊ด"),  u8("วิ่งบน"),   u8("วิ่งล่าง"),  u8(four),     u8(five)};
    // Variant 1 alone replaces the last two captions; any other variant keeps the texts that the
    // caller passed.
    if (variant == 1) {
        c[8] = u8("หัว3ตัวโต๊ด");
        c[9] = u8("หัว3ตัว");
    }
    return c;
}

// The captions of the kinds' totals under the reports by number, in db::BetKind order.
QString summaryCaption(BetKind k, int variant)
{
    // byNumberReport puts the kind's total directly behind this text. A value outside the cases
    // gets an empty caption.
    switch (k) {
    case BetKind::H3: return u8("3ตัวบน=");
    case BetKind::T3: return u8("3ตัวโต๊ด=");
    case BetKind::L3: return u8("3ตัวล่าง=");
    case BetKind::H2: return u8("2ตัวบน=");
    case BetKind::T2: return variant == 1 ? u8("หัว2ตัว") : variant == 2 ? u8(" 2ตัวX") : u8("2ตัวโต๊ด=");
    case BetKind::L2: return u8("2ตัวล่าง=");
    case BetKind::H1: return u8("วิ่งบน=");
    case BetKind::L1: return u8("วิ่งล่าง=");
    case BetKind::H4: return variant == 1 ? u8("หัว3ตัวโต๊ด") : variant == 2 ? u8("กลุ่ม4ตัว") : u8("4ตัว=");
    case BetKind::H5: return variant == 1 ? u8("หัว3ตัว") : variant == 2 ? u8("กลุ่ม5ตัว") : u8("5ตัว=");
    }
    return QString();
}

// The layout of both reports by number: three columns of number and amounts, the kinds' totals and the sum of
// every amount in the summary, the page and the page count in the footer.
report::Report byNumberReport(const QString& title, const QString& summaryTitle, const NumberTotals& totals,
                              const QList<BetKind>& kinds, bool oneKind, std::optional<BetKind> chosen, int variant)
{
    reports::ColumnLayout l = reports::threeAmountsLayout(title, 100);
    l.footer = false;
    report::Report r = reports::makeColumnReport(l);
    r.summary.height = 8;
    double x = 0;
    if (!summaryTitle.isEmpty()) {
        r.summary.items << Item::label(summaryTitle, x, 34).size(10).named(QStringLiteral("summaryTitle"));
        x += 35;
    }
    // The 40 kept free holds the 16 wide label and the 24 wide sum behind the kinds. Ten kinds
    // without a summary title get (277 - 0 - 40) / 10 = 23.7 each; three kinds behind a title get
    // (277 - 35 - 40) / 3 = 67.3. The lower bound of 1 keeps the divisor from being 0 for an empty
    // list.
    const double w = (kLandscapeWidth - x - 40) / std::max<qsizetype>(1, kinds.size());
    for (BetKind k : kinds) {
        // A kind without a total shows its caption alone. If oneKind is set but chosen is nullopt,
        // the comparison fails for each kind and no number prints.
        const std::optional<qint64> v = totals.kindTotals[int(k)];
        // With one kind chosen only its number prints; the other captions print without one.
        const bool printed = v && (!oneKind || chosen == k);
        r.summary.items << Item::label(summaryCaption(k, variant) + (printed ? QString::number(*v) : QString()), x, w)
                               .size(10)
                               .named(QStringLiteral("kind_") + db::codeOf(k));
        x += w;
    }
    r.summary.items << Item::label(u8("ยอดรวม="), x, 16, Qt::AlignRight).size(10)
                    << Item::sum({QStringLiteral("h"), QStringLiteral("l"), QStringLiteral("t")}, x + 16, 24)
                           .size(10)
                           .named(QStringLiteral("total"));
    r.pageFooter.height = 9;
    // addPageCount finds this text by the name "page" after layout; under another name it would
    // print without the count.
    r.pageFooter.items << Item::label(u8("หน้าที่"), kLandscapeWidth - 40, 20, Qt::AlignRight)
                       << Item::pageNumber(kLandscapeWidth - 19, 18).named(QStringLiteral("page"));
    return r;
}

QList<BetKind> allKinds()
{
    QList<BetKind> out;
    for (const db::KindInfo& k : db::kinds())
        out << k.kind;
    return out;
}

} // namespace

QString thousands(qint64 v)
{
    // The sign comes off first so that it is not counted as a digit. The commas go in from the
    // right: 1234567 has 7 digits, so they land at 4 and then at 1, giving 1,234,567. The test i >
    // 0 keeps 123 from becoming ,123.
    QString digits = QString::number(v < 0 ? -v : v);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return v < 0 ? QLatin1Char('-') + digits : digits;
}

// Needs the finished document, as the number of pages is known only after layout. It appends to
// the text, so call it once per document; a second call would turn "2/5" into "2/5/5".
void addPageCount(report::Document& d)
{
    const QString count = QLatin1Char('/') + QString::number(d.pages.size());
    for (report::Page& p : d.pages)
        for (report::TextItem& t : p.texts)
            if (t.name == QLatin1String("page"))
                t.text += count;
}

// ---- Tfmcutper ----------------------------------------------------------------------------------------------

Tfmcutper::Tfmcutper(db::FileRef file, const CustomerStatement& statement, int lotteryVariant)
    : ReportWindow(std::move(file)), m_rows(statement.asRows()), m_variant(lotteryVariant)
{
}

report::Document Tfmcutper::build()
{
    report::Report r;
    r.title = u8("แสดงยอดหักเปอร์เซ็นต์");
    r.pageHeader = {12, {Item::label(u8("สรุปยอดหักเปอร์เซ็นต์"), 0, 0, Qt::AlignHCenter).size(18)}};
    QStringList captions = {u8("ชื่อ")};
    captions += statementCaptions("4ตัว", "5ตัว", m_variant);
    captions << u8("ยอดรวม") << u8("%รวม") << u8("ยอดเรียกเก็บ");
    QStringList fields = {QStringLiteral("name")};
    // The loop below pairs captions and fields by index, so both lists need the same length and
    // order: the name, the kinds in statementKinds() order, then the three totals.
    for (const StatementKind& k : statementKinds())
        fields << QStringLiteral("data") + QLatin1String(k.stem);
    fields << QStringLiteral("sumall") << QStringLiteral("sumallper") << QStringLiteral("sumresuit");
    r.columnHeader.height = 8;
    r.detail.height = 7;
    const double nameWidth = 30;
    // With ten kinds there are 14 fields, so the 13 behind the name get (277 - 30) / 13 = 19 each.
    // The last one starts at 30 + 12 * 19 = 258 and ends at 277.
    const double w = (kLandscapeWidth - nameWidth) / (fields.size() - 1);
    for (int i = 0; i < fields.size(); ++i) {
        const double x = i == 0 ? 0 : nameWidth + (i - 1) * w;
        const double width = i == 0 ? nameWidth : w;
        r.columnHeader.items << Item::label(captions[i], x, width, Qt::AlignHCenter).size(11).framed();
        r.detail.items << Item::field(fields[i], x, width, i == 0 ? Qt::AlignLeft : Qt::AlignRight)
                              .size(11)
                              .framed()
                              .named(fields[i]);
    }
    r.pageFooter.height = 9;
    r.pageFooter.items << Item::printedAt(0, 62) << Item::label(u8("ยอดเรียกเก็บรวม="), 64, 50, Qt::AlignRight)
                       << Item::sum({QStringLiteral("sumresuit")}, 115, 40).named(QStringLiteral("sum1"))
                       << Item::label(u8("หน้าที่"), kLandscapeWidth - 40, 20, Qt::AlignRight)
                       << Item::pageNumber(kLandscapeWidth - 19, 18).named(QStringLiteral("page"));
    return layOutRows(r, m_rows);
}

// ---- Tcheckrebycus2 -----------------------------------------------------------------------------------------------

Tcheckrebycus2::Tcheckrebycus2(db::FileRef file, const StatementRow* row, int lotteryVariant)
    : ReportWindow(std::move(file)), m_variant(lotteryVariant)
{
    // The names are set before the return for a null row, so that build() still has its full set
    // of fields when there are no lines.
    QStringList names = {QStringLiteral("line")};
    for (int i = 0; i < 10; ++i)
        names << QStringLiteral("k%1").arg(i);
    names << QStringLiteral("all");
    m_rows.names = names;
    if (!row)
        return;
    m_found = true;
    m_name = row->name;
    m_sumall = row->sumall;
    m_sumallper = row->sumallper;
    m_sumresuit = row->sumresuit;
    // Each list becomes one printed line of twelve values in the order of m_rows.names: caption,
    // ten kinds, total. Leaving one out would shift the values behind it by a column.
    QVector<QVariant> bought = {u8("ยอดทั้งหมด")}, percent = {u8("เปอเซนต์ส่วนลด")}, discount = {u8("ส่วนลดจริง")},
                      pay = {u8("ยอดจ่ายจริง")};
    qint64 discounts = 0;
    for (int i = 0; i < 10; ++i) {
        bought << thousands(row->bought[i]);
        percent << thousands(row->percent[i]);
        discount << thousands(row->discount[i]);
        // Bought 1,000 with a discount of 250 leaves 750 to pay. The discounts are added up
        // alongside to give that line its total.
        pay << thousands(row->bought[i] - row->discount[i]);
        discounts += row->discount[i];
    }
    bought << thousands(row->sumall);
    // The percent line has no total; the empty text keeps it at twelve values. The total of the
    // pay line is the statement's sumresuit, not a sum of its cells.
    percent << QString();
    discount << thousands(discounts);
    pay << thousands(row->sumresuit);
    m_rows.values = {bought, percent, discount, pay};
}

report::Document Tcheckrebycus2::build()
{
    report::Report r;
    r.title = u8("แสดงยอดบัญชีรวมแบบแยกชื่อ");
    r.pageHeader = {12, {Item::label(u8("สรุปยอดบัญชีรวมของ") + m_name, 0, 0, Qt::AlignHCenter)
                             .size(18)
                             .named(QStringLiteral("heading"))}};
    QStringList captions = statementCaptions("กลุ่ม4ตัว", "กลุ่ม5ตัว", m_variant);
    captions << u8("รวม");
    const double first = 34;
    // Ten kinds and the total make eleven columns of (277 - 34) / 11, about 22.1 each. In the loop
    // i = 10 is the total, which reads the field "all".
    const double w = (kLandscapeWidth - first) / captions.size();
    r.titleBand.height = 8;
    r.detail.height = 8;
    r.detail.items << Item::field(QStringLiteral("line"), 0, first).size(11).framed().named(QStringLiteral("line"));
    for (int i = 0; i < captions.size(); ++i) {
        const QString field = i < 10 ? QStringLiteral("k%1").arg(i) : QStringLiteral("all");
        r.titleBand.items << Item::label(captions[i], first + i * w, w, Qt::AlignHCenter).size(11).framed();
        r.detail.items << Item::field(field, first + i * w, w, Qt::AlignRight).size(11).framed().named(field);
    }
    r.summary.height = 9;
    // Without a customer the three figures still hold their initial zeros, so the summary stays
    // empty rather than showing them as an account.
    if (m_found)
        r.summary.items << Item::label(u8("ยอดซื้อทั้งหมด   =") + thousands(m_sumall), 0, 90).named(QStringLiteral("buy"))
                        << Item::label(u8("%ส่วนลดรวม   =") + thousands(m_sumallper), 92, 90)
                               .named(QStringLiteral("discount"))
                        << Item::label(u8("ยอดเรียกเก็บ   =") + thousands(m_sumresuit), 184, 90)
                               .named(QStringLiteral("due"));
    return layOutRows(r, m_rows);
}

// ---- Trebycuss, Trebycussall -------------------------------------------------------------------------------------

Trebycuss::Trebycuss(db::FileRef file, const NumberTotals& totals, CustomerReportRequest request)
    : ReportWindow(std::move(file)), m_totals(totals), m_request(std::move(request))
{
}

report::Document Trebycuss::build()
{
    const CustomerReportRequest& q = m_request;
    QString title;
    // allSheets is tested first, so with both flags set the title names no kind, although the
    // summary still limits the printed totals to the chosen one.
    if (q.allSheets)
        title = u8("สรุปยอดรวมทุกแผ่นของ") + q.customerText;
    else if (!q.oneKind)
        title = u8("สรุปยอดรวม ของ") + q.customerText;
    else
        title = u8("สรุปยอด") + q.kindText + u8("ของ") + q.customerText;
    report::Document d = layOutRows(byNumberReport(title, QString(), m_totals, allKinds(), q.oneKind,
                                                   kindOfListPosition(q.kindChoice), q.lotteryVariant),
                                    m_totals.asRows());
    addPageCount(d);
    return d;
}

Trebycussall::Trebycussall(db::FileRef file, const NumberTotals& totals, Book book, int group)
    : ReportWindow(std::move(file)), m_totals(totals), m_book(book), m_group(group)
{
}

report::Document Trebycussall::build()
{
    static const char* const titles[] = {"สรุปยอด3ตัว", "สรุปยอด2ตัว", "สรุปยอดวิ่ง", "สรุปยอด4ตัว", "สรุปยอด5ตัว"};
    QString title;
    QList<BetKind> kinds;
    // The group numbers are those of bookTotals(), so m_totals and m_group must come from the same
    // choice. Only group 1 has a title that depends on the book. A number outside 1 to 6 leaves
    // title and kinds empty.
    switch (m_group) {
    case 1:
        title = m_book == Book::Entered ? u8("สรุปยอดทั้งหมดที่ป้อน") : u8("สรุปยอดคงเหลือ");
        kinds = allKinds();
        break;
    case 2: kinds = {BetKind::H3, BetKind::T3, BetKind::L3}; break;
    case 3: kinds = {BetKind::H2, BetKind::T2, BetKind::L2}; break;
    case 4: kinds = {BetKind::H1, BetKind::L1}; break;
    case 5: kinds = {BetKind::H4}; break;
    case 6: kinds = {BetKind::H5}; break;
    default: break;
    }
    // The table starts at group 2: group 2 reads titles[0] and group 6 titles[4]. The test keeps
    // other numbers from indexing outside it.
    if (m_group >= 2 && m_group <= 6)
        title = u8(titles[m_group - 2]);
    // The title serves as heading and again at the start of the summary. No kind is singled out,
    // so each listed kind that has a total prints it, and variant 0 selects the plain captions.
    report::Document d = layOutRows(byNumberReport(title, title, m_totals, kinds, false, std::nullopt, 0), m_totals.asRows());
    addPageCount(d);
    return d;
}

// ---- Ttballcus2 --------------------------------------------------------------------------------------------------

Ttballcus2::Ttballcus2(db::FileRef file, report::Rows rows, const QString& title)
    : ReportWindow(std::move(file)), m_rows(std::move(rows)), m_title(title)
{
}

report::Document Ttballcus2::build()
{
    // The leading cell, the title and the field name "tim" are chosen here; betLogLayout supplies
    // the rest of the layout.
    const reports::Cell id = reports::Cell::of(u8("ลำดับ"), QStringLiteral("id"), 0.0, 0.09);
    return layOutRows(reports::makeColumnReport(reports::betLogLayout(m_title, id, QStringLiteral("tim"))), m_rows);
}

// ---- Tcheckrebycus -----------------------------------------------------------------------------------------------

Tcheckrebycus::Tcheckrebycus(db::FileRef file, CustomerCheckRequest request)
    : ReportWindow(std::move(file)), m_request(std::move(request))
{
}

report::Document Tcheckrebycus::build()
{
    const CustomerCheckRequest& q = m_request;
    constexpr double width = 210 - 2 * 10;
    report::Report r;
    r.title = u8("ผลการตรวจรางวัล");
    r.orientation = QPageLayout::Portrait;
    r.pageHeader = {12,
                    {Item::label(q.name, 0, 50).size(18).named(QStringLiteral("name")),
                     Item::label(u8("เลขที่ถูกรางวัลของ"), 50, 60, Qt::AlignHCenter).size(18),
                     Item::label(u8("งวดวันที่  ") + q.drawDate, 112, 78).named(QStringLiteral("date"))}};
    // Each column starts where the one before it ends, and the last ends at 155 + 35 = 190, the
    // full portrait width. A changed width therefore moves the x of the columns to its right. The
    // field names are those that CustomerWinnings::rowsOf() fills.
    const struct {
        const char* header;
        const char* field;
        double x, w;
        const char* mask;
    } cols[] = {{"ชนิดเลข", "thai", 0, 40, ""},
                {"เลข", "num", 40, 30, ""},
                {"จำนวน", "h", 70, 35, ""},
                {"จำนวนที่จ่าย", "pay", 105, 50, "###,##0"},
                {"อัตราการจ่าย", "ch3", 155, 35, ""}};
    r.columnHeader.height = 8;
    r.detail.height = 7;
    for (const auto& c : cols) {
        r.columnHeader.items << Item::label(u8(c.header), c.x, c.w, Qt::AlignHCenter).framed();
        r.detail.items << Item::field(QLatin1String(c.field), c.x, c.w, c.x == 0 ? Qt::AlignLeft : Qt::AlignRight)
                              .masked(QLatin1String(c.mask))
                              .framed()
                              .named(QLatin1String(c.field));
    }
    // Three lines in one band: the winnings, the statement's figures, the settlement.
    r.summary.height = 24;
    // The vertical alignment v picks the line on which the text stands: top, centre or bottom of
    // the band.
    const auto line = [](const QString& text, double x, double w, Qt::Alignment v, const char* name) {
        Item i = Item::label(text, x, w, Qt::AlignLeft | v);
        i.named(QLatin1String(name));
        return i;
    };
    bool ok = false;
    // The amount due arrives as text. Text that does not parse as a whole number, such as an empty
    // one, counts as 0, so winnings of 500 would then settle as 500 - 0 = 500.
    const qint64 due = q.amountDue.toLongLong(&ok);
    r.summary.items << line(u8("ยอดรวมถูกรางวัลที่จ่าย = ") + QString::number(q.won), 0, width, Qt::AlignTop, "won")
                    << line(u8("ยอดซื้อทั้งหมด = ") + q.buyTotal, 0, 62, Qt::AlignVCenter, "buy")
                    << line(u8("ส่วนลดรวม = ") + q.discountTotal, 64, 60, Qt::AlignVCenter, "discount")
                    << line(u8("ยอดเรียกเก็บ = ") + q.amountDue, 126, 64, Qt::AlignVCenter, "due")
                    << line(settlementText(q.won, ok ? due : 0), 0, width, Qt::AlignBottom, "settlement");
    return layOutRows(r, q.rows);
}

} // namespace accounts
