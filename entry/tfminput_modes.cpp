// Choosing the entry mode: buttons, F-keys, arrow keys, page keys, the start-up setting, the half modes and the
// pages of p2.
#include "entry/formutil.h"
#include "entry/tfminput.h"
#include "entry/totalsmodel.h"
#include "lan/transfercontroller.h"

#include "shell/appstate.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

namespace entry {

namespace {


const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

void setWidth(QWidget* w, int width) { w->resize(width, w->height()); }

QString utf8(const char* s) { return QString::fromUtf8(s); }

} // namespace

void Tfminput::connectHandlers()
{
    const std::pair<QPushButton*, void (Tfminput::*)()> clicks[] = {
        {f1, &Tfminput::f1Click},     {f2, &Tfminput::f2Click},     {f3, &Tfminput::f3Click},
        {f4, &Tfminput::f4Click},     {f5, &Tfminput::f5Click},     {f6, &Tfminput::f6Click},
        {f7, &Tfminput::f7Click},     {f81, &Tfminput::f81Click},   {f91, &Tfminput::f91Click},
        {f100, &Tfminput::f100Click}, {f8, &Tfminput::f8Click},     {f9, &Tfminput::f9Click},
        {f10, &Tfminput::f10Click},   {f111, &Tfminput::f111Click}, {f112, &Tfminput::f112Click},
        {f113, &Tfminput::f113Click}, {ft10, &Tfminput::ft10Click}, {ft11, &Tfminput::ft11Click},
        {hn1, &Tfminput::hn1Click},   {hn2, &Tfminput::hn2Click},   {hn3, &Tfminput::hn3Click},
        {hn4, &Tfminput::hn4Click},   {hn5, &Tfminput::hn5Click},   {hn6, &Tfminput::hn6Click},
        {hn7, &Tfminput::hn7Click},   {f13, &Tfminput::f13Click},   {f14, &Tfminput::f14Click},
        {f15, &Tfminput::f15Click},   {f16, &Tfminput::f16Click},   {f17, &Tfminput::f17Click},
        {f18, &Tfminput::f18Click},   {f19, &Tfminput::f19Click},   {f204, &Tfminput::f204Click},
    };
    for (const auto& [b, handler] : clicks)
        connect(b, &QPushButton::clicked, this, handler);

    // Boxes set from code run their handlers as a click does.
    const std::pair<QAbstractButton*, void (Tfminput::*)()> boxes[] = {
        {cbsound, &Tfminput::cbsoundClick}, {autorun, &Tfminput::autorunClick}, {cip, &Tfminput::cipClick},
        {r1, &Tfminput::r1Click},           {r2, &Tfminput::r2Click},           {f2c, &Tfminput::f2cClick},
        {f4c, &Tfminput::f4cClick},         {f7c, &Tfminput::f7cClick},         {f7c2, &Tfminput::f7c2Click},
        {cb1, &Tfminput::cb1Click},         {cb2, &Tfminput::cb2Click},
    };
    for (const auto& [b, handler] : boxes)
        connect(b, &QAbstractButton::toggled, this, handler);

    connect(Timer1, &QTimer::timeout, this, &Tfminput::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tfminput::Timer2Timer);

    Label5->installEventFilter(this);
    connectKeyHandlers();
    connectGridHandlers();
    connectAutoCutHandlers();
    connectTransferHandlers();
    connectSessionHandlers();

    // A tab picked by the user; a page shown, also from code.
    connect(p2->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index >= 0)
            QMetaObject::invokeMethod(this, &Tfminput::p2Change, Qt::QueuedConnection);
    });
    connect(p2, &QTabWidget::currentChanged, this, [this](int index) {
        switch (pageOf(index)) {
        case MenuPage::Normal: TabSheet6Show(); break;
        case MenuPage::Stock: TabSheet4Show(); break;
        case MenuPage::Head: TabSheet5Show(); break;
        case MenuPage::Sets: TabSheet3Show(); break;
        }
    });
    // Entering a page: the focus moves onto one of its controls.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        const std::pair<QWidget*, void (Tfminput::*)()> pages[] = {
            {TabSheet3, &Tfminput::TabSheet3Enter},
            {TabSheet4, &Tfminput::TabSheet4Enter},
            {TabSheet5, &Tfminput::TabSheet5Enter},
            {TabSheet6, &Tfminput::TabSheet6Enter},
        };
        for (const auto& [page, handler] : pages)
            if (now && page->isAncestorOf(now) && !(old && page->isAncestorOf(old)))
                (this->*handler)();
    });
}

