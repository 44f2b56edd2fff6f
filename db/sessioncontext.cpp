/*
 * Picks the database file a run works on and keeps one in-memory snapshot of the shared settings,
 * so that readers need no query of their own. chooseWorkingFile() has to run before
 * readSettings(), because the customer sort order is read from whichever file is then the working
 * one. Each setter writes to its file first and changes the snapshot after, and the signals go out
 * once the new state is in place.
 */
#include "db/sessioncontext.h"

#include "db/dataset.h"
#include "platform/paths.h"

#include <QFileInfo>

namespace db {

namespace {

// A reading that fails keeps the value the snapshot had: the setting is read again at the next login.
template <class F>
void keeping(F&& read)
{
    try {
        read();
    } catch (const DbError&) {
    }
}

} // namespace

// m_working is initialised from m_local, so m_local must stay declared before it in the class.
SessionContext::SessionContext(const QString& appFolder, QObject* parent)
    : QObject(parent), m_appFolder(appFolder),
      m_local(File::make(jetConnectionString(appFolder + QStringLiteral("db\\quibrel.mde")))), m_working(m_local)
{
}

void SessionContext::setServerOffline(bool offline)
{
    if (offline == m_serverOffline)
        return;
    m_serverOffline = offline;
    emit serverOfflineChanged(offline);
}

// The reset to the local file comes before the read that can throw; after a throw, the folder and
// role keep their earlier values.
void SessionContext::chooseWorkingFile()
{
    m_working = m_local;
    m_serverFileFound = false;
    const DataLocation where = Settings(m_local).location();
    m_dataFolder = where.dataFolder;
    m_role = where.role.value_or(Role::Server);
    const QString serverFile = m_dataFolder + QStringLiteral("\\db\\quibrel.mde");
    if (m_dataFolder.isEmpty() || !QFileInfo(platform::Paths::nativePath(serverFile)).isFile())
        return;
    const QString cs = jetConnectionString(serverFile);
    // Set before the comparison, so it is also true when the data folder leads back to the local
    // file; m_working then goes on sharing m_local.
    m_serverFileFound = true;
    if (!sameFile(cs, m_local->connectionString()))
        m_working = File::make(cs);
}

void SessionContext::readSettings()
{
    Settings local(m_local);
    // If the row itself cannot be read, this whole group keeps its values; the sort order below
    // has its own guard, so one failing file does not block the other.
    keeping([&] {
        const BackcRow row = local.backcRow();
        if (const auto v = row.lotteryVariant())
            m_settings.lotteryVariant = *v;
        m_settings.todGroupSplit = row.text(Back::TodGroupSplit);
        if (const auto v = row.closedNumberCheck())
            m_settings.closedNumberCheck = *v;
        if (const auto v = row.highlightOverLimit())
            m_settings.highlightOverLimit = *v;
        m_settings.halfLimitedNumbers = row.halfLimitedNumbers();
        // Zero or a negative count is passed over: a stored 0 leaves the default 50 in place on
        // the first read.
        if (const auto v = row.transferRowLimit(); v && *v > 0)
            m_settings.transferRowLimit = *v;
    });
    keeping([&] { m_settings.customerSortByName = Settings(m_working).customerSortByName(); });
    emit settingsChanged();
}

template <class V>
void SessionContext::store(const FileRef& file, const std::function<void(Settings&)>& write, V SessionSettings::*field,
                           V value)
{
    Settings settings(file);
    write(settings);
    m_settings.*field = value;
    // Emitted even when value equals the old one, unlike takeStored().
    emit settingsChanged();
}

void SessionContext::setTodGroupSplit(bool keptAsKeyed)
{
    store(m_local, [&](Settings& s) { s.setTodGroupSplit(keptAsKeyed); }, &SessionSettings::todGroupSplit,
          settingtext::of(keptAsKeyed));
}

void SessionContext::setClosedNumberCheck(bool on)
{
    store(m_local, [&](Settings& s) { s.setClosedNumberCheck(on); }, &SessionSettings::closedNumberCheck, on);
}

void SessionContext::setHighlightOverLimit(bool on)
{
    store(m_local, [&](Settings& s) { s.setHighlightOverLimit(on); }, &SessionSettings::highlightOverLimit, on);
}

void SessionContext::setHalfLimitedNumbers(bool on)
{
    store(m_local, [&](Settings& s) { s.setHalfLimitedNumbers(on); }, &SessionSettings::halfLimitedNumbers, on);
}

void SessionContext::setCustomerSortByName(bool byName)
{
    // Goes to the working file, where readSettings() looks for it; the other setters write to the
    // local one.
    store(m_working, [&](Settings& s) { s.setCustomerSortByName(byName); }, &SessionSettings::customerSortByName,
          byName);
}

void SessionContext::setLotteryVariant(int variant)
{
    store(m_local, [&](Settings& s) { s.setLotteryVariant(variant); }, &SessionSettings::lotteryVariant, variant);
}

} // namespace db

namespace db {

namespace {

// Tells whether kept changed, so that a repeated setCutRunning(true) emits nothing.
template <class T>
bool taking(T& kept, T value)
{
    if (kept == value)
        return false;
    kept = value;
    return true;
}

} // namespace

void SessionContext::setCutRunning(bool running)
{
    if (taking(m_cutRunning, running))
        emit cutRunningChanged(running);
}

QString SessionContext::customerOrderColumn() const
{
    return m_settings.customerSortByName ? QStringLiteral("name") : QStringLiteral("id2");
}

QStringList SessionContext::customerNames(const FileRef& file, Sheets sheets) const
{
    Dataset names;
    names.setFile(file);
    if (sheets == Sheets::Listed)
        names.open(QStringLiteral("select name from cus order by ") + customerOrderColumn());
    else
        names.open(QStringLiteral("select name from cus where name not like ? order by ") + customerOrderColumn(),
                   {QLatin1Char('%') + sheetNameMarker() + QLatin1Char('%')});
    QStringList out;
    for (names.first(); !names.eof(); names.next())
        out << names.field(0).toString();
    return out;
}

} // namespace db
