#pragma once
// The transfer of a LAN client's bet rows into the server's file, without a window: the probe of the server, the
// lock row in the server's ref, and the copy.
//
// A copy loses no row and puts none on the server twice:
//  1. in one transaction on the server, with the local book attached, the local rows up to the last one go into
//     tball and tballcus in one statement each, and their receipts into tballrecv (this folder's sending identity,
//     the row's id and its entry time): a row sent again meets its receipt and is skipped;
//  2. in one transaction on the local file exactly those rows go into tballsent and leave tball and tballcus;
//  3. the receipts of this sender go.
// A failure in step 1 leaves both files as they were; one after step 1 leaves the rows on both files, and the next
// copy finds their receipts and only takes them off the local book.
#include "db/connection.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lan::transfer {

// What the probe read on the server's file.
struct Probe {
    int rows2hh = 0;    // rows of 2hh
    int rowsSave2 = 0;  // rows of tballsave2
    int locks = 0;      // rows of ref: another transfer seems to run
    QString lockHolder; // comname of the first ref row
    // A new database file holds rows in both tables; one of them with rows is enough.
    bool reachable() const { return rows2hh > 0 || rowsSave2 > 0; }
};

// Counts the rows of 2hh, tballsave2 and ref on the server's file and reads the first lock holder; what cannot be
// read keeps its value in start (a server that cannot be reached gives start back).
Probe probe(const db::FileRef& server, Probe start = {});

// A transfer's token: eight upper-case hexadecimal digits, each drawn uniformly.
QString drawToken();

// This program folder's identity as a sender (backc.back16 of the local file), made at its first transfer. A copy
// of the folder in another place or on another computer makes its own, so two senders never share one.
QString sendingIdentity(db::Connection& local);

// The id of the first local bet row whose number is empty, or nullopt.
std::optional<qint64> firstRowWithoutNumber(db::Connection& local);

// The lock: taken, or refused because another transfer holds it (holder: its address).
struct Lock {
    bool taken = false;
    QString holder;
};

// Takes the lock row in one transaction (total: the row count of a transfer by hand, none for an automatic one).
// Rows this program left behind go first; clearOthers (the user has said that no other PC is sending) removes every
// other row too; otherwise another's row refuses the lock. Throws db::DbError.
Lock takeLock(const db::FileRef& server, const QString& token, const QString& address, std::optional<int> total,
              bool clearOthers);
// Removes this transfer's lock row, and no other. A row that cannot be removed now is removed by the next takeLock.
void releaseLock(const db::FileRef& server, const QString& token);

struct Sent {
    int rows = 0;    // the local rows sent (some an earlier copy may have put there already), now off the local book
    QString lastNum; // the number of the last row sent
};

// Copies every local row as described above; progress(k, n) as the n rows go into the server's transaction (half way
// once they are in tball and tballcus, all once their receipts are). Throws db::DbError; the files are then as the
// steps above say.
Sent send(const db::FileRef& local, const db::FileRef& server, const QString& identity,
          const std::function<void(int k, int n)>& progress = {});

// The address panel of the main window reads "Ip= " and this PC's address: without one, or with only the loopback
// address, the PC has no network.
bool networkAddressShown(const QString& panel);

// What the transfers of the running program keep (one entry form at a time sends).
struct State {
    bool running = false;         // a transfer is under way: the timers and the button leave it alone
    int warningCount = 0;         // TransferWarningCount: the connection warnings shown so far, never reset
    Probe lastProbe;              // the automatic transfer keeps the lock count of the last probe it could read
    QStringList leftLocks;        // tokens of lock rows that could not be removed
};
State& state();

} // namespace lan::transfer
