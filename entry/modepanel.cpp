/*
 * Turns clicks, F-keys, arrow keys and the start-up setting into an entry mode. A choice by button
 * goes through showChosenMode, which stores the mode in the session, has ModeFields lay out the
 * form and paints the button blue; arrow-key items go through applyArrowItem instead. m_page is
 * the page the F-keys are read for, and m_arrowItem the item numKeyDown applies again on each key
 * while that page is Normal. Changing the page, or moving the focus into one, sets the mode to
 * None, so a mode has to be chosen after its page.
 */
#include "entry/modepanel.h"

#include "entry/formutil.h"
#include "entry/session.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace entry {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

QString utf8(const char* s) { return QString::fromUtf8(s); }

// Places the button on a grid of 126 by 34 pixels, which leaves a gap of 4 between buttons of 122
// by 30. Column 1, row 1 lands at x 130, y 38.
QPushButton* modeButton(QWidget* page, const char* name, const char* caption, int col, int row)
{
    auto* b = make<QPushButton>(page, name, 4 + col * 126, 4 + row * 34, 122, 30);
    b->setText(QString::fromUtf8(caption));
    return b;
}

QCheckBox* box(QWidget* parent, const char* name, const QString& text, int x, int y, bool ticked)
{
    auto* c = make<QCheckBox>(parent, name, x, y, 180, 22);
    c->setText(text);
    // The tick is set before connectPages connects the toggled signals, so a box that starts
    // ticked does not run its handler and shows no message.
    c->setChecked(ticked);
    return c;
}

QString pageCaption(MenuPage page)
{
    switch (page) {
    case MenuPage::Normal: return QStringLiteral("เมนูปกติ");
    case MenuPage::Stock: return QStringLiteral("เมนูหุ้น");
    case MenuPage::Head: return QStringLiteral("เมนูเลขหัว");
    case MenuPage::Sets: return QStringLiteral("เมนูชุด");
    }
    return {};
}

} // namespace

// Sets both colour roles because Qt styles commonly draw a push button's caption in ButtonText and
// a check box's in WindowText. captionColour reads ButtonText back, so the two functions must keep
// that role in common.
void paintCaption(QAbstractButton* b, const QColor& c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    b->setPalette(p);
}

QColor captionColour(const QAbstractButton* b) { return b->palette().color(QPalette::ButtonText); }

ModePanel::ModePanel(Session& session, ModeFields& fields, QWidget* parent)
    : QWidget(parent), m_session(session), m_fields(fields)
{
    setObjectName(QStringLiteral("modePanel"));
    resize(1032, 110);
    // The pages come first because connectPages uses the widget pointers they fill in. Adding the
    // first tab also makes it current, and as nothing is connected yet, that does not reach
    // pageShown and the form's fields.
    buildPages();
    connectPages();
}

