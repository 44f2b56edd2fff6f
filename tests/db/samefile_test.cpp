// Whether two connection strings name one file: the windows that work on the local and the working file hold one
// handle when a server's data folder is its program folder.
#include "db/connection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SameFile, SpellingsOfOneFileAreOneFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/db")));
    QFile made(dir.filePath(QStringLiteral("a/db/quibrel.mde")));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))));
    const auto at = [&](const char* folder) {
        return db::jetConnectionString(dir.filePath(QLatin1String(folder)) + QStringLiteral("\\db\\quibrel.mde"));
    };
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"a", "a", true},
        {"a", "a/../a", true},
        {"a", "b", true},     // through a link
        {"a", "c", false},    // missing: compared as written
        {"c", "c/.", true},   // both missing, one path
        {"c", "d", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::sameFile(at(c.a), at(c.b)), c.same) << c.a << " " << c.b;
}

} // namespace
