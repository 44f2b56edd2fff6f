#pragma once
// The preview cut (PreviewCutKind): the split of one kind by a keep amount the dealer types, into scratch tables of
// the connection (TEMP tables "previewh3cut", "previewh3sent", "previewh3sent2" ..), so that trying amounts never
// touches the kept and sent tables of the latest real cut, which the prize check, the exports and the reports read.
// The bet book, the round records and the counters are never written. The preview's reports read the scratch
// tables on the same connection (one per file in the program).
#include "db/connection.h"
#include "layoff/cutengine.h"

#include <optional>

namespace layoff {

// The scratch tables of kind; the sent table without the limited numbers for h3, t3, l3, h2, l2 and t2 only.
CutTables previewTables(db::BetKind kind);
// Whether the kind's preview has the sent table without the limited numbers ("แยกเลขอั้น").
bool hasSentWithoutLimited(db::BetKind kind);
// Whether the kind's cut page rounds its sent amounts ("ปัดเศษ": h3, t3, l3, h2, l2).
bool roundsSentAmounts(db::BetKind kind);

// The kind's scratch tables made when missing and emptied (a cut page shown). Throws DbError.
void clearPreview(db::Connection& c, db::BetKind kind);
// One press of the kind's cut button in one transaction: the scratch tables emptied, the split by keep (S2 .. S6
// with the own limits and halfLimited), then the rounding when asked. Throws CutRefused for a keep below 0 and
// DbError; either way the scratch tables are as they were.
void PreviewCutKind(db::Connection& c, db::BetKind kind, int keep, bool halfLimited,
                    std::optional<Rounding> rounding = std::nullopt);
// "แบ่งยอดส่ง50%" on the preview, in one transaction.
void HalvePreview(db::Connection& c, db::BetKind kind);
// The scratch tables of all kinds dropped (the window closed).
void dropPreviewTables(db::Connection& c);

} // namespace layoff
