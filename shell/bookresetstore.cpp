/*
 * Runs fixed statements on the caller's connection, each taking effect as it is executed. Several
 * methods need more than one, so a failure between them leaves half the work done unless the
 * caller's transaction is rolled back. Both ways of filling the book share copyInto, which gives
 * tball and tballcus the same rows.
 */
#include "shell/bookresetstore.h"

#include "db/dataset.h"

namespace shell {

namespace {
// Used for both the insert and the select, so that each value lands in the column it came from.
const QString kCopyColumns = QStringLiteral("num, h, t, l, cus, codeins");

void copyInto(db::Connection& c, const char* from)
{
    for (const char* table : {"tball", "tballcus"})
        db::execute(c, QStringLiteral("insert into %1 (%2) select %2 from %3 order by rowid")
                           .arg(QLatin1String(table), kCopyColumns, QLatin1String(from)));
}
} // namespace

qint64 BookResetStore::bookRows() const
{
    return db::scalar(m_c, QStringLiteral("select count(*) from tball")).toLongLong();
}

void BookResetStore::clearSent() { db::execute(m_c, QStringLiteral("delete from tballsent")); }

void BookResetStore::clearLocks() { db::execute(m_c, QStringLiteral("delete from ref")); }

void BookResetStore::clearRunningMarks()
{
    for (const char* table : {"cusexe", "cusexe2"})
        db::execute(m_c, QStringLiteral("delete from ") + QLatin1String(table));
}

void BookResetStore::startBatch() { db::execute(m_c, QStringLiteral("insert into tblog (s) values ('0')")); }

void BookResetStore::reloadFromSent()
{
    // Both tables are emptied first because copyInto only adds; addSamples relies on that to keep
    // the existing rows.
    db::execute(m_c, QStringLiteral("delete from tball"));
    db::execute(m_c, QStringLiteral("delete from tballcus"));
    copyInto(m_c, "tballsent");
}

void BookResetStore::addSamples() { copyInto(m_c, "tballsave2"); }

void BookResetStore::addServerRestartRows()
{
    db::execute(m_c, QStringLiteral("insert into tballsave2 (num) values ('77')"));
    db::execute(m_c, QStringLiteral("insert into tballsave2 (num) values ('87')"));
}

} // namespace shell
