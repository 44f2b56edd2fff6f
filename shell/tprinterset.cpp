/*
 * Shows the default printer and lets the user make another one the default. The window fills its
 * list once, at construction, and reads the default printer again after a change. Button1Click
 * sets the printer and starts Timer1; the timer's single tick then updates the label and reports
 * success, so the confirmation comes about a second after the change itself.
 */
#include "shell/tprinterset.h"

#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

Tprinterset* printerset() { return ui::SingleInstance<Tprinterset>::instance(); }

Tprinterset* Tprinterset::open()
{
    // The m_instance member registers the window while it exists, so a second call brings the open
    // one to the front.
    Tprinterset* w = printerset();
    if (!w)
        w = new Tprinterset;
    w->show();
    w->raise();
    return w;
}

// It has no parent to own it; WA_DeleteOnClose frees it when it is closed.
Tprinterset::Tprinterset() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ตั้งค่าPrinter"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setToolTip(QStringLiteral("เลือกPrinterแล้วกด SetDefaltprinter "));
    Label1 = new QLabel(this);
    Button1 = new QPushButton(QStringLiteral("SetDefaltprinter"), this);
    Button1->setToolTip(QStringLiteral("ตั้งค่าเริ่มต้น"));
    Button2 = new QPushButton(QStringLiteral("Download"), this);
    Button2->setToolTip(QStringLiteral("Download Driver"));
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &Tprinterset::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tprinterset::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &Tprinterset::Timer1Timer);
    FormCreate();
}

void Tprinterset::FormCreate()
{
    ComboBox1->addItems(platform::printers().names());
    // The first printer is preselected whether or not it is the default; the label tells which one
    // is.
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    showDefaultPrinter();
}

void Tprinterset::showDefaultPrinter()
{
    QString device = platform::printers().defaultPrinter();
    // Removes every comma in the name, not just one at the end: "A,B" is shown as "AB".
    device.remove(QLatin1Char(','));
    Label1->setText(QStringLiteral("  Printer เริ่มต้น == %1").arg(device));
}

void Tprinterset::Button1Click()
{
    const QString name = ComboBox1->currentText();
    // The text is empty when no printer is installed, as the list then has no entry.
    if (name.isEmpty()) {
        platform::dialogs().show(QStringLiteral("Choose a Printer first !"));
        return;
    }
    // On failure the timer is not started, so the label keeps its text and no success is reported.
    if (!platform::printers().setDefaultPrinter(name)) {
        platform::dialogs().message(QStringLiteral("ตั้งค่าPrinterเริ่มต้นไม่สำเร็จ\nCould not make \"%1\" the default printer.")
                                        .arg(name),
                                    platform::BoxKind::Warning);
        return;
    }
    // A second click within the second does not put the report off.
    if (!Timer1->isActive())
        Timer1->start();
}

void Tprinterset::Timer1Timer()
{
    showDefaultPrinter();
    // The timer repeats by itself. It is stopped before the message, since a box that runs an
    // event loop would let further ticks come in and open more boxes.
    Timer1->stop();
    platform::dialogs().show(QStringLiteral("ตั้งค่าเรียบร้อย"));
}

// The path brings its own leading slash, so SiteAddress is expected without one at its end.
void Tprinterset::Button2Click() { shellOpen(app().SiteAddress + QStringLiteral("/update/canon.zip")); }

void Tprinterset::closeEvent(QCloseEvent* e)
{
    // Closing gives the screen back to the main window, if there is one.
    if (Tmain* main = mainWindow())
        main->showMaximized();
    e->accept();
}

} // namespace shell
