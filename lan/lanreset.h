#pragma once
// The reset a LAN client's entry form offers at its show: the clerk starts on an empty book, the rows not yet sent
// to the server dropped after a safety copy.
#include "db/sessioncontext.h"

namespace lan {

// On a LAN client whose settings still offer it (backc.back20 "0"): asks, saying how many rows the reset drops. A
// "no" stops the offer for good; a "yes" makes the safety copy "R", then empties the book, the cut and sent tables
// and the counters of the local file in one transaction and starts the running time afresh. True when it reset
// (the caller reads its book again). Throws db::DbError; a copy that fails was reported and stops the reset.
bool offerLanReset(db::SessionContext& context);

} // namespace lan
