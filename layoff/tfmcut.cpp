/*
 * Runs a trial cut in one window with a fixed page order: the discounts at index 0, the cut pages
 * from 1 and the result pages from 11, both following kCutPageOrder. A cut button fills the
 * preview tables of its kind and then moves to the result page, and that page change makes
 * pageShown read the tables back and analyse them. The print and halve buttons work on the same
 * tables and so show what the last cut left. Payout rates are read once at construction, while a
 * timer rereads the discount percents; both sit in arrays indexed by int(kind).
 */
#include "layoff/tfmcut.h"

#include "db/settings.h"
#include "layoff/cutanalysisstore.h"
#include "layoff/cutreporthooks.h"
#include "layoff/previewcutengine.h"
#include "platform/platform.h"
#include "ui/failures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace layoff {

using db::BetKind;

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }

// The discount labels' captions: the kind's caption and "=" (the t2 label of variant 2 keeps its leading blank).
QString discountCaption(BetKind kind, int variant) { return kindCaption(kind, variant) + QLatin1Char('='); }

bool hasCapital(BetKind kind) { return kind == BetKind::H3 || kind == BetKind::L3 || kind == BetKind::L2; }

const QString kKeepField = QStringLiteral("จำนวนที่ต้องการเก็บ");

// Empties the line edit it watches when it is clicked into.
class ClearOnClick : public QObject {
public:
    using QObject::QObject;
    // Acts on mouse presses alone, so tabbing into the field keeps its text, while a second click
    // into it empties it again.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto* edit = qobject_cast<QLineEdit*>(watched))
                edit->clear();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Tfmcut* Tfmcut::instance() { return ui::SingleInstance<Tfmcut>::instance(); }

Tfmcut::Tfmcut(const QString& workingConnectionString, int lotteryVariant, QWidget* parent)
    : QWidget(parent, Qt::Window), m_file(db::File::make(workingConnectionString)), m_variant(lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("หน้าตัดยอดและวิเคราะห์"));
    auto* layout = new QVBoxLayout(this);
    Label122 = cutWindowTitle(QStringLiteral("หน้าตัดยอดและวิเคราะห์"), this);
    layout->addWidget(Label122);
    p1 = new CutPageControl(this);
    layout->addWidget(p1, 1);

    // Page 0: the discounts.
    auto* discounts = new QWidget(p1);
    auto* grid = new QGridLayout(discounts);
    const char* advice[] = {"ควรตั้งค่า%ส่วนลดก่อนการวิเคราะห์", "เพื่อให้ผลการวิเคราะห์ผิดพลาดน้อยที่สุด",
                            "หรือใช้ค่า%เฉลี่ยจากข้อมูลลูกค้า"};
    for (int i = 0; i < 3; ++i)
        grid->addWidget(new QLabel(QString::fromUtf8(advice[i]), discounts), i, 0, 1, 2);
    for (const db::KindInfo& k : db::kinds()) {
        discountLabels[int(k.kind)] = new QLabel(discountCaption(k.kind, m_variant), discounts);
        grid->addWidget(discountLabels[int(k.kind)], 3 + int(k.kind), 0);
    }
    c1 = new QComboBox(discounts);
    c1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    // Filled in db::kinds() order, not in kCutPageOrder, since chooseDiscountKind uses the list
    // index directly in m_discounts and saveDiscountPercent uses it in db::kinds().
    for (const db::KindInfo& k : db::kinds())
        c1->addItem(kindCaption(k.kind, m_variant).trimmed());
    c1->setCurrentIndex(-1);
    e1 = new QLineEdit(QStringLiteral("20"), discounts);
    e1->installEventFilter(new ClearOnClick(e1));
    BitBtn1 = new QPushButton(QStringLiteral("บันทึกค่า"), discounts);
    BitBtn2 = new QPushButton(QStringLiteral("ใช้ค่า%เฉลี่ยจากข้อมูลลูกค้า"), discounts);
    grid->addWidget(c1, 3, 1);
    grid->addWidget(e1, 4, 1);
    grid->addWidget(BitBtn1, 5, 1);
    grid->addWidget(BitBtn2, 6, 1);
    p1->addPage(discounts, QStringLiteral("หน้าหลัก"));
    connect(c1, &QComboBox::activated, this, &Tfmcut::chooseDiscountKind);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfmcut::saveDiscountPercent);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfmcut::takeCustomerAverages);

    // Pages 1 .. 10 and 11 .. 20 from the kind table.
    for (BetKind kind : kCutPageOrder) {
        auto* page = new CutPage(kind, m_variant,
                                 {.rounding = roundsSentAmounts(kind), .capital = hasCapital(kind)}, p1);
        m_cutPages[int(kind)] = page;
        p1->addPage(page, cutPageCaption(kind, m_variant));
        connect(page->cut, &QPushButton::clicked, this, [this, kind] { PreviewCutKind(kind); });
        if (page->fight)
            connect(page->fight, &QPushButton::clicked, this, [this, kind] { ComputeKeepFromCapital(kind); });
    }
    for (BetKind kind : kCutPageOrder) {
        auto* page = new ResultPage(kind, m_variant, hasSentWithoutLimited(kind), p1);
        m_resultPages[int(kind)] = page;
        p1->addPage(page, resultPageCaption(kind, m_variant));
        connect(page->showKept, &QPushButton::clicked, this, [this, kind] { showKept(kind); });
        connect(page->showSent, &QPushButton::clicked, this, [this, kind] { showSent(kind); });
        connect(page->halve, &QPushButton::clicked, this, [this, kind] { HalveSentAmounts(kind); });
    }
    // Connected once the pages are in place, so that adding them cannot start a database read
    // through pageShown.
    connect(p1, &CutPageControl::currentChanged, this, &Tfmcut::pageShown);
    connect(p1, &CutPageControl::tabChosen, this, [this](int i) { Label122->setText(p1->caption(i)); });

    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Tfmcut::ShowDiscountPercents);
    FormCreate();
}

