#pragma once
// "สรุปยอดข้อมูลทั้งหมดที่ส่งไปServer": every row this LAN client sent to the server (tballsent of this PC's file),
// streamed as the pages are shown.
#include "reports/reportwindow.h"

namespace reports {

class Tserverall : public ReportWindow {
public:
    // On the PC's own file (its own connection); nothing is read until the pages are asked for.
    explicit Tserverall(const QString& localConnectionString);
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;
};

} // namespace reports