void ModePanel::buildPages()
{
    // The four mode pages, in the order Sets, Head, Normal, Stock.
    p2 = make<QTabWidget>(this, "p2", 0, 0, 1032, 110);
    TabSheet3 = page(p2, "TabSheet3", QStringLiteral("ชุด"));
    TabSheet5 = page(p2, "TabSheet5", QStringLiteral("หัว"));
    TabSheet6 = page(p2, "TabSheet6", QStringLiteral("ปกติ"));
    TabSheet4 = page(p2, "TabSheet4", QStringLiteral("หุ้น"));

    f1 = modeButton(TabSheet6, "f1", "3ตัวชุด-กลุ่ม(F1)", 0, 0);
    f2 = modeButton(TabSheet6, "f2", "3ตัวบน+โต๊ด(F2)", 1, 0);
    f3 = modeButton(TabSheet6, "f3", "3ตัวล่าง-วิ่ง-คู่โต๊ด(F3)", 2, 0);
    f4 = modeButton(TabSheet6, "f4", "2บนกลับ-3ตรงชุด(F4)", 3, 0);
    f5 = modeButton(TabSheet6, "f5", "วิ่ง-2ตัวล่าง+กลับ(F5)", 4, 0);
    f6 = modeButton(TabSheet6, "f6", "2ตัวบน+ล่าง(F6)", 0, 1);
    f7 = modeButton(TabSheet6, "f7", "รวม(F7)", 1, 1);
    f81 = modeButton(TabSheet6, "f81", "2ตัวบน-ล่าง/กลับ(F8)", 2, 1);
    f91 = modeButton(TabSheet6, "f91", "All in One(F9)", 3, 1);
    f100 = modeButton(TabSheet6, "f100", "รวมล่าง (F10)", 4, 1);
    f4c = box(TabSheet6, "f4c", QStringLiteral("ตรง+กลับ"), 640, 4, false);
    f7c = box(TabSheet6, "f7c", QStringLiteral("บน+ล่าง+โต๊ด"), 640, 28, false);
    f2c = box(TabSheet6, "f2c", QStringLiteral("แยกกลุ่มตัวโต๊ด"), 830, 4, false);
    f2c->setEnabled(false);
    f7c2 = box(TabSheet6, "f7c2", QStringLiteral("2ตัวบน+ล่าง"), 830, 28, true);

    f8 = modeButton(TabSheet4, "f8", "รูดคู่(F1)", 0, 0);
    f9 = modeButton(TabSheet4, "f9", "รูดหน้า+หลัง(F2)", 1, 0);
    f10 = modeButton(TabSheet4, "f10", "เลขคี่+เลขคู่(F3)", 2, 0);
    f111 = modeButton(TabSheet4, "f111", "2ตัว+กลับ(F4)", 3, 0);
    f113 = modeButton(TabSheet4, "f113", "19ประตู(F5)", 4, 0);
    f112 = modeButton(TabSheet4, "f112", "เลขพี่น้อง(F6)", 0, 1);
    ft10 = modeButton(TabSheet4, "ft10", "เลขรวม10(F7)", 1, 1);
    ft11 = modeButton(TabSheet4, "ft11", "เลขWin3-8 ตัว(F8)", 2, 1);
    // Not a mode button: connectPages gives it no handler and modeButtons leaves it out, so
    // clearing the marks does not repaint it.
    cb100 = modeButton(TabSheet4, "cb100", "แสดง100ตัวเลข", 4, 1);

    hn1 = modeButton(TabSheet5, "hn1", "2ตัวหัว-3ตัวชุด(F1)", 0, 0);
    hn2 = modeButton(TabSheet5, "hn2", "3ตัวหัว+หัวโต๊ด(F2)", 1, 0);
    hn3 = modeButton(TabSheet5, "hn3", "3ตัวหัว+3ตัวท้าย(F3)", 2, 0);
    hn5 = modeButton(TabSheet5, "hn5", "3ตัวหัว+ท้าย+โต๊ด(F4)", 3, 0);
    hn6 = modeButton(TabSheet5, "hn6", "3ตัวชุดหัว+ชุดท้าย(F5)", 4, 0);
    hn4 = modeButton(TabSheet5, "hn4", "2ตัวหัว+กลับ(F6)", 0, 1);
    hn7 = modeButton(TabSheet5, "hn7", "4ตัว=>หัว24ชุด(F7)", 1, 1);

    f13 = modeButton(TabSheet3, "f13", "4ตัว=>3ตัวบน24ชุด", 0, 0);
    f14 = modeButton(TabSheet3, "f14", "3ตัวล่างชุด", 1, 0);
    f15 = modeButton(TabSheet3, "f15", "2ตัว=>3ตัวบน54ชุด", 2, 0);
    f16 = modeButton(TabSheet3, "f16", "5ตัว=>3ตัวบน60ชุด", 3, 0);
    f17 = modeButton(TabSheet3, "f17", "6ตัว=>3ตัวบน120ชุด", 0, 1);
    f18 = modeButton(TabSheet3, "f18", "7ตัว=>3ตัวบน210ชุด", 1, 1);
    f19 = modeButton(TabSheet3, "f19", "19ประตูบน+ล่าง", 2, 1);
    f204 = modeButton(TabSheet3, "f204", "4ตัว=>4ตัว24ชุด", 3, 1);
}

