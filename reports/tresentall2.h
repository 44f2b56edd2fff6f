#pragma once
// "สรุปยอดส่งรวมปัจจุบัน": what the latest end-of-period cut laid off (qsentall2), on the working file. The cut makes
// it at the end of its run and it previews itself five seconds later (Timer1); the 50 % command (halfMode)
// previews it at once. After its preview it ends the session's cutRunning, closes the cut window (unless opened by
// the 50 % command) and gives the main window back.
#include "reports/reportwindow.h"
#include "ui/singleinstance.h"

#include <QObject>
#include <QPointer>

class QTimer;

namespace db {
class SessionContext;
}

namespace reports {

// Who opens the latest-round report.
struct LatestRoundRequest {
    bool halfMode = false; // the 50 % command: previewed at once, the cut window left open
};

class Tresentall2 : public QObject, public ReportWindow {
    Q_OBJECT
public:
    // FormCreate on the session's working file: reads whether there are rows (throws db::DbError), starts Timer1
    // unless halfMode.
    Tresentall2(db::SessionContext& session, LatestRoundRequest request);
    // FormClose.
    ~Tresentall2() override;

    // The newest one, or nullptr.
    static Tresentall2* instance();
    const LatestRoundRequest& request() const { return m_request; }

    QTimer* Timer1 = nullptr; // 5,000 ms, once: the preview

    // The preview, then the window's release.
    void Timer1Timer();
    report::Document build() override;
    std::unique_ptr<report::Pages> pages() override;
    // h3AfterPreview.
    void afterPreview() override;

private:
    QPointer<db::SessionContext> m_session;
    LatestRoundRequest m_request;
    QString m_title;
    ui::SingleInstance<Tresentall2> m_instance{this};
};

// The end-of-period cut's hand-over at the end of its run. A window that cannot read its rows says so and ends as its
// preview would have.
void startLatestRoundReport(db::SessionContext& session);
// The 50 % command's preview (halfMode), the main window left as it is.
bool openLatestRoundReport(db::SessionContext& session, LatestRoundRequest request = {.halfMode = true});

} // namespace reports
