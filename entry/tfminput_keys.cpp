// The keyboard of the entry form: what each key does in num, n1, n2 and nu3, the live hints while a number is
// typed, the checks on Enter and the call of the mode's one writer.
#include "entry/entryoptions.h"
#include "entry/formutil.h"
#include "entry/keyrules.h"
#include "entry/session.h"
#include "entry/tfminput.h"
#include "entry/tformline.h"
#include "entry/totalsmodel.h"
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
#include <QStringList>
#include <utility>

namespace entry {

namespace {

// Key presses in the four entry fields pass through one event filter, where the key rules keep,
// change or swallow a character and Enter becomes a step of the entry. A changed text then runs
// the field's change handler, which updates captions, hints and focus and warns about amounts over
// the cap. Enter either moves the focus on or hands the four texts to the session's writer; a
// refused or failed submission stops the handler before the form refreshes. Two flags link the
// edited and changed signals of n1 and n2, so that an amount set from code raises no cap warning.
QString utf8(const char* s) { return QString::fromUtf8(s); }

void warn(const QString& text) { platform::dialogs().refuse(text); }

// An amount left empty on Enter counts as 0.
void zeroIfEmpty(QLineEdit* amount)
{
    // In n1 and n2 setText raises textChanged but not textEdited, so the filled-in 0 runs the
    // change handler without counting as typed.
    if (amount->text().isEmpty())
        amount->setText(QStringLiteral("0"));
}

} // namespace

void Tfminput::connectKeyHandlers()
{
    for (QLineEdit* e : {num, n1, n2, nu3}) {
        e->installEventFilter(this);
        // Text reaches the fields only through their key filters.
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
    }
    // num has no typed flag: numChange also runs for text set from code, such as the clear after
    // an entry or the next number from AutorunStep.
    connect(num, &QLineEdit::textChanged, this, &Tfminput::numChange);
    // textEdited comes just before textChanged, and only for typed text.
    connect(n1, &QLineEdit::textEdited, this, [this] { m_n1Typed = true; });
    connect(n2, &QLineEdit::textEdited, this, [this] { m_n2Typed = true; });
    // nu3 has no change handler; fieldKeyPress sets its progress bar instead.
    connect(n1, &QLineEdit::textChanged, this, &Tfminput::n1Change);
    connect(n2, &QLineEdit::textChanged, this, &Tfminput::n2Change);
}

// Returning true keeps the event from the field; returning false lets the field handle it as
// usual.
bool Tfminput::eventFilter(QObject* watched, QEvent* e)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool entryField = field && (field == num || field == n1 || field == n2 || field == nu3);
    if (e->type() == QEvent::ShortcutOverride && watched == num) {
        // The F-keys and page keys belong to the number field, not to menu shortcuts.
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F10) {
            // Accepting the override makes Qt deliver the key as a plain KeyPress, which reaches
            // numKeyDown below instead of triggering a shortcut.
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
        // The mode panel is asked first, so a key it uses in num makes no sound and is never
        // filtered as a character.
        if (field == num && m_modes->numKeyDown(k->key()))
            return true;
        // Pasted text would arrive whole and skip the filter that judges one character at a time.
        if (k->matches(QKeySequence::Paste))
            return true;
        QChar key = keyrules::typedCharacter(k->key(), k->text());
        if (key.isNull())
            return false;
        // Kept to tell the three results of the filter apart: a null key is swallowed, a changed
        // key is inserted here in place of the typed one, and an unchanged key is left for the
        // field to insert.
        const QChar typed = key;
        fieldKeyPress(field == num ? Field::Num : field == n1 ? Field::N1 : field == n2 ? Field::N2 : Field::Nu3, key);
        if (key.isNull())
            return true;
        if (key != typed) {
            // insert replaces the selection, just as typing the character would.
            field->insert(QString(key));
            return true;
        }
        return false;
    }
    if (e->type() == QEvent::MouseButtonDblClick) {
        if (watched == n1) {
            n1DblClick();
            return true;
        }
        if (watched == n2) {
            n2DblClick();
            return true;
        }
        if (watched == num)
            return true; // double-clicking the number field does nothing
    }
    return QWidget::eventFilter(watched, e);
}

// ---- key filters and sounds ------------------------------------------------------------------------------------