void ModePanel::connectPages()
{
    // f4 and f111 choose the same mode, so the button travels with the mode to pressButton, which
    // tells them apart. f91 is connected on its own because its click may send a signal instead of
    // choosing a mode.
    const std::pair<QPushButton*, EntryMode> modes[] = {
        {f1, EntryMode::SetGroup},
        {f2, EntryMode::TopTod},
        {f3, EntryMode::BottomRunPair},
        {f4, EntryMode::TopReverseSet},
        {f5, EntryMode::RunBottomReversed},
        {f6, EntryMode::TopBottom},
        {f7, EntryMode::Combined},
        {f81, EntryMode::TopBottomReversed},
        {f100, EntryMode::BottomByLength},
        {f8, EntryMode::Doubles},
        {f9, EntryMode::DigitRun},
        {f10, EntryMode::OddEvenPairs},
        {f111, EntryMode::TopReverseSet},
        {f112, EntryMode::SiblingPairs},
        {f113, EntryMode::NineteenDoorsTop},
        {ft10, EntryMode::SumTen},
        {ft11, EntryMode::WinPairs},
        {hn1, EntryMode::HeadSet},
        {hn2, EntryMode::HeadTod},
        {hn3, EntryMode::HeadTail},
        {hn4, EntryMode::HeadReversed},
        {hn5, EntryMode::HeadTailTod},
        {hn6, EntryMode::HeadTailSets},
        {hn7, EntryMode::HeadFromFour},
    };
    // Button and mode are captured by value, since the table is local and gone by the time a click
    // arrives.
    for (const auto& [b, mode] : modes)
        connect(b, &QPushButton::clicked, this, [this, b, mode] { pressButton(b, mode); });
    connect(f91, &QPushButton::clicked, this, &ModePanel::f91Click);
    const std::pair<QPushButton*, EntryMode> sets[] = {
        {f13, EntryMode::FourToTopSets},  {f14, EntryMode::BottomSet},      {f15, EntryMode::TwoToTopSets},
        {f16, EntryMode::FiveToTopSets},  {f17, EntryMode::SixToTopSets},   {f18, EntryMode::SevenToTopSets},
        {f19, EntryMode::NineteenDoors},  {f204, EntryMode::FourToFourSets},
    };
    for (const auto& [b, mode] : sets)
        connect(b, &QPushButton::clicked, this, [this, b, mode] { chooseSetMode(mode, b); });

    // Boxes set from code run their handlers as a click does.
    connect(f4c, &QAbstractButton::toggled, this, &ModePanel::f4cClick);
    connect(f7c, &QAbstractButton::toggled, this, &ModePanel::f7cClick);
    connect(f7c2, &QAbstractButton::toggled, this, &ModePanel::f7c2Click);

    // A tab picked by the user; a page shown, also from code.
    connect(p2->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        // tabBarClicked comes before the tab bar changes its current index, so p2Change is queued
        // to read the new one. A click beside the tabs gives index -1 and is ignored.
        if (index >= 0)
            QMetaObject::invokeMethod(this, &ModePanel::p2Change, Qt::QueuedConnection);
    });
    connect(p2, &QTabWidget::currentChanged, this, [this](int index) { pageShown(pageOf(index)); });
    // Entering a page (the focus moves onto one of its controls) leaves the mode chosen there unchosen.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // Only a move from outside the page counts; going from one button to another on the same
        // page keeps the mode. A mouse press moves the focus before the release sends clicked, so
        // the mode is cleared first and the button then sets its own.
        for (QWidget* page : {TabSheet3, TabSheet4, TabSheet5, TabSheet6})
            if (now && page->isAncestorOf(now) && !(old && page->isAncestorOf(old))) {
                m_session.setMode(EntryMode::None);
                if (page == TabSheet4)
                    m_page = MenuPage::Stock;
            }
    });
}

// ---- pages ------------------------------------------------------------------------------------------------------

MenuPage ModePanel::pageOf(int tabIndex) const
{
    // Compares the page widgets rather than the index, because the tabs stand in the order Sets,
    // Head, Normal, Stock. An index without a page gives Normal.
    const QWidget* w = p2->widget(tabIndex);
    if (w == TabSheet4)
        return MenuPage::Stock;
    if (w == TabSheet5)
        return MenuPage::Head;
    if (w == TabSheet3)
        return MenuPage::Sets;
    return MenuPage::Normal;
}

int ModePanel::tabOf(MenuPage page) const
{
    switch (page) {
    case MenuPage::Normal: return p2->indexOf(TabSheet6);
    case MenuPage::Stock: return p2->indexOf(TabSheet4);
    case MenuPage::Head: return p2->indexOf(TabSheet5);
    case MenuPage::Sets: return p2->indexOf(TabSheet3);
    }
    return p2->indexOf(TabSheet6);
}

// When the page is already current, Qt sends no currentChanged. pageShown then does not run, and
// the mode and fields stay as they are.
void ModePanel::showPage(MenuPage page) { p2->setCurrentIndex(tabOf(page)); }

// Updates m_page alone. Unlike pageShown it leaves the mode and the fields as they are, so calling
// it again and again does not disturb an entry being typed.
void ModePanel::followShownPage() { m_page = pageOf(p2->currentIndex()); }

