#include "entry/bookgrids.h"

#include "entry/formutil.h"
#include "entry/tdelform.h"
#include "entry/totalsmodel.h"
#include "lan/transfercontroller.h"
#include "platform/platform.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace entry {

namespace {

constexpr KindSet kAllKinds = 0x3ff;

// What tballcus holds in a text column.
constexpr int kTextLength = 50;

// A value typed into an amount column, or nothing when it is not a number.
std::optional<double> amountOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

int rowOfId(const BetGridModel& grid, int id)
{
    for (int row = 0; row < grid.count(); ++row)
        if (grid.at(row).id == id)
            return row;
    return -1;
}

// A bet grid whose seven columns fit its width, so that it needs no horizontal scroll bar (which would be painted
// again at every entry): the number as wide as seven digits in its large font, the amounts and the id as seven
// digits, the time as its text, the customer the rest.
// A header of a bet grid: fixed captions, or the row numbers 1 .. count. What it shows changes only with the count,
// so its size hint (its widest caption or number) is worked out once per count, and a change of the grid's cells
// does not paint it again. An entry drops the oldest row, appends its own and recolours the rows: without this
// the view would measure every caption and number again and paint both headers anew.
class GridHeader : public QHeaderView {
public:
    GridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // As the view's own headers are made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        if (!m_hint.isValid() || m_count != count()) {
            m_hint = QHeaderView::sizeHint();
            m_count = count();
        }
        return m_hint;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange)
            m_hint = QSize();
        return QHeaderView::event(e);
    }
    // The header shows no cell.
    void dataChanged(const QModelIndex&, const QModelIndex&, const QList<int>&) override {}
    // The captions are marked by the columns the selection reaches or covers: a row selected in place of another
    // leaves them as they are.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        if (orientation() == Qt::Horizontal) {
            const QList<int> marks = columnMarks();
            if (marks == m_marks)
                return;
            m_marks = marks;
        }
        QHeaderView::selectionChanged(selected, deselected);
    }

private:
    // Per column: 1 where the selection reaches it, 2 more where it covers it.
    QList<int> columnMarks() const
    {
        QList<int> marks(count());
        if (const QItemSelectionModel* sel = selectionModel())
            for (int c = 0; c < count(); ++c)
                marks[c] = (sel->columnIntersectsSelection(c, rootIndex()) ? 1 : 0) |
                           (sel->isColumnSelected(c, rootIndex()) ? 2 : 0);
        return marks;
    }

    mutable QSize m_hint;
    mutable int m_count = -1;
    QList<int> m_marks;
};

QTableView* betGrid(QWidget* parent, const char* name, BetGridModel* model, int w, int h)
{
    auto* g = new QTableView(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeader(new GridHeader(Qt::Horizontal, g));
    g->setVerticalHeader(new GridHeader(Qt::Vertical, g));
    g->setGeometry(2, 2, w, h);
    g->setModel(model);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::ExtendedSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setDefaultSectionSize(20);
    const QFontMetrics fm = g->fontMetrics();
    QFont big = g->font();
    big.setPointSize(15);
    const int pad = 12;
    const int digits = fm.horizontalAdvance(QStringLiteral("0000000")) + pad;
    const int widths[BetGridModel::ColumnCount] = {
        QFontMetrics(big).horizontalAdvance(QStringLiteral("0000000")) + pad, digits, digits, digits, 0,
        fm.horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + pad, digits};
    const int rowNumbers = fm.horizontalAdvance(QStringLiteral("000000")) + pad;
    const int inside =
        w - 2 * g->frameWidth() - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g) - rowNumbers;
    int taken = 0;
    for (int c = 0; c < BetGridModel::ColumnCount; ++c)
        taken += widths[c];
    for (int c = 0; c < BetGridModel::ColumnCount; ++c)
        g->setColumnWidth(c, c == BetGridModel::Cus ? std::max(inside - taken, digits) : widths[c]);
    return g;
}

DBNavigator* navigator(QWidget* parent, const char* name, bool withDelete)
{
    auto* nav = new DBNavigator(parent, withDelete);
    nav->setObjectName(QString::fromLatin1(name));
    nav->setGeometry(2, 328, 475, 26);
    return nav;
}

} // namespace

bool BookGrids::onLanClient() const { return m_transfer.context().isLanClient(); }

