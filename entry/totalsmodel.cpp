/*
 * Holds what an entry form shows about its book: a sum per bet kind, the row count, the over-limit
 * marks and the pages of the hundred panel, read on request and announced by signals. The two file
 * setters come first, because each also settles whether the queries on its file use a summary. The
 * keep limits are shared by all models and must be set before the marks or the panel are read, as
 * both compare against them.
 */
#include "entry/totalsmodel.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "entry/totalsstore.h"

namespace entry {

namespace {

using db::BetKind;

// The order in which the totals are read again.
constexpr BetKind kTotalsOrder[10] = {BetKind::H3, BetKind::H5, BetKind::H4, BetKind::T3, BetKind::L3,
                                      BetKind::T2, BetKind::H2, BetKind::L2, BetKind::H1, BetKind::L1};
// The order in which the marks are read.
constexpr BetKind kMarksOrder[10] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H5, BetKind::H4,
                                     BetKind::T2, BetKind::H2, BetKind::L2, BetKind::H1, BetKind::L1};

// The keep limits last read: a form that cannot read them (its LAN client's server is away) works with these.
QStringList& lastReadLimits()
{
    // One list for the whole program: limits set through one model are seen by the others and
    // outlive it.
    static QStringList limits;
    return limits;
}

// The enumerator's value is the slot in m_totals and m_marks and the position in the keep-limit
// list, so the order of BetKind is tied to the order of that list.
int index(BetKind kind) { return static_cast<int>(kind); }

} // namespace

TotalsModel::TotalsModel(QObject* parent) : QObject(parent) {}

void TotalsModel::setTotalsFile(db::FileRef file)
{
    m_file = std::move(file);
    m_summary = totals::keepsSummary(m_file);
}

void TotalsModel::readTotals(KindSet kinds, const std::function<void(int)>& progress)
{
    int read = 0;
    for (BetKind k : kTotalsOrder) {
        if (!(kinds & kindBit(k)))
            continue;
        Total& t = m_totals[index(k)];
        // Cleared before the query, so a kind whose read fails shows no total instead of an old
        // one.
        t = Total{};
        const auto [sql, params] = totals::kindTotalSql(k, m_summary);
        db::Dataset d(m_file);
        d.open(sql, params);
        // The stored queries give a kind without rows one row of null.
        if (d.recordCount() > 0 && !d.field(0).isNull())
            t = Total{true, d.field(0)};
        // Counts the kinds asked for, not the loop's steps: H3 and L3 alone report 1, then 2.
        if (progress)
            progress(++read);
    }
    emit totalsChanged(kinds);
}

std::optional<double> TotalsModel::total(BetKind kind) const
{
    // No value means that the kind has no total to show, which differs from a total of 0.
    const Total& t = m_totals[index(kind)];
    if (!t.shown)
        return std::nullopt;
    return t.value.toDouble();
}

QString TotalsModel::totalText(BetKind kind) const
{
    const Total& t = m_totals[index(kind)];
    return t.shown ? db::Dataset::asText(t.value) : QString();
}

double TotalsModel::grandTotal() const
{
    // Takes in kinds read by earlier calls too, as readTotals() leaves the kinds it is not asked
    // for alone.
    double sum = 0;
    for (const Total& t : m_totals)
        if (t.shown)
            sum += t.value.toDouble();
    return sum;
}

void TotalsModel::readRowCount()
{
    db::Dataset d(m_file);
    d.open(totals::rowCountSql(m_summary));
    m_rowCount = d.field(0);
    emit rowCountChanged();
}

QString TotalsModel::rowCountText() const { return db::Dataset::asText(m_rowCount); }

void TotalsModel::setKeepLimits(const QStringList& limits) { lastReadLimits() = limits; }

QStringList TotalsModel::keepLimits() const { return lastReadLimits(); }

void TotalsModel::forgetKeepLimits() { lastReadLimits().clear(); }

std::optional<double> TotalsModel::keepLimitOf(BetKind kind) const
{
    // value() gives an empty text when the list is shorter than the kind's position, where at()
    // would be out of range.
    return db::settingtext::keepLimit(lastReadLimits().value(index(kind)));
}

bool TotalsModel::readMark(BetKind kind)
{
    const std::optional<double> limit = keepLimitOf(kind);
    // Without a limit the mark is taken off and no query runs.
    if (!limit) {
        setMark(kind, false);
        return false;
    }
    db::Dataset q(m_file);
    setMark(kind, totals::overLimit(q, kind, *limit, m_summary));
    return marked(kind);
}

void TotalsModel::readMarks()
{
    for (BetKind kind : kMarksOrder)
        readMark(kind);
}

void TotalsModel::setMark(BetKind kind, bool over)
{
    m_marks[index(kind)] = over;
    // Sent even when the mark stays as it was, so readMarks() sends ten signals.
    emit marksChanged(kindBit(kind));
}

bool TotalsModel::recolourCountdownTick()
{
    if (m_recolourCountdown > 0)
        --m_recolourCountdown;
    // Tests the count after the step: from 3 the calls give false (2), true (1), true (0), and go
    // on giving true at 0.
    return m_recolourCountdown <= 1;
}

void TotalsModel::setHundredPanelFile(db::FileRef file)
{
    m_panelFile = std::move(file);
    m_panelSummary = totals::keepsSummary(m_panelFile);
}

void TotalsModel::readHundredPanel()
{
    // A limit that is not a whole number marks nothing.
    bool limited = false;
    // The panel is marked by the two-digit top limit. The comparison is strict: with a limit of
    // 100 an amount of 100 is unmarked and 101 is marked.
    const int limit = lastReadLimits().value(index(BetKind::H2)).trimmed().toInt(&limited);
    try {
        for (int i = 0; i < HundredPages; ++i) {
            db::Dataset page(m_panelFile);
            page.open(totals::hundredPageSql(i, m_panelSummary));
            HundredPage rows;
            rows.reserve(page.recordCount());
            for (page.first(); !page.eof(); page.next())
                rows.push_back({page.text(QStringLiteral("num")), page.text(QStringLiteral("h")),
                                limited && page.field(QStringLiteral("h")).toDouble() > limit});
            // Moved in only when complete, so a failure halfway through a page leaves its old rows
            // whole.
            m_pages[i] = std::move(rows);
        }
    } catch (const db::DbError&) {
        // The pages read before the failure are shown; the others keep what they held.
        emit hundredPanelChanged();
        throw;
    }
    emit hundredPanelChanged();
}

void TotalsModel::readHundredPanelSetting()
{
    // Read from the panel's file, not the totals file, so setHundredPanelFile() must come before.
    m_hundredSetting = db::Settings(m_panelFile).text(db::Back::HundredPanel);
}

} // namespace entry
