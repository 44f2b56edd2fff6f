/*
 * Makes lasting cuts in the working file and also lists and undoes them; Mode decides which half
 * of the window is visible. In Cut mode a cut page sends its amount or percent to the deduct
 * engine, emits bookChanged and moves to the result page, whose analysis is started by that page
 * change. In the other modes just the main tab remains: choosing a kind loads its rounds, choosing
 * an entry selects one of them or all, and the two buttons print or restore that selection. The
 * selection lives in m_kindItem, m_roundItem and m_allItem, where 0 means none.
 */
#include "layoff/tfmcut2.h"

#include "db/settings.h"
#include "layoff/cutanalysisstore.h"
#include "layoff/cutengine.h"
#include "layoff/cutreporthooks.h"
#include "layoff/deductcutengine.h"
#include "platform/platform.h"
#include "ui/failures.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QVBoxLayout>

namespace layoff {

using db::BetKind;

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }

const QString kKeepField = QStringLiteral("จำนวนที่ต้องการเก็บ");

} // namespace

Tfmcut2* Tfmcut2::instance() { return ui::SingleInstance<Tfmcut2>::instance(); }

Tfmcut2::Tfmcut2(const QString& workingConnectionString, int lotteryVariant, Mode mode, QWidget* parent)
    : QWidget(parent, Qt::Window), m_file(db::File::make(workingConnectionString)), m_variant(lotteryVariant),
      m_mode(mode)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตัดยอดแบบหักออก"));
    auto* layout = new QVBoxLayout(this);
    Label122 = cutWindowTitle(QStringLiteral("หน้าตัดยอดแบบหักออก"), this);
    layout->addWidget(Label122);
    p1 = new CutPageControl(this);
    layout->addWidget(p1, 1);

    auto* main = new QWidget(p1);
    auto* grid = new QGridLayout(main);
    choosePrompt = new QLabel(QStringLiteral("เลือกรายการที่ต้องการ"), main);
    c1 = new QComboBox(main);
    c1->setPlaceholderText(QStringLiteral("เลือกชนิดเลข"));
    // c1 follows kCutPageOrder, so its index must go through that array to give a kind; entry 0 is
    // kCutPageOrder[0], whatever that kind's numeric value.
    for (BetKind kind : kCutPageOrder)
        c1->addItem(kindCaption(kind, m_variant).trimmed());
    c1->setCurrentIndex(-1);
    ComboBox1 = new QComboBox(main);
    ComboBox1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    BitBtn1 = new QPushButton(QStringLiteral("แสดงยอด"), main);
    BitBtn2 = new QPushButton(QStringLiteral("เรียกคืนข้อมูล"), main);
    grid->addWidget(choosePrompt, 0, 0);
    grid->addWidget(c1, 1, 0);
    grid->addWidget(ComboBox1, 2, 0);
    grid->addWidget(BitBtn1, 3, 0);
    grid->addWidget(BitBtn2, 4, 0);
    grid->setRowStretch(5, 1);
    p1->addPage(main, QStringLiteral("หน้าหลัก"));
    connect(c1, &QComboBox::activated, this, &Tfmcut2::c1Change);
    connect(ComboBox1, &QComboBox::activated, this, &Tfmcut2::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfmcut2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfmcut2::BitBtn2Click);

    for (BetKind kind : kCutPageOrder) {
        // DeductCutKind and ShowCutAnalysis use page->percent, and DeductCutKind page->swap,
        // without a null test, so the pages here are all made with the deduction option.
        auto* page = new CutPage(kind, m_variant, {.deduction = true}, p1);
        m_cutPages[int(kind)] = page;
        p1->addPage(page, cutPageCaption(kind, m_variant));
        connect(page->cut, &QPushButton::clicked, this, [this, kind] { DeductCutKind(kind); });
    }
    for (BetKind kind : kCutPageOrder) {
        auto* page = new ResultPage(kind, m_variant, false, p1);
        m_resultPages[int(kind)] = page;
        p1->addPage(page, resultPageCaption(kind, m_variant));
        connect(page->showKept, &QPushButton::clicked, this, [this, kind] { showKept(kind); });
        connect(page->showSent, &QPushButton::clicked, this, [this, kind] { showSent(kind); });
        connect(page->halve, &QPushButton::clicked, this, [this, kind] { HalveSentAmounts(kind); });
    }
    connect(p1, &CutPageControl::currentChanged, this, &Tfmcut2::pageShown);
    connect(p1, &CutPageControl::tabChosen, this, [this](int i) { Label122->setText(p1->caption(i)); });

    // Cut mode leaves the main tab empty but in place, which keeps the page numbers the same in
    // every mode: cut pages from 1, result pages from 11.
    if (m_mode == Mode::Cut) {
        for (QWidget* w : {static_cast<QWidget*>(choosePrompt), static_cast<QWidget*>(c1),
                           static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(BitBtn1),
                           static_cast<QWidget*>(BitBtn2)})
            w->hide();
    } else {
        // The tabs are hidden and not removed, so m_cutPages and the page indexes stay valid.
        for (int i = 1; i <= 20; ++i)
            p1->setTabVisible(i, false);
        Label122->setText(QStringLiteral("ข้อมูลการตัดยอดแบบหักออกทั้งหมด"));
        if (m_mode == Mode::Restore) {
            QPalette green = palette();
            green.setColor(QPalette::Window, Qt::green);
            setPalette(green);
            setAutoFillBackground(true);
        }
    }

    // A failed read is shown and the window opens all the same, with rates of zero if the first
    // read failed and the half-limited flag false in both cases.
    try {
        db::Connection& c = m_file->connection();
        m_rates = readPayoutRates(c);
        m_halfLimited = db::Settings(c).halfLimitedNumbers();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

int Tfmcut2::cutPageIndex(BetKind kind) const
{
    for (int i = 0; i < 10; ++i)
        if (kCutPageOrder[i] == kind)
            return i + 1;
    return 1;
}


void Tfmcut2::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    // closeEvent tests this flag too, so the holder is released only by a window that was shown.
    m_shown = true;
    if (cutReportHooks().newHolder)
        cutReportHooks().newHolder(m_file->connectionString(), m_variant);
}

