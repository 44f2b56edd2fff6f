/*
 * Builds the widgets of the cut windows: a tab control made of push buttons over a stack of pages,
 * the input page of one kind, and the page that shows a cut's result. Nothing is calculated here
 * apart from tab positions; captions, ranges and outcomes arrive ready and are only displayed. In
 * the tab control one index serves as page number, button id and grid position. A click on a tab
 * goes through setCurrentIndex first and is then announced as the user's choice.
 */
#include "layoff/cutpages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace layoff {

// The label belongs to parent. The font is changed as a copy, so it takes effect only with the
// final setFont.
QLabel* cutWindowTitle(const QString& text, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    QFont big = title->font();
    big.setPointSize(18);
    big.setBold(true);
    title->setFont(big);
    return title;
}

namespace {

// The tab with index 9 lands in row 9 / 7 = 1, column 9 % 7 = 2.
constexpr int kTabsPerLine = 7;

// A label paints its palette's Window colour only with autoFillBackground on; colour() and the
// white labels of ResultPage depend on it.
QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    return l;
}

// Green for a profit, red for any outcome that is neither Profit nor Even.
void colour(QLabel* l, Outcome o)
{
    if (o == Outcome::Even)
        return; // the last colour stays
    QPalette p = l->palette();
    p.setColor(QPalette::Window, o == Outcome::Profit ? Qt::green : Qt::red);
    l->setPalette(p);
}

} // namespace

// ---- CutPageControl -------------------------------------------------------------------------------------------

CutPageControl::CutPageControl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QGridLayout;
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    m_stack = new QStackedWidget(this);
    layout->addLayout(m_tabs);
    layout->addWidget(m_stack, 1);
    // idClicked comes from clicks, not from setChecked, so a page change made by code emits
    // currentChanged alone, while a click emits currentChanged and then tabChosen. A click on the
    // tab already current emits both again.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int i) {
        setCurrentIndex(i);
        emit tabChosen(i);
    });
}

// The stack's index becomes the button's id, which is what lets setCurrentIndex, caption and the
// other methods find page and button by the same number. The stack takes ownership of the page.
int CutPageControl::addPage(QWidget* page, const QString& caption)
{
    const int i = m_stack->addWidget(page);
    auto* b = new QPushButton(caption, this);
    b->setCheckable(true);
    m_group->addButton(b, i);
    m_tabs->addWidget(b, i / kTabsPerLine, i % kTabsPerLine);
    // The stack shows its first page by itself; only the button has to follow. No currentChanged
    // is emitted for it.
    if (i == 0)
        b->setChecked(true);
    return i;
}

int CutPageControl::count() const { return m_stack->count(); }
int CutPageControl::currentIndex() const { return m_stack->currentIndex(); }

// An index outside the pages is ignored without a signal. A valid one always emits currentChanged,
// even when it is already current.
void CutPageControl::setCurrentIndex(int i)
{
    if (i < 0 || i >= count())
        return;
    m_stack->setCurrentIndex(i);
    // Checking this button unchecks the previous one through the exclusive group; needed when the
    // change came from code and not from a click.
    if (QAbstractButton* b = m_group->button(i))
        b->setChecked(true);
    emit currentChanged(i);
}

QString CutPageControl::caption(int i) const
{
    QAbstractButton* b = m_group->button(i);
    return b ? b->text() : QString();
}

void CutPageControl::setCaption(int i, const QString& caption)
{
    if (QAbstractButton* b = m_group->button(i))
        b->setText(caption);
}

// Hides the button alone: the page stays in the stack, remains shown if it is current, and the
// other tabs keep their indexes and grid cells.
void CutPageControl::setTabVisible(int i, bool visible)
{
    if (QAbstractButton* b = m_group->button(i))
        b->setVisible(visible);
}

// Null for an index without a tab.
QAbstractButton* CutPageControl::tab(int i) const { return m_group->button(i); }

// ---- CutPage ------------------------------------------------------------------------------------------------