// ---- pages ------------------------------------------------------------------------------------------------------

MenuPage Tfminput::pageOf(int tabIndex) const
{
    const QWidget* w = p2->widget(tabIndex);
    if (w == TabSheet4)
        return MenuPage::Stock;
    if (w == TabSheet5)
        return MenuPage::Head;
    if (w == TabSheet3)
        return MenuPage::Sets;
    return MenuPage::Normal;
}

int Tfminput::tabOf(MenuPage page) const
{
    switch (page) {
    case MenuPage::Normal: return p2->indexOf(TabSheet6);
    case MenuPage::Stock: return p2->indexOf(TabSheet4);
    case MenuPage::Head: return p2->indexOf(TabSheet5);
    case MenuPage::Sets: return p2->indexOf(TabSheet3);
    }
    return p2->indexOf(TabSheet6);
}

void Tfminput::showPage(MenuPage page) { p2->setCurrentIndex(tabOf(page)); }

void Tfminput::p2Change()
{
    const int current = p2->currentIndex();
    m_activeMenuPage = pageOf(current);
    for (int i = 0; i < p2->count(); ++i)
        p2->tabBar()->setTabTextColor(i, i == current ? kBlue : kBlack);
}

void Tfminput::paintNumForAmount(bool amount)
{
    QPalette p = num->palette();
    p.setColor(QPalette::Base, amount ? Qt::yellow : kBlue);
    p.setColor(QPalette::Text, amount ? kBlack : QColor(Qt::yellow));
    num->setPalette(p);
}

void Tfminput::TabSheet6Show()
{
    num->setFocus();
    m_activeMenuPage = MenuPage::Normal;
    Panel7->hide();
    Timer10->setEnabled(false);
    Label1->setText(QStringLiteral("เมนูปกติ"));
    paintNumForAmount(false);
    m_session->setMode(EntryMode::None);
}

void Tfminput::TabSheet4Show()
{
    num->setFocus();
    paintNumForAmount(false);
    Label1->setText(QStringLiteral("เมนูหุ้น"));
    m_session->setMode(EntryMode::None);
    m_activeMenuPage = MenuPage::Stock;
    const bool shown = totalsModel->hundredPanelSetting() == QLatin1String("1");
    Panel7->setVisible(shown);
    Timer10->setEnabled(shown);
    cb100->setText(shown ? QStringLiteral("ปิด100ตัวเลข") : QStringLiteral("แสดง100ตัวเลข"));
}

void Tfminput::TabSheet5Show()
{
    num->setFocus();
    Panel7->hide();
    Timer10->setEnabled(false);
    Label1->setText(QStringLiteral("เมนูเลขหัว"));
    m_activeMenuPage = MenuPage::Head;
    m_session->setMode(EntryMode::None);
}

void Tfminput::TabSheet3Show()
{
    num->setFocus();
    Panel7->hide();
    Timer10->setEnabled(false);
    Label1->setText(QStringLiteral("เมนูชุด"));
    m_session->setMode(EntryMode::None);
    // At once, so that the F-keys of the Sets page do not act as those of the page before for a second.
    m_activeMenuPage = MenuPage::Sets;
}

