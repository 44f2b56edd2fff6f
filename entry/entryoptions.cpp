/*
 * Builds the option boxes and keeps them in step with the session in both directions. A box that
 * changes runs its handler, which stores the option and then updates any label that reports it.
 * When the session emits optionsChanged, showOptions sets the boxes, and those that really change
 * run the same handlers again. The circle ends because Qt emits toggled only when the checked
 * state differs from before.
 */
#include "entry/entryoptions.h"

#include "entry/formutil.h"
#include "entry/session.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace entry {

namespace {

QCheckBox* box(QWidget* parent, const char* name, const QString& text, int x, int w, bool ticked)
{
    auto* c = make<QCheckBox>(parent, name, x, 262, w, 22);
    c->setText(text);
    c->setChecked(ticked);
    return c;
}

} // namespace

EntryOptions::EntryOptions(Session& session, QWidget* panel, QLabel* modeLabel, QObject* parent)
    : QObject(parent), m_session(session), m_modeLabel(modeLabel)
{
    Label22 = make<QLabel>(panel, "Label22", 840, 2, 116, 22);
    Label22->setText(QStringLiteral("ปิด/เปิด-เสียง"));
    cbsound = box(panel, "cbsound", QStringLiteral("เสียง"), 4, 80, true);
    autorun = box(panel, "autorun", QStringLiteral("Autorun"), 88, 90, false);
    cip = box(panel, "cip", QStringLiteral("Autoinput"), 182, 100, false);
    // The group box is the parent of both radio buttons, which makes them exclude each other.
    nameGroup = make<QGroupBox>(panel, "GroupBox1", 290, 252, 200, 40);
    nameGroup->setTitle(QStringLiteral("เตือนการเลือกชื่อ"));
    r1 = make<QRadioButton>(nameGroup, "r1", 8, 16, 90, 20);
    r1->setText(QStringLiteral("เตือน"));
    r2 = make<QRadioButton>(nameGroup, "r2", 100, 16, 90, 20);
    r2->setText(QStringLiteral("ไม่เตือน"));
    r2->setChecked(true);

    // Boxes set from code run their handlers as a click does.
    const std::pair<QAbstractButton*, void (EntryOptions::*)()> boxes[] = {
        {cbsound, &EntryOptions::cbsoundClick}, {autorun, &EntryOptions::autorunClick},
        {cip, &EntryOptions::cipClick},         {r1, &EntryOptions::r1Click},
        {r2, &EntryOptions::r2Click},
    };
    // Connected after the boxes have their starting ticks, so building the form stores no option.
    for (const auto& [b, handler] : boxes)
        connect(b, &QAbstractButton::toggled, this, handler);
    connect(&m_session, &Session::optionsChanged, this, &EntryOptions::showOptions);
}

void EntryOptions::showOptions()
{
    const Session::FormOptions& o = m_session.options();
    // An option without a value leaves its box as it is. Only the button to be ticked is set; Qt
    // unticks the other one.
    if (o.askCustomerName)
        (*o.askCustomerName ? r1 : r2)->setChecked(true);
    if (o.keySounds)
        cbsound->setChecked(*o.keySounds);
    if (o.autoRun)
        autorun->setChecked(*o.autoRun);
    if (o.autoInput)
        cip->setChecked(*o.autoInput);
}

void EntryOptions::cbsoundClick()
{
    const bool on = cbsound->isChecked();
    ui::runStep([&] {
        // Stored first: if the setter throws, the label keeps showing the previous state.
        m_session.setKeySounds(on);
        Label22->setText(on ? QStringLiteral("[เปิดเสียง]") : QStringLiteral("[Xปิดเสียง]"));
    });
}

void EntryOptions::autorunClick()
{
    const bool on = autorun->isChecked();
    ui::runStep([&] {
        m_session.setAutoRun(on);
        const QString text = on ? QStringLiteral("เปิดการใช้งานระบบ Autorunเลข2ตัว00-99")
                                : QStringLiteral("ปิดการใช้งานระบบ Autorunเลข2ตัว00-99");
        inform(text);
        // cipClick writes to the same label, so it shows whichever of the two options was switched
        // last.
        m_modeLabel->setText(text);
    });
}

void EntryOptions::cipClick()
{
    const bool on = cip->isChecked();
    ui::runStep([&] {
        m_session.setAutoInput(on);
        const QString text = on ? QStringLiteral("เปิดการใช้งานระบบ Autoinput") : QStringLiteral("ปิดการใช้งานระบบ Autoinput");
        inform(text);
        m_modeLabel->setText(text);
    });
}

void EntryOptions::r1Click()
{
    // Changing the choice toggles both radio buttons, so this also runs when r1 loses its tick.
    // Picking r2 calls both handlers, and only r2Click gets past its test, storing false.
    if (!r1->isChecked())
        return;
    ui::runStep([&] { m_session.setAskCustomerName(true); });
}

void EntryOptions::r2Click()
{
    if (!r2->isChecked())
        return;
    ui::runStep([&] { m_session.setAskCustomerName(false); });
}

} // namespace entry
