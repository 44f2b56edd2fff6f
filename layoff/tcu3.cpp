/*
 * Shows the keep limits of ten kinds, saves one at a time and keeps the display in step with the
 * working file. Both the timer and the save button call readLimits(), which refills m_limits and
 * the labels, and then handOnLimits(), which emits only when the list differs from m_handedOn.
 * m_refreshFailed is shared by these paths so that a lasting read error is shown once. The
 * highlight checkbox is separate: it is loaded on first show and stored on each click.
 */
#include "layoff/tcu3.h"

#include "db/kinds.h"
#include "db/settings.h"
#include "layoff/cutengine.h"
#include "layoff/numbertablestore.h"
#include "platform/platform.h"
#include "ui/centre.h"
#include "ui/failures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace layoff {

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }

// A kind's caption in the list; its label adds "=" (in variant 2 the pair-tod label keeps its leading blank).
QString itemCaption(int position, int variant) { return kindCaption(db::kinds()[position].kind, variant).trimmed(); }
QString labelCaption(int position, int variant)
{
    return kindCaption(db::kinds()[position].kind, variant) + QLatin1Char('=');
}

} // namespace

Tcu3* Tcu3::instance() { return ui::SingleInstance<Tcu3>::instance(); }

Tcu3::Tcu3(const QString& workingConnectionString, int lotteryVariant, QWidget* parent)
    : QWidget(parent, Qt::Window), m_work(db::File::make(workingConnectionString)), m_variant(lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตั้งค่าการอั้น"));
    auto* shown = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        labels[i] = new QLabel(this);
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // Fills the first column downwards, then the second: i = 7 lands in row 2, column 1.
        shown->addWidget(labels[i], i % 5, i / 5);
    }
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    // The item position doubles as the index into db::kinds() and m_limits, so the list must stay
    // unsorted and complete.
    for (int i = 0; i < 10; ++i)
        c1->addItem(itemCaption(i, m_variant));
    c1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    c1->setToolTip(QStringLiteral("เลือกข้อมูล"));
    c1->setCurrentIndex(-1);
    e1 = new QLineEdit(QStringLiteral("100"), this);
    e1->setObjectName(QStringLiteral("e1"));
    // QLineEdit has no clicked signal, so mouse presses are caught in eventFilter().
    e1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("บันทึกค่า"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("บันทึกค่า"));
    chkcolor = new QCheckBox(QStringLiteral(" แจ้งเตือน สีแดง ตัวเลข"), this);
    chkcolor->setObjectName(QStringLiteral("chkcolor"));
    auto* edit = new QHBoxLayout;
    edit->addWidget(c1);
    edit->addWidget(e1);
    edit->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shown);
    layout->addLayout(edit);
    layout->addWidget(chkcolor);

    connect(c1, &QComboBox::currentIndexChanged, this, &Tcu3::c1Change);
    connect(Button1, &QPushButton::clicked, this, &Tcu3::Button1Click);
    connect(chkcolor, &QCheckBox::toggled, this, &Tcu3::chkcolorClick);
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &Tcu3::Timer1Timer);

    try {
        // Only fills the labels. Handing on waits for the first tick, because a signal emitted
        // from the constructor would come before the creator could connect to it.
        readLimits();
    } catch (const db::DbError& e) {
        refreshFailed(e);
    }
    // Started even when the first read failed, so the window recovers once the file can be read.
    Timer1->start();
}

void Tcu3::readLimits()
{
    // If this throws, m_limits and the labels keep the last values that were read.
    m_limits = db::Settings(m_work).keepLimitTexts();
    m_refreshFailed = false; // the file answers again
    for (int i = 0; i < 10; ++i) {
        // Text that is not a whole number is shown as stored. A list shorter than ten gives an
        // empty text for the missing positions, not an out-of-range access.
        const std::optional<int> n = db::settingtext::wholeNumber(m_limits.value(i));
        labels[i]->setText(labelCaption(i, m_variant) + (n ? QString::number(*n) : m_limits.value(i)));
    }
}

