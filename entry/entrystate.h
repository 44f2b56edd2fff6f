#pragma once
// The global entry state of the bet entry form: what the form, the keying, the writers and other windows read
// and set while a form lives. The shared settings live in the session context, the form's stored options and the
// chat-line import's flag in the entry session.
#include "entry/modes.h"

#include <QString>
#include <QStringList>

namespace entry {

struct EntryState {
    // Role and LAN.
    QString LanClientMode;       // tran of cstr read at creation: "1" LAN client, "0" server or stand-alone
    int LanClientFlag = 0;       // 1 once a LAN client's form was created; never reset
    QString LanResetOffer;       // back20: "0" offers the LAN reset at show time
    QString ServerMachineName;   // characters 3 to 22 of cstr2
    // These outlast a closed form until the next form reads them again; what lives as long as one form (the mode
    // page, the arrow item, the grid window, the picks) lives in the form's parts, the mode, TodKey and the
    // customer in the entry session.
};

// The one entry state of the running program.
EntryState& state();

} // namespace entry