BookGrids::BookGrids(TotalsModel& totals, lan::TransferController& transfer, QWidget* parent)
    : QWidget(parent), m_totals(totals), m_transfer(transfer)
{
    setObjectName(QStringLiteral("BookGrids"));
    resize(640, 386);
    gridPages = new QTabWidget(this);
    gridPages->setObjectName(QStringLiteral("PageControl1"));
    gridPages->setGeometry(0, 0, 640, 386);
    TabSheet1 = page(gridPages, "TabSheet1", QStringLiteral("ข้อมูลประมวลผล"));
    TabSheet2 = page(gridPages, "TabSheet2", QStringLiteral("ข้อมูลสำรอง"));
    gridModel1 = new BetGridModel(BetGridModel::Kind::Bets, m_marks, this);
    gridModel2 = new BetGridModel(BetGridModel::Kind::Backup, m_marks, this);
    DBGrid1 = betGrid(TabSheet1, "DBGrid1", gridModel1, 630, 322);
    DBGrid1->setItemDelegate(new BetCellDelegate(DBGrid1));
    DBNavigator1 = navigator(TabSheet1, "DBNavigator1", false);
    DBGrid2 = betGrid(TabSheet2, "DBGrid2", gridModel2, 630, 322);
    // The backup grid takes typing on the row its navigator is editing (the model says which cells).
    gridEdit2 = new GridEditDelegate(DBGrid2);
    DBGrid2->setItemDelegate(gridEdit2);
    DBGrid2->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    DBNavigator2 = navigator(TabSheet2, "DBNavigator2", true);
    connectHandlers();
}

void BookGrids::connectHandlers()
{
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.row()); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridModel1->setCurrentRow(current.row()); });
    connect(DBGrid2, &QTableView::clicked, this, [this] { DBGrid2CellClick(); });
    connect(gridPages, &QTabWidget::currentChanged, this, [this](int index) {
        if (gridPages->widget(index) == TabSheet2)
            TabSheet2Show();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == DBGrid1 && now != DBGrid1)
            DBGrid1Exit();
        if (now && TabSheet2->isAncestorOf(now) && !(old && TabSheet2->isAncestorOf(old)))
            TabSheet2Enter();
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid() && current.isValid())
                    DBGrid1Exit();
            });
    // The navigators act on their grids and follow the grids' rows and edit states.
    connect(DBNavigator1, &DBNavigator::clicked, this, &BookGrids::DBNavigator1Click);
    connect(DBNavigator2, &DBNavigator::clicked, this, &BookGrids::DBNavigator2Click);
    for (QTableView* g : {DBGrid1, DBGrid2}) {
        connect(g->model(), &QAbstractItemModel::modelReset, this, &BookGrids::updateNavigators);
        connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &BookGrids::updateNavigators);
    }
}

// ---- the bet grid's window --------------------------------------------------------------------------------------

void BookGrids::setWindow(Window w)
{
    m_window = w;
    m_windowRows.clear();
    m_windowRead = false;
}

void BookGrids::readWindow()
{
    m_windowRows.clear();
    m_windowRead = false;
    switch (m_window.kind) {
    case Window::LastRow: m_windowRows = m_store.lastBookRow(); break;
    case Window::After: m_windowRows = m_store.rowsAfter(m_window.from); break;
    case Window::All: m_windowRows = m_store.allRows(); break;
    case Window::Latest: m_windowRows = m_store.latestRows(int(m_window.from)); break;
    }
    m_windowRead = true;
}

void BookGrids::reloadGrid()
{
    gridModel1->follow(m_windowRows);
    if (gridModel1->count() > 0) {
        const QModelIndex last = gridModel1->index(gridModel1->count() - 1, 0);
        DBGrid1->setCurrentIndex(last);
        DBGrid1->scrollTo(last);
    }
    // Once the grid has its rows and its current row: a button set on the way would be painted for nothing.
    updateNavigators();
}

void BookGrids::showLatestRows(bool ownRowsOnly)
{
    if (ownRowsOnly)
        setWindow({Window::All});
    else
        setWindow({Window::Latest, double(onLanClient() ? 50 : m_marks.RowsShown)});
    readWindow();
    reloadGrid();
}

double BookGrids::gridWindowEnd()
{
    if (m_windowRead && !m_windowRows.isEmpty())
        return m_windowRows.last().id;
    // An empty window on a book with rows (its rows deleted, or none shown) starts the next one from the book's
    // last row; starting it from 1 would read the whole book.
    double id = 1;
    ui::ignoreFailure("the grid window starts from id 1", [&] { id = m_store.lastBookId().value_or(1); });
    return id;
}

