// The entry line: keys, live hints, Enter steps and the submit of the entry form's fields.
#include "entry/keyline.h"
#include "entry/bookgrids.h"
#include "entry/entryoptions.h"
#include "entry/formutil.h"
#include "entry/modepanel.h"
#include "entry/tformline.h"
#include "entry/totalspanel.h"
#include "lan/transfercontroller.h"

#include "platform/platform.h"
#include "writers/closednumbers.h"
#include "writers/numbers.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <utility>

namespace entry {

namespace {

// The captions and hints of the mode tables are UTF-8 bytes with Thai text, which a Latin-1
// conversion would garble.
QString utf8(const char* s) { return QString::fromUtf8(s); }

void warn(const QString& text) { platform::dialogs().refuse(text); }

void setWidth(QWidget* w, int width) { w->resize(width, w->height()); }

// An amount left empty on Enter counts as 0.
void zeroIfEmpty(QLineEdit* amount)
{
    // The field itself is changed, so its change handler runs; the text comes from code, so no
    // live cap warning follows.
    if (amount->text().isEmpty())
        amount->setText(QStringLiteral("0"));
}

} // namespace

// The parts are kept as references and the widgets as plain pointers, so all of them must outlive
// the line.
KeyLine::KeyLine(const Widgets& widgets, const Parts& parts, QObject* parent) : QObject(parent), w(widgets), p(parts)
{
    for (QLineEdit* e : {w.num, w.n1, w.n2, w.nu3}) {
        e->installEventFilter(this);
        // Text reaches the fields only through their key filters.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
    }
    connect(w.num, &QLineEdit::textChanged, this, &KeyLine::numChange);
    // textEdited comes just before textChanged, and only for typed text.
    connect(w.n1, &QLineEdit::textEdited, this, [this] { m_n1Typed = true; });
    connect(w.n2, &QLineEdit::textEdited, this, [this] { m_n2Typed = true; });
    connect(w.n1, &QLineEdit::textChanged, this, &KeyLine::n1Change);
    connect(w.n2, &QLineEdit::textChanged, this, &KeyLine::n2Change);
    // Boxes set from code run their handlers as a click does.
    connect(w.cb1, &QAbstractButton::toggled, this, [this] { applyHalfMode(w.cb1, w.n1, w.l1, 40); });
    connect(w.cb2, &QAbstractButton::toggled, this, [this] { applyHalfMode(w.cb2, w.n2, w.l2, 30); });
}

// Returning true keeps an event from the field, returning false lets the field handle it. The
// order matters for a key press: the mode panel sees the raw key first, then paste is stopped, and
// only then is the typed character filtered.
bool KeyLine::eventFilter(QObject* watched, QEvent* e)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool entryField = field && (field == w.num || field == w.n1 || field == w.n2 || field == w.nu3);
    if (e->type() == QEvent::ShortcutOverride && watched == w.num) {
        // The F-keys and page keys belong to the number field, not to menu shortcuts.
        auto* k = static_cast<QKeyEvent*>(e);
        // An accepted override makes Qt deliver the key as an ordinary key press, which then
        // reaches numKeyDown below. The test relies on F1 to F10 having consecutive key codes.
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F10) {
            e->accept();
            return true;
        }
    }
    // A field that takes the focus from the keyboard or from code has its text selected, so that typing
    // replaces the amount or number kept from the line before.
    if (e->type() == QEvent::FocusIn && entryField &&
        static_cast<QFocusEvent*>(e)->reason() != Qt::MouseFocusReason)
        field->selectAll();
    if (e->type() == QEvent::KeyPress && entryField) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (field == w.num && p.modes.numKeyDown(k->key()))
            return true;
        // A paste would insert several characters at once and pass by the filter, which judges one
        // character at a time.
        if (k->matches(QKeySequence::Paste))
            return true;
        QChar key = keyrules::typedCharacter(k->key(), k->text());
        // A key that stands for no character is left to the line edit's own handling.
        if (key.isNull())
            return false;
        // Kept for comparison, as the filter has three outcomes: a null key is swallowed, a
        // changed one is inserted in place of the typed one, and an unchanged one goes on to the
        // field.
        const QChar typed = key;
        fieldKeyPress(field == w.num  ? Field::Num
                      : field == w.n1 ? Field::N1
                      : field == w.n2 ? Field::N2
                                      : Field::Nu3,
                      key);
        if (key.isNull())
            return true;
        if (key != typed) {
            field->insert(QString(key));
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        // A double-click on the first amount brings back the second; a double-click on the second
        // hides it again where the mode has a half mode for that. Returning true also suppresses
        // the line edit's word selection.
        if (watched == w.n1) {
            w.n2->show();
            w.l2->show();
            return true;
        }
        if (watched == w.n2) {
            applyHalfMode(nullptr, w.n2, w.l2, 30);
            return true;
        }
        if (watched == w.num)
            return true; // double-clicking the number field does nothing
    }
    return QObject::eventFilter(watched, e);
}