CutPage::CutPage(db::BetKind k, int lotteryVariant, Parts parts, QWidget* parent) : QWidget(parent), kind(k)
{
    auto* layout = new QVBoxLayout(this);
    title = label(cutPageCaption(kind, lotteryVariant), this);
    QFont big = title->font();
    big.setPointSize(18);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    smallest = label(QStringLiteral("0"), this);
    largest = label(QStringLiteral("0"), this);
    average = label(QStringLiteral("0"), this);
    layout->addWidget(smallest);
    layout->addWidget(largest);
    layout->addWidget(average);
    auto* form = new QFormLayout;
    keep = new QLineEdit(QStringLiteral("0"), this);
    keep->installEventFilter(this);
    form->addRow(QStringLiteral("ป้อนจำนวนที่ต้องการเก็บ"), keep);
    layout->addLayout(form);
    // The two radio buttons exclude each other by sharing the group box as parent, so they need no
    // button group.
    if (parts.deduction) {
        auto* mode = new QGroupBox(QStringLiteral("เลือกค่าที่ใช้ตัดยอด"), this);
        auto* modeLayout = new QVBoxLayout(mode);
        baht = new QRadioButton(QStringLiteral("ค่าจริง"), mode);
        percent = new QRadioButton(QStringLiteral("ค่าเปอร์เซ็นต์"), mode);
        baht->setChecked(true);
        modeLayout->addWidget(baht);
        modeLayout->addWidget(percent);
        layout->addWidget(mode);
        swap = new QCheckBox(QStringLiteral("สลับยอด"), this);
        layout->addWidget(swap);
    }
    cut = new QPushButton(QStringLiteral("ตัดยอด"), this);
    layout->addWidget(cut);
    if (parts.rounding) {
        round = new QCheckBox(QStringLiteral("ปัดเศษ"), this);
        roundChoice = new QGroupBox(QStringLiteral("เลือกค่าปัดเศษ"), this);
        auto* items = new QVBoxLayout(roundChoice);
        // The ids 0 to 3 follow the order of the Rounding values, FiveTen to ZeroHundred.
        // roundingItem() returns this id, so texts and enum must stay in the same order.
        roundItems = new QButtonGroup(this);
        const char* texts[] = {"5-10", "0-10", "50-100", "0-100"};
        for (int i = 0; i < 4; ++i) {
            auto* r = new QRadioButton(QString::fromLatin1(texts[i]), roundChoice);
            roundItems->addButton(r, i);
            items->addWidget(r);
        }
        // "50-100" is the starting choice, so a page with rounding has an item checked from the
        // start.
        roundItems->button(2)->setChecked(true);
        sentGrid = new QTableWidget(0, 2, this);
        sentGrid->setHorizontalHeaderLabels({QStringLiteral("เลข"), QStringLiteral("จำนวน")});
        sentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        sentGrid->verticalHeader()->hide();
        // toggled fires only on a change, and the check box starts off, so the starting state has
        // to be set by hand.
        roundChoice->hide();
        sentGrid->hide();
        layout->addWidget(round);
        layout->addWidget(roundChoice);
        layout->addWidget(sentGrid);
        connect(round, &QCheckBox::toggled, this, [this](bool on) {
            roundChoice->setVisible(on);
            sentGrid->setVisible(on);
        });
    }
    if (parts.capital) {
        auto* capital = new QFormLayout;
        extra = new QLineEdit(QStringLiteral("0"), this);
        extra->installEventFilter(this);
        capital->addRow(QStringLiteral("ใส่ทุนเพิ่ม"), extra);
        net = label(QString(), this);
        rate = label(QString(), this);
        capital->addRow(net);
        capital->addRow(rate);
        fight = new QPushButton(QStringLiteral("คำนวณสู้"), this);
        capital->addRow(fight);
        layout->addLayout(capital);
    }
    layout->addStretch(1);
}

// The event is passed on after clearing, so the edit still takes focus and cursor. Entering by
// keyboard keeps the old number. After a click without typing the text is empty, not "0".
bool CutPage::eventFilter(QObject* watched, QEvent* event)
{
    // Clicking into the keep or capital edit empties it for the next number.
    if (event->type() == QEvent::MouseButtonPress)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            edit->clear();
    return QWidget::eventFilter(watched, event);
}

// -1 on a page built without the rounding part.
int CutPage::roundingItem() const { return roundItems ? roundItems->checkedId() : -1; }

QString CutPage::roundingText() const
{
    QAbstractButton* b = roundItems ? roundItems->checkedButton() : nullptr;
    return b ? b->text() : QString();
}

void CutPage::showRange(const QString& smallestText, const QString& largestText, long long averageValue)
{
    smallest->setText(QStringLiteral("ยอดต่ำสุด=") + smallestText);
    largest->setText(QStringLiteral("ยอดสูงสุด=") + largestText);
    average->setText(QStringLiteral("ยอดเฉลี่ยต่อตัว=") + QString::number(averageValue));
}

// ---- ResultPage ---------------------------------------------------------------------------------------------

ResultPage::ResultPage(db::BetKind k, int lotteryVariant, bool splitBox, QWidget* parent) : QWidget(parent), kind(k)
{
    Q_UNUSED(lotteryVariant);
    auto* layout = new QVBoxLayout(this);
    // Empty until showAnalysis fills it.
    title = label(QString(), this);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    // Iterates over the addresses of the member pointers so that each label is created into its
    // member; the list order is the order on the page. White is the ground colour that colour()
    // later replaces on atHighest and atLowest only.
    for (QLabel** l : {&highest, &lowest, &kept, &atHighest, &atLowest}) {
        *l = label(QString(), this);
        QPalette p = (*l)->palette();
        p.setColor(QPalette::Window, Qt::white);
        (*l)->setPalette(p);
        layout->addWidget(*l);
    }
    showKept = new QPushButton(QStringLiteral("แสดงยอดที่เก็บ"), this);
    showSent = new QPushButton(QStringLiteral("แสดงยอดที่ส่ง"), this);
    halve = new QPushButton(QStringLiteral("แบ่งยอดส่ง50%"), this);
    byAmount = new QCheckBox(QStringLiteral("เรียงจำนวนจากมากไปน้อย"), this);
    // The casts give the braced list one element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(showKept), static_cast<QWidget*>(showSent), static_cast<QWidget*>(halve),
                       static_cast<QWidget*>(byAmount)})
        layout->addWidget(w);
    if (splitBox) {
        split = new QCheckBox(QStringLiteral("แยกเลขอั้น"), this);
        layout->addWidget(split);
    }
    layout->addStretch(1);
}

// Can be called again for each new analysis: all texts are replaced, but an Even outcome leaves
// its label in the colour of the analysis before, or white if there was none.
void ResultPage::showAnalysis(const CutAnalysis& a)
{
    title->setText(a.title);
    highest->setText(a.highest);
    lowest->setText(a.lowest);
    kept->setText(a.kept);
    atHighest->setText(a.atHighest);
    atLowest->setText(a.atLowest);
    colour(atHighest, a.highestOutcome);
    colour(atLowest, a.lowestOutcome);
}

} // namespace layoff
