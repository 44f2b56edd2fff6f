/*
 * Sets the delay, look and display time of the application's tooltips. install() sets a proxy
 * style for the delay, then the tooltip palette and font, and last an event filter that shows the
 * hints itself; it does nothing before a QApplication exists.
 */
#include "shell/hintwindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QToolTip>
#include <QWidget>

namespace shell {

namespace {

// Shows each widget's hint itself, so that it hides after the program's hide pause instead of Qt's own.
class HintHideFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        // Widgets without a hint of their own keep Qt's handling, such as views that show one per
        // item.
        if (!w || w->toolTip().isEmpty())
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), w->toolTip(), w, QRect(), TMyHintWindow::HintHidePause);
        // Stops the event here, or Qt would show the hint again with its own display time.
        return true;
    }
};

} // namespace

TMyHintWindow::TMyHintWindow() = default;

int TMyHintWindow::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                             QStyleHintReturn* returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay)
        return HintPause;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void TMyHintWindow::install()
{
    // A second call finds the style in place and returns, so no second filter is added.
    if (!qApp || dynamic_cast<TMyHintWindow*>(QApplication::style()))
        return;
    QApplication::setStyle(new TMyHintWindow);
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfb, 0xf0)); // cream
    p.setColor(QPalette::ToolTipText, Qt::blue);
    QToolTip::setPalette(p);
    QFont f = QApplication::font();
    // pointSizeF() is -1 for a font sized in pixels, which then grows by six pixels instead.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() + 6);
    else
        f.setPixelSize(f.pixelSize() + 6);
    QToolTip::setFont(f);
    qApp->installEventFilter(new HintHideFilter(qApp));
}

} // namespace shell