void Tfminput::TabSheet3Enter() { m_session->setMode(EntryMode::None); }
void Tfminput::TabSheet5Enter() { m_session->setMode(EntryMode::None); }
void Tfminput::TabSheet6Enter() { m_session->setMode(EntryMode::None); }
void Tfminput::TabSheet4Enter()
{
    m_session->setMode(EntryMode::None);
    m_activeMenuPage = MenuPage::Stock;
}

// ---- resetting ------------------------------------------------------------------------------------------------

QList<QPushButton*> Tfminput::modeButtons() const
{
    return {f1, f2, f3, f4, f5, f6, f7, f81, f91, f100, f8, f9, f10, f111, f112, f113, ft10, ft11,
            hn1, hn2, hn3, hn4, hn5, hn6, hn7};
}

QList<QPushButton*> Tfminput::setButtons() const { return {f13, f14, f15, f16, f17, f18, f19, f204}; }

QPushButton* Tfminput::button(const char* name) const
{
    return name ? findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

void Tfminput::ResetEntryMode()
{
    m_arrowMenuItem = 0;
    m_transfer->pausePoll(10);
    for (QPushButton* b : modeButtons())
        paintCaption(b, kBlack);
    ResetEntryLayout();
}

void Tfminput::ResetEntryLayout()
{
    setWidth(n2, 223);
    nu3->hide();
    BitBtn3->setEnabled(true);
    if (const ModeInfo* m = modeInfo(m_session->mode()); !m || !m->amountExpression)
        setWidth(n1, 185);
}

void Tfminput::ClearModeButtonMarks()
{
    for (QPushButton* b : {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f100, f111, f112, f113, hn1, hn2, hn3, hn4,
                           hn5, hn6, ft10, ft11, f81, f91})
        paintCaption(b, kBlack);
}

void Tfminput::ClearSetButtonMarks()
{
    for (QPushButton* b : setButtons())
        paintCaption(b, kBlack);
}

// ---- choosing a mode ------------------------------------------------------------------------------------------

void Tfminput::applyModeLayout(const ModeInfo& m)
{
    n1->setVisible(m.n1);
    l1->setVisible(m.n1);
    n2->setVisible(m.n2);
    l2->setVisible(m.n2);
    nu3->setVisible(m.nu3);
    if (m.l1)
        l1->setText(utf8(m.l1));
    if (m.l2)
        l2->setText(utf8(m.l2));
    Label2->setText(utf8(m.label2));
    if (m.n1Width)
        setWidth(n1, m.n1Width);
    if (m.n2Width)
        setWidth(n2, m.n2Width);
}

void Tfminput::applyBoxes(const ModeInfo& m)
{
    for (auto [box, rule] : {std::pair{cb1, m.cb1}, std::pair{cb2, m.cb2}}) {
        if (rule == BoxRule::Hide) {
            box->hide();
        } else if (rule == BoxRule::ShowTicked) {
            box->show();
            box->setChecked(true);
        }
    }
}

void Tfminput::chooseMode(EntryMode c, QPushButton* by)
{
    ResetEntryMode();
    const ModeInfo* m = showChosenMode(c, by);
    // Only showing the Normal or Stock page paints num back.
    if (m->amountInNum)
        paintNumForAmount(true);
}

void Tfminput::chooseSetMode(EntryMode c, QPushButton* by)
{
    ClearSetButtonMarks();
    showChosenMode(c, by);
}

const ModeInfo* Tfminput::showChosenMode(EntryMode c, QPushButton* by)
{
    const ModeInfo* m = modeInfo(c);
    m_session->setMode(c);
    applyModeLayout(*m);
    num->setFocus();
    num->clear();
    Label1->setText(m->ownLabel1 ? utf8(m->ownLabel1) : by->text());
    applyBoxes(*m);
    paintCaption(by, kBlue);
    return m;
}

void Tfminput::f1Click() { chooseMode(EntryMode::SetGroup, f1); }
void Tfminput::f2Click() { chooseMode(EntryMode::TopTod, f2); }
void Tfminput::f3Click() { chooseMode(EntryMode::BottomRunPair, f3); }
void Tfminput::f4Click()
{
    chooseMode(EntryMode::TopReverseSet, f4);
    if (f4c->isChecked()) {
        inform(QStringLiteral("เงินของตัวตรง จะบวกกับเงินของตัวกลับ"));
        paintCaption(f4, kRed);
    }
}
void Tfminput::f5Click() { chooseMode(EntryMode::RunBottomReversed, f5); }
void Tfminput::f6Click() { chooseMode(EntryMode::TopBottom, f6); }
void Tfminput::f7Click()
{
    chooseMode(EntryMode::Combined, f7);
    setWidth(n2, 109);
    nu3->show();
    l1->setText(QStringLiteral("บน"));
    if (f7c->isChecked()) {
        Label1->setText(QStringLiteral("ป้อนเลขบน+ล่าง+โต๊ด(F7)"));
        paintCaption(f7, kRed);
        f7->setText(QStringLiteral("รวมบน+ล่าง+โต๊ด(F7)"));
        l2->setText(QStringLiteral("ล่าง+โต๊ด"));
    } else {
        Label1->setText(QStringLiteral("ป้อนเลขบน+โต๊ด+ล่าง(F7)"));
        f7->setText(QStringLiteral("รวมบน+โต๊ด+ล่าง(F7)"));
        l2->setText(QStringLiteral("โต๊ด+ล่าง"));
    }
}
void Tfminput::f81Click() { chooseMode(EntryMode::TopBottomReversed, f81); }
void Tfminput::f91Click()
{
    // While the chat-line import's window is open, the button writes the line in num and n1 at once.
    const QString number = num->text(), amounts = n1->text();
    if (!m_session->lineImportOpen()) {
        chooseMode(EntryMode::AllInOne, f91);
        return;
    }
    showLineInput();
    // Choosing the mode has emptied the number; the line stays what is written.
    num->setText(number);
    n1->setText(amounts);
    if (DispatchWriter())
        RefreshAfterEntry();
}

void Tfminput::showLineInput()
{
    // The Line-input mode has no button of its own: the form shows All in One's, captioned for chat lines.
    chooseMode(EntryMode::AllInOne, f91);
    m_session->setMode(EntryMode::LineInput);
    Label1->setText(QStringLiteral("Line Input "));
    // The rows of the entry before this one are marked apart from the new ones.
    m_grids->readLastEntryRowCount();
}
void Tfminput::f100Click() { chooseMode(EntryMode::BottomByLength, f100); }
void Tfminput::f8Click() { chooseMode(EntryMode::Doubles, f8); }
void Tfminput::f9Click() { chooseMode(EntryMode::DigitRun, f9); }
void Tfminput::f10Click() { chooseMode(EntryMode::OddEvenPairs, f10); }
void Tfminput::f111Click() { chooseMode(EntryMode::TopReverseSet, f111); }
void Tfminput::f112Click() { chooseMode(EntryMode::SiblingPairs, f112); }
void Tfminput::f113Click() { chooseMode(EntryMode::NineteenDoorsTop, f113); }
void Tfminput::ft10Click() { chooseMode(EntryMode::SumTen, ft10); }
void Tfminput::ft11Click() { chooseMode(EntryMode::WinPairs, ft11); }
void Tfminput::hn1Click() { chooseMode(EntryMode::HeadSet, hn1); }
void Tfminput::hn2Click() { chooseMode(EntryMode::HeadTod, hn2); }
void Tfminput::hn3Click() { chooseMode(EntryMode::HeadTail, hn3); }
void Tfminput::hn4Click() { chooseMode(EntryMode::HeadReversed, hn4); }
void Tfminput::hn5Click() { chooseMode(EntryMode::HeadTailTod, hn5); }
void Tfminput::hn6Click() { chooseMode(EntryMode::HeadTailSets, hn6); }
void Tfminput::hn7Click() { chooseMode(EntryMode::HeadFromFour, hn7); }
void Tfminput::f13Click() { chooseSetMode(EntryMode::FourToTopSets, f13); }
void Tfminput::f14Click() { chooseSetMode(EntryMode::BottomSet, f14); }
void Tfminput::f15Click() { chooseSetMode(EntryMode::TwoToTopSets, f15); }
void Tfminput::f16Click() { chooseSetMode(EntryMode::FiveToTopSets, f16); }
void Tfminput::f17Click() { chooseSetMode(EntryMode::SixToTopSets, f17); }
void Tfminput::f18Click() { chooseSetMode(EntryMode::SevenToTopSets, f18); }
void Tfminput::f19Click() { chooseSetMode(EntryMode::NineteenDoors, f19); }
void Tfminput::f204Click() { chooseSetMode(EntryMode::FourToFourSets, f204); }

void Tfminput::pressModeKey(const KeyChoice& choice)
{
    QPushButton* by = button(choice.button);
    // These buttons say more than their mode when pressed.
    if (by == f4)
        f4Click();
    else if (by == f7)
        f7Click();
    else
        chooseMode(static_cast<EntryMode>(choice.code), by);
}

void Tfminput::ApplyStartupMode(int back10)
{
    if (!startupMode(back10))
        return;
    const KeyChoice choice = *fKeyChoice(MenuPage::Normal, back10);
    const ModeInfo* m = modeInfo(choice.code);
    if (m->startupKeepsLayout)
        showChosenMode(static_cast<EntryMode>(choice.code), button(choice.button));
    else
        pressModeKey(choice);
    if (m->startupLabel1)
        Label1->setText(utf8(m->startupLabel1));
    if (m->startupL1)
        l1->setText(utf8(m->startupL1));
}

// ---- the arrow-key menu ---------------------------------------------------------------------------------------

void Tfminput::applyArrowItem(int item)
{
    const ArrowItem* a = arrowItem(item);
    if (!a)
        return;
    m_session->setMode(static_cast<EntryMode>(a->code));
    Label1->setText(item == 29 ? utf8(a->label1) + f1->text() : utf8(a->label1));
    cb1->hide();
    cb2->hide();
    n1->show();
    l1->show();
    l1->setText(utf8(a->l1));
    const bool second = a->l2 != nullptr;
    n2->setVisible(second);
    l2->setVisible(second);
    if (second)
        l2->setText(utf8(a->l2));
    nu3->setVisible(a->threeAmounts);
    if (a->threeAmounts)
        setWidth(n2, 109);
    if (item == 24) {
        setWidth(n1, 425);
        ClearModeButtonMarks();
        paintCaption(f91, kBlue);
    } else {
        setWidth(n1, 185);
    }
}

bool Tfminput::numKeyDown(int key)
{
    const MenuPage page = m_activeMenuPage;
    bool taken = false;

    if (key == Qt::Key_Q || key == Qt::Key_W) {
        showPage(key == Qt::Key_Q ? MenuPage::Normal : MenuPage::Sets);
        taken = true;
    } else if (key >= Qt::Key_F1 && key <= Qt::Key_F10) {
        if (const auto choice = fKeyChoice(page, key - Qt::Key_F1 + 1))
            pressModeKey(*choice);
        taken = true;
    } else if (page == MenuPage::Normal) {
        switch (key) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            num->clear();
            ResetEntryLayout();
            m_arrowMenuItem = key == Qt::Key_PageUp ? 24 : 23;
            taken = true;
            break;
        case Qt::Key_Up:
        case Qt::Key_Down:
            ResetEntryLayout();
            num->clear();
            m_session->setMode(EntryMode::AllInOne);
            if (m_arrowMenuItem == 0)
                m_arrowMenuItem = 24;
            else if (key == Qt::Key_Up)
                m_arrowMenuItem = std::min(m_arrowMenuItem + 1, 29);
            else
                m_arrowMenuItem = std::max(m_arrowMenuItem - 1, 22);
            ResetEntryLayout();
            taken = true;
            break;
        case Qt::Key_Home:
            showPage(MenuPage::Normal);
            break;
        case Qt::Key_Delete:
            num->clear();
            break;
        default:
            break;
        }
    }

    // An arrow-key item stays in force for every key typed under it.
    if (m_activeMenuPage == MenuPage::Normal && m_arrowMenuItem != 0)
        applyArrowItem(m_arrowMenuItem);
    return taken;
}

