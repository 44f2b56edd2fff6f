/*
 * Builds the strip's labels on the form's panel and keeps them current: showTick writes the time
 * and the panel colour, while an event filter recolours the clock under the mouse. The hint timer
 * is created switched off, so the hint stays until startHintTimer has been called and the interval
 * has run out.
 */
#include "entry/statusstrip.h"

#include "entry/formutil.h"
#include "platform/platform.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>

namespace entry {

namespace {

// Edits a copy of the label's palette and sets it back, so the other colour roles stay as they
// were.
void paintClock(QLabel* clock, const QColor& c)
{
    QPalette p = clock->palette();
    p.setColor(QPalette::WindowText, c);
    clock->setPalette(p);
}

} // namespace

StatusStrip::StatusStrip(QWidget* panel, QObject* parent) : QObject(parent)
{
    Panel5 = make<QFrame>(panel, "Panel5", 4, 2, 200, 24);
    Panel5->setAutoFillBackground(true);
    Label3 = make<QLabel>(Panel5, "Label3", 4, 2, 192, 20);
    Label5 = make<QLabel>(panel, "Label5", 960, 2, 76, 22);
    Label5->setText(QStringLiteral("00:00:00"));
    paintClock(Label5, Qt::blue);
    Label24 = make<QLabel>(panel, "Label24", 620, 192, 300, 20);
    Label24->setText(QStringLiteral("กด F1-F10 เลือกวิธีการป้อน"));

    Timer1 = new ui::EnabledTimer(6000, false, this);
    connect(Timer1, &QTimer::timeout, this, &StatusStrip::Timer1Timer);
    Label5->installEventFilter(this);
}

void StatusStrip::Timer1Timer()
{
    Label24->hide();
    // A QTimer repeats by default; switching it off here makes the hint a one-time affair.
    Timer1->setEnabled(false);
}

void StatusStrip::Label5MouseEnter() { paintClock(Label5, QColor(255, 0, 0)); }

void StatusStrip::Label5MouseLeave() { paintClock(Label5, QColor(0, 0, 255)); }

void StatusStrip::showTick(bool polling)
{
    Label5->setText(platform::clock().now().time().toString(QStringLiteral("HH:mm:ss")));
    QPalette p = Panel5->palette();
    p.setColor(QPalette::Window, polling ? Qt::green : Qt::black);
    Panel5->setPalette(p);
}

bool StatusStrip::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label5 && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        if (e->type() == QEvent::Enter)
            Label5MouseEnter();
        else
            Label5MouseLeave();
    }
    // The event is passed on, so the label still handles it.
    return QObject::eventFilter(watched, e);
}

} // namespace entry
