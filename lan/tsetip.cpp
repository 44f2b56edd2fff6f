/*
 * Lets the user choose whether this PC works as the server or as a LAN client, and saves the
 * matching data folder and role in the local settings. The constructor builds the form and sets
 * the file that the save writes to; the first showing sets the focus and may lock the choice. A
 * successful save reports what was set, then closes this window and the main window, while a
 * refused name or failed save leaves the form open.
 */
#include "lan/tsetip.h"

#include "db/settings.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/tmain.h"
#include "ui/failures.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace lan {

using shell::app;

Tsetip::Tsetip(const QString& localConnectionString, QWidget* parent) : QWidget(parent, Qt::Window)
{
    // The window is deleted after it closes, so whoever opens it must not delete it again or rely
    // on a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("serversetup"));
    setWindowTitle(QStringLiteral("serversetup"));
    Label1 = new QLabel(QStringLiteral("Server Name  /   IP"), this);
    Edit1 = new QLineEdit(QStringLiteral("SERVER"), this);
    r1 = new QRadioButton(QStringLiteral("Server"), this);
    r2 = new QRadioButton(QStringLiteral("Lan"), this);
    Button1 = new QPushButton(QStringLiteral("บันทึก"), this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(r1, 0, 0);
    grid->addWidget(r2, 0, 1);
    grid->addWidget(Label1, 1, 0, 1, 2);
    grid->addWidget(Edit1, 2, 0, 1, 2);
    grid->addWidget(Button1, 3, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &Tsetip::Button1Click);
    FormCreate(localConnectionString);
}

void Tsetip::FormCreate(const QString& localConnectionString)
{
    qadd.setFile(db::File::make(localConnectionString));
}

void Tsetip::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can be shown again after being hidden; the start-up steps run at the first showing
    // only, so a later one leaves the user's choice alone.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void Tsetip::FormShow()
{
    Edit1->setFocus();
    // A PC named so is the server whatever is saved here (the start-up forces it).
    const QString name = app().LocalComputerName;
    if (name == QLatin1String("server") || name == QLatin1String("SERVER")) {
        r1->setChecked(true);
        r2->setChecked(false);
        r2->setEnabled(false);
    }
}

void Tsetip::Button1Click()
{
    QString folder;
    db::Role role = db::Role::Server;
    QString done;
    if (r1->isChecked()) {
        folder = app().AppFolder;
        role = db::Role::Server;
        done = QStringLiteral("Set_To_Server_Ok");
    } else if (r2->isChecked() && r2->isEnabled()) {
        // "\\" and the name name the server's folder under the share root: nothing else may get in.
        const QString server = Edit1->text().trimmed();
        if (!platform::Paths::validHostName(server)) {
            platform::dialogs().refuse(QStringLiteral("ชื่อเครื่องหรือ Ip ไม่ถูกต้อง: ") + Edit1->text());
            Edit1->setFocus();
            return;
        }
        // The literal is two backslashes, so SERVER gives \\SERVER.
        folder = QStringLiteral("\\\\") + server;
        role = db::Role::LanClient;
        done = QStringLiteral("Set_To_Lan_Ok");
    } else {
        // The constructor checks neither button, so a click without a choice ends here with
        // nothing saved.
        return;
    }
    // Folder and role go in together, so that a failure cannot leave the role of one kind with the
    // folder of the other.
    const bool saved = ui::changeInOneTransaction(qadd.file(), [&](db::Connection& c) {
        db::Settings local(c);
        local.setDataFolder(folder);
        local.setRole(role);
    });
    if (!saved)
        return;
    platform::dialogs().message(done, platform::BoxKind::Information);
    // Set before the main window is asked to close, so its close handling already finds it.
    app().QuietExit = 1;
    close();
    if (shell::Tmain* m = shell::mainWindow())
        m->close();
}

void Tsetip::closeEvent(QCloseEvent* e)
{
    // Released at the close itself, because the deletion follows only later from the event loop.
    m_instance.release();
    QWidget::closeEvent(e);
}

} // namespace lan