void Tfminput::PlayKeySound(QChar key)
{
    if (const QString file = keyrules::keySound(key); !file.isEmpty())
        platform::sounds().play(file);
}

void Tfminput::numKeyPress(QChar& key) { fieldKeyPress(Field::Num, key); }
void Tfminput::n1KeyPress(QChar& key) { fieldKeyPress(Field::N1, key); }
void Tfminput::n2KeyPress(QChar& key) { fieldKeyPress(Field::N2, key); }
void Tfminput::nu3KeyPress(QChar& key) { fieldKeyPress(Field::Nu3, key); }

// The key is passed by reference because the caller acts on what is left in it. The sound comes
// before the filter, so a character that is then refused is heard too.
void Tfminput::fieldKeyPress(Field field, QChar& key)
{
    if (m_session->keySounds())
        PlayKeySound(key);
    if (field == Field::Nu3)
        setBarValue(pg1, 100);
    if (key != QLatin1Char('\r')) {
        key = field == Field::Num ? keyrules::numKey(key) : keyrules::amountKey(m_session->mode(), field, key);
        return;
    }
    // Cleared before the Enter handler runs, so that eventFilter swallows the key and the line
    // edit never sees it.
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

void Tfminput::numChange()
{
    const QString text = num->text();
    const int length = text.size();
    // Null when the mode has no entry. It is the mode before CombinedSwitch, so it has to be
    // looked up again after that call.
    const ModeInfo* mode = modeInfo(m_session->mode());

    m_transfer->remindToSend();

    m_transfer->pausePoll(15);
    m_totals->restartRecolouring();

    // The question returns on each change of num until a customer is picked or the reminder is
    // turned off. Neither answer stops the change from being handled.
    if (m_session->asksCustomerName() && !m_session->customer().picked) {
        if (platform::dialogs().ask(QStringLiteral("กรุณาเลือกชื่อก่อนป้อนข้อมูล(ถ้าต้องการป้อนแบบรวมให้ปิดคำเตือน)  "
                                                   "ต้องการปิดคำเตือนหรือไม่?่ ?"))) {
            // The boxes r1 and r2 follow the stored option.
            try {
                m_session->setAskCustomerName(false);
            } catch (const db::DbError& e) {
                ui::showFailure(e);
            }
        }
    }

    Label4->setText(QStringLiteral("กำลังเตรียมข้อมูล"));

    if (m_session->mode() == EntryMode::None)
        warn(QStringLiteral("กรุณาเลือกชนิดของการป้อนข้อมูลโดยการกดF1-F9หรือกดลูกศรขึ้น-ลง"));

    // Hints, captions and the jumps of Autoinput, as the mode shows them for this length.
    if (mode && mode->typingHint)
        Label1->setText(utf8(mode->typingHint));
    if (const LengthStep* step = keyrules::lengthStep(m_session->mode(), text)) {
        // A negative secondAmount leaves n2 as it is; 0 hides it together with its label and box,
        // and 1 shows all three.
        if (step->secondAmount >= 0) {
            n2->setVisible(step->secondAmount == 1);
            l2->setVisible(step->secondAmount == 1);
            cb2->setVisible(step->secondAmount == 1);
        }
        if (step->l1)
            l1->setText(utf8(step->l1));
        if (step->l2)
            l2->setText(utf8(step->l2));
        // The hint for this length replaces the mode's general typing hint set just above.
        if (step->hint)
            Label1->setText(utf8(step->hint));
        // fieldOf gives null for Field::None, which means no jump at this length.
        if (QLineEdit* to = fieldOf(step->jump); to && m_options->cip->isChecked())
            to->setFocus();
    }

    CombinedSwitch();

    // The combined modes may have moved to another code.
    const ModeInfo* now = modeInfo(m_session->mode());
    // Combines the length of the text as typed with the mode after the switch: at exactly three
    // characters a mode with keepsTodKey passes the number to the session, and the focus jumps
    // only when cip is ticked.
    if (length == 3 && now && now->keepsTodKey) {
        m_session->numberTyped(text);
        if (m_options->cip->isChecked()) {
            // isHidden tells whether the mode hid the field itself; isVisible would also be false
            // while a parent is not shown.
            if (!n1->isHidden())
                n1->setFocus();
            else
                n2->setFocus();
        }
    }

    showChangeProgress(Field::Num);
}

void Tfminput::n1Change()
{
    // Reading the flag also clears it, so a later change made from code is not taken for typing.
    const bool typed = std::exchange(m_n1Typed, false);
    m_transfer->pausePoll(15);
    m_totals->restartRecolouring();
    const int length = num->text().size();
    if (const auto warning = keyrules::liveCapWarning(m_session->mode(), length, n1->text(),
                                                      m_session->maxAmountPerEntry());
        typed && warning) {
        warn(*warning);
        // The amount stays in n1 after the warning; only the focus moves.
        num->setFocus();
    }
    showChangeProgress(Field::N1);
}

void Tfminput::n2Change()
{
    const bool typed = std::exchange(m_n2Typed, false);
    // Polling stays off for the whole handler, also while a warning is open, so every path must
    // reach the call at the end that turns it on again.
    m_transfer->setPollEnabled(false);
    m_transfer->pausePoll(15);
    m_totals->restartRecolouring();
    const int length = num->text().size();
    if (const auto warning = keyrules::liveCapWarning(m_session->mode(), length, n2->text(),
                                                      m_session->maxAmountPerEntry());
        typed && warning) {
        warn(*warning);
        n1->setFocus();
    }
    showChangeProgress(Field::N2);
    m_transfer->setPollEnabled(true);
}

void Tfminput::AutorunStep()
{
    if (!m_options->autorun->isChecked())
        return;
    // setText runs numChange, so the next number gets the same hints and jumps as a typed one.
    num->setText(keyrules::nextAutorunNumber(num->text()));
}

void Tfminput::showChangeProgress(Field changed)
{
    // No value means that this length leaves the bar where it is.
    if (const auto percent = keyrules::progressOnChange(changed, num->text().size()))
        setBarValue(pg1, *percent);
}

// ---- Enter -----------------------------------------------------------------------------------------------------

bool Tfminput::closedNumbersAllow()
{
    std::optional<Session::ClosedRefusal> refusal;
    try {
        refusal = m_session->closedNumberRefusal(num->text());
    } catch (const db::DbError& e) {
        // When the closed numbers cannot be read the entry is refused, so nothing is written
        // unchecked.
        ui::showFailure(e);
        return false;
    }
    if (!refusal)
        return true;
    warn(refusal->message);
    num->clear();
    if (refusal->focusNum)
        num->setFocus();
    return false;
}

// Returns true when the entry must stop. The texts are judged as they stand in the fields, so an
// amount may still be empty here.
bool Tfminput::capRefuses(std::initializer_list<const QLineEdit*> amounts)
{
    QStringList texts;
    for (const QLineEdit* a : amounts)
        texts << a->text();
    const auto refusal =
        keyrules::capRefusal(m_session->mode(), num->text().size(), texts, m_session->maxAmountPerEntry());
    if (!refusal)
        return false;
    warn(*refusal);
    num->setFocus();
    return true;
}

// Only shows the refusal; the caller decides whether to go on.
void Tfminput::refuseInput(const QString& warning)
{
    Label4->setText(QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้อง"));
    warn(warning);
    num->setFocus();
}

keyrules::AmountEnter Tfminput::amountEnter(Field field) const
{
    return keyrules::amountEnter(m_session->mode(), field, num->text().size(), !n2->isHidden(), !nu3->isHidden());
}

void Tfminput::numEnter()
{
    if (!closedNumbersAllow())
        return;
    // When the step writes, num alone completes the entry and the amounts go along as they stand;
    // otherwise Enter only moves to the first amount shown.
    const keyrules::NumEnter step = keyrules::numEnter(m_session->mode(), num->text());
    if (step.writes) {
        if (step.refusal) {
            refuseInput(*step.refusal);
            return;
        }
        // num is cleared only after success, so a refused number stays for correction unless the
        // writer itself asks for it to be cleared.
        if (!DispatchWriter())
            return;
        num->clear();
        num->setFocus();
        RefreshAfterEntry();
        return;
    }
    if (!n1->isHidden())
        n1->setFocus();
    else if (!n2->isHidden())
        n2->setFocus();
    setBarValue(pg1, 10);
    // Comes after the move to the amount field, because refuseInput brings the focus back to num.
    // The width of n1 is set in either case.
    if (step.refusal)
        refuseInput(*step.refusal);
    n1->resize(step.n1Width, n1->height());
}

void Tfminput::n1Enter()
{
    if (!closedNumbersAllow())
        return;
    if (capRefuses({n1}))
        return;
    zeroIfEmpty(n1);
    m_grids->markEntryStart();
    setBarValue(pg1, 20);
    const keyrules::AmountEnter step = amountEnter(Field::N1);
    // Another amount is still to come. step.next must name a real field here, since fieldOf
    // returns null for None.
    if (!step.completes) {
        fieldOf(step.next)->setFocus();
        return;
    }
    // A step may complete without writing; the writer is then skipped and the form still
    // refreshes.
    if (step.writes && !DispatchWriter())
        return;
    num->setFocus();
    RefreshAfterEntry();
    if (step.autorun)
        AutorunStep();
}

void Tfminput::n2Enter()
{
    // n1 counts even when it is hidden.
    if (capRefuses({n2, n1})) {
        setBarValue(pg1, 100);
        return;
    }
    zeroIfEmpty(n1);
    m_grids->markEntryStart();
    zeroIfEmpty(n2);
    const keyrules::AmountEnter step = amountEnter(Field::N2);
    if (step.writes && !DispatchWriter())
        return;
    RefreshAfterEntry();
    fieldOf(step.next)->setFocus();
    // Runs after the focus move, because the numChange it causes may jump to another field.
    if (step.autorun)
        AutorunStep();
    m_grids->markEntryEnd();
    setBarValue(pg1, 100);
}

void Tfminput::nu3Enter()
{
    // All the amounts are filled in before the dispatch, since the writer receives the four texts
    // whatever the mode shows.
    zeroIfEmpty(n1);
    zeroIfEmpty(n2);
    m_transfer->pausePoll(15);
    m_grids->markEntryStart();
    zeroIfEmpty(nu3);
    if (amountEnter(Field::Nu3).writes && !DispatchWriter())
        return;
    RefreshAfterEntry();
    num->setFocus();
    m_grids->markEntryEnd();
}

// ---- the writers -----------------------------------------------------------------------------------------------

bool Tfminput::DispatchWriter()
{
    const ModePanel& m = *m_modes;
    // The values are matched by position, so their order must follow the members of Boxes. The
    // last one, cbtl, stays false except in LineInput.
    writers::EntryInput::Boxes boxes{m.f2c->isChecked(), m.f4c->isChecked(), m.f7c->isChecked(),
                                     m.f7c2->isChecked(), cb1->isChecked(), cb2->isChecked(),
                                     m_options->cip->isChecked(), m_options->autorun->isChecked(), false};
    if (m_session->mode() == EntryMode::LineInput)
        boxes.cbtl = chatBottomBeforeTod(localFile);
    // The form refreshes after its own entry once the key handler has moved on; the signal is for other writers.
    m_submitting = true;
    const SubmitResult r = m_session->submit({num->text(), n1->text(), n2->text(), nu3->text()}, boxes);
    // Lowered before the result is shown, so the flag covers the submit call alone, whether it
    // succeeded or not.
    m_submitting = false;
    return showSubmitted(r);
}

QLineEdit* Tfminput::fieldOf(Field f) const
{
    switch (f) {
    case Field::Num: return num;
    case Field::N1: return n1;
    case Field::N2: return n2;
    case Field::Nu3: return nu3;
    case Field::None: break;
    }
    return nullptr;
}

// An error returns before any effect is applied. A refusal comes after the effects, so captions
// change and listed fields are cleared even when nothing is accepted. True means neither happened.
bool Tfminput::showSubmitted(const SubmitResult& r)
{
    if (!r.error.isEmpty()) {
        Label4->setText(r.status);
        platform::dialogs().message(r.error, platform::BoxKind::Error);
        return false;
    }
    const writers::FormEffects& e = r.effects;
    if (e.label1)
        Label1->setText(*e.label1);
    if (e.l1)
        l1->setText(*e.l1);
    for (Field f : e.cleared)
        if (QLineEdit* field = fieldOf(f))
            field->clear();
    if (r.refused()) {
        Label4->setText(r.status);
        warn(r.refusal);
        num->setFocus();
        return false;
    }
    if (!r.status.isEmpty())
        Label4->setText(r.status);
    // An accepted entry that wrote nothing keeps the kinds of the one before.
    if (r.written)
        m_entryKinds = r.kinds;
    return true;
}

} // namespace entry
