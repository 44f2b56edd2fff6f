// The opening sequence shared by every report window.
#include "reports/reportwindow.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/tmain.h"

namespace reports {

ReportWindow::ReportWindow(const QString& connectionString) : m_file(db::File::make(connectionString)) {}

ReportWindow::ReportWindow(db::FileRef file) : m_file(std::move(file)) {}

ReportWindow::~ReportWindow() = default;

void ReportWindow::afterPreview() { maximiseMainWindow(); }

// A report whose build() calls pages() must override pages(), or the two would call each other
// without end.
std::unique_ptr<report::Pages> ReportWindow::pages() { return std::make_unique<report::Pages>(build()); }

std::unique_ptr<report::Pages> ReportWindow::stream(report::Report design, db::RowQuery rows)
{
    return streamReport(m_file, std::move(design), std::move(rows));
}

std::unique_ptr<report::Pages> streamReport(const db::FileRef& file, report::Report design, db::RowQuery rows)
{
    // The clock is read once here, so pages laid out later still carry the same print time.
    const report::StreamedReport s{std::move(design), std::move(rows), file->connectionString(),
                                   platform::clock().now()};
    return std::make_unique<report::Pages>(s, file->shared());
}

report::Document ReportWindow::layOut(const report::Report& r, db::Dataset& d)
{
    return report::layout(r, report::rowsOf(d), platform::clock().now());
}

void minimiseMainWindow()
{
    if (shell::Tmain* m = shell::mainWindow())
        m->showMinimized();
}

void maximiseMainWindow()
{
    if (shell::Tmain* m = shell::mainWindow())
        m->showMaximized();
}

bool OpenReportWindow(const std::function<std::unique_ptr<ReportWindow>()>& create, OpenOptions options)
{
    // Only the minimising depends on options. previewReport() runs afterPreview() regardless, so a
    // window opened with minimiseMain false must override it if the main window is to stay as it
    // is.
    if (options.minimiseMain)
        minimiseMainWindow();
    std::unique_ptr<ReportWindow> window;
    try {
        window = create();
    } catch (const db::DbError& e) {
        // There is no window whose afterPreview() could run, so the main window is given back
        // here, and before the error box appears.
        if (options.minimiseMain)
            maximiseMainWindow();
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
        return false;
    }
    return previewReport(*window);
}

bool previewReport(ReportWindow& window)
{
    bool shown = false;
    try {
        // The pages live only inside this block: they are gone before afterPreview() runs, and the
        // preview must be finished with them when show() returns.
        const std::unique_ptr<report::Pages> pages = window.pages();
        report::preview().show(*pages);
        shown = true;
    } catch (const db::DbError& e) {
        platform::dialogs().message(e.text(), platform::BoxKind::Error);
    }
    // Placed after the catch so that a failed read also gives the main window back.
    window.afterPreview();
    return shown;
}

QVector<std::optional<double>> keepLimits(db::File& file)
{
    QVector<std::optional<double>> out;
    // One entry is added per text, even an unreadable one, so the positions keep matching
    // db::BetKind.
    for (const QString& text : db::Settings(file.connection()).keepLimitTexts())
        out << db::settingtext::decimalNumber(text);
    return out;
}

} // namespace reports
