#include "shell/tchangepass.h"

#include "db/password.h"
#include "platform/platform.h"
#include "shell/passwordedit.h"
#include "shell/steps.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

Tchangepass* changepass() { return SingleInstance<Tchangepass>::instance(); }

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
    qadd.setFile(db::File::make(localConnectionString));
    runStep([&] {
        qadd.open(QStringLiteral("select * from pass"));
        m_stored = qadd.text(0);
        qadd.close();
    });
}

void Tchangepass::Button1Click()
{
    if (!db::passwordMatches(m_stored, Edit1->text())) {
        platform::dialogs().message(QStringLiteral("รหัสผ่านเดิมไม่ถูกต้อง"), platform::BoxKind::Plain,
                                    platform::Buttons::Ok, QStringLiteral("โปรตรวจสอบอีกครั้ง"));
        return;
    }
    try {
        const QString hash = db::makePasswordHash(Edit2->text());
        qadd.exec(QStringLiteral("update pass set pass = ?"), {hash});
        m_stored = hash;
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return;
    }
    platform::dialogs().message(QStringLiteral("เปลี่ยนรหัสผ่านสำเร็จ"), platform::BoxKind::Confirmation);
    close();
}

} // namespace shell
