// The live view of the highest numbers.
#include "accounts/treal.h"

#include "accounts/windowkit.h"
#include "ui/centre.h"
#include "reports/totalsreports.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

namespace accounts {

// Shows five lists of the highest totals side by side and keeps them fresh while the window is
// open. The timer, a scroll to a list's end and the first show all lead to reread, which reads as
// many rows per list as m_limits allows and hands them to the five models. One index, 0 to 4, ties
// together a list's title, grid, button, model, limit and report. The limits only grow while the
// window lives, so rows once scrolled to are read again each time.
TopListModel::TopListModel(QString numberTitle, QObject* parent)
    : QAbstractTableModel(parent), m_title(std::move(numberTitle))
{
}

// The reset makes the view drop its state, which is why Treal::reread saves and restores the
// scroll position around this call.
void TopListModel::setRows(QVector<TopNumber> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int TopListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int TopListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant TopListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::BackgroundRole)
        return QColor(Qt::yellow);
    if (role != Qt::DisplayRole)
        return {};
    const TopNumber& r = m_rows.at(index.row());
    return index.column() == 0 ? r.num : r.amount;
}

QVariant TopListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row titles count from 1, so the top number stands beside 1.
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole)
        return section == 0 ? m_title : QStringLiteral("จำนวน");
    if (role == Qt::BackgroundRole)
        return QColor(Qt::green); // lime
    return {};
}

namespace {

// Both tables follow the order of the lists that readLiveLists returns; an entry moved in one must
// move in the other.
const char* const kTitles[5] = {"เลข3ตัวบน", "เลข3ตัวโต๊ด", "เลข3ตัวล่าง", "เลข2ตัวบน", "เลข2ตัวล่าง"};
const reports::Totals kReports[5] = {reports::Totals::Tshowh3h, reports::Totals::Tt3th, reports::Totals::Tl3h,
                                     reports::Totals::Th2h, reports::Totals::Tl2h};

} // namespace

// The session is kept by reference for showReport, so it must outlive the window.
Treal::Treal(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent), m_session(session), m_work(session.workingFile())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Treal"));
    setWindowTitle(QStringLiteral("แสดงเลขปัจุบันที่มียอดสูงสุด"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("แสดงเลขปัจจุบันที่มียอดซื้อสูงสุด"), this), 0, 0, 1, 6);
    for (int i = 0; i < 5; ++i) {
        models[i] = new TopListModel(QString::fromUtf8(kTitles[i]), this);
        auto* g = new QTableView(this);
        g->setObjectName(QStringLiteral("DBGrid%1").arg(i + 1));
        g->setModel(models[i]);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grids[i] = g;
        layout->addWidget(g, 1, i);
        auto* b = new QPushButton(QStringLiteral("แสดงยอด"), this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        buttons[i] = b;
        layout->addWidget(b, 2, i);
        connect(b, &QPushButton::clicked, this, [this, i] { showReport(i); });
        // A list holding fewer rows than its limit has nothing more to give, so it is not read
        // again. With a limit of 20, 20 rows held and 11 fitting the view, reaching the end raises
        // the limit to 31. A value of 0 means the list is not scrolled at all.
        connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, i](int v) {
            // Scrolled to the end of what it read: the list reads a view more.
            if (v > 0 && v == grids[i]->verticalScrollBar()->maximum() && models[i]->rowCount() >= m_limits[i]) {
                m_limits[i] += visibleRows(i);
                reread();
            }
        });
    }
    pg2 = new QProgressBar(this);
    pg2->setObjectName(QStringLiteral("pg2"));
    pg2->setOrientation(Qt::Vertical);
    pg2->setRange(0, 60);
    pg2->setValue(0);
    layout->addWidget(pg2, 1, 5);
    resize(900, 600);
    ui::centreOnScreen(this);
    // The limits start at 0, so they must be fitted before the first read.
    fitLimits();
    reread();

    Timer7 = new QTimer(this);
    Timer7->setInterval(1000);
    connect(Timer7, &QTimer::timeout, this, &Treal::Timer7Timer);
    Timer7->start();
}

// The extra row covers one that is partly visible: a view 310 high with rows of 30 gives 10 + 1 =
// 11. Both lower bounds of 1 keep the division valid and the limit above zero.
int Treal::visibleRows(int i) const
{
    const QTableView* g = grids[i];
    const int rowHeight = std::max(1, g->verticalHeader()->defaultSectionSize());
    return std::max(1, g->viewport()->height() / rowHeight + 1);
}

// Taking the larger value keeps rows gained by scrolling when the window gets smaller.
void Treal::fitLimits()
{
    for (int i = 0; i < 5; ++i)
        m_limits[i] = std::max(m_limits[i], visibleRows(i));
}

// The grids get their real size only when shown, so the limits fitted in the constructor may be
// too small; the lists are read again only if one grew.
void Treal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    const auto before = m_limits;
    fitLimits();
    if (before != m_limits)
        reread();
}

// Only raises the limits; the added rows come with the next read.
void Treal::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    fitLimits();
}

// Ticks 1 to 60 fill the bar; the 61st sets the count back to 0 and reads. The bar stays full
// until the next tick shows 1.
void Treal::Timer7Timer()
{
    ++m_ticks;
    pg2->setValue(std::min(m_ticks, 60));
    if (m_ticks <= 60)
        return;
    m_ticks = 0;
    reread();
}

void Treal::reread()
{
    try {
        db::Connection& c = m_work->currentConnection();
        // Asked once and remembered; a failure forgets the answer, so the next read asks again.
        if (!m_summary)
            m_summary = keepsBetSummary(c);
        const auto lists = readLiveLists(c, m_limits, *m_summary);
        for (int i = 0; i < 5; ++i) {
            // Taken before setRows, whose model reset would otherwise send the list back to its
            // top.
            const int at = grids[i]->verticalScrollBar()->value();
            models[i]->setRows(lists[i]);
            grids[i]->verticalScrollBar()->setValue(at);
        }
        m_failed = false;
    } catch (const db::DbError& e) {
        // Said once; the next re-read tries again quietly.
        m_summary.reset();
        if (!m_failed)
            showDbError(e);
        m_failed = true;
    }
}

void Treal::showReport(int i)
{
    reports::openTotals(m_session, {.which = kReports[i]}, {.minimiseMain = false});
}

void Treal::closeEvent(QCloseEvent* e)
{
    // No tick may start another read between closing and the deletion that follows.
    Timer7->stop();
    QDialog::closeEvent(e);
}

} // namespace accounts
