#pragma once
// "สรุปยอดส่งครั้งที่": what one end-of-period cut round, the latest round or all rounds laid off, on the working
// file. The undo window of the cut rounds prepares the statement (the rows of qsentall of one cod, or qsentallp) and
// gives its choice: the chosen position as text (R, "0" for the latest round) and the number of rounds (N).
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class Tsentout : public ReportWindow {
public:
    // Reads the rows (throws db::DbError).
    Tsentout(const QString& statement, const QVariantList& params, const QString& cutRoundText, int cutRoundCount);
    report::Document build() override;
    // The undo window does not minimise the main window: it stays as it is.
    void afterPreview() override {}

    // "สรุปยอดส่งล่าสุด" for "0", "สรุปยอดส่งครั้งที่.." + R up to N, "สรุปยอดส่งรวมทั้งหมด" beyond.
    static QString titleFor(const QString& cutRoundText, int cutRoundCount);

private:
    db::Dataset qall;
    QString m_title;
};

// Its preview; the main window is not touched.
bool openRoundSent(const QString& statement, const QVariantList& params, const QString& cutRoundText,
                   int cutRoundCount);

} // namespace reports
