#pragma once
// A failed read or write of the prize windows: the clerk is told once, in Thai, what could not be done; the
// driver's text (with its statement) goes to the log only.
#include "db/connection.h"

#include <QString>

namespace prize {

void showFailure(const QString& what, const db::DbError& e);

} // namespace prize
