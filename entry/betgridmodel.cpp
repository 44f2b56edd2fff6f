/*
 * Holds the rows of a bet grid and works out, at each paint, the colours and font of a cell from
 * the shared marks, the row's id and the current row. New rows come in through load, which resets
 * the grid, or follow, which turns the difference into removals, changes and insertions. Typing on
 * the backup grid goes from the cell editor through setData into m_typed and leaves the rows
 * themselves untouched. The delegates draw what data returns and commit a cell editor that is
 * still open.
 */
#include "entry/betgridmodel.h"

#include "db/dataset.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <algorithm>

namespace entry {

namespace {

const QColor kButtonShadow(160, 160, 160);
const QColor kLime(0, 255, 0);

} // namespace

BetGridModel::BetGridModel(Kind kind, const GridMarks& marks, QObject* parent)
    : QAbstractTableModel(parent), m_kind(kind), m_marks(marks)
{
}

// Ends any edit and forgets the current row, since row numbers from before mean nothing for the
// new rows.
void BetGridModel::reset(QVector<BetGridRow> rows, bool rowsBefore, bool rowsAfter)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_current = -1;
    m_rowsBefore = rowsBefore;
    m_rowsAfter = rowsAfter;
    m_editRow = -1;
    m_typed.clear();
    endResetModel();
}

void BetGridModel::load(QVector<BetGridRow> rows, bool rowsBefore, bool rowsAfter)
{
    reset(std::move(rows), rowsBefore, rowsAfter);
}

// Both the old and the new rows must be in ascending id order. With ids 1 to 5 held and 3 to 7
// given, two rows are dropped, three stayed and two are appended. With 3, 4, 5 held and 3, 5, 6
// given, the second row differs in id, so everything is reset.
void BetGridModel::follow(QVector<BetGridRow> rows)
{
    // The old rows before the new window's first id go; the rest must be the new window's first rows.
    qsizetype dropped = 0;
    // An empty new window drops every old row, and the first id is then not read.
    while (dropped < m_rows.size() && (rows.isEmpty() || m_rows.at(dropped).id < rows.first().id))
        ++dropped;
    const qsizetype stayed = std::min(m_rows.size() - dropped, rows.size());
    // A page with rows before or after it is always reset, which also clears those two flags.
    bool inPlace = m_editRow < 0 && !m_rowsBefore && !m_rowsAfter;
    for (qsizetype i = 0; inPlace && i < stayed; ++i)
        inPlace = m_rows.at(dropped + i).id == rows.at(i).id;
    if (!inPlace) {
        reset(std::move(rows), false, false);
        return;
    }
    if (dropped > 0) {
        beginRemoveRows({}, 0, int(dropped - 1));
        m_rows.remove(0, dropped);
        // The current row moves up with its row: row 4 becomes row 2 when two are dropped. A
        // current row among the dropped ones is forgotten.
        m_current = m_current >= dropped ? int(m_current - dropped) : -1;
        endRemoveRows();
    }
    // Old rows after the new window's last one (deleted at the end of the book).
    if (m_rows.size() > stayed) {
        beginRemoveRows({}, int(stayed), int(m_rows.size() - 1));
        m_rows.resize(stayed);
        if (m_current >= stayed)
            m_current = -1;
        endRemoveRows();
    }
    qsizetype firstChanged = -1, lastChanged = -1;
    for (qsizetype i = 0; i < stayed; ++i) {
        // The comparison covers ti2 and codeins too, which no column shows: ti2 decides whether a
        // row is marked red by time.
        if (m_rows.at(i) == rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        if (firstChanged < 0)
            firstChanged = i;
        lastChanged = i;
    }
    // One signal spans the first to the last changed row, so unchanged rows between them are
    // announced as well.
    if (firstChanged >= 0)
        emit dataChanged(index(int(firstChanged), 0), index(int(lastChanged), ColumnCount - 1));
    if (rows.size() > stayed) {
        beginInsertRows({}, int(stayed), int(rows.size() - 1));
        m_rows.append(rows.mid(stayed));
        endInsertRows();
    }
}

void BetGridModel::clear() { reset({}, false, false); }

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
    // The edit ends before the signal, so that a view reading the row again gets the stored values
    // instead of the typed ones.
    m_editRow = -1;
    m_typed.clear();
    if (row >= 0 && row < m_rows.size())
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

QString BetGridModel::editText(int column) const
{
    if (m_editRow < 0)
        return QString();
    // A cell cleared by the clerk is present in m_typed with an empty text and counts as typed;
    // only a column without an entry falls back to the row.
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
    // flags decides here too, so a value for another row, another column or the bet grid is
    // refused even when a caller bypasses the view.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    m_typed.insert(index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

void BetCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : option.state & QStyle::State_Active  ? QPalette::Active
                                                                               : QPalette::Inactive;
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    const QVariant font = index.data(Qt::FontRole);
    // The selection wins over the model's colours. A cell without a background in the model is not
    // filled at all, and what the view painted beneath it stays.
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (background.canConvert<QBrush>())
        painter->fillRect(option.rect, qvariant_cast<QBrush>(background));
    // Only the font and the pen change: they go back after the text, cheaper than saving the whole painter state.
    const QFont oldFont = painter->font();
    const QPen oldPen = painter->pen();
    // The model's font sets only its size; resolve takes the family and the rest from the view's
    // font.
    const QFont f = font.canConvert<QFont>() ? qvariant_cast<QFont>(font).resolve(option.font) : option.font;
    painter->setFont(f);
    painter->setPen(selected                          ? option.palette.color(group, QPalette::HighlightedText)
                    : foreground.canConvert<QBrush>() ? qvariant_cast<QBrush>(foreground).color()
                                                      : option.palette.color(group, QPalette::Text));
    // The text as the standard delegate gives it (numbers in the locale's form), in from the edges as it sets it.
    const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const QRect text = option.rect.adjusted(margin, 0, -margin, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      fitted(displayText(index.data(Qt::DisplayRole), option.locale), f, text.width()));
    painter->setPen(oldPen);
    painter->setFont(oldFont);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Only the common part of the option is copied; the focus rectangle's own background is
        // set below.
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        // Some styles draw the frame only when the focus is flagged as moved by keyboard.
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.backgroundColor = option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, option.widget);
    }
}

