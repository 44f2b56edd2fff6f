// The keyboard of the entry form: what each key does in num, n1, n2 and nu3, the live hints while a number is
// typed, the checks on Enter and the call of the mode's one writer.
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

namespace msg = writers::messages;

namespace {

QString utf8(const char* s) { return QString::fromUtf8(s); }

void warn(const QString& text) { platform::dialogs().refuse(text); }

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

const QChar kEnter(u'\r');
const QChar kBackspace(u'\b');

// The character a key press types, as the key-press handlers take it; null for keys that type none
// (arrows, Delete, Home, Tab), which edit or move as usual.
QChar typedCharacter(const QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Delete:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QChar();
    default:
        break;
    }
    const QString text = k->text();
    return text.size() == 1 ? text.at(0) : QChar();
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
    connect(num, &QLineEdit::textChanged, this, &Tfminput::numChange);
    // textEdited comes just before textChanged, and only for typed text.
    connect(n1, &QLineEdit::textEdited, this, [this] { m_n1Typed = true; });
    connect(n2, &QLineEdit::textEdited, this, [this] { m_n2Typed = true; });
    connect(n1, &QLineEdit::textChanged, this, &Tfminput::n1Change);
    connect(n2, &QLineEdit::textChanged, this, &Tfminput::n2Change);
}

bool Tfminput::eventFilter(QObject* watched, QEvent* e)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool entryField = field && (field == num || field == n1 || field == n2 || field == nu3);
    if (e->type() == QEvent::ShortcutOverride && watched == num) {
        // The F-keys and page keys belong to the number field, not to menu shortcuts.
        auto* k = static_cast<QKeyEvent*>(e);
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
        if (field == num && m_modes->numKeyDown(k->key()))
            return true;
        if (k->matches(QKeySequence::Paste))
            return true;
        QChar key = typedCharacter(k);
        if (key.isNull())
            return false;
        const QChar typed = key;
        if (field == num)
            numKeyPress(key);
        else if (field == n1)
            n1KeyPress(key);
        else if (field == n2)
            n2KeyPress(key);
        else
            nu3KeyPress(key);
        if (key.isNull())
            return true;
        if (key != typed) {
            field->insert(QString(key));
            return true;
        }
        return false;
    }
    if (watched == Label5 && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        if (e->type() == QEvent::Enter)
            Label5MouseEnter();
        else
            Label5MouseLeave();
        return false;
    }
    if (watched == Label19 && e->type() == QEvent::MouseButtonRelease) {
        Label19Click();
        return true;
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
    QString name;
    if (key == kEnter)
        name = QStringLiteral("enter");
    else if (key == QLatin1Char('*'))
        name = QStringLiteral("mu");
    else if (key == QLatin1Char('+'))
        name = QStringLiteral("pl");
    else if (key == QLatin1Char('-'))
        name = QStringLiteral("su");
    else if (key == QLatin1Char('/'))
        name = QStringLiteral("de");
    else if (isDigit(key))
        name = QString(key);
    else
        return;
    platform::sounds().play(QStringLiteral("sound\\") + name + QStringLiteral(".wav"));
}

void Tfminput::numKeyPress(QChar& key)
{
    if (m_session->keySounds())
        PlayKeySound(key);
    if (key == kEnter) {
        key = QChar();
        numEnter();
        return;
    }
    key = keyrules::numKey(key);
}

void Tfminput::n1KeyPress(QChar& key)
{
    if (m_session->keySounds())
        PlayKeySound(key);
    if (key == kEnter) {
        key = QChar();
        n1Enter();
        return;
    }
    key = keyrules::amountKey(m_session->mode(), Field::N1, key);
}

void Tfminput::n2KeyPress(QChar& key)
{
    if (m_session->keySounds())
        PlayKeySound(key);
    if (key == kEnter) {
        key = QChar();
        n2Enter();
        return;
    }
    key = keyrules::amountKey(m_session->mode(), Field::N2, key);
}