void ModePanel::showStartPage()
{
    showPage(MenuPage::Normal);
    // Stock replaces Normal only when the other three tabs are hidden, so the tab visibility from
    // applyEntryMenu has to be set before this runs.
    if (!p2->isTabVisible(tabOf(MenuPage::Sets)) && !p2->isTabVisible(tabOf(MenuPage::Normal)) &&
        !p2->isTabVisible(tabOf(MenuPage::Head)) && p2->isTabVisible(tabOf(MenuPage::Stock)))
        showPage(MenuPage::Stock);
    m_arrowItem = 0;
}

// Copies the captions as they stand now. After applyEntryMenu or showCombinedCaption changes one,
// the tip keeps the old text until this is called again.
void ModePanel::showCaptionsAsTips()
{
    for (QPushButton* b : {f1, f2, f3, f4, f5, f6, f7, f81, f91, f100})
        b->setToolTip(b->text());
}

// Runs after a click on a tab, not after a page change from code, and paints the current tab's
// text blue and the others black.
void ModePanel::p2Change()
{
    const int current = p2->currentIndex();
    m_page = pageOf(current);
    for (int i = 0; i < p2->count(); ++i)
        p2->tabBar()->setTabTextColor(i, i == current ? kBlue : kBlack);
}

void ModePanel::pageShown(MenuPage page)
{
    // At once, so that the F-keys of the new page do not act as those of the page before for a second.
    m_page = page;
    m_session.setMode(EntryMode::None);
    m_fields.showPageFields(page, pageCaption(page));
}

void ModePanel::applyEntryMenu(const EntryMenu& menu)
{
    // Row i belongs to normalShown[i], so the rows must keep the F-key order. An option box sits
    // in its button's row and is hidden along with it.
    const QList<QList<QWidget*>> shown = {
        {f1}, {f2, f2c}, {f3}, {f4, f4c}, {f5}, {f6}, {f7, f7c, f7c2}, {f81}, {f91}, {f100},
    };
    for (int i = 0; i < shown.size(); ++i)
        for (QWidget* w : shown[i])
            w->setVisible(menu.normalShown[i]);
    // Hiding the current tab can make Qt move to another one, which runs pageShown and so sets the
    // mode to None.
    p2->setTabVisible(tabOf(MenuPage::Sets), menu.setsShown);
    p2->setTabVisible(tabOf(MenuPage::Head), menu.headShown);
    p2->setTabVisible(tabOf(MenuPage::Stock), menu.stockShown);
    p2->setTabVisible(tabOf(MenuPage::Normal), menu.normalPageShown);
    QPushButton* const captioned[10] = {f1, f2, f3, f4, f5, f6, f7, f81, f91, f100};
    // The key number comes from the position: f81 at index 7 gets (F8) and f100 at index 9 gets
    // (F10). This also overwrites the caption showCombinedCaption gives f7, so that one must be
    // called afterwards to show the order of the amounts.
    for (int i = 0; i < 10; ++i)
        captioned[i]->setText(menu.captions[i] + QStringLiteral("(F%1)").arg(i + 1));
}

// ---- marks ------------------------------------------------------------------------------------------------------

QList<QPushButton*> ModePanel::modeButtons() const
{
    return {f1, f2, f3, f4, f5, f6, f7, f81, f91, f100, f8, f9, f10, f111, f112, f113, ft10, ft11,
            hn1, hn2, hn3, hn4, hn5, hn6, hn7};
}

QList<QPushButton*> ModePanel::setButtons() const { return {f13, f14, f15, f16, f17, f18, f19, f204}; }

