#pragma once
#include "db/connection.h"

#include <QString>
#include <QStringList>

// The one definition of the database file: every table, view, default row and lookup row.
// The installation maker, the test fixtures, the start-up upgrade and the re-creations all use it.
namespace db::schema {

// CREATE TABLE statement of one table of the book, by its name ("tball", "h3cut", "limit", ...).
// Throws DbError for a name that is not a table of the book.
QString createTableSql(const QString& table);
// Every table of the book, in creation order.
QStringList tableNames();
// Every stored query (view), in creation order.
QStringList viewNames();
// CREATE VIEW statement of one stored query, by its name ("h3", "qt3", "h2h2", ...). Throws DbError for an unknown name.
QString createViewSql(const QString& view);
// The tables created by the start-up upgrade when a file lacks them, in creation order.
QStringList upgradeTableNames();
// Empty when the file holds every table of the book (those the upgrade adds may be missing, as in a book of an
// earlier release); else the message that names the missing ones.
QString missingBookTables(Connection& c);

// Builds a complete new book into an empty file: tables, views, indexes, default and lookup rows. One transaction.
void createDatabase(Connection& c);
// The exchange template db/export.mdb: table tball (num, h, t, l, codeins).
void createExchangeTemplate(Connection& c);

// The start-up probe, before anything writes into the file or copies it: a read of cstr, then the check of the
// structure of every page (PRAGMA quick_check gives the single row "ok"). Changes nothing. Throws DbError for a
// missing file, a file that is no database and a file damaged anywhere; the text names the damage found.
void probe(Connection& c);

// Start-up upgrade of the local file: the backc step, the emenu step, then the missing tables.
void SchemaUpgrade(Connection& local);
// backc 19 -> 25 columns (back20 .. back25, each "0"). Errors end the step silently and leave the
// table as it was. Also the step the entry form repeats on a LAN client.
void upgradeBackc(Connection& c);
// emenu 30 -> 33 columns. Errors end the step silently.
void upgradeEmenu(Connection& c);
// Creates the tables of the upgrade list that the file lacks (acode with its default row). Throws DbError when a
// CREATE fails; then none of them is created.
void createMissingTables(Connection& c);
// The indexes of tball, tballcus or tballsum, for a step that takes nearly every row off the table a few thousand at a time,
// each in a short transaction of its own: with them off its transactions do not write every page of them again.
// It makes them again once its rows are gone; one that a failure left off is made again by the next such step.
// Both join an open transaction.
void dropIndexes(Connection& c, const QString& table);
bool indexesMissing(Connection& c, const QString& table);
void createMissingIndexes(Connection& c, const QString& table);
// ref with one column gains comname and total. Throws DbError on failure; then ref is left as it was.
void upgradeRef(Connection& c);

// The bet summary (tballsum per kind and number, tballkind per kind: the sum of the kind's amount column and the
// row count), kept in step with tball by triggers in the file. addBetSummary gives an older file the tables and
// triggers and fills them; rebuildBetSummary fills them again from tball. Both join an open transaction.
void addBetSummary(Connection& c);
// Whether the file's bet summary follows tball: its two tables and the three triggers that keep them (a file of an
// older release, or one whose tball was made again without them, is read through the totals views).
bool betSummaryKept(Connection& c);
void rebuildBetSummary(Connection& c);

// A condition that holds for the rows whose codeins is none of codes (or missing): the gaps between the codes.
// Appends its values to params.
// Two kinds' amounts side by side, one row per number of either, summed as the stored queries sum: num, h (the
// first table's firstAmount) and t2 (the second's secondAmount), a kind without the number giving NULL. One grouped
// query in place of a work table; the tables are names from the fixed family tables.
QString sideBySideSql(const QString& first, const QString& firstAmount, const QString& second,
                      const QString& secondAmount);

QString otherCodesCondition(const QStringList& codes, QVariantList& params);
// Whether table (tball or tballsum) holds such a row: one seek per gap in the table's index led by codeins.
bool holdsOtherCodes(Connection& c, const QString& table, const QStringList& codes);

// Turns the summary's triggers off on c inside its open write transaction, for a step that rewrites kinds' rows of
// tball at once; resume(codes) turns them on again and fills those kinds' summary rows from tball in one go. Call
// resume before the commit: other connections never see the triggers off (a rollback also ends the pause).
class SummaryPause {
public:
    explicit SummaryPause(Connection& c);
    SummaryPause(const SummaryPause&) = delete;
    SummaryPause& operator=(const SummaryPause&) = delete;
    // Deletes every row of tball. While paused SQLite clears the table and its index in one step instead of row by
    // row: the file's triggers on tball, which would stop that, are taken off until the resume and then put back as
    // they were, and the resume makes the whole summary again.
    void clearBetRows();
    // Deletes the rows of tball of codes. While paused the triggers are taken off as for clearBetRows: as long as
    // they exist SQLite deletes in two passes and tries each one's condition row by row, though they do nothing.
    void deleteBetRows(const QStringList& codes);
    // Whether the triggers are off: a file of an older release keeps its summary, if any, row by row meanwhile.
    bool active() const { return m_paused; }
    // While active: the caller has set code's summary rows itself to what the rows it leaves in tball give, and the
    // resume leaves them as they are.
    void keepInStep(const QString& code);
    // While active, about rows of tball that filter keeps (its values in params): before they leave, their sums come
    // off their kinds' and numbers' summary rows; once they have come, their sums go onto them. One grouped
    // statement per table in place of the triggers' row by row, leaving the summary as they would have; a no-op
    // while the triggers keep it.
    void rowsLeaving(const QString& filter, const QVariantList& params);
    void rowsArrived(const QString& filter, const QVariantList& params);
    void resume(const QStringList& codes);

private:
    void takeTriggersOff();
    // The rows of tball that filter keeps, grouped by kind and number into temp.summarystep.
    void groupRows(const QString& filter, const QVariantList& params);

    Connection& m_c;
    bool m_paused = false;
    bool m_cleared = false;
    bool m_triggersOff = false;
    QStringList m_triggers; // the CREATE statements of the triggers taken off
    QStringList m_inStep;
};

// The steps below run in one transaction, or inside the caller's when one is open on the connection.
// Drops and re-creates tball, tballcus and tblog (autoincrement from 1 again) with their indexes. A failed drop
// throws and changes nothing. The caller then inserts the tblog row "0".
void recreateBetTables(Connection& c);
// Drops and re-creates tball, then copies every tballcus row into it in id order.
void rebuildCurrentBook(Connection& c);

} // namespace db::schema
