#pragma once
// The kept, sent and round reports' part of registerReports(): their menu items, the end-of-period cut's hand-over
// to the latest-round report, the 50 % command's report and the entry form's sent-total gauge.
namespace reports {

void registerCutReports();

} // namespace reports