void Tfminput::nu3KeyPress(QChar& key)
{
    if (m_session->keySounds())
        PlayKeySound(key);
    setBarValue(pg1, 100);
    if (key == kEnter) {
        key = QChar();
        nu3Enter();
        return;
    }
    key = keyrules::amountKey(m_session->mode(), Field::Nu3, key);
}

// ---- change handlers -------------------------------------------------------------------------------------------

void Tfminput::numChange()
{
    const QString text = num->text();
    const int length = text.size();
    const ModeInfo* mode = modeInfo(m_session->mode());

    m_transfer->remindToSend();

    m_transfer->pausePoll(15);
    m_totals->restartRecolouring();

    if (m_session->asksCustomerName() && !m_session->customer().picked) {
        if (platform::dialogs().ask(QStringLiteral("กรุณาเลือกชื่อก่อนป้อนข้อมูล(ถ้าต้องการป้อนแบบรวมให้ปิดคำเตือน)  "
                                                   "ต้องการปิดคำเตือนหรือไม่?่ ?"))) {
            // The boxes r1 and r2 follow the stored option.
            try {
                m_session->setAskCustomerName(false);
            } catch (const db::DbError& e) {
                showError(e);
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
        if (step->secondAmount >= 0) {
            n2->setVisible(step->secondAmount == 1);
            l2->setVisible(step->secondAmount == 1);
            cb2->setVisible(step->secondAmount == 1);
        }
        if (step->l1)
            l1->setText(utf8(step->l1));
        if (step->l2)
            l2->setText(utf8(step->l2));
        if (step->hint)
            Label1->setText(utf8(step->hint));
        if (QLineEdit* to = fieldOf(step->jump); to && cip->isChecked())
            to->setFocus();
    }

    CombinedSwitch();

    // The combined modes may have moved to another code.
    const ModeInfo* now = modeInfo(m_session->mode());
    if (length == 3 && now && now->keepsTodKey) {
        m_session->numberTyped(text);
        if (cip->isChecked()) {
            if (!n1->isHidden())
                n1->setFocus();
            else
                n2->setFocus();
        }
    }

    static const int progressByLength[] = {0, 10, 20, 30, 30, 40};
    if (length >= 1 && length <= 5)
        setBarValue(pg1, progressByLength[length]);
}

void Tfminput::n1Change()
{
    const bool typed = std::exchange(m_n1Typed, false);
    m_transfer->pausePoll(15);
    m_totals->restartRecolouring();
    const int length = num->text().size();
    if (const auto warning = keyrules::liveCapWarning(m_session->mode(), length, n1->text(),
                                                      m_session->maxAmountPerEntry());
        typed && warning) {
        warn(*warning);
        num->setFocus();
    }
    if (length == 1)
        setBarValue(pg1, 40);
    else if (length == 2)
        setBarValue(pg1, 50);
    else if (length >= 3 && length <= 5)
        setBarValue(pg1, 60);
}

void Tfminput::n2Change()
{
    const bool typed = std::exchange(m_n2Typed, false);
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
    static const int progressByLength[] = {0, 70, 80, 90, 100, 100};
    if (length >= 1 && length <= 5)
        setBarValue(pg1, progressByLength[length]);
    m_transfer->setPollEnabled(true);
}

void Tfminput::AutorunStep()
{
    if (!autorun->isChecked())
        return;
    bool ok = false;
    const int n = num->text().toInt(&ok, 10);
    QString next = ok ? QString::number(n + 1) : QStringLiteral("0");
    if (ok && next.size() < 2)
        next.prepend(QLatin1Char('0'));
    num->setText(next);
}

// ---- Enter -----------------------------------------------------------------------------------------------------

bool Tfminput::writesOn(Field field) const { return keyrules::writesOn(m_session->mode(), field, num->text().size()); }

bool Tfminput::closedNumbersAllow()
{
    std::optional<Session::ClosedRefusal> refusal;
    try {
        refusal = m_session->closedNumberRefusal(num->text());
    } catch (const db::DbError& e) {
        showError(e);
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

void Tfminput::numEnter()
{
    if (!closedNumbersAllow())
        return;
    if (writesOn(Field::Num)) {
        // The amount is typed in num.
        if (num->text().isEmpty()) {
            Label4->setText(QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้อง"));
            warn(QStringLiteral("คุณยังไม่ได้ป้อนข้อมูล"));
            num->setFocus();
            return;
        }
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
    const ModeInfo* m = modeInfo(m_session->mode());
    if (!keyrules::digitsAccepted(m_session->mode(), num->text().size())) {
        Label4->setText(QStringLiteral("คุณป้อนข้อมูลไม่ถูกต้อง"));
        warn(*m->digitMessage);
        num->setFocus();
    }
    n1->resize(m && m->amountExpression ? 425 : 185, n1->height());
}

void Tfminput::n1Enter()
{
    if (!closedNumbersAllow())
        return;
    if (capRefuses({n1}))
        return;
    if (n1->text().isEmpty())
        n1->setText(QStringLiteral("0"));
    m_grids->markEntryStart();
    setBarValue(pg1, 20);
    if (!n2->isHidden()) {
        n2->setFocus();
        return;
    }
    if (writesOn(Field::N1) && !DispatchWriter())
        return;
    num->setFocus();
    RefreshAfterEntry();
    if (const ModeInfo* m = modeInfo(m_session->mode()); m && m->autorunAfter == Field::N1)
        AutorunStep();
}

void Tfminput::n2Enter()
{
    // n1 counts even when it is hidden.
    if (capRefuses({n2, n1})) {
        setBarValue(pg1, 100);
        return;
    }
    if (n1->text().isEmpty())
        n1->setText(QStringLiteral("0"));
    m_grids->markEntryStart();
    if (n2->text().isEmpty())
        n2->setText(QStringLiteral("0"));
    if (writesOn(Field::N2) && !DispatchWriter())
        return;
    RefreshAfterEntry();
    if (nu3->isHidden()) {
        num->setFocus();
        if (const ModeInfo* m = modeInfo(m_session->mode()); m && m->autorunAfter == Field::N2)
            AutorunStep();
    } else {
        nu3->setFocus();
    }
    m_grids->markEntryEnd();
    setBarValue(pg1, 100);
}

void Tfminput::nu3Enter()
{
    if (n1->text().isEmpty())
        n1->setText(QStringLiteral("0"));
    if (n2->text().isEmpty())
        n2->setText(QStringLiteral("0"));
    m_transfer->pausePoll(15);
    m_grids->markEntryStart();
    if (nu3->text().isEmpty())
        nu3->setText(QStringLiteral("0"));
    if (writesOn(Field::Nu3) && !DispatchWriter())
        return;
    RefreshAfterEntry();
    num->setFocus();
    m_grids->markEntryEnd();
}

// ---- the writers -----------------------------------------------------------------------------------------------

bool Tfminput::DispatchWriter()
{
    const ModePanel& m = *m_modes;
    writers::EntryInput::Boxes boxes{m.f2c->isChecked(), m.f4c->isChecked(), m.f7c->isChecked(),
                                     m.f7c2->isChecked(), cb1->isChecked(), cb2->isChecked(),
                                     cip->isChecked(), autorun->isChecked(), false};
    if (m_session->mode() == EntryMode::LineInput)
        boxes.cbtl = chatBottomBeforeTod(localFile);
    // The form refreshes after its own entry once the key handler has moved on; the signal is for other writers.
    m_submitting = true;
    const SubmitResult r = m_session->submit({num->text(), n1->text(), n2->text(), nu3->text()}, boxes);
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
    if (r.written)
        m_entryKinds = r.kinds;
    return true;
}

} // namespace entry
