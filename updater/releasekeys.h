#pragma once
// The maker's release keys: the only keys whose signatures the updater accepts. They are part of the program,
// never read from the server, the database or a setting.
#include "updater/signify.h"

#include <QList>

namespace updater {

const QList<PublicKey>& releaseKeys();

} // namespace updater
