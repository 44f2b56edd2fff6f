/*
 * Splits one bet kind into temporary tables for a trial, then optionally rounds or halves what
 * would be sent. Each entry point creates the tables it needs and does its work in one
 * transaction. Nothing is remembered between calls except the table contents: names are derived
 * from the kind again each time, and halving works on the rows the last split left.
 */
#include "layoff/previewcutengine.h"

#include "db/dataset.h"

namespace layoff {

using db::BetKind;

namespace {

QString scratch(BetKind kind, const char* suffix)
{
    return QStringLiteral("preview") + db::codeOf(kind) + QLatin1String(suffix);
}

void makeTables(db::Connection& c, BetKind kind)
{
    const CutTables t = previewTables(kind);
    const QString a = db::amountColumn(kind);
    c.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (num TEXT, %2 REAL DEFAULT 0, codeins TEXT)").arg(t.kept, a));
    c.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (num TEXT, %2 REAL DEFAULT 0, rep INTEGER)").arg(t.sent, a));
    // An empty name marks a kind that has no third table; callers looping over the three names
    // must skip it too.
    if (!t.sentWithoutLimited.isEmpty())
        c.run(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (num TEXT, %2 REAL DEFAULT 0, rep TEXT)")
                  .arg(t.sentWithoutLimited, a));
    // The rounding and the halving meet the tables number by number.
    for (const QString& table : {t.kept, t.sent})
        c.run(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.%1num ON %1 (num)").arg(table));
}

} // namespace

bool hasSentWithoutLimited(BetKind kind)
{
    switch (kind) {
    case BetKind::H3:
    case BetKind::T3:
    case BetKind::L3:
    case BetKind::H2:
    case BetKind::L2:
    case BetKind::T2: return true;
    default: return false;
    }
}

bool roundsSentAmounts(BetKind kind) { return hasSentWithoutLimited(kind) && kind != BetKind::T2; }

CutTables previewTables(BetKind kind)
{
    return {scratch(kind, "cut"), scratch(kind, "sent"), hasSentWithoutLimited(kind) ? scratch(kind, "sent2") : QString()};
}

void clearPreview(db::Connection& c, BetKind kind)
{
    // Creation runs before the transaction opens, so a later rollback restores the rows but does
    // not remove the tables.
    makeTables(c, kind);
    const CutTables t = previewTables(kind);
    db::Transaction tx(c);
    for (const QString& table : {t.kept, t.sent, t.sentWithoutLimited})
        if (!table.isEmpty())
            db::execute(c, QStringLiteral("DELETE FROM ") + table);
    tx.commit();
}

void PreviewCutKind(db::Connection& c, BetKind kind, int keep, bool halfLimited, std::optional<Rounding> rounding)
{
    // Checked before any table is made or touched; 0 is a valid keep amount.
    if (keep < 0)
        throw CutRefused(QStringLiteral("จำนวนที่ต้องการเก็บต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป"));
    makeTables(c, kind);
    const CutTables t = previewTables(kind);
    CutOptions o;
    o.halfLimited = halfLimited;
    o.keptTable = t.kept;
    o.sentTable = t.sent;
    o.sentWithoutLimitedTable = t.sentWithoutLimited;
    db::Transaction tx(c);
    SplitKeptAndSent(c, kind, keep, o);
    // Rounding comes after the split because it reworks the sent rows the split has just written,
    // and shares its transaction so a failure undoes both.
    if (rounding)
        RoundSentAmounts(c, kind, t, *rounding);
    tx.commit();
}

void HalvePreview(db::Connection& c, BetKind kind)
{
    makeTables(c, kind);
    db::Transaction tx(c);
    HalveSentAmounts(c, kind, previewTables(kind));
    tx.commit();
}

void dropPreviewTables(db::Connection& c)
{
    // Covers every kind, previewed or not, so IF EXISTS is needed. The temp. prefix keeps the drop
    // from falling through to a permanent table of the same name.
    for (const db::KindInfo& k : db::kinds()) {
        const CutTables t = previewTables(k.kind);
        for (const QString& table : {t.kept, t.sent, t.sentWithoutLimited})
            if (!table.isEmpty())
                c.run(QStringLiteral("DROP TABLE IF EXISTS temp.") + table);
    }
}

} // namespace layoff
