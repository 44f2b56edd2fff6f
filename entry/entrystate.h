#pragma once
// The global entry state of the bet entry form: what the form, the keying, the writers and other windows read
// and set while a form lives. The shared settings live in the session context, the form's stored options and the
// chat-line import's flag in the entry session.
#include "entry/modes.h"

#include <QString>
#include <QStringList>

namespace entry {

struct EntryState {
    // Modes and pages.
    quint8 ArrowMenuItem = 0;    // 0 none, 22 .. 29
    quint8 ActiveMenuPage = 0;   // MenuPage

    // Role and LAN.
    QString LanClientMode;       // tran of cstr read at creation: "1" LAN client, "0" server or stand-alone
    int LanClientFlag = 0;       // 1 once a LAN client's form was created; never reset
    QString LanResetOffer;       // back20: "0" offers the LAN reset at show time
    QString ServerMachineName;   // characters 3 to 22 of cstr2

    // Grid window and entry bookkeeping.
    int RowsShown = 0;
    double GridStartId = 0;
    double LanAutoStartId = 0;
    int LastIdBeforeEntry = 0;
    int LastIdAfterEntry = 0;
    int LastEntryRowCount = 0;
    int GridHadRows = 0;

    // Grid picking and the delete dialog.
    int DeleteDialogOpen = 0;
    int DeleteModeArmed = 0;
    int DeleteRangeMarked = 0, DeleteToEndMarked = 0, DeleteByTimeMarked = 0, DeleteOneRowMarked = 0;
    QString PickedRowNumber, PickedRowKind;
    int PickedRowRecNo = 0;
    int MarkedRowRecNo = 0;
    int RangeClickCount = 1;
    int RangeFirstRecNo = 0, RangeSecondRecNo = 0;
    QString RangeFirstNumber, RangeSecondNumber;
    quint8 GridClickPause = 0;

    // The values that live only as long as one form: a new form starts them afresh. The others (the role flags,
    // the settings) outlast a closed form until the next form reads them again; the mode, TodKey and the customer
    // live in the entry session.
    void resetWindowValues();
};

// The one entry state of the running program.
EntryState& state();

} // namespace entry
