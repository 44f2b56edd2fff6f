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
    m_serverFileFound = true;
    if (!sameFile(cs, m_local->connectionString()))
        m_working = File::make(cs);
}

void SessionContext::readSettings()
{
    Settings local(m_local);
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
        if (const auto v = row.transferRowLimit(); v && *v > 0)
            m_settings.transferRowLimit = *v;
    });
    keeping([&] { m_settings.customerSortByName = Settings(m_working).customerSortByName(); });
    emit settingsChanged();
}

void SessionContext::setTodGroupSplit(bool keptAsKeyed)
{
    Settings(m_local).setTodGroupSplit(keptAsKeyed);
    m_settings.todGroupSplit = settingtext::of(keptAsKeyed);
    emit settingsChanged();
}

void SessionContext::setClosedNumberCheck(bool on)
{
    Settings(m_local).setClosedNumberCheck(on);
    m_settings.closedNumberCheck = on;
    emit settingsChanged();
}

void SessionContext::setHighlightOverLimit(bool on)
{
    Settings(m_local).setHighlightOverLimit(on);
    m_settings.highlightOverLimit = on;
    emit settingsChanged();
}

void SessionContext::setHalfLimitedNumbers(bool on)
{
    Settings(m_local).setHalfLimitedNumbers(on);
    m_settings.halfLimitedNumbers = on;
    emit settingsChanged();
}

void SessionContext::setCustomerSortByName(bool byName)
{
    Settings(m_working).setCustomerSortByName(byName);
    m_settings.customerSortByName = byName;
    emit settingsChanged();
}

void SessionContext::setLotteryVariant(int variant)
{
    Settings(m_local).setLotteryVariant(variant);
    m_settings.lotteryVariant = variant;
    emit settingsChanged();
}

} // namespace db

namespace db {

namespace {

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
