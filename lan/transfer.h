#pragma once
// What the transfers of the running program share without touching a file: whether one runs, the warnings shown,
// the last probe of the server; and whether this PC shows a network address. The transfer itself is
// lan/transferengine.h.
#include <QString>
#include <QStringList>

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