QString BetCellDelegate::fitted(const QString& text, const QFont& font, int width) const
{
    // The width is part of the key, as a resized column shortens the same text differently.
    FitKey key{text, font, width};
    if (const auto it = m_fitted.constFind(key); it != m_fitted.constEnd())
        return *it;
    // The grid shows a few hundred texts at most; the ones of rows long gone are let go now and then.
    if (m_fitted.size() > 4000)
        m_fitted.clear();
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideRight, width);
    m_fitted.insert(std::move(key), shown);
    return shown;
}

GridEditDelegate::GridEditDelegate(QObject* parent) : BetCellDelegate(parent)
{
    // An editor the view has closed (Enter, Escape, focus gone) is no longer open.
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget* editor) {
        // Compared first, so that the late closing of an earlier editor does not forget the one
        // open now.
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

// The text reaches the model through setData, which takes it only while the row is being edited:
// call this before cancelEdit or before reading editText.
void GridEditDelegate::commitOpenEditor()
{
    if (!m_editor)
        return;
    QWidget* editor = m_editor;
    // Forgotten first, with a local copy for both signals. The commit must precede the close,
    // after which the view lets the editor go.
    m_editor = nullptr;
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void BetGridModel::setCurrentRow(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    // Of the marks, only the one by time compares with the current row; without it a move changes
    // no colour.
    if (m_marks.DeleteByTimeMarked)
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
    // In the order of the Column enum, which indexes this table.
    static const char* const captions[ColumnCount] = {"เลข", "บน", "โต๊ด", "ล่าง", "รหัส", "เวลาที่ป้อน", "ลำดับ"};
    return column >= 0 && column < ColumnCount ? QString::fromUtf8(captions[column]) : QString();
}

QVariant BetGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Counted from 1, like the record numbers that deleteMarked compares.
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

// Tells whether a row would go with the deletion being picked. Several marks may be set at once,
// and one match is enough.
bool BetGridModel::deleteMarked(int row) const
{
    const GridMarks& s = m_marks;
    const int recNo = row + 1;
    if (s.DeleteRangeMarked) {
        // The two ends may be clicked in either order: 7 and then 3 marks records 3 to 7.
        const auto [from, to] = std::minmax(s.RangeFirstRecNo, s.RangeSecondRecNo);
        if (recNo >= from && recNo <= to)
            return true;
    }
    if (s.DeleteToEndMarked && recNo >= s.MarkedRowRecNo)
        return true;
    if (s.DeleteOneRowMarked && recNo == s.MarkedRowRecNo)
        return true;
    // Rows with the same ti2 as the current row belong together; without a valid current row
    // nothing is marked this way.
    if (s.DeleteByTimeMarked && m_current >= 0 && m_current < m_rows.size() &&
        m_rows.at(row).ti2 == m_rows.at(m_current).ti2)
        return true;
    return false;
}

// The rules apply in order, the later winning.
QVariant BetGridModel::background(int row, int column) const
{
    const GridMarks& s = m_marks;
    const int id = m_rows.at(row).id;
    // With 100 before the entry and 103 after it, ids 101 to 103 are the latest entry.
    const bool latest = id >= s.LastIdBeforeEntry + 1 && id <= s.LastIdAfterEntry;
    // There is no upper bound here, so the number cell of a row added after the latest entry is
    // lime too.
    const bool numColumn = column == Num && id >= s.LastIdBeforeEntry + 1;
    if (m_kind == Kind::Backup) {
        if (numColumn)
            return kLime;
        return latest ? QVariant(QColor(Qt::yellow)) : QVariant();
    }
    const bool dialogClosed = s.DeleteDialogOpen == 0;
    QVariant c;
    // While the dialog is open the plain and latest rows get no colour, and the view's own
    // background shows.
    if (dialogClosed)
        c = QColor(Qt::white);
    // With 100 as the last id before the entry and a count of 2, ids 99 and 100 are shaded; a
    // count of 0 makes the range empty.
    if (id >= s.LastIdBeforeEntry - s.LastEntryRowCount + 1 && id <= s.LastIdBeforeEntry)
        c = kButtonShadow;
    if (latest && dialogClosed)
        c = QColor(Qt::yellow);
    if (numColumn)
        c = kLime;
    // Placed after the lime, so that a marked row is red across its number cell as well.
    if (deleteMarked(row))
        c = QColor(Qt::red);
    if (m_cutDue)
        c = QColor(Qt::red);
    return c;
}

QVariant BetGridModel::foreground(int row) const
{
    const GridMarks& s = m_marks;
    const int id = m_rows.at(row).id;
    const bool latest = id >= s.LastIdBeforeEntry + 1 && id <= s.LastIdAfterEntry;
    if (m_kind == Kind::Backup)
        return latest ? QVariant(QColor(Qt::blue)) : QVariant();
    // An open dialog leaves the colour unset, and the delegate then takes the palette's text
    // colour.
    const bool dialogClosed = s.DeleteDialogOpen == 0;
    QVariant c;
    if (dialogClosed)
        c = QColor(Qt::black);
    if (latest && dialogClosed)
        c = QColor(Qt::blue);
    if (m_cutDue)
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
        // Typed text stands in for the stored value in both roles, so an editor reopened on the
        // cell starts from what was typed.
        if (index.row() == m_editRow && m_typed.contains(index.column()))
            return m_typed.value(index.column());
        return display(r, index.column());
    case Qt::BackgroundRole:
        return background(index.row(), index.column());
    case Qt::ForegroundRole:
        return foreground(index.row());
    case Qt::FontRole:
        // The same condition as the lime number cell, for both kinds of grid.
        if (index.column() == Num && r.id >= m_marks.LastIdBeforeEntry + 1) {
            static const QFont large = [] {
                QFont f;
                f.setPointSize(15);
                return f;
            }();
            return large;
        }
        return {};
    default:
        return {};
    }
}

} // namespace entry
