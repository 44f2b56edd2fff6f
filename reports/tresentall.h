#pragma once
// "สรุปยอดส่งรวมสะสม": what every end-of-period cut round laid off (qsentall by lay-off group), on the working file.
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class Tresentall : public ReportWindow {
public:
    // Reads the rows (throws db::DbError).
    Tresentall();
    report::Document build() override;

private:
    db::Dataset qall;
};

// The menu's "10.ยอดส่ง จากการตัดยอดเกิน แบบอัตโนมัติ" (main window minimised) and the entry form's sent-total gauge
// (minimiseMain false); the main window is maximised after the preview either way.
bool openAccumulatedSent(bool minimiseMain);

} // namespace reports
