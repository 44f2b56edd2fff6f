#pragma once
// The holder of the kept and sent reports of the latest cut: one report per bet kind on its kept table (h3cut ..)
// and one on its sent table (h3sent ..), all on the file the cuts write. It is never shown; one holder exists at a
// time (create() replaces the earlier one) and lives until the next one or the program's end. The menu opens its
// reports with the main window minimised (ShowCutOpenedFromMenu); the cut windows preview them from their buttons
// and leave the main window alone.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/kinds.h"
#include "report/report.h"

#include <QString>
#include <array>

namespace reports {

enum class CutSide { Kept, Sent };

class Tfmshowcut {
public:
    enum class Order { ByNumber, ByAmountDescending };

    // On the working file (app().WorkConnectionString); the titles by app().LotteryVariant.
    Tfmshowcut();
    // A new holder in place of the earlier one.
    static Tfmshowcut& create();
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
    // Its modal preview with the main window as it is (an error is shown instead); then afterPreview().
    bool preview(db::BetKind kind, CutSide side);
    // After every preview of the holder: a report opened from the menu gives the main window back.
    void afterPreview();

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
    db::Dataset m_data;
};

// The menu's opening of a kept or sent report: ShowCutOpenedFromMenu := 1, the main window minimised, a new holder,
// the report's table read again, its preview.
bool openCutReport(db::BetKind kind, CutSide side);

} // namespace reports
