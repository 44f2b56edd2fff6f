#pragma once
// What the book totals while bets are keyed, without widgets: the ten kinds' totals, the grand total, the row count,
// whether a kind has a number over its keep limit, and the pages of the 100-number panel. Each read asks only for
// what a step needs (a kind's total, one kind's mark, one page); the entry form paints its labels and hundred grids
// from it, and other windows may bind to its signals.
#include "db/connection.h"
#include "db/kinds.h"
#include "writers/plan.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace entry {

using writers::KindSet;
using writers::kindBit;

class TotalsModel : public QObject {
    Q_OBJECT
public:
    explicit TotalsModel(QObject* parent = nullptr);

    // The book the totals, the row count and the marks are read from: the one the clerk keys into (the server's
    // file for a LAN client that enters straight into it). Whether it keeps the bet summary is asked once here.
    void setTotalsFile(db::FileRef file);
    const db::FileRef& totalsFile() const { return m_file; }
    bool fromSummary() const { return m_summary; }

    // ---- totals ---------------------------------------------------------------------------------------------
    // The totals of kinds read again; progress(n) after the n-th kind. Throws db::DbError: the kind that failed
    // shows nothing, the kinds not reached keep what they held, and totalsChanged is not sent.
    void readTotals(KindSet kinds, const std::function<void(int read)>& progress = {});
    // A kind's total: none while the kind has no rows (or its read failed).
    std::optional<double> total(db::BetKind kind) const;
    // The total as the book shows it (whole numbers without a decimal point); empty while there is none.
    QString totalText(db::BetKind kind) const;
    double grandTotal() const;

    // The number of bet rows; throws db::DbError (the count keeps the last one read).
    void readRowCount();
    double rowCount() const { return m_rowCount.toDouble(); }
    QString rowCountText() const;

    // ---- keep limits and marks ------------------------------------------------------------------------------
    // change2's texts in db::BetKind order (h3 t3 l3 h2 t2 l2 h1 l1 h4 h5), as typed; they outlast a closed form
    // until the next one reads them (a LAN client without its server reads none).
    void setKeepLimits(const QStringList& limits);
    QStringList keepLimits() const;
    // The kind's keep limit; nullopt for a text that is not a number, which means no limit.
    std::optional<double> keepLimitOf(db::BetKind kind) const;
    // Whether one of the kind's numbers totals more than its keep limit, read now and kept as its mark (never for a
    // kind without a limit); throws db::DbError (the mark stays as it was).
    bool readMark(db::BetKind kind);
    // Every kind's mark read in turn; throws at the first kind that cannot be read, the kinds before it marked.
    void readMarks();
    // A kind marked without reading: the automatic cut marks the kind it cuts and clears it once cut.
    void setMark(db::BetKind kind, bool over);
    bool marked(db::BetKind kind) const { return m_marks[static_cast<int>(kind)]; }

    // The typing pause before the marks are read again: restarted on every key, counted down by the form's timer.
    void restartRecolourCountdown(int ticks) { m_recolourCountdown = ticks; }
    // One tick of it; true once the clerk has paused long enough.
    bool recolourCountdownTick();

    // ---- the 100-number panel -------------------------------------------------------------------------------
    struct HundredRow {
        QString num;
        QString amount; // the two-digit top total as the book shows it
        bool over;      // above the h2 keep limit read as a whole number
    };
    static constexpr int HundredPages = 7;
    using HundredPage = QVector<HundredRow>;
    // The panel reads this PC's file, on a LAN client too.
    void setHundredPanelFile(db::FileRef file);
    const db::FileRef& hundredPanelFile() const { return m_panelFile; }
    // Every page read again; throws db::DbError at the first page that cannot be read.
    void readHundredPanel();
    const HundredPage& hundredPage(int page) const { return m_pages.at(page); }
    // backc.back9 of the panel's file: "1" shows the panel on the Stock page. Throws db::DbError.
    void readHundredPanelSetting();
    QString hundredPanelSetting() const { return m_hundredSetting; }

    // Forgets the limits last read (a new program run).
    static void forgetKeepLimits();

signals:
    void totalsChanged(KindSet kinds);
    void rowCountChanged();
    void marksChanged(KindSet kinds);
    void hundredPanelChanged();

private:
    struct Total {
        bool shown = false;
        QVariant value;
    };

    db::FileRef m_file;
    bool m_summary = false;
    std::array<Total, 10> m_totals{};
    QVariant m_rowCount;
    std::array<bool, 10> m_marks{};
    int m_recolourCountdown = 0;
    db::FileRef m_panelFile;
    bool m_panelSummary = false;
    std::array<HundredPage, HundredPages> m_pages{};
    QString m_hundredSetting;
};

} // namespace entry
