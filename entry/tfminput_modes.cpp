// The entry fields as the chosen mode lays them out, the combined mode's switch by length and the half modes.
#include "entry/entryoptions.h"
#include "entry/formutil.h"
#include "entry/tfminput.h"
#include "entry/totalsmodel.h"
#include "lan/transfercontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

namespace entry {

namespace {

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

void setWidth(QWidget* w, int width) { w->resize(width, w->height()); }

QString utf8(const char* s) { return QString::fromUtf8(s); }

} // namespace

void Tfminput::connectHandlers()
{
    // Boxes set from code run their handlers as a click does.
    const std::pair<QAbstractButton*, void (Tfminput::*)()> boxes[] = {
        {m_modes->f2c, &Tfminput::f2cClick}, {cb1, &Tfminput::cb1Click}, {cb2, &Tfminput::cb2Click}};
    for (const auto& [b, handler] : boxes)
        connect(b, &QAbstractButton::toggled, this, handler);

    connect(Timer2, &QTimer::timeout, this, &Tfminput::Timer2Timer);

    connect(m_modes, &ModePanel::chatLinePressed, this, &Tfminput::writeChatLine);
    connectKeyHandlers();
    connectGridHandlers();
    connectAutoCutHandlers();
    connectTransferHandlers();
    connectSessionHandlers();
}

// ---- the fields by mode -----------------------------------------------------------------------------------------

void Tfminput::paintNumForAmount(bool amount)
{
    QPalette p = num->palette();
    p.setColor(QPalette::Base, amount ? Qt::yellow : kBlue);
    p.setColor(QPalette::Text, amount ? kBlack : QColor(Qt::yellow));
    num->setPalette(p);
}

void Tfminput::showPageFields(MenuPage page, const QString& label1)
{
    num->setFocus();
    Label1->setText(label1);
    if (page == MenuPage::Normal || page == MenuPage::Stock)
        paintNumForAmount(false);
    // Only the Stock page shows the 100-number panel, as its setting says.
    const bool hundred = page == MenuPage::Stock && totalsModel->hundredPanelSetting() == QLatin1String("1");
    Panel7->setVisible(hundred);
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
    Label1->setText(label1);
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
    const bool second = a.l2 != nullptr;
    n2->setVisible(second);
    l2->setVisible(second);
    if (second)
        l2->setText(utf8(a.l2));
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

void Tfminput::showCombinedCaptions(const CombinedCaptions& c)
{
    Label1->setText(utf8(c.label1));
    l2->setText(utf8(c.l2));
}

void Tfminput::setModeCaption(const QString& label1) { Label1->setText(label1); }
void Tfminput::setAmountCaption(const QString& text) { l1->setText(text); }
void Tfminput::clearNumber() { num->clear(); }
void Tfminput::focusNumber() { num->setFocus(); }

void Tfminput::writeChatLine()
{
    // Choosing the mode empties the number; the line stays what is written.
    const QString number = num->text(), amounts = n1->text();
    showLineInput();
    num->setText(number);
    n1->setText(amounts);
    if (DispatchWriter())
        RefreshAfterEntry();
}

void Tfminput::showLineInput()
{
    m_modes->showLineInput();
    // The rows of the entry before this one are marked apart from the new ones.
    m_grids->readLastEntryRowCount();
}

// ---- the number field -------------------------------------------------------------------------------------------

void Tfminput::applyCombinedThree()
{
    m_session->setMode(EntryMode::CombinedThree);
    showCombinedFields(combinedCaptions(m_modes->f7c->isChecked()));
    m_modes->showCombinedCaption();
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
    const bool twoAsOne = length == 2 && m_modes->f7c2->isChecked();
    if (m_session->mode() == EntryMode::Combined) {
        if (length == 3 && m_options->cip->isChecked())
            n1->setFocus();
        applyCombinedThree();
        if (length == 1)
            applyCombinedOne("ป้อนเลขวิ่ง");
        else if (twoAsOne)
            applyCombinedOne("ป้อนเลข2ตัวบน+ล่าง");
    }
    if (m_session->mode() == EntryMode::CombinedThree) {
        if (length == 3) {
            if (m_options->cip->isChecked())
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
