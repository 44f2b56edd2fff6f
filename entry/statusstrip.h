#pragma once
// The entry form's status strip: the version panel Panel5 (green while the poll runs), the one-second clock Label5
// (red under the mouse) and the start hint Label24 that Timer1 takes away after six seconds.
#include "ui/enabledtimer.h"

#include <QObject>

class QLabel;
class QWidget;

namespace entry {

class StatusStrip : public QObject {
    Q_OBJECT
public:
    StatusStrip(QWidget* panel, QObject* parent);

    void Timer1Timer();
    void Label5MouseEnter();
    void Label5MouseLeave();
    // One tick of the form's clock: the time, and the panel's colour by whether the poll runs.
    void showTick(bool polling);
    // The start hint goes after six seconds.
    void startHintTimer() { Timer1->setEnabled(true); }

    QWidget* Panel5;
    QLabel *Label3, *Label5, *Label24;
    ui::EnabledTimer* Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

} // namespace entry
