/*
 * Gives each test a program folder of its own without paying for an installation every time. The
 * first ProgramFolder of a test program makes one template installation; that one and the later
 * ones copy the template into their own temporary folder. Tests can therefore change or damage
 * their files freely. readText turns one database value into text for comparisons.
 */
#include "tests/support/fixture.h"

#include "app/installer.h"
#include "db/dataset.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

namespace {

// The installation is made once per test program; each case copies it.
const QString& templateFolder()
{
    static QTemporaryDir dir;
    // If the making throws, the static stays uninitialised and the next call tries again.
    static const bool made = [] {
        if (!dir.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        install::makeProgramFolder(dir.path());
        return true;
    }();
    (void)made;
    static const QString path = dir.path();
    return path;
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo& e : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            copyTree(e.filePath(), target);
        } else if (!QFile::copy(e.filePath(), target)) {
            throw std::runtime_error("cannot copy " + e.filePath().toStdString());
        } else {
            QFile(target).setPermissions(e.permissions());
        }
    }
}

} // namespace

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot make a temporary folder");
    copyTree(templateFolder(), m_dir.path());
}

// absolutePath has no trailing "/" of its own, so exactly one is added and file can append
// directly.
QString ProgramFolder::path() const { return QDir(m_dir.path()).absolutePath() + QLatin1Char('/'); }

QString ProgramFolder::file(const QString& relative) const { return path() + relative; }

QString ProgramFolder::connectionString() const
{
    return db::jetConnectionString(path() + QStringLiteral("db\\quibrel.mde"));
}

std::shared_ptr<db::Connection> ProgramFolder::connect() const { return db::Connection::open(connectionString()); }

QString readText(db::Connection& c, const QString& sql, const QVariantList& params)
{
    // An invalid value means no row was found, a null one that the row's column is empty.
    const QVariant v = db::scalar(c, sql, params);
    if (!v.isValid())
        return QStringLiteral("<none>");
    return v.isNull() ? QStringLiteral("<null>") : db::Dataset::asText(v);
}

} // namespace testsupport
