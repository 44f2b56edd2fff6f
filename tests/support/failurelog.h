#pragma once
// The text of the program folder's failure log as it stands, for the tests of programs with windows.
#include "ui/failures.h"

#include <QFile>
#include <QString>

namespace testsupport {

inline QString failureLogText()
{
    QFile f(ui::FailureLog::path());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace testsupport
