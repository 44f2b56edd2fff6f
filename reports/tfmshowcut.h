#pragma once
// The holder of the kept and sent reports of the latest cut: one report per bet kind on its kept table (h3cut ..)
// and one on its sent table (h3sent ..), all on the file the cuts write. It is never shown; one holder exists at a
// time (create() replaces the earlier one) and lives until the next one or the program's end. The menu opens its
// reports with the main window minimised and gives it back after the preview (CutReportRequest::openedFromMenu);
// the cut windows preview them from their buttons and leave the main window alone.
#include "db/connection.h"
#include "db/kinds.h"
#include "report/report.h"

#include <QString>
#include <array>
#include <memory>

namespace db {
class SessionContext;
}

namespace reports {

enum class CutSide { Kept, Sent };

// One kept or sent report of the holder, as its opener asks for it.
struct CutReportRequest {
    db::BetKind kind = db::BetKind::H3;
    CutSide side = CutSide::Kept;
    bool openedFromMenu = false; // the main window minimised before, maximised after the preview
};

class Tfmshowcut {
public:
    enum class Order { ByNumber, ByAmountDescending };

    // On the working file (its own connection), the titles of the lottery variant.
    Tfmshowcut(const QString& workingConnectionString, int lotteryVariant);
    // A new holder on the session's working file and variant, in place of the earlier one.
    static Tfmshowcut& create(const db::SessionContext& session);
    // The same on a cut window's file and variant.
    static Tfmshowcut& create(const QString& workingConnectionString, int lotteryVariant);
    // The holder, or nullptr.
    static Tfmshowcut* instance();
    // Forgets the holder (resetProgramState()).
    static void release();

    QString title(db::BetKind kind, CutSide side) const;
    // The table a report reads: the kind's kept or sent table unless set (the sent tables without the numbers that
    // have their own limit, "h3sent2" ..); a name from the fixed family tables, never from input.
    void setTableName(db::BetKind kind, CutSide side, const QString& table);
    // By number unless set.
    void setOrder(db::BetKind kind, CutSide side, Order order);

    // The report's table read again as it is now and laid out. Throws db::DbError.
    report::Document build(db::BetKind kind, CutSide side);
    // The same streamed: read as the pages are shown.
    std::unique_ptr<report::Pages> pages(db::BetKind kind, CutSide side);
    // Its modal preview (an error is shown instead); then afterPreview(). From a cut window's button the main window
    // is left as it is.
    bool preview(db::BetKind kind, CutSide side);
    bool preview(const CutReportRequest& request);
    // After every preview of the holder: a report opened from the menu gives the main window back.
    void afterPreview(const CutReportRequest& request);

    const db::FileRef& file() const { return m_file; }

private:
    struct Source {
        QString table;
        Order order = Order::ByNumber;
    };
    Source& source(db::BetKind kind, CutSide side);

    db::FileRef m_file;
    int m_variant = 0;
    std::array<Source, 20> m_sources;
};

// The menu's opening of a kept or sent report (openedFromMenu): the main window minimised, a new holder on the
// session, the report's table read again, its preview, the main window maximised.
bool openCutReport(const db::SessionContext& session, CutReportRequest request);

} // namespace reports
