#pragma once
#include <QChar>

class QLineEdit;

namespace shell {

// A password box that shows each typed character as mask ("#", "*") as the book's windows do.
void setPasswordCharacter(QLineEdit* edit, QChar mask);

} // namespace shell
