#pragma once
#include <QChar>

class QLineEdit;

namespace shell {

// A password box that shows each typed character as mask: "#" in the login window, "*" in the password window.
void setPasswordCharacter(QLineEdit* edit, QChar mask);

} // namespace shell
