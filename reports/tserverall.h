#pragma once
// "สรุปยอดข้อมูลทั้งหมดที่ส่งไปServer": every row this LAN client sent to the server (tballsent of this PC's file).
#include "db/dataset.h"
#include "reports/reportwindow.h"

namespace reports {

class Tserverall : public ReportWindow {
public:
    // On the PC's own file (its own connection); reads the rows (throws db::DbError).
    explicit Tserverall(const QString& localConnectionString);
    report::Document build() override;

private:
    db::Dataset a1;
};

} // namespace reports
