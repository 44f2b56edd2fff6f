#pragma once
// "สรุปยอดส่งรวมปัจจุบัน": what the latest end-of-period cut laid off (qsentall2), on the working file. The cut makes
// it at the end of its run and it previews itself five seconds later (Timer1); the 50 % command (HalfSentMode 1)
// previews it at once. After its preview it ends CutRunning, closes the cut window (unless opened by the 50 %
// command) and gives the main window back; its release puts HalfSentMode back to 0.
#include "db/dataset.h"
#include "reports/reportwindow.h"
#include "shell/singleinstance.h"

#include <QObject>

class QTimer;

namespace reports {

class Tresentall2 : public QObject, public ReportWindow {
    Q_OBJECT
public:
    // FormCreate: reads the rows (throws db::DbError), starts Timer1 unless HalfSentMode is 1.
    Tresentall2();
    // FormClose.
    ~Tresentall2() override;

    // The newest one, or nullptr.
    static Tresentall2* instance();

    QTimer* Timer1 = nullptr; // 5,000 ms, once: the preview

    // The preview, then the window's release.
    void Timer1Timer();
    report::Document build() override;
    // h3AfterPreview.
    void afterPreview() override;

private:
    db::Dataset qall;
    QString m_title;
    shell::SingleInstance<Tresentall2> m_instance{this};
};

// The end-of-period cut's hand-over at the end of its run. A window that cannot read its rows says so and ends as its
// preview would have.
void startLatestRoundReport();
// The 50 % command's preview (HalfSentMode already 1), the main window left as it is.
bool openLatestRoundReport();

} // namespace reports
