#pragma once
// "สรุปยอดส่งรวมสะสม": what every end-of-period cut round laid off (qsentall by lay-off group), on the working file.
#include "reports/reportwindow.h"

namespace db {
class SessionContext;
}

namespace reports {

class Tresentall : public ReportWindow {
public:
    // On the working file (its own connection); nothing is read until the pages are asked for.
    explicit Tresentall(const QString& workingConnectionString);
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;
};

// The menu's "10.ยอดส่ง จากการตัดยอดเกิน แบบอัตโนมัติ" (main window minimised) and the entry form's sent-total gauge
// (minimiseMain false); the main window is maximised after the preview either way.
bool openAccumulatedSent(const db::SessionContext& session, bool minimiseMain);

} // namespace reports
