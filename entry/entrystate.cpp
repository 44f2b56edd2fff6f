#include "entry/entrystate.h"

namespace entry {

void EntryState::resetWindowValues()
{
    ArrowMenuItem = 0;
    ActiveMenuPage = 0;
    GridStartId = 0;
    LanAutoStartId = 0;
    LastIdBeforeEntry = 0;
    LastIdAfterEntry = 1;
    LastEntryRowCount = 0;
    GridHadRows = 0;
    DeleteDialogOpen = 0;
    DeleteModeArmed = 0;
    DeleteRangeMarked = DeleteToEndMarked = DeleteByTimeMarked = DeleteOneRowMarked = 0;
    PickedRowNumber.clear();
    PickedRowKind.clear();
    PickedRowRecNo = 0;
    MarkedRowRecNo = 0;
    RangeClickCount = 1;
    RangeFirstRecNo = RangeSecondRecNo = 0;
    RangeFirstNumber.clear();
    RangeSecondNumber.clear();
    GridClickPause = 0;
}

EntryState& state()
{
    static EntryState s;
    return s;
}

} // namespace entry
