// The connects of the entry form and its fields as the chosen mode lays them out.
#include "entry/formutil.h"
#include "entry/tfminput.h"
#include "entry/totalsmodel.h"
#include "lan/transfercontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace entry {

namespace {

// Connects the form's signals and sets the captions, widths, colours and visibility of the entry
// fields for the chosen page or mode. startModeChoice brings the widths and nu3 back to a base
// layout, and the mode, arrow and combined layouts change what they name on top of it. What a
// layout leaves out therefore carries over from the one before.
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

void setWidth(QWidget* w, int width) { w->resize(width, w->height()); }

QString utf8(const char* s) { return QString::fromUtf8(s); }

} // namespace

void Tfminput::connectHandlers()
{
    // A box set from code runs its handler as a click does.
    connect(m_modes->f2c, &QAbstractButton::toggled, this, &Tfminput::f2cClick);

    connect(Timer2, &QTimer::timeout, this, &Tfminput::Timer2Timer);

    // A chat line pressed in the mode panel goes to the key line, whose refreshWanted then runs
    // the same refresh as an entry made with Enter.
    connect(m_modes, &ModePanel::chatLinePressed, m_keys, &KeyLine::writeChatLine);
    connect(m_keys, &KeyLine::refreshWanted, this, &Tfminput::RefreshAfterEntry);
    connectGridHandlers();
    connectAutoCutHandlers();
    connectTransferHandlers();
    connectSessionHandlers();
}

// ---- the fields by mode -----------------------------------------------------------------------------------------

void Tfminput::paintNumForAmount(bool amount)
{
    // Works on a copy of the current palette, so roles other than Base and Text keep their
    // colours.
    QPalette p = num->palette();
    p.setColor(QPalette::Base, amount ? Qt::yellow : kBlue);
    p.setColor(QPalette::Text, amount ? kBlack : QColor(Qt::yellow));
    num->setPalette(p);
}

void Tfminput::showPageFields(MenuPage page, const QString& label1)
{
    num->setFocus();
    Label1->setText(label1);
    // Other pages leave the colours of num as they were.
    if (page == MenuPage::Normal || page == MenuPage::Stock)
        paintNumForAmount(false);
    // Only the Stock page shows the 100-number panel, as its setting says.
    const bool hundred = page == MenuPage::Stock && totalsModel->hundredPanelSetting() == QLatin1String("1");
    Panel7->setVisible(hundred);
    // The timer runs only while its panel is shown.
    Timer10->setEnabled(hundred);
    if (page == MenuPage::Stock)
        m_modes->cb100->setText(hundred ? QStringLiteral("ปิด100ตัวเลข") : QStringLiteral("แสดง100ตัวเลข"));
}

void Tfminput::startModeChoice()
{
    m_transfer->pausePoll(10);
    resetFieldLayout();
}

void Tfminput::resetFieldLayout()
{
    setWidth(n2, 223);
    nu3->hide();
    BitBtn3->setEnabled(true);
    // A mode with amountExpression keeps the present width of n1; with any other mode, or none, it
    // returns to 185.
    if (const ModeInfo* m = modeInfo(m_session->mode()); !m || !m->amountExpression)
        setWidth(n1, 185);
}

void Tfminput::showModeFields(const ModeInfo& m, const QString& label1)
{
    n1->setVisible(m.n1);
    l1->setVisible(m.n1);
    n2->setVisible(m.n2);
    l2->setVisible(m.n2);
    nu3->setVisible(m.nu3);
    // A null caption or a zero width in the mode leaves the present one in place.
    if (m.l1)
        l1->setText(utf8(m.l1));
    if (m.l2)
        l2->setText(utf8(m.l2));
    Label2->setText(utf8(m.label2));
    if (m.n1Width)
        setWidth(n1, m.n1Width);
    if (m.n2Width)
        setWidth(n2, m.n2Width);
    num->setFocus();
    num->clear();
    // Set after the clear, because clearing a filled num runs numChange, which may put the typing
    // hint into Label1.
    Label1->setText(label1);
    // A rule other than these two leaves the box as it is, shown or hidden, ticked or not.
    for (auto [box, rule] : {std::pair{cb1, m.cb1}, std::pair{cb2, m.cb2}}) {
        if (rule == BoxRule::Hide) {
            box->hide();
        } else if (rule == BoxRule::ShowTicked) {
            box->show();
            box->setChecked(true);
        }
    }
}

void Tfminput::showArrowFields(const ArrowItem& a, const QString& label1, bool wide)
{
    Label1->setText(label1);
    cb1->hide();
    cb2->hide();
    n1->show();
    l1->show();
    l1->setText(utf8(a.l1));
    // A missing second caption means the item takes no second amount.
    const bool second = a.l2 != nullptr;
    n2->setVisible(second);
    l2->setVisible(second);
    if (second)
        l2->setText(utf8(a.l2));
    // A third amount narrows n2 to 109; without one the width of n2 is not touched, and
    // resetFieldLayout is what restores 223.
    nu3->setVisible(a.threeAmounts);
    if (a.threeAmounts)
        setWidth(n2, 109);
    setWidth(n1, wide ? 425 : 185);
}

void Tfminput::showCombinedFields(const CombinedCaptions& c)
{
    setWidth(n2, 109);
    nu3->show();
    l1->setText(QStringLiteral("บน"));
    showCombinedCaptions(c);
}

// Changes captions only, so it can be called without disturbing the widths or nu3.
void Tfminput::showCombinedCaptions(const CombinedCaptions& c)
{
    Label1->setText(utf8(c.label1));
    l2->setText(utf8(c.l2));
}

void Tfminput::setModeCaption(const QString& label1) { Label1->setText(label1); }
void Tfminput::setAmountCaption(const QString& text) { l1->setText(text); }
void Tfminput::clearNumber() { num->clear(); }
void Tfminput::focusNumber() { num->setFocus(); }

} // namespace entry
