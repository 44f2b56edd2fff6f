#pragma once
// What one run of the main program works on: this PC's file and the working file (the server's on a LAN client that
// found it), the role, and the settings the windows share, read once. The main window makes it when it has chosen the
// working file and reads the settings again at login; windows and engines are given it (or what they need of it)
// when they are made, instead of reading program-wide values.
#include "db/connection.h"
#include "db/settings.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

// The settings the windows share, as typed values. Each is read from the file that holds it (the local file unless
// said otherwise); a text that is not what the setting takes keeps the value it had.
struct SessionSettings {
    int lotteryVariant = 0;          // back13: 0, 1 (three-digit heads), 2
    QString todGroupSplit;           // back5 as the writers take it: "0" groups stored sorted, else as keyed
    bool closedNumberCheck = false;  // back23: closed numbers refused at entry
    bool highlightOverLimit = false; // back26: totals reports mark amounts above the keep limit
    bool halfLimitedNumbers = false; // back19: a number with its own limit is kept half, laid off half
    bool customerSortByName = false; // back21 of the working file: customer lists by name, else by creation
    int transferRowLimit = 50;       // back22: rows at which a LAN client's entry form asks for a transfer

    bool operator==(const SessionSettings&) const = default;
};

class SessionContext : public QObject {
    Q_OBJECT
public:
    // The context of the program folder appFolder (with its trailing "/"): the local file db/quibrel.mde; the
    // working file is the local one until chooseWorkingFile() has found the server's.
    explicit SessionContext(const QString& appFolder, QObject* parent = nullptr);

    QString appFolder() const { return m_appFolder; }
    FileRef localFile() const { return m_local; }
    FileRef workingFile() const { return m_working; }
    QString localConnectionString() const { return m_local->connectionString(); }
    QString workingConnectionString() const { return m_working->connectionString(); }
    // Whether the working file is the server's (a LAN client that found it at start).
    bool serverFileFound() const { return m_serverFileFound; }

    Role role() const { return m_role; }
    bool isLanClient() const { return m_role == Role::LanClient; }
    // cstr2 as read at start ("\\host" on a LAN client, the program folder on a server).
    QString dataFolder() const { return m_dataFolder; }
    // The server's name on a LAN client: characters 3 to 22 of the data folder.
    QString serverName() const { return m_dataFolder.mid(2, 20); }
    // Set while a LAN client works without its server (its file was not there, or went away).
    bool serverOffline() const { return m_serverOffline; }
    void setServerOffline(bool offline);

    // Reads cstr of the local file and takes the server's file as the working file when the data folder holds one.
    // Throws DbError when cstr cannot be read (the working file stays the local one).
    void chooseWorkingFile();
    // Reads the shared settings again (at login, and after a window changed one behind the context's back).
    // Each value that cannot be read keeps the one it had.
    void readSettings();

    const SessionSettings& settings() const { return m_settings; }
    // The settings a window changes while the program runs: stored in the file, then the snapshot; throws DbError
    // (the snapshot then keeps the old value).
    void setTodGroupSplit(bool keptAsKeyed);
    void setClosedNumberCheck(bool on);
    void setHighlightOverLimit(bool on);
    void setHalfLimitedNumbers(bool on);
    void setCustomerSortByName(bool byName);
    void setLotteryVariant(int variant);
    // Settings a window stored itself, in a transaction of its own or on the file it works on (the lay-off windows,
    // the entry-menu setup, the tod grouping command, the customer window): change gives the snapshot what was
    // stored, without writing it again; settingsChanged() is emitted when anything differs.
    template <class F>
    void takeStored(F&& change)
    {
        SessionSettings next = m_settings;
        change(next);
        if (next == m_settings)
            return;
        m_settings = std::move(next);
        emit settingsChanged();
    }

    // The end-of-period cut is running: set when the menu's "ตัดยอด" opens the cut window, cleared when that window
    // closes, when the item is chosen again, or when the latest-round report has been looked at. The one selector of
    // the Parts that outlives a window; written only through setCutRunning().
    bool cutRunning() const { return m_cutRunning; }
    void setCutRunning(bool running);

    // Whether the sheet customers (names holding sheetNameMarker()) are listed too.
    enum class Sheets { LeftOut, Listed };
    // The customers of file as the lists show them: by name when customerSortByName, else in the order they were
    // made. Read now; throws DbError.
    QStringList customerNames(const FileRef& file, Sheets sheets) const;
    // The customers of the working file, sheet customers left out.
    QStringList customerNames() const { return customerNames(m_working, Sheets::LeftOut); }
    // "name" or "id2": the column of cus the customer lists are ordered by.
    QString customerOrderColumn() const;
    // "แผ่น": the part of a sheet customer's name that makes it one.
    static QString sheetNameMarker() { return QStringLiteral("แผ่น"); }

signals:
    // A shared setting changed (through one of the setters above, or readSettings()).
    void settingsChanged();
    void serverOfflineChanged(bool offline);
    void cutRunningChanged(bool running);

private:
    // A setting written by write into file, then into the snapshot; throws DbError before the snapshot changes.
    template <class V>
    void store(const FileRef& file, const std::function<void(Settings&)>& write, V SessionSettings::*field, V value);

    QString m_appFolder;
    FileRef m_local;
    FileRef m_working;
    bool m_serverFileFound = false;
    Role m_role = Role::Server;
    QString m_dataFolder;
    bool m_serverOffline = false;
    bool m_cutRunning = false;
    SessionSettings m_settings;
};

using SessionRef = std::shared_ptr<SessionContext>;

} // namespace db