// ---- the number field -------------------------------------------------------------------------------------------

void Tfminput::applyCombinedThree()
{
    m_session->setMode(EntryMode::CombinedThree);
    setWidth(n2, 109);
    nu3->show();
    l1->setText(QStringLiteral("บน"));
    if (f7c->isChecked()) {
        Label1->setText(QStringLiteral("ป้อนเลขบน+ล่าง+โต๊ด(F7)"));
        f7->setText(QStringLiteral("รวมบน+ล่าง+โต๊ด(F7)"));
        l2->setText(QStringLiteral("ล่าง+โต๊ด"));
    } else {
        Label1->setText(QStringLiteral("ป้อนเลขบน+โต๊ด+ล่าง(F7)"));
        f7->setText(QStringLiteral("รวมบน+โต๊ด+ล่าง(F7)"));
        l2->setText(QStringLiteral("โต๊ด+ล่าง"));
    }
}

void Tfminput::applyCombinedOne(const char* label1)
{
    m_session->setMode(EntryMode::Combined);
    setWidth(n2, 223);
    nu3->hide();
    Label1->setText(utf8(label1));
    l1->setText(QStringLiteral("บน"));
    l2->setText(QStringLiteral("ล่าง"));
}

void Tfminput::CombinedSwitch()
{
    const int length = num->text().size();
    const bool twoAsOne = length == 2 && f7c2->isChecked();
    if (m_session->mode() == EntryMode::Combined) {
        if (length == 3 && cip->isChecked())
            n1->setFocus();
        applyCombinedThree();
        if (length == 1)
            applyCombinedOne("ป้อนเลขวิ่ง");
        else if (twoAsOne)
            applyCombinedOne("ป้อนเลข2ตัวบน+ล่าง");
    }
    if (m_session->mode() == EntryMode::CombinedThree) {
        if (length == 3) {
            if (cip->isChecked())
                n1->setFocus();
            applyCombinedThree();
        } else if (length == 1) {
            applyCombinedOne("ป้อนเลขวิ่ง");
        } else if (twoAsOne) {
            applyCombinedOne("ป้อนเลข2ตัวบน+ล่าง");
        }
    }
}

