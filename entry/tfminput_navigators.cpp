// The navigators under the two grids: the bet grid's moves the current row only; the backup grid's also edits,
// posts, cancels and deletes rows of tballcus.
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

} // namespace

void Tfminput::updateNavigators()
{
    DBNavigator1->updateButtons(gridModel1->count(), DBGrid1->currentIndex().row(), gridModel1->editing());
    DBNavigator2->updateButtons(gridModel2->count(), DBGrid2->currentIndex().row(), gridModel2->editing());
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

void Tfminput::DBNavigator2Click(DBNavigator::Button b)
{
    switch (b) {
    case DBNavigator::Edit: {
        const QModelIndex current = DBGrid2->currentIndex();
        if (!current.isValid())
            break;
        // The grid takes the focus for the typing; focus coming into the tab reads t1 again, so the row is
        // found again by its id.
        const int id = gridModel2->at(current.row()).id;
        DBGrid2->setFocus();
        for (int row = 0; row < gridModel2->count(); ++row)
            if (gridModel2->at(row).id == id) {
                DBGrid2->setCurrentIndex(gridModel2->index(row, current.column()));
                gridModel2->beginEdit(row);
            }
        break;
    }
    case DBNavigator::Post:
        postBackupRow();
        break;
    case DBNavigator::Cancel:
        // The open cell closes; what it held goes with the rest of the edit.
        gridEdit2->commitOpenEditor();
        gridModel2->cancelEdit();
        break;
    case DBNavigator::Delete:
        deleteBackupRow();
        break;
    default:
        moveGridRow(DBGrid2, b);
        break;
    }
    // The backup rows are read again where they live; a LAN client's backup grid stays empty.
    if (!onLanClient() && !t1.active()) {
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
    loadBackupGrid(id);
    return written > 0;
}

void Tfminput::deleteBackupRow()
{
    const QModelIndex current = DBGrid2->currentIndex();
    if (!current.isValid() || current.row() >= gridModel2->count())
        return;
    const BetGridRow r = gridModel2->at(current.row());
    if (!platform::dialogs().ask(QStringLiteral("ต้องการลบข้อมูลสำรองเลข %1 ลำดับที่ %2 หรือไม่ ?").arg(r.num, QString::number(r.id))))
        return;
    // The row after the deleted one becomes current, or the one before it at the end.
    const int after = current.row() + 1 < gridModel2->count() ? gridModel2->at(current.row() + 1).id
                      : current.row() > 0                     ? gridModel2->at(current.row() - 1).id
                                                              : 0;
    try {
        auto c = t1.connection();
        db::Transaction t(*c);
        db::execute(*c, QStringLiteral("delete from tballcus where id = ?"), {r.id});
        t.commit();
    } catch (const db::DbError& e) {
        showError(e);
        return;
    }
    loadBackupGrid(after);
}

void Tfminput::loadBackupGrid(int currentId)
{
    t1.close();
    try {
        t1.open(QStringLiteral("select num, h, l, t, cus, tim, id, codeins from tballcus order by id"));
        t1.last();
        gridModel2->load(t1);
    } catch (const db::DbError& e) {
        gridModel2->clear();
        showError(e);
        return;
    }
    if (gridModel2->count() == 0)
        return;
    int row = gridModel2->count() - 1;
    for (int i = 0; currentId != 0 && i < gridModel2->count(); ++i)
        if (gridModel2->at(i).id == currentId)
            row = i;
    const QModelIndex at = gridModel2->index(row, 0);
    DBGrid2->setCurrentIndex(at);
    DBGrid2->scrollTo(at);
}

} // namespace entry
