#pragma once
// The winners report of one kind (Tcheckre, report h3right): each customer's winning bets of the kind, with the rate
// and what is paid, and the total payout. A bet that wins more than once shows its count after the number and is
// paid that many times.
#include "prize/exportstore.h"
#include "prize/winningrules.h"
#include "reports/reportwindow.h"

namespace prize {

class Tcheckre : public reports::ReportWindow {
public:
    // On file (the working book), the winners of kind under rules; the bets are read by build().
    Tcheckre(db::FileRef file, WinningRules rules, db::BetKind kind);
    report::Document build() override;
    // Opened from the prize-check window: the main window stays as it is.
    void afterPreview() override {}

    // The report's rows: name, num, h, ch3, pay (ch3 x h x times), thai.
    static report::Rows rowsOf(const QList<WinningBet>& bets);

private:
    WinningRules m_rules;
    db::BetKind m_kind;
};

// OpenReportWindow of it, the main window left as it is. True when the preview was shown.
bool openWinnersReport(db::FileRef file, const WinningRules& rules, db::BetKind kind);

} // namespace prize