// ---- key filters and sounds ------------------------------------------------------------------------------------

void KeyLine::playKeySound(QChar key)
{
    if (const QString file = keyrules::keySound(key); !file.isEmpty())
        platform::sounds().play(file);
}

void KeyLine::numKeyPress(QChar& key) { fieldKeyPress(Field::Num, key); }
void KeyLine::n1KeyPress(QChar& key) { fieldKeyPress(Field::N1, key); }
void KeyLine::n2KeyPress(QChar& key) { fieldKeyPress(Field::N2, key); }
void KeyLine::nu3KeyPress(QChar& key) { fieldKeyPress(Field::Nu3, key); }

// The one path for a character in any of the four fields. The sound is chosen from the key as
// typed, before the filter, so a key that is then dropped can still be heard.
void KeyLine::fieldKeyPress(Field field, QChar& key)
{
    if (p.session.keySounds())
        playKeySound(key);
    if (field == Field::Nu3)
        setBarValue(w.pg1, 100);
    if (key != QLatin1Char('\r')) {
        key = field == Field::Num ? keyrules::numKey(key) : keyrules::amountKey(p.session.mode(), field, key);
        return;
    }
    // Made null before the step runs, so that eventFilter swallows Enter whatever the step does
    // and the line edit never acts on it itself.
    key = QChar();
    switch (field) {
    case Field::Num: numEnter(); break;
    case Field::N1: n1Enter(); break;
    case Field::N2: n2Enter(); break;
    case Field::Nu3: nu3Enter(); break;
    case Field::None: break;
    }
}

// ---- change handlers -------------------------------------------------------------------------------------------

