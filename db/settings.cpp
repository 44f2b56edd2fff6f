/*
 * Turns the typed values of the one-row settings tables into stored text and back. The backc
 * getters inherited from BackcReaders come through text() to read(), while the other getters call
 * read() for one column or readRow() for a whole row addressed by position. Apart from
 * clearArrivalFlag(), setters format their value and end in write(). Each of these routes takes
 * its database from connection(), so one object works on one file. Text that does not parse comes
 * back as nullopt from the optional getters, while a missing row throws DbError.
 */
#include "db/settings.h"

#include "platform/paths.h"

#include "db/dataset.h"
#include "db/kinds.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

QString columnName(Back column)
{
    // The enum value is the column suffix: ArrivalFlag is 4 and gives "back4", and only 1 drops
    // its number. Renumbering an enumerator would silently redirect its setting to another column.
    const int n = int(column);
    return n == 1 ? QStringLiteral("back") : QStringLiteral("back%1").arg(n);
}

namespace settingtext {

std::optional<int> wholeNumber(const QString& text)
{
    bool ok = false;
    // The ok flag separates a stored "0" from text that does not parse, since toInt returns 0 for
    // both. The empty text, "12.5" and a number beyond the range of int all end as nullopt.
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

std::optional<double> decimalNumber(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

std::optional<double> keepLimit(const QString& text) { return decimalNumber(text); }

// The comparison is on text, not on a number: " 1 " is on, while "01" and "true" are off.
bool isOn(const QString& text) { return text.trimmed() == QLatin1String("1"); }

std::optional<bool> onOrOff(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<bool> onOrOffOrEmpty(const QString& text)
{
    // Must come before onOrOff, which would answer nullopt for the empty text.
    if (text.trimmed().isEmpty())
        return false;
    return onOrOff(text);
}

// Writes exactly the two texts that isOn and onOrOff recognise, so a flag survives the round trip.
QString of(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

} // namespace settingtext

namespace {

const QString kBackc = QStringLiteral("backc");
const QString kCstr = QStringLiteral("cstr");
const QString kDisp = QStringLiteral("disp");
const QString kAuto = QStringLiteral("auto");
const QString kAutocut = QStringLiteral("autocut");
const QString kLimit = QStringLiteral("limit");
const QString kAcode = QStringLiteral("acode");
const QString kChange = QStringLiteral("change");

// Builds the error without throwing it, so the throw stays visible in read, readRow and write.
DbError missingRow(const QString& table)
{
    return DbError(QStringLiteral("The settings table %1 has no row.").arg(table));
}

// An unknown text gives nullopt rather than a default role. isLanClient() then answers false,
// because an empty optional never equals Role::LanClient.
std::optional<Role> roleOf(const QString& text)
{
    const QString t = text.trimmed();
    if (t == QLatin1String("0"))
        return Role::Server;
    if (t == QLatin1String("1"))
        return Role::LanClient;
    return std::nullopt;
}

} // namespace

// The connection is only borrowed: it has to outlive this object.
Settings::Settings(Connection& connection) : m_connection(&connection) {}

Settings::Settings(FileRef file) : m_file(std::move(file)) {}

Connection& Settings::connection() const
{
    // A borrowed connection wins; the file is asked only when there is none. Asking at each call,
    // not in the constructor, is what lets the file open late.
    if (m_connection)
        return *m_connection;
    if (!m_file)
        throw DbError(QStringLiteral("The settings have no file."));
    return m_file->connection();
}

QString Settings::read(const QString& table, const QString& column) const
{
    // Table and column names cannot be bound as SQL parameters, so they go into the statement text
    // through quoted().
    const QVariant v =
        scalar(connection(), QStringLiteral("select %1 from %2").arg(quoted(column), quoted(table)));
    // An invalid QVariant is taken to mean that the table has no row.
    if (!v.isValid())
        throw missingRow(table);
    return Dataset::asText(v);
}

// "select *" returns the values in the table's own column order, and callers pick them by index.
// Reordering the columns of a table would therefore mix up its settings without an error.
QVector<QString> Settings::readRow(const QString& table) const
{
    QSqlQuery q(connection().database());
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("select * from %1").arg(quoted(table));
    if (!q.exec(sql))
        throw DbError(failureText(q.lastError(), q.driver()) + QStringLiteral(" [") + sql + QLatin1Char(']'));
    // The first row is the only one used.
    if (!q.next())
        throw missingRow(table);
    // The vector is as long as the table is wide. Callers use value(i), which yields an empty
    // string past the end, so a narrower table from another file does not break them.
    QVector<QString> texts(q.record().count());
    for (int i = 0; i < texts.size(); ++i)
        texts[i] = Dataset::asText(q.value(i));
    return texts;
}

void Settings::write(const QString& table, const QString& column, const QString& text)
{
    // There is no where clause because the table holds one row. Only the value is bound; the names
    // are quoted into the text, which matters for a name such as limit, a keyword in several SQL
    // dialects.
    const int rows = execute(connection(), QStringLiteral("update %1 set %2 = ?").arg(quoted(table), quoted(column)),
                             {text});
    // An update that matches nothing is no SQL error, so the row count is the only sign that the
    // row is gone.
    if (rows == 0)
        throw missingRow(table);
}

// ---- backc ------------------------------------------------------------------------------------------------------

QString Settings::text(Back column) const
{
    try {
        // The plain read is tried first, so the column count is looked up only after a failure.
        return read(kBackc, columnName(column));
    } catch (const DbError&) {
        // A file upgraded from an older release has back .. back25 only: back26 reads as empty.
        if (column == Back::HighlightOverLimit && connection().columnCount(kBackc) < int(Back::HighlightOverLimit))
            return QString();
        // Failures on other columns, or on a table that does have all 26, still reach the caller.
        throw;
    }
}

// A snapshot: values written after this call do not show in the returned row.
BackcRow Settings::backcRow() const { return BackcRow(readRow(kBackc)); }

void Settings::setText(Back column, const QString& text) { write(kBackc, columnName(column), text); }

void Settings::setSafetyCopyCounter(int counter) { setText(Back::SafetyCopyCounter, QString::number(counter)); }
void Settings::setTickCounter(int ticks) { setText(Back::TickCounter, QString::number(ticks)); }
void Settings::setRowsShown(int rows) { setText(Back::RowsShown, QString::number(rows)); }
void Settings::setArrivalFlag(bool on) { setText(Back::ArrivalFlag, settingtext::of(on)); }

bool Settings::clearArrivalFlag()
{
    // Testing and clearing happen in one statement, so nothing can slip in between as it could
    // with a read followed by a write. The parameters bind in order: the new "0", then the
    // expected "1". Zero rows simply means false here; missingRow is not thrown.
    return execute(connection(), QStringLiteral("update backc set back4 = ? where back4 = ?"),
                   {settingtext::of(false), settingtext::of(true)}) > 0;
}

void Settings::setTodGroupSplit(bool keptAsKeyed) { setText(Back::TodGroupSplit, settingtext::of(keptAsKeyed)); }
void Settings::setAutoSendMode(const QString& mode) { setText(Back::AutoSendMode, mode); }
void Settings::setAutoSendMinRows(int rows) { setText(Back::AutoSendMinRows, QString::number(rows)); }
void Settings::setCutRounds(int rounds) { setText(Back::CutRounds, QString::number(rounds)); }
void Settings::setHundredPanel(bool shown) { setText(Back::HundredPanel, settingtext::of(shown)); }
void Settings::setStartupEntryMenu(int menu) { setText(Back::StartupEntryMenu, QString::number(menu)); }
// QString::number keeps six significant digits by default: 12.5 is stored as "12.5", 12.3456789 as
// "12.3457".
void Settings::setTopTwoSpreadMargin(double percent) { setText(Back::TopTwoSpreadMargin, QString::number(percent)); }
void Settings::setTodSpreadMargin(double percent) { setText(Back::TodSpreadMargin, QString::number(percent)); }
void Settings::setLotteryVariant(int variant) { setText(Back::LotteryVariant, QString::number(variant)); }
void Settings::setHalvedLayoffsMark(const QString& mark) { setText(Back::HalvedLayoffs, mark); }
void Settings::setShowUpdate(bool on) { setText(Back::ShowUpdate, settingtext::of(on)); }
void Settings::setSendingIdentity(const QString& identity) { setText(Back::SendingIdentity, identity); }
void Settings::setChatImportClears(bool on) { setText(Back::ChatImportClears, settingtext::of(on)); }
void Settings::setHalfLimitedNumbers(bool on) { setText(Back::HalfLimitedNumbers, settingtext::of(on)); }
// Stored the other way round: "0" offers, "1" declined.
void Settings::setOffersLanReset(bool offered) { setText(Back::LanResetDeclined, settingtext::of(!offered)); }
void Settings::setCustomerSortByName(bool byName) { setText(Back::CustomerSortByName, settingtext::of(byName)); }
void Settings::setTransferRowLimit(int rows) { setText(Back::TransferRowLimit, QString::number(rows)); }
void Settings::setClosedNumberCheck(bool on) { setText(Back::ClosedNumberCheck, settingtext::of(on)); }
void Settings::setChatBottomBeforeTod(bool on) { setText(Back::ChatAmountOrder, settingtext::of(on)); }
void Settings::setDeleteAfterSending(bool on) { setText(Back::DeleteAfterSending, settingtext::of(on)); }
// The fallback for a file without back26 lives in text() only; this write addresses the column
// directly.
void Settings::setHighlightOverLimit(bool on) { setText(Back::HighlightOverLimit, settingtext::of(on)); }

// ---- cstr -------------------------------------------------------------------------------------------------------

QString Settings::dataFolder() const { return read(kCstr, QStringLiteral("cstr2")); }

std::optional<Role> Settings::role() const { return roleOf(read(kCstr, QStringLiteral("tran"))); }

DataLocation Settings::location() const
{
    // Reading both values with one statement keeps folder and role from the same state of the row.
    // Position 0 is cstr2 and position 1 is tran.
    const QVector<QString> row = readRow(kCstr);
    return {row.value(0), roleOf(row.value(1))};
}

void Settings::setDataFolder(const QString& folder)
{
    // A server's folder is reached under the share root: a name that would lead out of it is never stored.
    if (platform::Paths::isRefused(platform::Paths::nativePath(folder)))
        throw DbError(QStringLiteral("ชื่อเครื่องหรือ Ip ของServerไม่ถูกต้อง: ") + folder);
    // The folder is stored as the caller gave it; the native form serves only the check above.
    write(kCstr, QStringLiteral("cstr2"), folder);
}

void Settings::setRole(Role role)
{
    // LanClient becomes "1" and Server "0", the pair that roleOf reads back.
    write(kCstr, QStringLiteral("tran"), settingtext::of(role == Role::LanClient));
}

// ---- disp, auto -------------------------------------------------------------------------------------------------

std::optional<bool> Settings::askCustomerName() const
{
    return settingtext::onOrOff(read(kDisp, QStringLiteral("disp1")));
}

std::optional<bool> Settings::keySounds() const { return settingtext::onOrOff(read(kDisp, QStringLiteral("disp2"))); }
std::optional<bool> Settings::autoRun() const { return settingtext::onOrOff(read(kDisp, QStringLiteral("disp3"))); }

DisplayOptions Settings::displayOptions() const
{
    // Positions 0, 1 and 2 stand for disp1, disp2 and disp3, and must follow the table's column
    // order.
    const QVector<QString> row = readRow(kDisp);
    return {settingtext::onOrOff(row.value(0)), settingtext::onOrOff(row.value(1)), settingtext::onOrOff(row.value(2))};
}

void Settings::setAskCustomerName(bool on) { write(kDisp, QStringLiteral("disp1"), settingtext::of(on)); }
void Settings::setKeySounds(bool on) { write(kDisp, QStringLiteral("disp2"), settingtext::of(on)); }
void Settings::setAutoRun(bool on) { write(kDisp, QStringLiteral("disp3"), settingtext::of(on)); }

// The table auto has a disp1 of its own, unrelated to the one in disp behind askCustomerName().
std::optional<bool> Settings::autoInput() const { return settingtext::onOrOff(read(kAuto, QStringLiteral("disp1"))); }
void Settings::setAutoInput(bool on) { write(kAuto, QStringLiteral("disp1"), settingtext::of(on)); }

// ---- autocut ----------------------------------------------------------------------------------------------------

std::optional<bool> Settings::autoCutOn() const { return settingtext::onOrOff(read(kAutocut, QStringLiteral("ex"))); }

std::optional<int> Settings::autoCutInterval() const
{
    return settingtext::wholeNumber(read(kAutocut, QStringLiteral("tim")));
}

std::optional<int> Settings::autoCutCount() const
{
    return settingtext::wholeNumber(read(kAutocut, QStringLiteral("co")));
}

AutoCut Settings::autoCut() const
{
    // Expects the column order ex, tim, co.
    const QVector<QString> row = readRow(kAutocut);
    return {settingtext::onOrOff(row.value(0)), settingtext::wholeNumber(row.value(1)),
            settingtext::wholeNumber(row.value(2))};
}

void Settings::setAutoCutOn(bool on) { write(kAutocut, QStringLiteral("ex"), settingtext::of(on)); }
void Settings::setAutoCutInterval(int ms) { write(kAutocut, QStringLiteral("tim"), QString::number(ms)); }
void Settings::setAutoCutCount(int count) { write(kAutocut, QStringLiteral("co"), QString::number(count)); }

// ---- limit ------------------------------------------------------------------------------------------------------

std::optional<int> Settings::maxAmountPerEntry() const
{
    return settingtext::wholeNumber(read(kLimit, QStringLiteral("l1")));
}

void Settings::setMaxAmountPerEntry(int amount) { write(kLimit, QStringLiteral("l1"), QString::number(amount)); }

// ---- change -----------------------------------------------------------------------------------------------------

QVector<QString> Settings::payoutRateTexts() const
{
    QVector<QString> row = readRow(kChange);
    // Pads a short row with empty texts and cuts a long one, so callers may index 0 to 11 without
    // checking the size.
    row.resize(PayoutRateCount);
    return row;
}

void Settings::setPayoutRate(int position, int rate)
{
    // Also guards the index into kinds() below, and keeps 12 or more from falling through to "lb".
    if (position < 0 || position >= PayoutRateCount)
        throw DbError(QStringLiteral("There is no payout rate at position %1.").arg(position));
    // Positions below the number of kinds take the kind's code, so 3 writes h2; 10 is hb and 11 is
    // lb. The fixed 10 holds only while there are ten kinds. Writing goes by name but
    // payoutRateTexts() reads by position, so the table's column order has to match this mapping.
    const QString column = position < int(kinds().size()) ? QString::fromLatin1(kinds()[position].code)
                           : position == 10                ? QStringLiteral("hb")
                                                           : QStringLiteral("lb");
    write(kChange, column, QString::number(rate));
}

// ---- change2 ----------------------------------------------------------------------------------------------------

QVector<QString> Settings::keepLimitTexts() const
{
    QVector<QString> row = readRow(QStringLiteral("change2"));
    // Sized to the list of kinds, so a kind's index is valid even when the table is narrower; its
    // text is then empty, which keepLimit() reads as no limit.
    row.resize(int(kinds().size()));
    return row;
}

void Settings::setKeepLimit(BetKind kind, int limit)
{
    // Only a number can be stored this way, and 0 is a limit of zero, not the absence of one.
    write(QStringLiteral("change2"), codeOf(kind), QString::number(limit));
}

// ---- acode ------------------------------------------------------------------------------------------------------

QString Settings::settingsPasswordDigest() const { return read(kAcode, QStringLiteral("setpass")); }
QString Settings::confirmationCode() const { return read(kAcode, QStringLiteral("concode")); }
QString Settings::loginText() const { return read(kAcode, QStringLiteral("logintext")); }
QString Settings::newsAddress() const { return read(kAcode, QStringLiteral("newsurl")).trimmed(); }

QString Settings::siteAddress() const
{
    // Blanks go first, since one after the last "/" would hide it from the loop.
    QString address = read(kAcode, QStringLiteral("siteurl")).trimmed();
    // Removes every trailing slash, not just one: "host/a//" becomes "host/a". A text of slashes
    // alone shrinks to empty, where endsWith is false and the loop stops.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace db
