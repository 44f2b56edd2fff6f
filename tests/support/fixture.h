#pragma once
#include "db/connection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A fresh program folder made by the installation maker, removed afterwards.
class ProgramFolder {
public:
    ProgramFolder();
    // The folder with a trailing "/", as the program keeps its own folder.
    QString path() const;
    QString file(const QString& relative) const;
    QString dbPath() const { return file(QStringLiteral("db/quibrel.mde")); }
    QString connectionString() const;
    // A connection on the folder's database file.
    std::shared_ptr<db::Connection> connect() const;

private:
    QTemporaryDir m_dir;
};

// Text of one value read back from a file ("select x from t"), or "<null>" / "<none>".
QString readText(db::Connection& c, const QString& sql, const QVariantList& params = {});

} // namespace testsupport
