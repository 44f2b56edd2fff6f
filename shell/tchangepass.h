#pragma once
// The password window: changes the program password kept in table pass of the local file.
#include "db/dataset.h"
#include "ui/singleinstance.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace shell {

class Tchangepass : public QDialog {
    Q_OBJECT
public:
    // The password of the local file the connection string names.
    explicit Tchangepass(const QString& localConnectionString);

    QLineEdit* Edit1 = nullptr; // old password
    QLineEdit* Edit2 = nullptr; // new password
    QPushButton* Button1 = nullptr;
    db::Dataset qadd; // local: the program password

    void Button1Click();

private:
    void FormCreate(const QString& localConnectionString);
    ui::SingleInstance<Tchangepass> m_instance{this};
    QString m_stored;
};

Tchangepass* changepass();

} // namespace shell