int BookGrids::lastGridId()
{
    try {
        if (!m_windowRead)
            readWindow();
    } catch (const db::DbError&) {
        return 0;
    }
    return m_windowRows.isEmpty() ? 0 : m_windowRows.last().id;
}

void BookGrids::noteBookRows()
{
    ui::ignoreFailure("the grid is filled at the first entry", [&] {
        readWindow();
        if (!m_windowRows.isEmpty())
            m_marks.GridHadRows = 1;
    });
}

void BookGrids::markBookEnd()
{
    ui::ignoreFailure("the latest entry is marked from the first refresh on", [&] {
        readWindow();
        if (!m_windowRows.isEmpty())
            m_marks.LastIdBeforeEntry = m_windowRows.last().id;
    });
}

void BookGrids::readLastEntryRowCount()
{
    m_marks.LastEntryRowCount = 0;
    ui::ignoreFailure("the previous entry is not shaded", [&] {
        m_marks.LastEntryRowCount = m_store.lastEntryRowCount().value_or(0);
    });
}

void BookGrids::markEntryStart()
{
    readLastEntryRowCount();
    m_marks.LastIdBeforeEntry = lastGridId();
}

void BookGrids::markEntryEnd() { m_marks.LastIdAfterEntry = lastGridId(); }

void BookGrids::stampOpenBatch()
{
    // A batch that cannot be stamped now is stamped by the next click.
    ui::ignoreFailure("the open batch keeps its mark", [&] { m_store.stampOpenBatch(); });
}

void BookGrids::openDeleteDialog() { Tdelform::open(*this); }

void BookGrids::setCutDue(bool due)
{
    gridModel1->setCutDue(due);
    gridModel1->repaint();
}

// ---- the bet grid's handlers ------------------------------------------------------------------------------------

void BookGrids::DBGrid1CellClick(int row)
{
    GridMarks& s = m_marks;
    if (row < 0 || row >= gridModel1->count())
        return;
    s.GridClickPause = 10;
    m_transfer.pausePoll(180);
    s.RangeClickCount += 1;
    const BetGridRow r = gridModel1->at(row);
    const int recNo = row + 1;
    if (s.RangeClickCount % 2 == 0) {
        s.RangeFirstRecNo = recNo;
        s.RangeFirstNumber = r.num;
    } else {
        s.RangeSecondRecNo = recNo;
        s.RangeSecondNumber = r.num;
    }
    s.PickedRowNumber = r.num;
    s.PickedRowKind = r.codeins;
    s.PickedRowRecNo = recNo;
    s.MarkedRowRecNo = recNo;
    stampOpenBatch();
    if (r.ti2 == QLatin1String("yy")) {
        // Show the stamps, on the row that was clicked; a grid that cannot be read again keeps what it shows.
        try {
            readWindow();
            gridModel1->follow(m_windowRows);
            if (recNo <= gridModel1->count()) {
                const QModelIndex at = gridModel1->index(recNo - 1, 0);
                DBGrid1->setCurrentIndex(at);
                DBGrid1->scrollTo(at);
            }
            updateNavigators();
        } catch (const db::DbError& e) {
            ui::showFailure(e);
        }
    }
    // Once the delete button was pressed a click opens the delete dialog, on the row just picked; an open dialog
    // takes a further deletion.
    if (Tdelform* dialog = Tdelform::instance())
        dialog->Button1->setEnabled(true);
    else if (s.DeleteModeArmed == 1)
        openDeleteDialog();
    m_transfer.setPollEnabled(false);
}

