#pragma once
// The amounts the deduction cut removed, of one kind and round or of all its rounds, on the working file. The
// deduction cut window prepares the statement (cutlog rows of the kind and round, or qlog of the kind) and gives
// the text of its kind box and the chosen round item.
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class Trelogsent : public ReportWindow {
public:
    // allItem: the item that stands for all rounds. Reads the rows (throws db::DbError).
    Trelogsent(const QString& statement, const QVariantList& params, const QString& kindText, int roundItem,
               int allItem);
    report::Document build() override;
    // The deduction cut window leaves the main window as it is.
    void afterPreview() override {}

private:
    db::Dataset qall2;
    QString m_title;
};

// Its preview; the main window is not touched.
bool openDeductionRound(const QString& statement, const QVariantList& params, const QString& kindText, int roundItem,
                        int allItem);

} // namespace reports