void KeyLine::numChange()
{
    // Runs for typed text and for text set from code, such as the clear after an entry or the next
    // autorun number. The text and the mode's row are taken before combinedSwitch, which can
    // change the mode.
    const QString text = w.num->text();
    const int length = text.size();
    const ModeInfo* mode = modeInfo(p.session.mode());

    p.transfer.remindToSend();

    p.transfer.pausePoll(15);
    p.totals.restartRecolouring();

    // Asked again at each change until a customer is picked or the option is off. If storing the
    // option fails, the failure is shown and the change is still handled to its end.
    if (p.session.asksCustomerName() && !p.session.customer().picked) {
        if (platform::dialogs().ask(QStringLiteral("กรุณาเลือกชื่อก่อนป้อนข้อมูล(ถ้าต้องการป้อนแบบรวมให้ปิดคำเตือน)  "
                                                   "ต้องการปิดคำเตือนหรือไม่?่ ?"))) {
            // The boxes r1 and r2 follow the stored option.
            try {
                p.session.setAskCustomerName(false);
            } catch (const db::DbError& e) {
                ui::showFailure(e);
            }
        }
    }

    w.Label4->setText(QStringLiteral("กำลังเตรียมข้อมูล"));

    if (p.session.mode() == EntryMode::None)
        warn(QStringLiteral("กรุณาเลือกชนิดของการป้อนข้อมูลโดยการกดF1-F9หรือกดลูกศรขึ้น-ลง"));

    // Hints, captions and the jumps of Autoinput, as the mode shows them for this length.
    if (mode && mode->typingHint)
        w.Label1->setText(utf8(mode->typingHint));
    if (const LengthStep* step = keyrules::lengthStep(p.session.mode(), text)) {
        // A negative secondAmount leaves the second amount as it is, 1 shows it with its caption
        // and box, and 0 hides all three. In the same way a null text below leaves its label
        // alone.
        if (step->secondAmount >= 0) {
            w.n2->setVisible(step->secondAmount == 1);
            w.l2->setVisible(step->secondAmount == 1);
            w.cb2->setVisible(step->secondAmount == 1);
        }
        if (step->l1)
            w.l1->setText(utf8(step->l1));
        if (step->l2)
            w.l2->setText(utf8(step->l2));
        // Set after the mode's general typing hint, so the hint for this length wins.
        if (step->hint)
            w.Label1->setText(utf8(step->hint));
        // Field::None gives no widget and so no jump; with a field named, the focus moves only
        // while cip is ticked.
        if (QLineEdit* to = fieldOf(step->jump); to && p.options.cip->isChecked())
            to->setFocus();
    }

    combinedSwitch();

    // The combined modes may have moved to another code.
    const ModeInfo* now = modeInfo(p.session.mode());
    if (length == 3 && now && now->keepsTodKey) {
        p.session.numberTyped(text);
        if (p.options.cip->isChecked()) {
            // isHidden rather than isVisible: a field on a form that is not on screen is not
            // visible, though the mode does show it.
            if (!w.n1->isHidden())
                w.n1->setFocus();
            else
                w.n2->setFocus();
        }
    }

    showChangeProgress(Field::Num);
}

void KeyLine::n1Change()
{
    // Taken and reset in one step, so that the flag covers just this change and a later setText is
    // not mistaken for typing.
    const bool typed = std::exchange(m_n1Typed, false);
    p.transfer.pausePoll(15);
    p.totals.restartRecolouring();
    const int length = w.num->text().size();
    if (const auto warning = keyrules::liveCapWarning(p.session.mode(), length, w.n1->text(),
                                                      p.session.maxAmountPerEntry());
        typed && warning) {
        warn(*warning);
        // The amount over the cap stays in the field; only the focus goes back.
        w.num->setFocus();
    }
    showChangeProgress(Field::N1);
}

void KeyLine::n2Change()
{
    const bool typed = std::exchange(m_n2Typed, false);
    // Polling is off for the whole handler, the warning included. An early return added here would
    // leave it off.
    p.transfer.setPollEnabled(false);
    p.transfer.pausePoll(15);
    p.totals.restartRecolouring();
    const int length = w.num->text().size();
    if (const auto warning = keyrules::liveCapWarning(p.session.mode(), length, w.n2->text(),
                                                      p.session.maxAmountPerEntry());
        typed && warning) {
        warn(*warning);
        w.n1->setFocus();
    }
    showChangeProgress(Field::N2);
    p.transfer.setPollEnabled(true);
}

void KeyLine::autorunStep()
{
    if (!p.options.autorun->isChecked())
        return;
    // Setting the text runs numChange, so hints and the combined switch follow the new number as
    // if it had been typed.
    w.num->setText(keyrules::nextAutorunNumber(w.num->text()));
}

void KeyLine::showChangeProgress(Field changed)
{
    if (const auto percent = keyrules::progressOnChange(changed, w.num->text().size()))
        setBarValue(w.pg1, *percent);
}

// ---- the combined modes and the half modes ---------------------------------------------------------------------

