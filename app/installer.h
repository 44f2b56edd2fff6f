#pragma once
#include <QString>

namespace install {

// Makes a ready program folder at dir: the database, the exchange template, the safety-copy folders and the
// sound files; links the programs found in programsFolder (empty: none). Throws std::runtime_error on failure.
void makeProgramFolder(const QString& dir, const QString& programsFolder = QString());

} // namespace install