void BookGrids::DBGrid1Exit()
{
    try {
        m_totals.readTotals(kAllKinds);
        m_totals.readRowCount();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

void BookGrids::clickPauseTick()
{
    const quint8 v = m_marks.GridClickPause;
    m_marks.GridClickPause = quint8(v - 1);
    if (v == 1 || v == 2) {
        m_marks.GridClickPause = 1;
        m_transfer.setPollEnabled(true);
    }
}

// ---- the navigators ---------------------------------------------------------------------------------------------

void BookGrids::updateNavigators()
{
    DBNavigator1->updateButtons(gridModel1->count(), DBGrid1->currentIndex().row(), gridModel1->editing());
    DBNavigator2->updateButtons(gridModel2->count(), DBGrid2->currentIndex().row(), gridModel2->editing(),
                                gridModel2->rowsBefore(), gridModel2->rowsAfter());
}

void BookGrids::moveGridRow(QTableView* grid, DBNavigator::Button b)
{
    const int count = grid->model()->rowCount();
    if (count == 0)
        return;
    const QModelIndex current = grid->currentIndex();
    const int row = current.isValid() ? current.row() : count - 1;
    int to = row;
    switch (b) {
    case DBNavigator::First: to = 0; break;
    case DBNavigator::Prior: to = std::max(row - 1, 0); break;
    case DBNavigator::Next: to = std::min(row + 1, count - 1); break;
    case DBNavigator::Last: to = count - 1; break;
    default: return;
    }
    const QModelIndex at = grid->model()->index(to, current.isValid() ? current.column() : 0);
    grid->setCurrentIndex(at);
    grid->scrollTo(at);
}

void BookGrids::DBNavigator1Click(DBNavigator::Button b)
{
    switch (b) {
    case DBNavigator::Edit:
        // The bet grid takes no typing: the edit state holds nothing to post.
        gridModel1->beginEdit(DBGrid1->currentIndex().row());
        break;
    case DBNavigator::Post:
    case DBNavigator::Cancel:
        gridModel1->cancelEdit();
        break;
    default:
        moveGridRow(DBGrid1, b);
        break;
    }
    updateNavigators();
}

// ---- the backup grid --------------------------------------------------------------------------------------------

void BookGrids::showBackupPage(const BackupPage& page)
{
    gridModel2->load(page.rows, page.before, page.after);
}

bool BookGrids::moveBackupRow(DBNavigator::Button b)
{
    using Page = BookStore::Page;
    const int count = gridModel2->count();
    if (count == 0)
        return true;
    const QModelIndex current = DBGrid2->currentIndex();
    const int row = current.isValid() ? current.row() : count - 1;
    int to = row;
    try {
        switch (b) {
        case DBNavigator::First:
            if (gridModel2->rowsBefore())
                showBackupPage(m_store.backupPage(Page::First));
            to = 0;
            break;
        case DBNavigator::Prior:
            if (row > 0) {
                to = row - 1;
            } else if (gridModel2->rowsBefore()) {
                showBackupPage(m_store.backupPage(Page::Before, gridModel2->at(0).id));
                to = gridModel2->count() - 1;
            }
            break;
        case DBNavigator::Next:
            if (row < count - 1) {
                to = row + 1;
            } else if (gridModel2->rowsAfter()) {
                showBackupPage(m_store.backupPage(Page::After, gridModel2->at(count - 1).id));
                to = 0;
            }
            break;
        case DBNavigator::Last:
            if (gridModel2->rowsAfter())
                showBackupPage(m_store.backupPage(Page::Last));
            to = gridModel2->count() - 1;
            break;
        default: return true;
        }
    } catch (const db::DbError& e) {
        m_backupRead = false;
        ui::showFailure(e);
        return false;
    }
    if (to < 0)
        return true;
    const QModelIndex at = gridModel2->index(to, current.isValid() ? current.column() : 0);
    DBGrid2->setCurrentIndex(at);
    DBGrid2->scrollTo(at);
    return true;
}

void BookGrids::DBNavigator2Click(DBNavigator::Button b)
{
    // False once a statement failed and said so: reading the rows again would only fail again.
    bool read = true;
    switch (b) {
    case DBNavigator::Edit: {
        const QModelIndex current = DBGrid2->currentIndex();
        if (!current.isValid())
            break;
        // The grid takes the focus for the typing; focus coming into the tab reads the last page again, so the row
        // is found again by its id, on its own page when it is not on the last one.
        const int id = gridModel2->at(current.row()).id;
        DBGrid2->setFocus();
        if (rowOfId(*gridModel2, id) < 0)
            read = loadBackupGrid(id);
        const int row = rowOfId(*gridModel2, id);
        if (row >= 0) {
            DBGrid2->setCurrentIndex(gridModel2->index(row, current.column()));
            gridModel2->beginEdit(row);
        }
        break;
    }
    case DBNavigator::Post:
        read = postBackupRow();
        break;
    case DBNavigator::Cancel:
        // The open cell closes; what it held goes with the rest of the edit.
        gridEdit2->commitOpenEditor();
        gridModel2->cancelEdit();
        break;
    case DBNavigator::Delete:
        read = deleteBackupRow();
        break;
    default:
        read = moveBackupRow(b);
        break;
    }
    // The backup rows are read again where they live; a LAN client's backup grid stays empty.
    if (read && !onLanClient() && !m_backupRead) {
        const QModelIndex current = DBGrid2->currentIndex();
        loadBackupGrid(current.isValid() ? gridModel2->at(current.row()).id : 0);
    }
    updateNavigators();
}

bool BookGrids::postBackupRow()
{
    if (!gridModel2->editing())
        return false;
    // What is still being typed in a cell belongs to the row.
    gridEdit2->commitOpenEditor();
    const int row = gridModel2->editRow();
    const int id = gridModel2->at(row).id;

    // Every value is checked before anything is written: a refusal keeps the edit for the clerk to correct.
    BackupEdit edit;
    edit.num = gridModel2->editText(BetGridModel::Num);
    edit.cus = gridModel2->editText(BetGridModel::Cus);
    for (const auto& [column, text] :
         {std::pair{int(BetGridModel::Num), edit.num}, std::pair{int(BetGridModel::Cus), edit.cus}})
        if (text.size() > kTextLength) {
            platform::dialogs().message(
                QStringLiteral("%1ยาวเกิน %2 ตัวอักษร ไม่ได้บันทึกข้อมูล").arg(BetGridModel::caption(column)).arg(kTextLength),
                platform::BoxKind::Error);
            return false;
        }
    const std::pair<int, double*> amounts[3] = {
        {BetGridModel::H, &edit.h}, {BetGridModel::T, &edit.t}, {BetGridModel::L, &edit.l}};
    for (const auto& [column, value] : amounts) {
        const QString text = gridModel2->editText(column);
        const std::optional<double> v = amountOf(text);
        if (!v) {
            platform::dialogs().message(QStringLiteral("%1ต้องเป็นตัวเลข ไม่ใช่ \"%2\" ไม่ได้บันทึกข้อมูล")
                                            .arg(BetGridModel::caption(column), text),
                                        platform::BoxKind::Error);
            return false;
        }
        *value = *v;
    }

    int written = 0;
    try {
        written = m_store.updateBackupRow(id, edit);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    if (written == 0)
        platform::dialogs().message(QStringLiteral("ไม่พบข้อมูลรายการนี้แล้ว ไม่ได้บันทึกข้อมูล"), platform::BoxKind::Error);
    return loadBackupGrid(id) && written > 0;
}

bool BookGrids::deleteBackupRow()
{
    const QModelIndex current = DBGrid2->currentIndex();
    if (!current.isValid() || current.row() >= gridModel2->count())
        return true;
    const BetGridRow r = gridModel2->at(current.row());
    if (!platform::dialogs().ask(QStringLiteral("ต้องการลบข้อมูลสำรองเลข %1 ลำดับที่ %2 หรือไม่ ?").arg(r.num, QString::number(r.id))))
        return true;
    int after = 0;
    try {
        // The row after the deleted one becomes current, or the one before it at the end.
        after = m_store.deleteBackupRow(r.id);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    return loadBackupGrid(after);
}

bool BookGrids::loadBackupGrid(int currentId)
{
    using Page = BookStore::Page;
    m_backupRead = false;
    int row = -1;
    try {
        if (currentId != 0) {
            // The page shown when the row is on it, so that the grid stays still; else a page with the row in its
            // middle.
            std::optional<int> from;
            if (rowOfId(*gridModel2, currentId) >= 0)
                from = gridModel2->at(0).id;
            else
                from = m_store.pageStartAround(currentId, BookStore::PageRows / 2);
            if (from) {
                showBackupPage(m_store.backupPage(Page::From, *from));
                row = rowOfId(*gridModel2, currentId);
            }
        }
        if (row < 0) {
            showBackupPage(m_store.backupPage(Page::Last));
            row = gridModel2->count() - 1;
        }
    } catch (const db::DbError& e) {
        gridModel2->clear();
        ui::showFailure(e);
        return false;
    }
    m_backupRead = true;
    if (row < 0)
        return true;
    const QModelIndex at = gridModel2->index(row, 0);
    DBGrid2->setCurrentIndex(at);
    DBGrid2->scrollTo(at);
    return true;
}

void BookGrids::TabSheet2Show()
{
    m_backupRead = false;
    if (onLanClient())
        return;
    loadBackupGrid(0);
}

void BookGrids::TabSheet2Enter()
{
    m_totals.restartRecolourCountdown(10);
    if (onLanClient()) {
        m_backupRead = false;
        gridModel2->clear();
        inform(QStringLiteral("การป้อนระบบLanไม่ต้องแก้ไขข้อมูลสำรอง"));
        return;
    }
    TabSheet2Show();
}

void BookGrids::DBGrid2CellClick()
{
    m_marks.GridClickPause = 10;
    m_transfer.setPollEnabled(false);
}

} // namespace entry
