#pragma once
// The amounts the deduction cut removed, of one kind and round or of all its rounds, on the working file. The
// deduction cut window prepares the statement (cutlog rows of the kind and round, or qlog of the kind) and gives
// the text of its kind box and the chosen round item.
#include "reports/reportwindow.h"

namespace reports {

// What the deduction cut window asks for.
struct DeductionRoundRequest {
    QString statement; // cutlog rows of the kind and round, or qlog of the kind
    QVariantList params;
    QString kindText;  // the text of its kind box
    int roundItem = 0; // the chosen round item
    int allItem = 0;   // the item that stands for all rounds
};

class Trelogsent : public ReportWindow {
public:
    // On the working file (its own connection); nothing is read until the pages are asked for.
    Trelogsent(const QString& workingConnectionString, const DeductionRoundRequest& request);
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;
    // The deduction cut window leaves the main window as it is.
    void afterPreview() override {}

private:
    db::RowQuery m_rows;
    QString m_title;
};

// Its preview; the main window is not touched.
bool openDeductionRound(const QString& workingConnectionString, const DeductionRoundRequest& request);

} // namespace reports