QPushButton* ModePanel::button(const char* name) const
{
    // Looks the button up by object name among the panel's children, and gives null for a null or
    // unknown name. Renaming a button's object breaks the key choices that refer to it by that
    // name.
    return name ? findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

void ModePanel::ResetEntryMode()
{
    // numKeyDown ends by applying the arrow item in force. Without this reset, an F-key pressed
    // while an item is active would have its mode replaced by the item's in the same call.
    m_arrowItem = 0;
    for (QPushButton* b : modeButtons())
        paintCaption(b, kBlack);
    m_fields.startModeChoice();
}

// Unlike ResetEntryMode, this leaves m_arrowItem and the fields alone. applyArrowItem calls it
// while item 24 is in force, and clearing the item here would end it after a single key.
void ModePanel::ClearModeButtonMarks()
{
    for (QPushButton* b : {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f100, f111, f112, f113, hn1, hn2, hn3, hn4,
                           hn5, hn6, ft10, ft11, f81, f91})
        paintCaption(b, kBlack);
}

void ModePanel::ClearSetButtonMarks()
{
    for (QPushButton* b : setButtons())
        paintCaption(b, kBlack);
}

// ---- choosing a mode ------------------------------------------------------------------------------------------

void ModePanel::chooseMode(EntryMode c, QPushButton* by)
{
    // Has to come before showChosenMode: it paints the captions black and resets the fields, which
    // would undo the blue mark and the mode's own layout.
    ResetEntryMode();
    const ModeInfo* m = showChosenMode(c, by);
    // Only showing the Normal or Stock page paints num back.
    if (m->amountInNum)
        m_fields.paintNumForAmount(true);
}

// Clears the marks of the Sets page only and skips ResetEntryMode, so the arrow item stays and
// startModeChoice is not called.
void ModePanel::chooseSetMode(EntryMode c, QPushButton* by)
{
    ClearSetButtonMarks();
    showChosenMode(c, by);
}

// The mode must have a table row and the button must exist, as both are used without a test.
// Label1 gets the mode's own text when it has one, otherwise the button's caption. The row is
// returned so that chooseMode need not look it up again.
const ModeInfo* ModePanel::showChosenMode(EntryMode c, QPushButton* by)
{
    const ModeInfo* m = modeInfo(c);
    m_session.setMode(c);
    m_fields.showModeFields(*m, m->ownLabel1 ? utf8(m->ownLabel1) : by->text());
    paintCaption(by, kBlue);
    return m;
}

void ModePanel::pressButton(QPushButton* by, EntryMode mode)
{
    // These buttons say more than their mode when pressed.
    if (by == f4)
        f4Click();
    else if (by == f7)
        f7Click();
    else
        chooseMode(mode, by);
}

void ModePanel::f4Click()
{
    // The mode is chosen first because showChosenMode paints f4 blue; f4cClick then paints it red
    // and repeats its message.
    chooseMode(EntryMode::TopReverseSet, f4);
    // With straight plus reversed ticked, the button says so as the box did.
    if (f4c->isChecked())
        f4cClick();
}

void ModePanel::f7Click()
{
    // The order matters: showChosenMode lays out the plain fields and paints f7 blue, and only
    // then can the three amounts and the red mark replace that.
    chooseMode(EntryMode::Combined, f7);
    m_fields.showCombinedFields(combinedCaptions(f7c->isChecked()));
    if (f7c->isChecked())
        paintCaption(f7, kRed);
    showCombinedCaption();
}

void ModePanel::showCombinedCaption() { f7->setText(utf8(combinedCaptions(f7c->isChecked()).button)); }

void ModePanel::f91Click()
{
    // While the line import is open the button keeps the present mode and only sends the signal.
    if (m_session.lineImportOpen())
        emit chatLinePressed();
    else
        chooseMode(EntryMode::AllInOne, f91);
}

void ModePanel::showLineInput()
{
    // The Line-input mode has no button of its own: the form shows All in One's, captioned for chat lines.
    chooseMode(EntryMode::AllInOne, f91);
    // Must follow chooseMode, which has just stored AllInOne in the session. The fields and the
    // mark on f91 stay those of All in One; only the stored mode and the caption change.
    m_session.setMode(EntryMode::LineInput);
    m_fields.setModeCaption(QStringLiteral("Line Input "));
}

// Reached from the box's toggle and from f4Click. It gives the message and the red mark but
// chooses no mode, so ticking the box alone leaves the session's mode as it was.
void ModePanel::f4cClick()
{
    if (f4c->isChecked()) {
        inform(QStringLiteral("เงินของตัวตรง จะบวกกับเงินของตัวกลับ"));
        paintCaption(f4, kRed);
    } else {
        inform(QStringLiteral("เงินของตัวตรงไม่บวกกับเงินของตัวกลับ"));
    }
}

// Changes the order of the captions only: the mode is kept and showCombinedFields is not called,
// unlike in f7Click. The focus goes back to num so that typing can go on.
void ModePanel::f7cClick()
{
    const bool bottomFirst = f7c->isChecked();
    m_fields.showCombinedCaptions(combinedCaptions(bottomFirst));
    inform(bottomFirst ? QStringLiteral("ป้อนบน+ล่าง+โต๊ด") : QStringLiteral("ป้อนบน+โต๊ด+ล่าง"));
    if (bottomFirst)
        paintCaption(f7, kRed);
    showCombinedCaption();
    m_fields.focusNumber();
}

void ModePanel::f7c2Click()
{
    inform(f7c2->isChecked() ? QStringLiteral("ป้อน2ตัวบน+ล่าง") : QStringLiteral("ป้อน2ตัวบน+ล่าง+โต๊ด"));
    m_fields.focusNumber();
}

void ModePanel::ApplyStartupMode(int back10)
{
    if (!startupMode(back10))
        return;
    // back10 is read as an F-key number on the Normal page, so 3 means the choice under F3. The
    // optional is dereferenced without a test, which relies on startupMode having turned away
    // values without a choice.
    const KeyChoice choice = *fKeyChoice(MenuPage::Normal, back10);
    const ModeInfo* m = modeInfo(choice.code);
    // Calling showChosenMode directly leaves out ResetEntryMode and the extra steps of f4 and f7,
    // so the present layout is not reset first.
    if (m->startupKeepsLayout)
        showChosenMode(static_cast<EntryMode>(choice.code), button(choice.button));
    else
        pressButton(button(choice.button), static_cast<EntryMode>(choice.code));
    // The start-up captions come last because choosing the mode writes Label1 itself and would
    // overwrite them.
    if (m->startupLabel1)
        m_fields.setModeCaption(utf8(m->startupLabel1));
    if (m->startupL1)
        m_fields.setAmountCaption(utf8(m->startupL1));
}

// ---- the keys of the number field -----------------------------------------------------------------------------

void ModePanel::applyArrowItem(int item)
{
    // An item without a table row changes nothing, neither the mode nor the fields.
    const ArrowItem* a = entry::arrowItem(item);
    if (!a)
        return;
    m_session.setMode(static_cast<EntryMode>(a->code));
    // Item 29 adds f1's present caption to its label, so a caption set by applyEntryMenu shows
    // there too. Item 24 alone asks for the wide n1, and it is the one that moves the blue mark to
    // f91.
    m_fields.showArrowFields(*a, item == 29 ? utf8(a->label1) + f1->text() : utf8(a->label1), item == 24);
    if (item == 24) {
        ClearModeButtonMarks();
        paintCaption(f91, kBlue);
    }
}

// Handles the key in two steps: the first may change the page, the mode or m_arrowItem, the second
// applies the item then in force. The result is true for keys this panel uses up; other keys
// return false even when they had an effect here.
bool ModePanel::numKeyDown(int key)
{
    bool taken = false;

    if (key == Qt::Key_Q || key == Qt::Key_W) {
        showPage(key == Qt::Key_Q ? MenuPage::Normal : MenuPage::Sets);
        taken = true;
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F10) {
        // Qt numbers the F-keys in sequence, so F3 gives 3. The key counts as taken even when the
        // page has no choice for it.
        if (const auto choice = fKeyChoice(m_page, key - Qt::Key_F1 + 1))
            pressButton(button(choice->button), static_cast<EntryMode>(choice->code));
        taken = true;
    } else if (m_page == MenuPage::Normal) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            m_fields.clearNumber();
            m_fields.resetFieldLayout();
            m_arrowItem = key == Qt::Key_PageUp ? 24 : 23;
            taken = true;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            m_fields.resetFieldLayout();
            m_fields.clearNumber();
            m_session.setMode(EntryMode::AllInOne);
            // The first Up or Down enters the list at 24, whichever of the two it is. After that
            // Up stops at 29 and Down at 22: Up, Up, Down gives 24, 25, 24.
            if (m_arrowItem == 0)
                m_arrowItem = 24;
            else if (key == Qt::Key_Up)
                m_arrowItem = std::min(m_arrowItem + 1, 29);
            else
                m_arrowItem = std::max(m_arrowItem - 1, 22);
            m_fields.resetFieldLayout();
            taken = true;
            break;
        // Home and Delete do not set taken, so the caller learns that the key is still free for
        // its usual use.
        case Qt::Key_Home:
            showPage(MenuPage::Normal);
            break;
        case Qt::Key_Delete:
            m_fields.clearNumber();
            break;
        default:
            break;
        }
    }

    // An arrow-key item stays in force for every key typed under it.
    if (m_page == MenuPage::Normal && m_arrowItem != 0)
        applyArrowItem(m_arrowItem);
    return taken;
}

} // namespace entry