void Tfmcut2::closeEvent(QCloseEvent* e)
{
    // Its reports are previewed while it is open; the holder it made goes with it.
    if (m_shown && cutReportHooks().releaseHolder)
        cutReportHooks().releaseHolder(m_file->connectionString());
    m_instance.release();
    emit closed();
    QWidget::closeEvent(e);
}

// Index 0, the main tab, loads nothing here. Index 4 and index 14 both lead to kCutPageOrder[3],
// once for its range and once for its analysis.
void Tfmcut2::pageShown(int index)
{
    if (index >= 1 && index <= 10)
        showCutPage(kCutPageOrder[index - 1]);
    else if (index >= 11 && index <= 20)
        ShowCutAnalysis(kCutPageOrder[index - 11]);
}

// ---- the cut pages --------------------------------------------------------------------------------------------

void Tfmcut2::showCutPage(BetKind kind)
{
    // Looking at a page changes nothing: the tables of the kind's latest cut stay until its next cut.
    CutPage* page = cutPage(kind);
    page->keep->setEnabled(false);
    try {
        const TotalsRange r = totalsRange(m_file->connection(), kind);
        page->showRange(r.smallest, r.largest, r.average);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    page->keep->setEnabled(true);
}

void Tfmcut2::DeductCutKind(BetKind kind)
{
    CutPage* page = cutPage(kind);
    // Read once, so the check of the text and the cut itself use the same meaning of the number:
    // 30 is 30 percent with the box ticked and an amount of 30 without it.
    const bool percent = page->percent->isChecked();
    const QString text = page->keep->text().trimmed();
    const FieldValue value = percent ? percentField(text, QStringLiteral("ค่าเปอร์เซ็นต์ที่ต้องการเก็บ"))
                                     : wholeField(text, kKeepField);
    if (!value.value) {
        boxes().refuse(value.refusal);
        return;
    }
    try {
        layoff::DeductCutKind(m_file->connection(), kind,
                              {.value = *value.value,
                               .percent = percent,
                               .swap = page->swap->isChecked(),
                               .halfLimited = m_halfLimited,
                               .lotteryVariant = m_variant});
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Sent only after the cut has succeeded, and before the page moves, so directly connected
    // receivers run before the analysis is read.
    emit bookChanged();
    p1->setCurrentIndex(resultPageIndex(kind));
}

// ---- the result pages ------------------------------------------------------------------------------------------

void Tfmcut2::ShowCutAnalysis(BetKind kind)
{
    KeptFigures kept;
    try {
        kept = keptFigures(m_file->connection(), kind, db::keptTable(kind));
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    const CutPage* page = cutPage(kind);
    AnalysisStyle style;
    style.keepText = page->keep->text();
    style.keepSuffix = page->percent->isChecked() ? QStringLiteral("%") : QStringLiteral("บาท");
    style.keptSumExact = kind == BetKind::H3;
    style.lowBreakEvenWithoutEquals = kind == BetKind::H1;
    resultPage(kind)->showAnalysis(analyseCut(kept, m_rates[int(kind)], kindNumberCount(kind, m_variant), style));
}

void Tfmcut2::showKept(BetKind kind)
{
    if (!cutReportHooks().tableReport)
        return boxes().refuse(QStringLiteral("ไม่มีรายงานยอดที่เก็บ"));
    cutReportHooks().tableReport({.connectionString = m_file->connectionString(),
                                  .lotteryVariant = m_variant,
                                  .kind = kind,
                                  .sent = false,
                                  .table = db::keptTable(kind)});
}

void Tfmcut2::showSent(BetKind kind)
{
    if (!cutReportHooks().tableReport)
        return boxes().refuse(QStringLiteral("ไม่มีรายงานยอดที่ส่ง"));
    cutReportHooks().tableReport({.connectionString = m_file->connectionString(),
                                  .lotteryVariant = m_variant,
                                  .kind = kind,
                                  .sent = true,
                                  .table = db::sentTable(kind),
                                  .byAmountDescending = resultPage(kind)->byAmount->isChecked()});
}

void Tfmcut2::HalveSentAmounts(BetKind kind)
{
    try {
        db::Connection& c = m_file->connection();
        // Both tables are handed over within one transaction, and the commit is reached only when
        // the halving threw nothing.
        db::Transaction t(c);
        layoff::HalveSentAmounts(c, kind, {db::keptTable(kind), db::sentTable(kind), QString()});
        t.commit();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    boxes().message(QStringLiteral("แบ่งยอดส่งเรียบร้อย"), platform::BoxKind::Information);
}

// ---- the main tab: rounds, their report and their restore ---------------------------------------------------------

void Tfmcut2::c1Change(int index)
{
    // Everything is cleared before the file is read, so an invalid index or a DbError leaves
    // m_kindItem at 0 and both buttons refuse.
    ComboBox1->clear();
    ComboBox1->setCurrentIndex(-1);
    m_roundItem = 0;
    m_allItem = 0;
    m_kindItem = 0;
    if (index < 0 || index >= 10)
        return;
    int made = 0;
    try {
        made = readDeductRounds(m_file->connection())[int(kCutPageOrder[index])];
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    m_kindItem = index + 1;
    const QString kindText = c1->itemText(index);
    // Entry i stands at list index i - 1, so the index plus one that ComboBox1Change stores is the
    // round number itself.
    for (int i = 1; i <= made; ++i)
        ComboBox1->addItem(QStringLiteral("ยอดส่งออก") + kindText + QStringLiteral("ครั้งที่") + QString::number(i));
    ComboBox1->addItem(QStringLiteral("ยอดส่งออก") + kindText + QStringLiteral("แบบรวม"));
    ComboBox1->setCurrentIndex(-1);
    // With 3 rounds made the list has 4 entries and the combined one is item 4. With none made the
    // combined entry stands alone, m_allItem is 0 and roundChosen refuses because the count is 1.
    m_allItem = made > 0 ? made + 1 : 0;
}

void Tfmcut2::ComboBox1Change(int index) { m_roundItem = index >= 0 ? index + 1 : 0; }

// Guards both buttons and tests in the order kind, rounds, entry, so the first thing missing is
// what the user is told. After true, m_kindItem and m_roundItem are at least 1, which the callers
// rely on for kCutPageOrder[m_kindItem - 1].
bool Tfmcut2::roundChosen(const QString& chooseText)
{
    if (m_kindItem == 0) {
        boxes().refuse(QStringLiteral("กรุณาเลือกชนิดของตัวเลข"));
        return false;
    }
    const int items = ComboBox1->count();
    if (items <= 1) {
        boxes().refuse(QStringLiteral("ยังไม่มีการตัดยอด"));
        return false;
    }
    if (m_roundItem == 0) {
        boxes().refuse(chooseText + QString::number(items - 1) + QStringLiteral("ครั้ง"));
        return false;
    }
    return true;
}

// An empty result means all rounds. Call it only after roundChosen has returned true: with nothing
// loaded both numbers are 0 and compare equal, which would read as all rounds.
std::optional<int> Tfmcut2::chosenRound() const
{
    if (m_roundItem == m_allItem)
        return std::nullopt;
    return m_roundItem;
}

void Tfmcut2::BitBtn1Click()
{
    if (!roundChosen(QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการโดยมีการตัดยอดทั้งหมดจำนวน")))
        return;
    if (!cutReportHooks().deductRoundReport)
        return boxes().refuse(QStringLiteral("ไม่มีรายงานยอดส่ง"));
    const BetKind kind = kCutPageOrder[m_kindItem - 1];
    // roundItem and allItem go along with the rows, so the report can tell the combined entry from
    // a single round: with 3 rounds, 4 and 4 against 2 and 4.
    cutReportHooks().deductRoundReport({.connectionString = m_file->connectionString(),
                                        .rows = deductRoundRows(kind, chosenRound()),
                                        .kindText = c1->currentText(),
                                        .roundItem = m_roundItem,
                                        .allItem = m_allItem});
}

// Asks, then copies, then restores: a refusal at either of the first two steps ends the handler
// before the book is touched.
void Tfmcut2::BitBtn2Click()
{
    if (!roundChosen(QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการgเรียกคืนโดยมีการตัดยอดทั้งหมดจำนวน")))
        return;
    const QString item = ComboBox1->currentText();
    if (!boxes().ask(QStringLiteral("คุณจะคืนค่า") + item + QStringLiteral("หรือไม่ ?"))) {
        boxes().message(QStringLiteral("ยกเลิกการคืนค่า"), platform::BoxKind::Information);
        return;
    }
    // A copy that reports false stops the restore without a further message here; when no hook is
    // set the step is passed over.
    if (cutReportHooks().safetyCopy && !cutReportHooks().safetyCopy(m_file->connectionString()))
        return;
    const BetKind kind = kCutPageOrder[m_kindItem - 1];
    const std::optional<int> round = chosenRound();
    // The text given to the restore ends in the round number for one round and in the item number
    // for all: round 2 ends in -2, and all of 3 rounds in -4.
    const QString cus = round ? QStringLiteral("คืนค่า") + c1->currentText() + QLatin1Char('-') + QString::number(*round)
                              : QStringLiteral("คืนค่า-") + QString::number(m_roundItem);
    int restored = 0;
    try {
        restored = RestoreDeductCut(m_file->connection(), kind, round, cus);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Zero rows restored is no error, but bookChanged is not emitted as nothing changed.
    if (restored == 0) {
        boxes().message(QStringLiteral("ไม่มีข้อมูลให้คืนค่า") + item, platform::BoxKind::Information);
        return;
    }
    emit bookChanged();
    boxes().message(QStringLiteral("คืนค่า") + item + QStringLiteral("เรียบร้อย\nจำนวน ") + QString::number(restored) +
                        QStringLiteral(" รายการ"),
                    platform::BoxKind::Information);
}

} // namespace layoff
