#pragma once
// Mode 244, Line Input: one chat line's number (num) and its one to three amounts separated by "/" (n1), as the
// chat-line import feeds them or a clerk keys them.
#include "writers/plan.h"

namespace writers {

// The bets of writers/chatline.h for the line, in their order, each mirrored into tballcus, and one log row with
// their count. A line that makes no bet, or would lose one of its amounts, is refused with the reason. The 3-tod
// bet is stored under TodKey, the groups in the form TodGroupSplit gives them (as modes 1 and 24 store them).
// The box cbtl orders three amounts top/bottom/tod. No amount cap: the key handler caps each amount a clerk keys.
// LastAllInOneKind and the status line stay as they are.
Plan WriteLineInput(const EntryInput& in);

} // namespace writers