void KeyLine::applyCombinedThree()
{
    p.session.setMode(EntryMode::CombinedThree);
    p.layout.showCombinedFields(combinedCaptions(p.modes.f7c->isChecked()));
    p.modes.showCombinedCaption();
}

void KeyLine::applyCombinedOne(const char* label1)
{
    // Sets up by hand what applyCombinedThree leaves to the layout: nu3 goes, n2 gets its own
    // width and the two captions are replaced.
    p.session.setMode(EntryMode::Combined);
    setWidth(w.n2, 223);
    w.nu3->hide();
    w.Label1->setText(utf8(label1));
    w.l1->setText(QStringLiteral("บน"));
    w.l2->setText(QStringLiteral("ล่าง"));
}

// Picks the combined mode by length. With f7c2 ticked, typing 1, 12, 123 gives Combined, Combined,
// CombinedThree; with it unticked, 12 already gives CombinedThree. A number emptied in
// CombinedThree changes nothing.
void KeyLine::combinedSwitch()
{
    const int length = w.num->text().size();
    const bool twoAsOne = length == 2 && p.modes.f7c2->isChecked();
    if (p.session.mode() == EntryMode::Combined) {
        if (length == 3 && p.options.cip->isChecked())
            w.n1->setFocus();
        // Goes to CombinedThree first and comes back only for one digit, or two with f7c2 ticked;
        // any other length, the empty number included, stays there.
        applyCombinedThree();
        if (length == 1)
            applyCombinedOne("ป้อนเลขวิ่ง");
        else if (twoAsOne)
            applyCombinedOne("ป้อนเลข2ตัวบน+ล่าง");
    }
    // The mode is read anew, so this also follows the switch just made above; at three digits the
    // fields are then set up a second time with the same result.
    if (p.session.mode() == EntryMode::CombinedThree) {
        if (length == 3) {
            if (p.options.cip->isChecked())
                w.n1->setFocus();
            applyCombinedThree();
        } else if (length == 1) {
            applyCombinedOne("ป้อนเลขวิ่ง");
        } else if (twoAsOne) {
            applyCombinedOne("ป้อนเลข2ตัวบน+ล่าง");
        }
    }
}

void KeyLine::applyHalfMode(QCheckBox* box, QLineEdit* field, QLabel* caption, int delta)
{
    if (box && box->isChecked()) {
        field->show();
        caption->show();
        w.num->setFocus();
        return;
    }
    // Nothing is hidden before this is known, so a mode without a half mode keeps its fields
    // unchanged.
    const std::optional<quint8> half = halfMode(p.session.mode(), delta);
    if (!half) {
        // No writer of this mode works without that amount: the box stays ticked.
        if (box) {
            // Without the blocker, ticking the box again would emit toggled and run this method
            // once more, moving the focus to num.
            const QSignalBlocker keep(box);
            box->setChecked(true);
        }
        return;
    }
    field->hide();
    caption->hide();
    if (box) {
        // One amount is already gone, so neither box is offered for dropping the other.
        w.cb1->hide();
        w.cb2->hide();
    }
    p.session.setMode(static_cast<EntryMode>(*half));
    w.num->setFocus();
    // The derived code needs a row in the mode table, because its label is read directly. A box
    // always renames Label1; a double-click does so only where the row asks for it.
    const ModeInfo* m = modeInfo(*half);
    if (box || m->namedOnDoubleClick)
        w.Label1->setText(utf8(m->halfLabel1));
}

// ---- Enter -----------------------------------------------------------------------------------------------------