void Tcu3::refreshFailed(const db::DbError& e)
{
    if (m_refreshFailed) {
        ui::logFailure(QStringLiteral("keep limits: the refresh failed again:"), e.text());
        return;
    }
    // Set before the box: the refresh goes on ticking while it is open and must not stack boxes on it.
    m_refreshFailed = true;
    ui::showFailure(e);
}

void Tcu3::handOnLimits()
{
    // m_handedOn starts empty, so the first list with entries is always passed on.
    if (m_limits == m_handedOn)
        return;
    // Recorded before the signal: if a receiver opens a box, the timer ticks inside it and would
    // otherwise emit the same limits again.
    m_handedOn = m_limits;
    emit keepLimitsRead(m_limits);
}

void Tcu3::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (ui::centredOnFirstShow(this, m_shown))
        FormShow();
}

void Tcu3::FormShow()
{
    try {
        // Shown as stored, and nothing written: only "1" is on.
        const bool on = db::Settings(m_work).highlightOverLimit().value_or(false);
        {
            // Without the blocker, showing the stored state would run chkcolorClick() and write it
            // back. Receivers therefore get the state from the explicit emit below.
            const QSignalBlocker b(chkcolor);
            chkcolor->setChecked(on);
        }
        emit highlightChanged(on);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

void Tcu3::c1Change(int index)
{
    if (index < 0 || index >= 10)
        return;
    const std::optional<int> n = db::settingtext::wholeNumber(m_limits.value(index));
    // Filled only when a kind is picked. The refresh updates the labels but leaves this field
    // alone, so typing is not overwritten.
    e1->setText(n ? QString::number(*n) : m_limits.value(index));
}

void Tcu3::e1Click() { e1->clear(); }

bool Tcu3::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == e1 && e->type() == QEvent::MouseButtonPress)
        e1Click();
    // The press is passed on after clearing, so the field still takes focus and places its cursor.
    return QWidget::eventFilter(watched, e);
}

void Tcu3::Button1Click()
{
    const int kind = c1->currentIndex();
    try {
        if (kind >= 0 && kind < 10) {
            // Every reader takes the limit as a whole number: nothing else is stored.
            const std::optional<int> limit = wholeAmount(e1->text());
            if (!limit) {
                boxes().refuse(QStringLiteral("ค่าอั้นต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: ") + e1->text());
                return;
            }
            db::Settings(m_work).setKeepLimit(db::kinds()[kind].kind, *limit);
        }
        // Read back from the file, so the label shows what was stored and not what was typed.
        readLimits();
    } catch (const db::DbError& e) {
        // The refresh that ticks while this box is open stays quiet about it.
        m_refreshFailed = true;
        ui::showFailure(e);
        return;
    }
    // Handed on now rather than at the next refresh.
    handOnLimits();
    boxes().message(QStringLiteral("บันทึกค่าเรียบร้อย"), platform::BoxKind::Information);
}

void Tcu3::Timer1Timer()
{
    try {
        readLimits();
    } catch (const db::DbError& e) {
        // Said once; the refresh goes on trying quietly until the file answers again.
        refreshFailed(e);
        return;
    }
    handOnLimits();
}

void Tcu3::chkcolorClick(bool on)
{
    try {
        // The signal below is sent only once this has succeeded, so receivers do not take over a
        // state the file refused.
        db::Settings(m_work).setHighlightOverLimit(on);
    } catch (const db::DbError& e) {
        // Not stored: the box goes back to what it was.
        const QSignalBlocker b(chkcolor);
        // Signals are blocked here because reverting would otherwise call this slot again and
        // attempt a second write.
        chkcolor->setChecked(!on);
        ui::showFailure(e);
        return;
    }
    emit highlightChanged(on);
}

void Tcu3::closeEvent(QCloseEvent* e)
{
    // Deletion after closing is deferred, so a running timer could still tick on the closed
    // window.
    Timer1->stop();
    m_instance.release();
    QWidget::closeEvent(e);
}

} // namespace layoff
