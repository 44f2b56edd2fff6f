/*
 * Opens and closes the network share of the program's db folder and reports each outcome in a
 * message box. Opening tries to add the share first and looks for the cause only when that fails.
 * Closing goes through the current share name and two older ones and gathers the failures into a
 * single report. Both handlers depend on lastError() of platform::system(), which a later call can
 * replace, so the order of calls matters.
 */
#include "lan/tsharef.h"

#include "platform/platform.h"
#include "shell/appstate.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace lan {

using shell::app;

namespace {

// Names both the share and the folder appended to AppFolder, so a change here moves the shared
// folder too.
const QString kShare = QStringLiteral("db");

platform::Dialogs& boxes() { return platform::dialogs(); }

} // namespace

Tsharef::Tsharef(QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the window, so it must be created with new, and no pointer to it may be
    // kept past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Restartserver"));
    setWindowTitle(QStringLiteral("Restartserver"));
    Button1 = new QPushButton(QStringLiteral("เปิดการทำงาน"), this);
    Button2 = new QPushButton(QStringLiteral("ปิดการทำงาน"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Button1);
    layout->addWidget(Button2);
    connect(Button1, &QPushButton::clicked, this, &Tsharef::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsharef::Button2Click);
}

void Tsharef::Button1Click()
{
    // The folder db under the program folder, without its trailing separator.
    const QString folder = app().AppFolder + kShare;
    boxes().show(QStringLiteral("ฐานข้อมูลปัจจุบันคือ") + folder);
    platform::System& system = platform::system();
    if (system.addShare(kShare, folder, 9)) {
        boxes().message(QStringLiteral("เปิดการทำงานเรียบร้อย"), platform::BoxKind::Plain, platform::Buttons::Ok,
                        QStringLiteral("เปิดการทำงานเรียบร้อย"));
        return;
    }
    // Taken before shareExists, which sets lastError itself and could replace the reason addShare
    // failed.
    const QString cause = system.lastError();
    if (system.shareExists(kShare)) {
        boxes().message(QStringLiteral("Server กำลังทำงานอยู่"), platform::BoxKind::Plain, platform::Buttons::Ok,
                        QStringLiteral("Server กำลังทำงานอยู่ ให้ปิดการทำงานก่อนเปิดการทำงาน"));
        return;
    }
    // Any other failure with its own cause (no Samba, a folder that cannot be shared, ...).
    boxes().message(QStringLiteral("เปิดการทำงานไม่สำเร็จ\n") + cause, platform::BoxKind::Error, platform::Buttons::Ok,
                    QStringLiteral("เปิดการทำงานไม่สำเร็จ"));
}

void Tsharef::Button2Click()
{
    platform::System& system = platform::system();
    QStringList failures;
    // The share of this release, and those older releases made.
    for (const QString& name : {kShare, QStringLiteral("db2"), QStringLiteral("quibrel")}) {
        // False means either no such share or a failed query; only the error text tells them
        // apart. A missing share is passed over, so closing twice still reports success.
        const bool exists = system.shareExists(name);
        if (!exists && !system.lastError().isEmpty()) {
            failures << system.lastError();
            break; // the shares cannot even be listed: the others cannot be either
        }
        // A failed delete does not end the loop: the remaining names are still tried.
        if (exists && !system.deleteShare(name))
            failures << system.lastError();
    }
    if (!failures.isEmpty()) {
        boxes().message(QStringLiteral("ปิดการทำงานของ Serverไม่สำเร็จ\n") + failures.join(QLatin1Char('\n')),
                        platform::BoxKind::Error, platform::Buttons::Ok, QStringLiteral("ปิดการทำงานของ Serverไม่สำเร็จ"));
        return;
    }
    boxes().message(QStringLiteral("ปิดการทำงานของ Serverเรียบร้อย "), platform::BoxKind::Plain, platform::Buttons::Ok,
                    QStringLiteral("ปิดการทำงานของ Serverเรียบร้อย"));
}

void Tsharef::closeEvent(QCloseEvent* e)
{
    // Released here because WA_DeleteOnClose destroys the window only after this handler has
    // returned.
    m_instance.release();
    QWidget::closeEvent(e);
}

} // namespace lan
