/*
 * Changes the program password after checking the old one. FormCreate reads the stored value into
 * m_stored, Button1Click compares the typed old password with that copy, stores a hash of the new
 * one and closes the dialog on success.
 */
#include "shell/tchangepass.h"

#include "db/password.h"
#include "platform/platform.h"
#include "shell/passwordedit.h"
#include "ui/failures.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

Tchangepass* changepass() { return ui::SingleInstance<Tchangepass>::instance(); }

Tchangepass::Tchangepass(const QString& localConnectionString) : QDialog(nullptr)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("เปลี่ยนรหัสผ่าน"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    setPasswordCharacter(Edit1, QLatin1Char('*'));
    setPasswordCharacter(Edit2, QLatin1Char('*'));
    Button1 = new QPushButton(QStringLiteral("เปลี่ยนรหัส"), this);
    auto* layout = new QFormLayout(this);
    layout->addRow(new QLabel(QStringLiteral("รหัสเดิม"), this), Edit1);
    layout->addRow(new QLabel(QStringLiteral("รหัสใหม่"), this), Edit2);
    layout->addRow(Button1);
    connect(Button1, &QPushButton::clicked, this, &Tchangepass::Button1Click);
    FormCreate(localConnectionString);
}

void Tchangepass::FormCreate(const QString& localConnectionString)
{
    // qadd keeps the file for the life of the dialog, so the new hash goes to the file the old
    // value came from.
    qadd.setFile(db::File::make(localConnectionString));
    ui::runStep([&] {
        m_stored = db::storedPassword(*qadd.connection());
    });
}

void Tchangepass::Button1Click()
{
    // A mismatch leaves the dialog open for another try.
    if (!db::passwordMatches(m_stored, Edit1->text())) {
        platform::dialogs().message(QStringLiteral("รหัสผ่านเดิมไม่ถูกต้อง"), platform::BoxKind::Plain,
                                    platform::Buttons::Ok, QStringLiteral("โปรตรวจสอบอีกครั้ง"));
        return;
    }
    try {
        const QString hash = db::makePasswordHash(Edit2->text());
        db::storePassword(*qadd.connection(), hash);
        // Taken over after storePassword has returned, so a failed write leaves m_stored as it was
        // and the same old password is asked for at the next try.
        m_stored = hash;
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    platform::dialogs().message(QStringLiteral("เปลี่ยนรหัสผ่านสำเร็จ"), platform::BoxKind::Confirmation);
    close();
}

} // namespace shell
