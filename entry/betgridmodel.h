#pragma once
// The rows of a bet grid (DBGrid1 over the latest rows of tball, DBGrid2 over one page of tballcus) with their
// colours, painted from the grids' marks at each paint.
#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStyledItemDelegate>
#include <QVector>

namespace entry {

// The bet grid's window, the latest entry and the picks of the deletion window: what the grids read and the
// form, the keying and the deletion window set while a form lives. A new form starts them afresh.
struct GridMarks {
    // The window of the bet grid.
    int RowsShown = 0;
    double GridStartId = 0;
    double LanAutoStartId = 0;
    // The latest entry: its rows are marked; the one before it is shaded.
    int LastIdBeforeEntry = 0;
    int LastIdAfterEntry = 1;
    int LastEntryRowCount = 0;
    int GridHadRows = 0;

    // Grid picking and the delete dialog.
    int DeleteDialogOpen = 0;
    int DeleteModeArmed = 0;
    int DeleteRangeMarked = 0, DeleteToEndMarked = 0, DeleteByTimeMarked = 0, DeleteOneRowMarked = 0;
    QString PickedRowNumber, PickedRowKind;
    int PickedRowRecNo = 0;
    int MarkedRowRecNo = 0;
    int RangeClickCount = 1;
    int RangeFirstRecNo = 0, RangeSecondRecNo = 0;
    QString RangeFirstNumber, RangeSecondNumber;
    quint8 GridClickPause = 0;
};

struct BetGridRow {
    QString num, cus, tim, codeins, ti2;
    double h = 0, t = 0, l = 0;
    int id = 0;
    bool operator==(const BetGridRow&) const = default;
};

class BetGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Columns as the grid shows them.
    enum Column { Num, H, T, L, Cus, Tim, Id, ColumnCount };
    // The bet grid paints the previous entry, the delete marks and the automatic cut; the backup grid only the
    // latest entry.
    enum class Kind { Bets, Backup };

    // marks outlives the model.
    BetGridModel(Kind kind, const GridMarks& marks, QObject* parent = nullptr);

    // Takes the rows in id order. They may be one page of a longer table: whether the table holds rows before the
    // first and after the last.
    void load(QVector<BetGridRow> rows, bool rowsBefore = false, bool rowsAfter = false);
    // Takes the rows of the bet grid's window again (by id, as load reads them), telling the grid only what
    // changed: the rows before the new first row go, the new rows after the last are appended, a row that stayed
    // is repainted only when it changed. A window that changed otherwise (a row gone from its middle) is loaded
    // afresh, as is one whose row is being edited.
    void follow(QVector<BetGridRow> rows);
    void clear();
    // The grid's current row (0-based), for the marks that compare with it.
    void setCurrentRow(int row);
    // Repaints every row (the entry state changed).
    void repaint();
    // While the automatic cut is about to run the bet grid is red.
    void setCutDue(bool due) { m_cutDue = due; }

    // The edit state of a navigator. Only the backup grid takes typing, and only on the row being edited, in
    // the columns num, h, t, l and cus; what is typed stays here until the form posts it or cancels it.
    // Reloading the rows ends the edit, as closing a dataset does.
    void beginEdit(int row);
    void cancelEdit();
    bool editing() const { return m_editRow >= 0; }
    int editRow() const { return m_editRow; }
    // The edited row's text of a column: what was typed, else what the row holds.
    QString editText(int column) const;
    static bool editableColumn(int column)
    {
        return column == Num || column == H || column == T || column == L || column == Cus;
    }
    // A column's caption in the grid's header.
    static QString caption(int column);

    const BetGridRow& at(int row) const { return m_rows.at(row); }
    int count() const { return m_rows.size(); }
    bool rowsBefore() const { return m_rowsBefore; }
    bool rowsAfter() const { return m_rowsAfter; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void reset(QVector<BetGridRow> rows, bool rowsBefore, bool rowsAfter);
    QVariant display(const BetGridRow& r, int column) const;
    QVariant background(int row, int column) const;
    QVariant foreground(int row) const;
    bool deleteMarked(int row) const;

    Kind m_kind;
    const GridMarks& m_marks;
    QVector<BetGridRow> m_rows;
    int m_current = -1;
    bool m_rowsBefore = false, m_rowsAfter = false;
    int m_editRow = -1;
    bool m_cutDue = false;
    QHash<int, QString> m_typed; // column -> text typed into the edited row
};

// Paints a cell of a bet grid: its background and its text in the model's colours and font, or the selection's.
// After each entry every row in view changes its colours; painted so, without the style's item panel and a text
// layout per cell, the grid costs a fraction of a frame.
class BetCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The text as it fits its cell. An entry moves the rows up by one, so most cells paint a text of the frame
    // before: the fitted texts are kept rather than laid out again.
    QString fitted(const QString& text, const QFont& font, int width) const;

    struct FitKey {
        QString text;
        QFont font;
        int width;
        bool operator==(const FitKey&) const = default;
        friend size_t qHash(const FitKey& k, size_t seed = 0) { return qHashMulti(seed, k.text, k.font, k.width); }
    };
    mutable QHash<FitKey, QString> m_fitted;
};

// The delegate of the backup grid: knows its open cell editor, so that a post takes what is still being typed.
class GridEditDelegate : public BetCellDelegate {
    Q_OBJECT
public:
    explicit GridEditDelegate(QObject* parent = nullptr);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Hands the open editor's text to the model and closes the editor; nothing when none is open.
    void commitOpenEditor();

private:
    mutable QPointer<QWidget> m_editor;
};

} // namespace entry

// The grid's rows move as a block when the window grows.
Q_DECLARE_TYPEINFO(entry::BetGridRow, Q_RELOCATABLE_TYPE);
