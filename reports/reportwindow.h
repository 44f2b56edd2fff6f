#pragma once
// The report windows: each exists only to feed the modal print preview (report::preview()) and is released when
// the preview closes. Every opener runs the same sequence, OpenReportWindow:
//
//     reports::OpenReportWindow([&session, request] { return std::make_unique<MyReport>(session, request); });
//                                                          // main window minimised, the window created,
//                                                          // laid out (build), modal preview,
//                                                          // then afterPreview(): the main window maximised
//
// A window is given what it reads in its constructor: the session context (db::SessionContext: its files and
// settings) or just the file it reads, and the request value its menu command built (TotalsRequest,
// SideBySideCutRequest, CutReportRequest, LatestRoundRequest ...). No report reads program-wide state, so two
// reports with different requests can be open side by side. Tests install a report::RecordingPreview, which keeps
// the laid-out pages instead of showing them.
//
// A report whose rows may be many (the entry log, the totals of a big book) streams them: it overrides pages() to
// return stream(design, query), and the preview lays out and paints only the pages it shows; build() then gives
// every page (pages()->document()). The rows' queries live in reports/reportstore.
#include "db/connection.h"
#include "db/kinds.h"
#include "report/report.h"

#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Dataset;
}

namespace reports {

class ReportWindow {
public:
    // The window's file on a connection of its own: the session's working file (on a LAN client the server's) or
    // the local one, as the report says. Nothing is opened yet.
    explicit ReportWindow(const QString& connectionString);
    // On a file another window already holds, sharing its connection.
    explicit ReportWindow(db::FileRef file);
    virtual ~ReportWindow();
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    // Step 4 and the layout: reads the rows as they are now, unless the window read them at its creation, and
    // lays the report out. Throws db::DbError when a dataset cannot be read.
    virtual report::Document build() = 0;
    // The pages the preview shows: by default build()'s document; a streaming report overrides it. Throws
    // db::DbError when the rows cannot be read.
    virtual std::unique_ptr<report::Pages> pages();
    // The after-preview handler; it also runs when build() failed. By default the main window is maximised.
    virtual void afterPreview();

    const db::FileRef& file() const { return m_file; }

protected:
    // The rows of a dataset laid out, printed now (platform::clock()).
    static report::Document layOut(const report::Report& r, db::Dataset& d);
    // Pages of that design over the rows of query on the window's file, printed now; each page is laid out when
    // it is asked for. A PDF or printer job lays them out again on a read-only connection of its own. Throws
    // db::DbError when the query cannot be run.
    std::unique_ptr<report::Pages> stream(report::Report design, db::RowQuery rows);

private:
    db::FileRef m_file;
};

struct OpenOptions {
    bool minimiseMain = true; // step 2; the live view's openers leave the main window as it is
};

// Pages of that design over the rows of query on the file, printed now (ReportWindow::stream for a window's file).
std::unique_ptr<report::Pages> streamReport(const db::FileRef& file, report::Report design, db::RowQuery rows);

// Steps 2 to 5 and the end: create makes the window (step 3; may throw db::DbError when its creation reads a
// dataset). An error of the creation or of build() is shown in an error box and no preview opens. The main window
// is given back on every path: afterPreview() runs whenever the window was made, and a failed creation maximises
// the main window it had minimised. True when the preview was shown.
bool OpenReportWindow(const std::function<std::unique_ptr<ReportWindow>()>& create, OpenOptions options = {});
// Step 5 and the end for a window already made: build(), its modal preview (an error is shown instead), then
// afterPreview(). True when the preview was shown.
bool previewReport(ReportWindow& window);

// The main window (shell::mainWindow()) minimised or maximised; nothing when there is none.
void minimiseMainWindow();
void maximiseMainWindow();

// The ten keep limits of change2 on file, in db::BetKind order, each as a number; nullopt for a text that is not a
// number (such a limit marks nothing). Throws db::DbError.
QVector<std::optional<double>> keepLimits(db::File& file);

// Registers the menu commands of the report windows (shell::Tmain::setMenuCommand); main() and the test fixtures
// call it before the main window is made.
void registerReports();
// Its part for the lay-off windows of "(2)ตั้งค่า" and the cut of "ตัดยอดเกินตามค่าอั้น"; the fixtures of the main
// window's own tests call it alone.
void registerLayoffWindows();

} // namespace reports