Tfmcut::~Tfmcut()
{
    // A file that was never opened is not opened just to drop tables. A DbError is caught here
    // because an exception leaving a destructor would end the program.
    if (m_file->isOpen())
        try {
            dropPreviewTables(m_file->connection());
        } catch (const db::DbError& e) {
            // They go with the connection anyway.
            qWarning("preview tables left: %s", qPrintable(e.text()));
        }
}

// Inverse of the lookup in pageShown: the kind at position 3 of kCutPageOrder has its cut page at
// index 4 and its result page at 14. The added 1 skips the discount page.
int Tfmcut::cutPageIndex(BetKind kind) const
{
    for (int i = 0; i < 10; ++i)
        if (kCutPageOrder[i] == kind)
            return i + 1;
    return 1;
}

// One try covers three reads in sequence, so a failure in the first leaves the rates and discounts
// at zero and the half-limited flag false, and a later failure keeps what was read before it. The
// window opens in either case.
void Tfmcut::FormCreate()
{
    try {
        db::Connection& c = m_file->connection();
        m_rates = readPayoutRates(c);
        m_discounts = readDiscountPercents(c);
        m_halfLimited = db::Settings(c).halfLimitedNumbers();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    Timer1->start();
}


void Tfmcut::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Qt sends a show event again when a hidden window is shown, so the flag limits the creation
    // of the report holder to the first one.
    if (m_shown)
        return;
    m_shown = true;
    if (cutReportHooks().newHolder)
        cutReportHooks().newHolder(m_file->connectionString(), m_variant);
    ShowDiscountPercents();
}

void Tfmcut::closeEvent(QCloseEvent* e)
{
    Timer1->stop();
    m_instance.release();
    emit closed();
    QWidget::closeEvent(e);
}

// Maps a tab index back to a kind: index 3 prepares kCutPageOrder[2] and index 13 analyses the
// same kind. Setting the page in code after a cut comes through here as well.
void Tfmcut::pageShown(int index)
{
    if (index == 0)
        ShowDiscountPercents();
    else if (index <= 10)
        PrepareCutPage(kCutPageOrder[index - 1]);
    else if (index <= 20)
        ShowCutAnalysis(kCutPageOrder[index - 11]);
}

// ---- the discount page ----------------------------------------------------------------------------------------