bool KeyLine::closedNumbersAllow()
{
    // A failed check counts as a refusal, so Enter does not go on with an unchecked number. The
    // number then stays in the field, whereas a refused one is cleared.
    std::optional<Session::ClosedRefusal> refusal;
    try {
        refusal = p.session.closedNumberRefusal(w.num->text());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    if (!refusal)
        return true;
    warn(refusal->message);
    w.num->clear();
    if (refusal->focusNum)
        w.num->setFocus();
    return false;
}

bool KeyLine::capRefuses(std::initializer_list<const QLineEdit*> amounts)
{
    // The amounts are passed on in the caller's order, as they stand in the fields; an empty one
    // has not yet become 0.
    QStringList texts;
    for (const QLineEdit* a : amounts)
        texts << a->text();
    const auto refusal =
        keyrules::capRefusal(p.session.mode(), w.num->text().size(), texts, p.session.maxAmountPerEntry());
    if (!refusal)
        return false;
    warn(*refusal);
    w.num->setFocus();
    return true;
}

void KeyLine::refuseInput(const QString& warning)
{
    w.Label4->setText(QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้อง"));
    warn(warning);
    // The wrong number is kept; focus set from code selects it, so typing replaces it.
    w.num->setFocus();
}

keyrules::AmountEnter KeyLine::amountEnter(Field field) const
{
    // Visibility is part of the question because length steps, half modes and double-clicks change
    // which amounts are shown within one mode.
    return keyrules::amountEnter(p.session.mode(), field, w.num->text().size(), !w.n2->isHidden(),
                                 !w.nu3->isHidden());
}

// The kinds are handed over once. A refresh without a newly written entry sends none, and the mode
// table decides.
void KeyLine::refresh() { emit refreshWanted(std::exchange(m_entryKinds, std::nullopt)); }

void KeyLine::numEnter()
{
    if (!closedNumbersAllow())
        return;
    const keyrules::NumEnter step = keyrules::numEnter(p.session.mode(), w.num->text());
    // In some modes the number alone is the whole entry: it is checked, submitted and cleared
    // here, without a visit to the amount fields.
    if (step.writes) {
        if (step.refusal) {
            refuseInput(*step.refusal);
            return;
        }
        if (!submit())
            return;
        w.num->clear();
        w.num->setFocus();
        refresh();
        return;
    }
    if (!w.n1->isHidden())
        w.n1->setFocus();
    else if (!w.n2->isHidden())
        w.n2->setFocus();
    setBarValue(w.pg1, 10);
    // Comes after the jump to an amount on purpose: refuseInput puts the focus back in num, and
    // the last setFocus counts.
    if (step.refusal)
        refuseInput(*step.refusal);
    w.n1->resize(step.n1Width, w.n1->height());
}

void KeyLine::n1Enter()
{
    if (!closedNumbersAllow())
        return;
    if (capRefuses({w.n1}))
        return;
    zeroIfEmpty(w.n1);
    p.grids.markEntryStart();
    setBarValue(w.pg1, 20);
    const keyrules::AmountEnter step = amountEnter(Field::N1);
    if (!step.completes) {
        // A step that does not complete the entry must name a field, since fieldOf returns null
        // for Field::None.
        fieldOf(step.next)->setFocus();
        return;
    }
    // A step may complete the line without writing; the focus, the refresh and autorun then follow
    // all the same. A refused or failed submit stops here, so autorun does not move past a number
    // that was not entered.
    if (step.writes && !submit())
        return;
    w.num->setFocus();
    refresh();
    if (step.autorun)
        autorunStep();
}

void KeyLine::n2Enter()
{
    // n1 counts even when it is hidden.
    if (capRefuses({w.n2, w.n1})) {
        setBarValue(w.pg1, 100);
        return;
    }
    zeroIfEmpty(w.n1);
    p.grids.markEntryStart();
    // The start is marked before the submit adds anything, the end only after the refresh has been
    // asked for; nu3Enter keeps the same order.
    zeroIfEmpty(w.n2);
    const keyrules::AmountEnter step = amountEnter(Field::N2);
    if (step.writes && !submit())
        return;
    refresh();
    fieldOf(step.next)->setFocus();
    // Last of the steps that touch the fields, since it replaces the number that was just
    // submitted.
    if (step.autorun)
        autorunStep();
    p.grids.markEntryEnd();
    setBarValue(w.pg1, 100);
}

void KeyLine::nu3Enter()
{
    // Amounts skipped on the way to nu3 become 0 as well, because submit passes on the texts of
    // all fields.
    zeroIfEmpty(w.n1);
    zeroIfEmpty(w.n2);
    p.transfer.pausePoll(15);
    p.grids.markEntryStart();
    zeroIfEmpty(w.nu3);
    if (amountEnter(Field::Nu3).writes && !submit())
        return;
    refresh();
    w.num->setFocus();
    p.grids.markEntryEnd();
}

// ---- the submit ------------------------------------------------------------------------------------------------

bool KeyLine::submit()
{
    const ModePanel& m = p.modes;
    // Filled by position: the order must be that in which Boxes declares its members, and as each
    // value is a bool the compiler would not notice two of them swapped.
    writers::EntryInput::Boxes boxes{m.f2c->isChecked(),        m.f4c->isChecked(),
                                     m.f7c->isChecked(),        m.f7c2->isChecked(),
                                     w.cb1->isChecked(),        w.cb2->isChecked(),
                                     p.options.cip->isChecked(), p.options.autorun->isChecked(),
                                     false};
    if (p.session.mode() == EntryMode::LineInput)
        boxes.cbtl = chatBottomBeforeTod(p.session.localFile());
    // The form refreshes after its own entry once the key handler has moved on; the signal is for other writers.
    m_submitting = true;
    // The texts are taken from hidden fields too, so an amount that is not shown still reaches the
    // session.
    const SubmitResult r = p.session.submit({w.num->text(), w.n1->text(), w.n2->text(), w.nu3->text()}, boxes);
    m_submitting = false;
    return showSubmitted(r);
}

void KeyLine::showLineInput()
{
    p.modes.showLineInput();
    p.grids.readLastEntryRowCount();
}

void KeyLine::writeChatLine()
{
    // Choosing the mode empties the number; the line stays what is written.
    const QString number = w.num->text(), amounts = w.n1->text();
    showLineInput();
    // Put back only after the mode is chosen. The change handlers then run in the Line-input mode,
    // and the amounts, being set from code, give no live cap warning.
    w.num->setText(number);
    w.n1->setText(amounts);
    if (submit())
        refresh();
}

QLineEdit* KeyLine::fieldOf(Field f) const
{
    switch (f) {
    case Field::Num: return w.num;
    case Field::N1: return w.n1;
    case Field::N2: return w.n2;
    case Field::Nu3: return w.nu3;
    case Field::None: break;
    }
    return nullptr;
}

// An error ends this before any effect is applied, so the fields keep their texts for another try.
// A refusal comes after the effects: labels and cleared fields change for a refused entry too.
bool KeyLine::showSubmitted(const SubmitResult& r)
{
    if (!r.error.isEmpty()) {
        w.Label4->setText(r.status);
        platform::dialogs().message(r.error, platform::BoxKind::Error);
        return false;
    }
    const writers::FormEffects& e = r.effects;
    if (e.label1)
        w.Label1->setText(*e.label1);
    if (e.l1)
        w.l1->setText(*e.l1);
    // Clearing num runs numChange, which writes its own text to Label4; the status is therefore
    // set after this loop.
    for (Field f : e.cleared)
        if (QLineEdit* field = fieldOf(f))
            field->clear();
    if (r.refused()) {
        w.Label4->setText(r.status);
        warn(r.refusal);
        w.num->setFocus();
        return false;
    }
    if (!r.status.isEmpty())
        w.Label4->setText(r.status);
    // Kept only for an entry that was written, for refresh to pass on. The result is true even
    // when nothing was written, as long as nothing was refused or failed.
    if (r.written)
        m_entryKinds = r.kinds;
    return true;
}

} // namespace entry
