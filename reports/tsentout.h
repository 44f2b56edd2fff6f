#pragma once
// "สรุปยอดส่งครั้งที่": what one end-of-period cut round, the latest round or all rounds laid off, on the working
// file. The undo window of the cut rounds prepares the statement (the rows of qsentall of one cod, or qsentallp) and
// gives its choice: the chosen position as text (R, "0" for the latest round) and the number of rounds (N).
#include "reports/reportwindow.h"

namespace reports {

// What the undo window asks for.
struct RoundSentRequest {
    QString statement;   // the rows of qsentall of one cod, or qsentallp
    QVariantList params;
    QString cutRoundText; // R
    int cutRoundCount = 0; // N
};

class Tsentout : public ReportWindow {
public:
    // On the working file (its own connection); nothing is read until the pages are asked for.
    Tsentout(const QString& workingConnectionString, const RoundSentRequest& request);
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;
    // The undo window does not minimise the main window: it stays as it is.
    void afterPreview() override {}

    // "สรุปยอดส่งล่าสุด" for "0", "สรุปยอดส่งครั้งที่.." + R up to N, "สรุปยอดส่งรวมทั้งหมด" beyond.
    static QString titleFor(const QString& cutRoundText, int cutRoundCount);

private:
    db::RowQuery m_rows;
    QString m_title;
};

// Its preview; the main window is not touched.
bool openRoundSent(const QString& workingConnectionString, const RoundSentRequest& request);

} // namespace reports
