#pragma once
// The transfer of a LAN client's bet rows into the server's file, without a window: the probe of the server, the
// lock row in the server's ref, and the copy.
//
// A copy loses no row and puts none on the server twice:
//  1. the local rows up to the last one now are read off the local book, in short steps, into a table of the
//     server's connection;
//  2. in one transaction on the server those without a receipt go into tball and tballcus, and every row's receipt
//     into tballrecv (this folder's sending identity, the row's id and its entry time): a row sent again meets its
//     receipt and is skipped;
//  3. a connection of its own finds the receipts in the server's file, then exactly those rows go into tballsent and
//     leave tball and tballcus, in short transactions on the local file;
//  4. the receipts of this sender go.
// A failure up to step 2 leaves both files as they were; one after step 2 leaves the rows on the server (with their
// receipts) and those not yet moved on the local file, and the next copy finds the receipts and only takes them off
// the local book.
#include "db/connection.h"
#include "lan/transfer.h"

#include <QString>
#include <functional>
#include <optional>

namespace lan::transfer {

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

// The bet rows waiting on this PC for a transfer. Throws db::DbError.
int waitingRows(db::Connection& local);

// Who sends into the server's file, as its first lock row says: the sender's address and, for a transfer by hand,
// its row count (empty for an automatic one).
struct Sender {
    QString address;
    QString total;
};
// nullopt while no lock row is there. Throws db::DbError.
std::optional<Sender> currentSender(const db::FileRef& server);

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
    int fresh = 0;   // of those, the rows that are new on the server
    QString lastNum; // the number of the last row sent
};

// The server's file went away, or another took its place, before the rows were safely in it: nothing of this copy
// is on the server, or what is there came with its receipts (the next copy only takes the rows off this PC).
class ServerFileChanged : public db::DbError {
public:
    using db::DbError::DbError;
};

// How far a copy has got, in percent: up to 10 the local rows are read; at 50 they are in the server's tball and
// tballcus and at 60 their receipts too, nothing committed yet; at 70 the server has committed them and they have
// been found in its file again; at 100 they have left the local book. rows: the rows of this copy.
using Progress = std::function<void(int percent, int rows)>;

// Copies every local row as described above. The local file is read and written in short steps only, so that an
// entry keyed meanwhile never waits long; its rows come after the last row of this copy and wait for the next one.
// The server's file is checked before anything is read for it and again before the commit. Throws
// ServerFileChanged or db::DbError; the files are then as the steps above say.
Sent send(const db::FileRef& local, const db::FileRef& server, const QString& identity, const Progress& progress = {});
// The same on connections of the calling thread's own, opened here and closed before it returns (a worker thread
// never takes the program's): a server's file that cannot be opened because it is not there throws
// ServerFileChanged.
Sent sendOnOwnConnections(const QString& localConnection, const QString& serverConnection, const QString& identity,
                          const Progress& progress);

} // namespace lan::transfer