// ---- half modes -------------------------------------------------------------------------------------------------

void Tfminput::applyHalfMode(QCheckBox* box, QLineEdit* field, QLabel* caption, int delta)
{
    if (box && box->isChecked()) {
        field->show();
        caption->show();
        num->setFocus();
        return;
    }
    const std::optional<quint8> half = halfMode(m_session->mode(), delta);
    if (!half) {
        // No writer of this mode works without that amount: the box stays ticked.
        if (box) {
            const QSignalBlocker keep(box);
            box->setChecked(true);
        }
        return;
    }
    field->hide();
    caption->hide();
    if (box) {
        cb1->hide();
        cb2->hide();
    }
    m_session->setMode(static_cast<EntryMode>(*half));
    num->setFocus();
    const ModeInfo* m = modeInfo(*half);
    if (box || m->namedOnDoubleClick)
        Label1->setText(utf8(m->halfLabel1));
}

void Tfminput::cb1Click() { applyHalfMode(cb1, n1, l1, 40); }
void Tfminput::cb2Click() { applyHalfMode(cb2, n2, l2, 30); }
void Tfminput::n2DblClick() { applyHalfMode(nullptr, n2, l2, 30); }

void Tfminput::n1DblClick()
{
    n2->show();
    l2->show();
}

} // namespace entry