void Tfmcut::ShowDiscountPercents()
{
    try {
        m_discounts = readDiscountPercents(m_file->connection());
    } catch (const db::DbError& e) {
        // Once: the timer would show it twice a second.
        Timer1->stop();
        ui::showFailure(e);
    }
    // Runs after a failed read too and then repeats the last percents held, since m_discounts is
    // assigned only when the read succeeds.
    for (const db::KindInfo& k : db::kinds())
        discountLabels[int(k.kind)]->setText(discountCaption(k.kind, m_variant) +
                                             QString::number(m_discounts[int(k.kind)]));
}

// Keeps the choice as index plus one so that 0 can mean none: the third entry, index 2, is stored
// as 3, and saveDiscountPercent subtracts the 1 again.
void Tfmcut::chooseDiscountKind(int listIndex)
{
    if (listIndex < 0 || listIndex >= 10)
        return;
    // Reread first, so e1 starts from the stored percent and not from the one the last timer tick
    // found.
    ShowDiscountPercents();
    m_chosenDiscountKind = listIndex + 1;
    e1->setText(QString::number(m_discounts[listIndex]));
}

void Tfmcut::saveDiscountPercent()
{
    if (m_chosenDiscountKind == 0) {
        boxes().refuse(QStringLiteral("กรุณาเลือกชนิดของตัวเลขก่อนบันทึกค่า"));
        return;
    }
    const FieldValue percent = percentField(e1->text().trimmed(), QStringLiteral("ค่า%ส่วนลด"));
    if (!percent.value) {
        boxes().refuse(percent.refusal);
        return;
    }
    try {
        // The namespace is needed because the member of the same name hides the free function.
        layoff::saveDiscountPercent(m_file->connection(), db::kinds()[m_chosenDiscountKind - 1].kind, *percent.value);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    ShowDiscountPercents();
    boxes().message(QStringLiteral("บันทึกค่าเรียบร้อย"), platform::BoxKind::Information);
}

void Tfmcut::takeCustomerAverages()
{
    try {
        db::Connection& c = m_file->connection();
        db::Transaction t(c);
        m_discounts = takeCustomerAverageDiscounts(c);
        t.commit();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    for (const db::KindInfo& k : db::kinds())
        discountLabels[int(k.kind)]->setText(discountCaption(k.kind, m_variant) +
                                             QString::number(m_discounts[int(k.kind)]));
}

// ---- the cut pages --------------------------------------------------------------------------------------------

void Tfmcut::PrepareCutPage(BetKind kind)
{
    CutPage* page = cutPage(kind);
    // The keep field stays locked while the preview is cleared and the range is read, and is
    // unlocked after a failure too. Clearing happens on each showing of the page, so going back to
    // it discards the kind's earlier trial and a new cut is needed before its result page.
    page->keep->setEnabled(false);
    try {
        db::Connection& c = m_file->connection();
        // Only the preview's own tables: the latest real cut stays as it is.
        clearPreview(c, kind);
        const TotalsRange r = totalsRange(c, kind);
        page->showRange(r.smallest, r.largest, r.average);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    page->keep->setEnabled(true);
    if (page->rate)
        page->rate->setText(QString::number(m_rates[int(kind)]));
}

void Tfmcut::PreviewCutKind(BetKind kind)
{
    CutPage* page = cutPage(kind);
    const FieldValue keep = wholeField(page->keep->text().trimmed(), kKeepField);
    if (!keep.value) {
        boxes().refuse(keep.refusal);
        return;
    }
    // Stays empty, which means no rounding, unless the page has the box, it is ticked and an item
    // is chosen. The item's index is cast straight to Rounding, so the list must keep the order of
    // that enum.
    std::optional<Rounding> rounding;
    if (page->round && page->round->isChecked() && page->roundingItem() >= 0) {
        rounding = Rounding(page->roundingItem());
        boxes().message(QStringLiteral("ปัดเศษ") + page->roundingText(), platform::BoxKind::Information);
    }
    try {
        db::Connection& c = m_file->connection();
        layoff::PreviewCutKind(c, kind, *keep.value, m_halfLimited, rounding);
        if (page->sentGrid) {
            const auto rows = numberAmounts(c, kind, previewTables(kind).sent);
            page->sentGrid->setRowCount(int(rows.size()));
            for (int i = 0; i < rows.size(); ++i) {
                page->sentGrid->setItem(i, 0, new QTableWidgetItem(rows[i].first));
                // Fifteen significant digits, as the default of six would turn 1234567.5 into
                // 1.23457e+06. The table takes ownership of the item.
                page->sentGrid->setItem(i, 1, new QTableWidgetItem(QString::number(rows[i].second, 'g', 15)));
            }
        }
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Moving the page triggers ShowCutAnalysis through currentChanged. Each failure above returns
    // first, so the user then stays on the cut page.
    p1->setCurrentIndex(resultPageIndex(kind));
}

// Called from the fight button, which is wired only where it exists. Combines the kind's total,
// its discount, the extra capital and its payout rate, and writes a keep amount into the field;
// nothing is cut until the user presses the cut button.
void Tfmcut::ComputeKeepFromCapital(BetKind kind)
{
    CutPage* page = cutPage(kind);
    const FieldValue extra = wholeField(page->extra->text().trimmed(), QStringLiteral("ทุนเพิ่ม"));
    if (!extra.value) {
        boxes().refuse(extra.refusal);
        return;
    }
    double total = 0;
    try {
        total = kindTotal(m_file->connection(), kind);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    const int rate = m_rates[int(kind)];
    const CapitalKeep k = keepFromCapital(total, m_discounts[int(kind)], *extra.value, rate);
    // The net and the rate are shown before the keep is tested, so a refusal over a zero rate
    // still leaves both visible.
    page->net->setText(QString::number(k.net));
    page->rate->setText(QString::number(rate));
    if (!k.keep) {
        boxes().refuse(QStringLiteral("อัตราการจ่าย") + kindCaption(kind, m_variant).trimmed() +
                       QStringLiteral("เป็น 0 จึงคำนวณยอดที่เก็บไม่ได้ กรุณาตั้งอัตราการจ่ายก่อน"));
        return;
    }
    page->keep->setText(QString::number(*k.keep));
}

// ---- the result pages ------------------------------------------------------------------------------------------

void Tfmcut::ShowCutAnalysis(BetKind kind)
{
    KeptFigures kept;
    try {
        kept = keptFigures(m_file->connection(), kind, previewTables(kind).kept);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    AnalysisStyle style;
    style.titleLead = previewTitleLead(kind);
    style.keepText = cutPage(kind)->keep->text();
    style.discount = m_discounts[int(kind)];
    resultPage(kind)->showAnalysis(analyseCut(kept, m_rates[int(kind)], kindNumberCount(kind, m_variant), style));
}

void Tfmcut::showKept(BetKind kind)
{
    if (!cutReportHooks().tableReport) {
        boxes().refuse(QStringLiteral("ไม่มีรายงานยอดที่เก็บ"));
        return;
    }
    // The report is given a table name and not rows, so it depends on the preview tables still
    // being there.
    cutReportHooks().tableReport({.connectionString = m_file->connectionString(),
                                  .lotteryVariant = m_variant,
                                  .kind = kind,
                                  .sent = false,
                                  .table = previewTables(kind).kept});
}

void Tfmcut::showSent(BetKind kind)
{
    if (!cutReportHooks().tableReport) {
        boxes().refuse(QStringLiteral("ไม่มีรายงานยอดที่ส่ง"));
        return;
    }
    const ResultPage* page = resultPage(kind);
    const CutTables t = previewTables(kind);
    // Pages built without the split option have no such box and print the full sent table.
    const bool split = page->split && page->split->isChecked();
    cutReportHooks().tableReport({.connectionString = m_file->connectionString(),
                                  .lotteryVariant = m_variant,
                                  .kind = kind,
                                  .sent = true,
                                  .table = split ? t.sentWithoutLimited : t.sent,
                                  .byAmountDescending = page->byAmount->isChecked()});
}

void Tfmcut::HalveSentAmounts(BetKind kind)
{
    try {
        // The preview tables themselves are changed, so a later print shows the halved amounts.
        HalvePreview(m_file->connection(), kind);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    boxes().message(QStringLiteral("แบ่งยอดส่งเรียบร้อย"), platform::BoxKind::Information);
}

} // namespace layoff
