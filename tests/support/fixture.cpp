#include "tests/support/fixture.h"

#include "app/installer.h"
#include "db/dataset.h"

#include <QDir>

namespace testsupport {

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    install::makeProgramFolder(m_dir.path());
}

QString ProgramFolder::path() const { return QDir(m_dir.path()).absolutePath() + QLatin1Char('/'); }

QString ProgramFolder::file(const QString& relative) const { return path() + relative; }

QString ProgramFolder::connectionString() const
{
    return db::jetConnectionString(path() + QStringLiteral("db\\quibrel.mde"));
}

std::shared_ptr<db::Connection> ProgramFolder::connect() const { return db::Connection::open(connectionString()); }

QString readText(db::Connection& c, const QString& sql, const QVariantList& params)
{
    const QVariant v = db::scalar(c, sql, params);
    if (!v.isValid())
        return QStringLiteral("<none>");
    return v.isNull() ? QStringLiteral("<null>") : db::Dataset::asText(v);
}

} // namespace testsupport
