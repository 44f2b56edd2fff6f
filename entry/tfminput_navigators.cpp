// The navigators under the two grids: the bet grid's moves the current row only; the backup grid's also edits,
// posts, cancels and deletes rows of tballcus, and moves across the pages of tballcus the backup grid shows.
#include "entry/entrystate.h"
#include "entry/formutil.h"
#include "entry/tfminput.h"

#include "platform/platform.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <cmath>
#include <optional>
#include <utility>

namespace entry {

namespace {

// What tballcus holds in a text column.
constexpr int kTextLength = 50;

bool onLanClient() { return state().LanClientMode == QLatin1String("1"); }

// A value typed into an amount column, or nothing when it is not a number.
std::optional<double> amountOf(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The backup grid holds this many rows of tballcus at a time, whatever the size of the book.
constexpr int kBackupPageRows = 200;

const QString kBackupSelect = QStringLiteral("select num, h, l, t, cus, tim, id, codeins from tballcus");

enum class Page { First, Last, Before, After, From };

// A page of tballcus into t1, in id order: the first or the last rows of the table, the rows before or after id,
// the rows from id on. Throws db::DbError.
void readBackupPage(db::Dataset& t1, Page page, int id)
{
    const QVariant rows = kBackupPageRows;
    const QString latestFirst = QStringLiteral("select * from (%1 order by id desc limit ?) order by id");
    switch (page) {
    case Page::First: t1.open(kBackupSelect + QStringLiteral(" order by id limit ?"), {rows}); break;
    case Page::Last: t1.open(latestFirst.arg(kBackupSelect), {rows}); break;
    case Page::Before: t1.open(latestFirst.arg(kBackupSelect + QStringLiteral(" where id < ?")), {id, rows}); break;
    case Page::After: t1.open(kBackupSelect + QStringLiteral(" where id > ? order by id limit ?"), {id, rows}); break;
    case Page::From: t1.open(kBackupSelect + QStringLiteral(" where id >= ? order by id limit ?"), {id, rows}); break;
    }
}

// The grid takes the page t1 holds, with whether tballcus has rows before and after it; t1 stays at its last row.
void showBackupPage(db::Dataset& t1, BetGridModel& grid)
{
    bool before = false, after = false;
    if (t1.recordCount() > 0) {
        t1.first();
        const int firstId = t1.field(QStringLiteral("id")).toInt();
        t1.last();
        const int lastId = t1.field(QStringLiteral("id")).toInt();
        db::Dataset edges(t1.file());
        edges.open(QStringLiteral("select exists (select 1 from tballcus where id < ?), "
                                  "exists (select 1 from tballcus where id > ?)"),
                   {firstId, lastId});
        before = edges.field(0).toInt() != 0;
        after = edges.field(1).toInt() != 0;
    }
    t1.last();
    grid.load(t1, before, after);
}

int rowOfId(const BetGridModel& grid, int id)
{
    for (int row = 0; row < grid.count(); ++row)
        if (grid.at(row).id == id)
            return row;
    return -1;
}

} // namespace

void Tfminput::updateNavigators()
{
    DBNavigator1->updateButtons(gridModel1->count(), DBGrid1->currentIndex().row(), gridModel1->editing());
    DBNavigator2->updateButtons(gridModel2->count(), DBGrid2->currentIndex().row(), gridModel2->editing(),
                                gridModel2->rowsBefore(), gridModel2->rowsAfter());
}

void Tfminput::moveGridRow(QTableView* grid, DBNavigator::Button b)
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

void Tfminput::DBNavigator1Click(DBNavigator::Button b)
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

bool Tfminput::moveBackupRow(DBNavigator::Button b)
{
    const int count = gridModel2->count();
    if (count == 0)
        return true;
    const QModelIndex current = DBGrid2->currentIndex();
    const int row = current.isValid() ? current.row() : count - 1;
    int to = row;
    try {
        switch (b) {
        case DBNavigator::First:
            if (gridModel2->rowsBefore()) {
                readBackupPage(t1, Page::First, 0);
                showBackupPage(t1, *gridModel2);
            }
            to = 0;
            break;
        case DBNavigator::Prior:
            if (row > 0) {
                to = row - 1;
            } else if (gridModel2->rowsBefore()) {
                readBackupPage(t1, Page::Before, gridModel2->at(0).id);
                showBackupPage(t1, *gridModel2);
                to = gridModel2->count() - 1;
            }
            break;
        case DBNavigator::Next:
            if (row < count - 1) {
                to = row + 1;
            } else if (gridModel2->rowsAfter()) {
                readBackupPage(t1, Page::After, gridModel2->at(count - 1).id);
                showBackupPage(t1, *gridModel2);
                to = 0;
            }
            break;
        case DBNavigator::Last:
            if (gridModel2->rowsAfter()) {
                readBackupPage(t1, Page::Last, 0);
                showBackupPage(t1, *gridModel2);
            }
            to = gridModel2->count() - 1;
            break;
        default: return true;
        }
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    if (to < 0)
        return true;
    const QModelIndex at = gridModel2->index(to, current.isValid() ? current.column() : 0);
    DBGrid2->setCurrentIndex(at);
    DBGrid2->scrollTo(at);
    return true;
}

void Tfminput::DBNavigator2Click(DBNavigator::Button b)
{
    // False once a statement failed and said so: reading the rows again would only fail again.
    bool read = true;
    switch (b) {
    case DBNavigator::Edit: {
        const QModelIndex current = DBGrid2->currentIndex();
        if (!current.isValid())
            break;
        // The grid takes the focus for the typing; focus coming into the tab reads t1 again (its last page), so
        // the row is found again by its id, on its own page when it is not on the last one.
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
    if (read && !onLanClient() && !t1.active()) {
        const QModelIndex current = DBGrid2->currentIndex();
        loadBackupGrid(current.isValid() ? gridModel2->at(current.row()).id : 0);
    }
    updateNavigators();
}

bool Tfminput::postBackupRow()
{
    if (!gridModel2->editing())
        return false;
    // What is still being typed in a cell belongs to the row.
    gridEdit2->commitOpenEditor();
    const int row = gridModel2->editRow();
    const int id = gridModel2->at(row).id;

    // Every value is checked before anything is written: a refusal keeps the edit for the clerk to correct.
    const QString num = gridModel2->editText(BetGridModel::Num);
    const QString cus = gridModel2->editText(BetGridModel::Cus);
    for (const auto& [column, text] : {std::pair{int(BetGridModel::Num), num}, std::pair{int(BetGridModel::Cus), cus}})
        if (text.size() > kTextLength) {
            platform::dialogs().message(
                QStringLiteral("%1ยาวเกิน %2 ตัวอักษร ไม่ได้บันทึกข้อมูล").arg(BetGridModel::caption(column)).arg(kTextLength),
                platform::BoxKind::Error);
            return false;
        }
    double amounts[3] = {};
    const int amountColumns[3] = {BetGridModel::H, BetGridModel::T, BetGridModel::L};
    for (int i = 0; i < 3; ++i) {
        const QString text = gridModel2->editText(amountColumns[i]);
        const std::optional<double> v = amountOf(text);
        if (!v) {
            platform::dialogs().message(QStringLiteral("%1ต้องเป็นตัวเลข ไม่ใช่ \"%2\" ไม่ได้บันทึกข้อมูล")
                                            .arg(BetGridModel::caption(amountColumns[i]), text),
                                        platform::BoxKind::Error);
            return false;
        }
        amounts[i] = *v;
    }

    int written = 0;
    try {
        auto c = t1.connection();
        db::Transaction t(*c);
        written = db::execute(*c, QStringLiteral("update tballcus set num = ?, h = ?, t = ?, l = ?, cus = ? where id = ?"),
                              {num, amounts[0], amounts[1], amounts[2], cus, id});
        t.commit();
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    if (written == 0)
        platform::dialogs().message(QStringLiteral("ไม่พบข้อมูลรายการนี้แล้ว ไม่ได้บันทึกข้อมูล"), platform::BoxKind::Error);
    return loadBackupGrid(id) && written > 0;
}

bool Tfminput::deleteBackupRow()
{
    const QModelIndex current = DBGrid2->currentIndex();
    if (!current.isValid() || current.row() >= gridModel2->count())
        return true;
    const BetGridRow r = gridModel2->at(current.row());
    if (!platform::dialogs().ask(QStringLiteral("ต้องการลบข้อมูลสำรองเลข %1 ลำดับที่ %2 หรือไม่ ?").arg(r.num, QString::number(r.id))))
        return true;
    int after = 0;
    try {
        auto c = t1.connection();
        // The row after the deleted one becomes current, or the one before it at the end; either may be on
        // another page.
        after = db::scalar(*c, QStringLiteral("select coalesce((select min(id) from tballcus where id > ?), "
                                              "(select max(id) from tballcus where id < ?), 0)"),
                           {r.id, r.id})
                    .toInt();
        db::Transaction t(*c);
        db::execute(*c, QStringLiteral("delete from tballcus where id = ?"), {r.id});
        t.commit();
    } catch (const db::DbError& e) {
        showError(e);
        return false;
    }
    return loadBackupGrid(after);
}

bool Tfminput::loadBackupGrid(int currentId)
{
    t1.close();
    int row = -1;
    try {
        if (currentId != 0) {
            // The page shown when the row is on it, so that the grid stays still; else a page with the row in its
            // middle.
            QVariant from;
            if (rowOfId(*gridModel2, currentId) >= 0)
                from = gridModel2->at(0).id;
            else
                from = db::scalar(*t1.connection(),
                                  QStringLiteral("select min(id) from (select id from tballcus where id <= ? "
                                                 "order by id desc limit ?)"),
                                  {currentId, kBackupPageRows / 2});
            if (!from.isNull()) {
                readBackupPage(t1, Page::From, from.toInt());
                showBackupPage(t1, *gridModel2);
                row = rowOfId(*gridModel2, currentId);
            }
        }
        if (row < 0) {
            readBackupPage(t1, Page::Last, 0);
            showBackupPage(t1, *gridModel2);
            row = gridModel2->count() - 1;
        }
    } catch (const db::DbError& e) {
        gridModel2->clear();
        showError(e);
        return false;
    }
    if (row < 0)
        return true;
    const QModelIndex at = gridModel2->index(row, 0);
    DBGrid2->setCurrentIndex(at);
    DBGrid2->scrollTo(at);
    return true;
}

} // namespace entry
