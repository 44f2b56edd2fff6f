#include "entry/betgridmodel.h"

#include "db/dataset.h"
#include "entry/entrystate.h"

#include <QColor>
#include <QFont>
#include <algorithm>

namespace entry {

namespace {

const QColor kButtonShadow(160, 160, 160);
const QColor kLime(0, 255, 0);

} // namespace

BetGridModel::BetGridModel(Kind kind, QObject* parent) : QAbstractTableModel(parent), m_kind(kind) {}

void BetGridModel::load(const db::Dataset& d, bool rowsBefore, bool rowsAfter)
{
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_rowsBefore = rowsBefore;
    m_rowsAfter = rowsAfter;
    const int num = d.fieldIndex(QStringLiteral("num")), h = d.fieldIndex(QStringLiteral("h")),
              t = d.fieldIndex(QStringLiteral("t")), l = d.fieldIndex(QStringLiteral("l")),
              cus = d.fieldIndex(QStringLiteral("cus")), tim = d.fieldIndex(QStringLiteral("tim")),
              id = d.fieldIndex(QStringLiteral("id")), codeins = d.fieldIndex(QStringLiteral("codeins")),
              ti2 = d.fieldIndex(QStringLiteral("ti2"));
    // The dataset is a copy in memory: walking a const copy of its cursor leaves the caller's position alone.
    db::Dataset rows = d;
    m_rows.reserve(rows.recordCount());
    for (rows.first(); !rows.eof(); rows.next()) {
        BetGridRow r;
        r.num = rows.text(num);
        r.h = rows.field(h).toDouble();
        r.t = rows.field(t).toDouble();
        r.l = rows.field(l).toDouble();
        r.cus = rows.text(cus);
        r.tim = rows.text(tim);
        r.id = rows.field(id).toInt();
        r.codeins = rows.text(codeins);
        if (ti2 >= 0)
            r.ti2 = rows.text(ti2);
        m_rows.append(r);
    }
    m_editRow = -1;
    m_typed.clear();
    endResetModel();
}

void BetGridModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_current = -1;
    m_rowsBefore = m_rowsAfter = false;
    m_editRow = -1;
    m_typed.clear();
    endResetModel();
}

void BetGridModel::beginEdit(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_editRow = row;
    m_typed.clear();
}

void BetGridModel::cancelEdit()
{
    const int row = m_editRow;
    m_editRow = -1;
    m_typed.clear();
    if (row >= 0 && row < m_rows.size())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QString BetGridModel::editText(int column) const
{
    if (m_editRow < 0)
        return QString();
    const auto typed = m_typed.constFind(column);
    return typed != m_typed.constEnd() ? *typed : display(m_rows.at(m_editRow), column).toString();
}

Qt::ItemFlags BetGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_kind == Kind::Backup && index.isValid() && index.row() == m_editRow && editableColumn(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool BetGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_typed.insert(index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

GridEditDelegate::GridEditDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
    // An editor the view has closed (Enter, Escape, focus gone) is no longer open.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        if (editor == m_editor)
            m_editor = nullptr;
    });
}

QWidget* GridEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_editor = editor;
    return editor;
}

void GridEditDelegate::commitOpenEditor()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    m_editor = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void BetGridModel::setCurrentRow(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    if (state().DeleteByTimeMarked)
        repaint();
}

void BetGridModel::repaint()
{
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, ColumnCount - 1));
}

int BetGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.size(); }

int BetGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString BetGridModel::caption(int column)
{
    static const char* const captions[ColumnCount] = {"เลข", "บน", "โต๊ด", "ล่าง", "รหัส", "เวลาที่ป้อน", "ลำดับ"};
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(captions[column]) : QString();
}

QVariant BetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < ColumnCount ? QVariant(caption(section)) : QVariant();
}

QVariant BetGridModel::display(const BetGridRow& r, int column) const
{
    switch (column) {
    case Num: return r.num;
    case H: return db::Dataset::asText(r.h);
    case T: return db::Dataset::asText(r.t);
    case L: return db::Dataset::asText(r.l);
    case Cus: return r.cus;
    case Tim: return r.tim;
    case Id: return r.id;
    default: return {};
    }
}

bool BetGridModel::deleteMarked(int row) const
{
    const EntryState& s = state();
    const int recNo = row + 1;
    if (s.DeleteRangeMarked) {
        const auto [from, to] = std::minmax(s.RangeFirstRecNo, s.RangeSecondRecNo);
        if (recNo >= from && recNo <= to)
            return true;
    }
    if (s.DeleteToEndMarked && recNo >= s.MarkedRowRecNo)
        return true;
    if (s.DeleteOneRowMarked && recNo == s.MarkedRowRecNo)
        return true;
    if (s.DeleteByTimeMarked && m_current >= 0 && m_current < m_rows.size() &&
        m_rows.at(row).ti2 == m_rows.at(m_current).ti2)
        return true;
    return false;
}

// The rules apply in order, the later winning.
QVariant BetGridModel::background(int row, int column) const
{
    const EntryState& s = state();
    const int id = m_rows.at(row).id;
    const bool latest = id >= s.LastIdBeforeEntry + 1 && id <= s.LastIdAfterEntry;
    const bool numColumn = column == Num && id >= s.LastIdBeforeEntry + 1;
    if (m_kind == Kind::Backup) {
        if (numColumn)
            return kLime;
        return latest ? QVariant(QColor(Qt::yellow)) : QVariant();
    }
    const bool dialogClosed = s.DeleteDialogOpen == 0;
    QVariant c;
    if (dialogClosed)
        c = QColor(Qt::white);
    if (id >= s.LastIdBeforeEntry - s.LastEntryRowCount + 1 && id <= s.LastIdBeforeEntry)
        c = kButtonShadow;
    if (latest && dialogClosed)
        c = QColor(Qt::yellow);
    if (numColumn)
        c = kLime;
    if (deleteMarked(row))
        c = QColor(Qt::red);
    if (s.AutoCutDue == 1)
        c = QColor(Qt::red);
    return c;
}

QVariant BetGridModel::foreground(int row) const
{
    const EntryState& s = state();
    const int id = m_rows.at(row).id;
    const bool latest = id >= s.LastIdBeforeEntry + 1 && id <= s.LastIdAfterEntry;
    if (m_kind == Kind::Backup)
        return latest ? QVariant(QColor(Qt::blue)) : QVariant();
    const bool dialogClosed = s.DeleteDialogOpen == 0;
    QVariant c;
    if (dialogClosed)
        c = QColor(Qt::black);
    if (latest && dialogClosed)
        c = QColor(Qt::blue);
    if (s.AutoCutDue == 1)
        c = QColor(Qt::white);
    return c;
}

QVariant BetGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const BetGridRow& r = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.row() == m_editRow && m_typed.contains(index.column()))
            return m_typed.value(index.column());
        return display(r, index.column());
    case Qt::BackgroundRole:
        return background(index.row(), index.column());
    case Qt::ForegroundRole:
        return foreground(index.row());
    case Qt::FontRole:
        if (index.column() == Num && r.id >= state().LastIdBeforeEntry + 1) {
            QFont f;
            f.setPointSize(15);
            return f;
        }
        return {};
    default:
        return {};
    }
}

} // namespace entry
