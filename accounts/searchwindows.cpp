// The search windows.
#include "accounts/searchwindows.h"

#include "accounts/accountreports.h"
#include "accounts/bynumberengine.h"
#include "accounts/windowkit.h"
#include "entry/dbnavigator.h"
#include "ui/centre.h"
#include "platform/platform.h"
#include "reports/reportwindow.h"
#include "shell/safetycopy.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <tuple>

namespace accounts {

namespace {

// Three windows over the bet rows of this PC's own file, each checking the input before it reaches
// the store functions and showing a database failure without closing. The first lists the
// customers who bought a number; the second lists rows and lets the clerk correct or delete them;
// the third opens a report of one customer's rows in entry order. In the second, the table, the
// last number searched and the listing mode are remembered beside the grid, so that later pages,
// corrections and deletions work on what is displayed and not on what the input fields say by
// then. Corrections and deletions first pass a check or a question, then the safety copy, then the
// write, then a fresh read.
QString foundText(int n) { return QStringLiteral("พบข้อมูลจำนวน") + QString::number(n) + QStringLiteral("รายการ"); }

// Why a typed search number cannot be one of these lengths; empty when it can.
QString numberRefusal(const QString& num, const QList<int>& lengths)
{
    // An empty text is refused from the start, as the loop below would otherwise let it through
    // unexamined.
    bool digits = !num.isEmpty();
    // Compared against ASCII 0 to 9 and not with QChar::isDigit, which would also accept Thai
    // digits.
    for (const QChar ch : num)
        digits = digits && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (digits && lengths.contains(int(num.size())))
        return QString();
    // Several kinds may bring the same length, so each is named once: lengths 3, 3, 3 give "3",
    // while 2 and 3 give "2 หรือ 3".
    QStringList n;
    for (int len : lengths)
        if (!n.contains(QString::number(len)))
            n << QString::number(len);
    return QStringLiteral("กรุณาป้อนเลขเป็นตัวเลข %1 หลัก").arg(n.join(QStringLiteral(" หรือ ")));
}

// Delete is the one button that acts on every selected row.
QVector<entry::BetGridRow> selectedRows(QTableView* grid, const entry::BetGridModel& model)
{
    // Returns copies of the rows as the grid holds them, which is what the store compares with the
    // table before it deletes. A grid without a selection falls back on its current row; without
    // that either, the result is empty.
    QVector<entry::BetGridRow> out;
    QList<int> rows;
    for (const QModelIndex& i : grid->selectionModel()->selectedRows())
        rows << i.row();
    if (rows.isEmpty() && grid->currentIndex().isValid())
        rows << grid->currentIndex().row();
    // The selection model reports rows in no fixed order; sorting gives them in grid order.
    std::sort(rows.begin(), rows.end());
    for (int r : rows)
        if (r >= 0 && r < model.count())
            out << model.at(r);
    return out;
}

// Told to the clerk when updateShownRow returns false: nothing was written, and the typed
// correction is dropped.
const QString kChangedMeanwhile =
    QStringLiteral("ข้อมูลแถวนี้ถูกแก้ไขหรือลบไปแล้วระหว่างที่แสดงอยู่ จึงไม่ได้บันทึก กรุณาค้นหาใหม่");

} // namespace

// ---- Tfindcus ---------------------------------------------------------------------------------------------------

Tfindcus::Tfindcus(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent), m_local(session.localFile()), m_variant(session.settings().lotteryVariant)
{
    // The window frees itself on closing, so it has to be created with new and no pointer to it
    // may be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tfindcus"));
    setWindowTitle(QStringLiteral("ค้นหาชื่อลูกค้าจากตัวเลข"));
    auto* layout = new QGridLayout(this);
    auto* heading = new QLabel(QStringLiteral("ค้นหาชื่อลูกค้าจากตัวเลข"), this);
    layout->addWidget(heading, 0, 0, 1, 3);
    layout->addWidget(new QLabel(QStringLiteral("เลือกชนิดเลข"), this), 1, 0);
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->addItems(m_variant == 1 ? QStringList{QStringLiteral("เลข3ตัว"), QStringLiteral("เลข2ตัว"),
                                              QStringLiteral("เลขวิ่ง"), QStringLiteral("หัว3ตัวโต๊ด"),
                                              QStringLiteral("หัว3ตัว")}
                                : QStringList{QStringLiteral("เลข3ตัว"), QStringLiteral("เลข2ตัว"),
                                              QStringLiteral("เลขวิ่ง"), QStringLiteral("เลขกลุ่ม4ตัว"),
                                              QStringLiteral("เลขกลุ่ม5ตัว")});
    c1->setPlaceholderText(QStringLiteral("เลือกชนิดเลข"));
    // No kind is chosen at first, matching m_kind 0, and the placeholder text shows only while the
    // index is -1.
    c1->setCurrentIndex(-1);
    layout->addWidget(c1, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("ป้อนตัวเลข"), this), 2, 0);
    n1 = new QLineEdit(this);
    n1->setObjectName(QStringLiteral("n1"));
    layout->addWidget(n1, 2, 1);
    Button1 = new QPushButton(QStringLiteral("ค้นหา"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter in the number field starts the search.
    Button1->setDefault(true);
    layout->addWidget(Button1, 2, 2);
    result = new QLabel(this);
    result->setObjectName(QStringLiteral("result"));
    layout->addWidget(result, 3, 0, 1, 3);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    m_model = new RowsModel({QStringLiteral("cus"), QStringLiteral("name"), QStringLiteral("num"), QStringLiteral("h"),
                             QStringLiteral("t"), QStringLiteral("l")},
                            {QStringLiteral("รหัสลูกค้า"), QStringLiteral("ชื่อลูกค้า"), QStringLiteral("เลข"),
                             QStringLiteral("บน"), QStringLiteral("โต๊ด"), QStringLiteral("ล่าง")},
                            this);
    const QColor yellow(Qt::yellow);
    m_model->setTitleColours({yellow, QColor(Qt::red), yellow, yellow, yellow, yellow});
    grid->setModel(m_model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(grid, 4, 0, 1, 3);
    resize(520, 460);
    ui::centreOnScreen(this);

    // activated comes only from the user's choice, so the setCurrentIndex call above would not
    // count as choosing a kind.
    connect(c1, &QComboBox::activated, this, &Tfindcus::c1Change);
    connect(Button1, &QPushButton::clicked, this, &Tfindcus::Button1Click);
}

void Tfindcus::c1Change(int index)
{
    // Positions count from 1, which leaves 0 for "nothing chosen yet": the second item, index 1,
    // becomes 2.
    m_kind = index + 1;
    n1->setFocus();
}

void Tfindcus::Button1Click()
{
    const QList<db::BetKind> kinds = findCustomerKinds(m_kind);
    // Without a chosen kind there is nothing to check or read; the grid keeps its rows and the
    // label below counts those.
    if (!kinds.isEmpty()) {
        QList<int> lengths;
        // A position covers several kinds, so a number passes when its length suits at least one
        // of them.
        for (db::BetKind k : kinds)
            lengths += numberLengths(k, m_variant);
        const QString refusal = numberRefusal(n1->text(), lengths);
        if (!refusal.isEmpty()) {
            platform::dialogs().refuse(refusal);
            return;
        }
        try {
            // The query finishes before setRows is called, so a failure leaves the previous result
            // in the grid.
            m_model->setRows(customersOfNumber(m_local->currentConnection(), kinds, n1->text()));
        } catch (const db::DbError& e) {
            showDbError(e);
            return;
        }
    }
    result->setText(foundText(m_model->rowCount()));
}

// ---- Tfindnumber ------------------------------------------------------------------------------------------------

Tfindnumber::Tfindnumber(const db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_local(session.localFile()), m_variant(session.settings().lotteryVariant)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tfindnumber"));
    setWindowTitle(QStringLiteral("ค้นหาตัวเลขซ้ำซ้อน"));
    // No row is the latest entry here: the grid paints none of the entry marks.
    m_marks.LastIdBeforeEntry = std::numeric_limits<int>::max() - 1;
    // With the first id far above the second, no id can lie after the one and up to the other. The
    // marks are filled before the model below receives them.
    m_marks.LastIdAfterEntry = 0;

    auto* layout = new QGridLayout(this);
    Label3 = new QLabel(QStringLiteral("ค้นหาตัวเลข"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(Label3, 0, 0, 1, 4);
    layout->addWidget(new QLabel(QStringLiteral("ป้อนตัวเลข"), this), 1, 0);
    n1 = new QLineEdit(this);
    n1->setObjectName(QStringLiteral("n1"));
    layout->addWidget(n1, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("เลือกชนิดเลข"), this), 2, 0);
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->addItems(kindListItems(m_variant));
    c1->setPlaceholderText(QStringLiteral("เลือกข้อมูล"));
    c1->setCurrentIndex(-1);
    layout->addWidget(c1, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("เลือกข้อมูล"), this), 3, 0);
    r1 = new QRadioButton(QStringLiteral("ข้อมูลประมวลผล"), this);
    r1->setObjectName(QStringLiteral("r1"));
    r1->setChecked(true);
    r2 = new QRadioButton(QStringLiteral("ข้อมูลสำรอง"), this);
    r2->setObjectName(QStringLiteral("r2"));
    layout->addWidget(r1, 3, 1);
    layout->addWidget(r2, 3, 2);
    Button1 = new QPushButton(QStringLiteral("ค้นหา"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Reset"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    layout->addWidget(Button1, 1, 2);
    layout->addWidget(Button2, 2, 2);
    result = new QLabel(this);
    result->setObjectName(QStringLiteral("result"));
    layout->addWidget(result, 4, 0, 1, 4);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    m_model = new entry::BetGridModel(entry::BetGridModel::Kind::Backup, m_marks, this);
    // setModel gives the view a new selection model, so the connection to selectionModel() further
    // down must come after it.
    grid->setModel(m_model);
    m_delegate = new entry::GridEditDelegate(grid);
    grid->setItemDelegate(m_delegate);
    // Whole rows are selected, several at once if wished, because selectedRows() counts a row only
    // when all its columns are selected.
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
    layout->addWidget(grid, 5, 0, 1, 4);
    navigator = new entry::DBNavigator(this, true);
    navigator->setObjectName(QStringLiteral("navigator"));
    navigator->setMinimumHeight(28);
    layout->addWidget(navigator, 6, 0, 1, 4);
    resize(720, 560);
    ui::centreOnScreen(this);

    connect(c1, &QComboBox::activated, this, &Tfindnumber::c1Change);
    connect(Button1, &QPushButton::clicked, this, &Tfindnumber::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tfindnumber::Button2Click);
    connect(r1, &QRadioButton::clicked, this, &Tfindnumber::r1Click);
    connect(r2, &QRadioButton::clicked, this, &Tfindnumber::r2Click);
    // Reaching the bottom of the grid asks for the next page; readNextPage itself decides whether
    // there is one to read.
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v == grid->verticalScrollBar()->maximum())
            readNextPage();
    });
    connect(navigator, &entry::DBNavigator::clicked, this, [this](entry::DBNavigator::Button b) {
        using B = entry::DBNavigator;
        // Targets are clamped to the rows present: with 5 rows and row 4 current, Next gives
        // min(4, 5) = 4. With no current row (-1), Prior and Next both go to row 0. In an empty
        // grid Next and Last give -1, which selectRow ignores.
        const int rows = m_model->count();
        const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
        switch (b) {
        case B::First: grid->selectRow(0); break;
        case B::Prior: grid->selectRow(std::max(0, current - 1)); break;
        case B::Next: grid->selectRow(std::min(rows - 1, current + 1)); break;
        case B::Last: grid->selectRow(rows - 1); break;
        case B::Delete: deleteRows(); break;
        case B::Edit: editRow(); break;
        case B::Post: postRow(); break;
        case B::Cancel: cancelRow(); break;
        case B::ButtonCount: break;
        }
        // Starting or cancelling an edit need not change the current row, so the buttons are
        // brought up to date here too and not only by the signal below.
        updateNavigator();
    });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { updateNavigator(); });
    colourGrid(BetTable::Book);
    updateNavigator();
}

// Asked of the file at each use; the window keeps no connection of its own.
db::Connection& Tfindnumber::connection() { return m_local->currentConnection(); }

// The table the next search or Reset will read. It can differ from m_shownTable: a click on the
// other radio button whose search is refused leaves the old table's rows in the grid. Corrections
// and deletions therefore go by m_shownTable.
BetTable Tfindnumber::checkedTable() const { return r2->isChecked() ? BetTable::Entered : BetTable::Book; }

void Tfindnumber::c1Change(int index)
{
    // Choosing a kind does not search; it only moves the clerk on to the number field.
    m_kind = index + 1;
    n1->setFocus();
}

// Shared by the search button and both radio buttons. A missing kind, an unfit number or a
// database failure returns early, with the grid and what is remembered about it unchanged.
void Tfindnumber::search(BetTable table)
{
    const std::optional<db::BetKind> kind = kindOfListPosition(m_kind);
    if (!kind) {
        platform::dialogs().message(QStringLiteral("กรุณาเลือกชนิดของตัวเลข"), platform::BoxKind::Warning);
        return;
    }
    const QString refusal = numberRefusal(n1->text(), numberLengths(*kind, m_variant));
    if (!refusal.isEmpty()) {
        platform::dialogs().refuse(refusal);
        return;
    }
    try {
        // Read into a local first: the fields below may describe the new rows only once the query
        // has succeeded.
        QVector<entry::BetGridRow> rows = numberRows(connection(), table, n1->text(), *kind);
        m_listing = false;
        // Kept because the clerk may type another number in n1 before a correction makes reread
        // run the query again.
        m_searchedNum = n1->text();
        showRows(std::move(rows), table, false);
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    result->setText(foundText(m_model->count()));
}

void Tfindnumber::Button1Click() { search(checkedTable()); }

// Connected to clicked, which setChecked in the constructor does not raise, so opening the window
// does not search. The table is passed outright, as the click already says which one is meant.
void Tfindnumber::r1Click()
{
    Label3->setText(QStringLiteral("ค้นหาตัวเลขจาก") + r1->text());
    search(BetTable::Book);
}

void Tfindnumber::r2Click()
{
    Label3->setText(QStringLiteral("ค้นหาตัวเลขจาก") + r2->text());
    search(BetTable::Entered);
}

// Lists the table from its start, whatever number and kind are chosen.
void Tfindnumber::Button2Click()
{
    const BetTable table = checkedTable();
    try {
        QVector<entry::BetGridRow> rows = pageAfter(connection(), table, 0, PageRows);
        // A full page is taken to mean that more may follow. With exactly 500 rows in the table
        // this is true at first; the next read then brings 0 rows and ends the paging.
        const bool more = rows.size() == PageRows;
        m_listing = true;
        showRows(std::move(rows), table, more);
    } catch (const db::DbError& e) {
        showDbError(e);
    }
}

void Tfindnumber::readNextPage()
{
    // Loading during an edit would replace the rows under the text being typed, so paging waits
    // until the edit has ended. A search result is complete and has no next page.
    if (!m_listing || !m_more || m_model->count() == 0 || m_model->editing())
        return;
    try {
        // The page continues after the last id shown and not at a row offset, so rows deleted
        // earlier in the table meanwhile cause no gap. It reads m_shownTable, as the radio button
        // may point elsewhere by now.
        const QVector<entry::BetGridRow> next =
            pageAfter(connection(), m_shownTable, m_model->at(m_model->count() - 1).id, PageRows);
        // load takes the complete list, so the rows already shown are copied and the new page
        // appended.
        QVector<entry::BetGridRow> rows;
        for (int i = 0; i < m_model->count(); ++i)
            rows << m_model->at(i);
        rows += next;
        // Reloading the model can move the view; the clerk is put back where the scrolling had
        // stopped, with the new rows below.
        const int at = grid->verticalScrollBar()->value();
        showRows(std::move(rows), m_shownTable, next.size() == PageRows);
        grid->verticalScrollBar()->setValue(at);
    } catch (const db::DbError& e) {
        // Otherwise each further scroll to the bottom would repeat the failing read and its
        // message. Reset or a new search sets the flag again.
        m_more = false;
        showDbError(e);
    }
}

// The one way rows get into the grid, so that rows, table, paging flag, header colour and buttons
// change together. Callers hand in rows already read, and a failed query never gets this far.
void Tfindnumber::showRows(QVector<entry::BetGridRow> rows, BetTable table, bool more)
{
    m_shownTable = table;
    m_more = more;
    m_model->load(std::move(rows), false, more);
    colourGrid(table);
    updateNavigator();
}

// The header colour tells the clerk which table would be changed: red for the rows as entered, the
// palette's highlight colour for the book. The colour goes into the style sheet as hex text, red
// as "#ff0000".
void Tfindnumber::colourGrid(BetTable table)
{
    const QColor c = table == BetTable::Book ? palette().color(QPalette::Highlight) : QColor(Qt::red);
    grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; }")
                                                .arg(c.name()));
}

// Called after a correction or deletion. It queries directly instead of through search(), which
// would check and use the present text of n1. A Reset listing starts again at its first page,
// however far the clerk had scrolled.
void Tfindnumber::reread()
{
    if (m_listing) {
        Button2Click();
        return;
    }
    const std::optional<db::BetKind> kind = kindOfListPosition(m_kind);
    if (!kind)
        return;
    try {
        showRows(numberRows(connection(), m_shownTable, m_searchedNum, *kind), m_shownTable, false);
        result->setText(foundText(m_model->count()));
    } catch (const db::DbError& e) {
        showDbError(e);
    }
}

void Tfindnumber::updateNavigator()
{
    // -1 stands for no current row, here as in the navigator's handler.
    const int current = grid->currentIndex().isValid() ? grid->currentIndex().row() : -1;
    navigator->updateButtons(m_model->count(), current, m_model->editing(), false, m_more);
}

void Tfindnumber::editRow()
{
    const QModelIndex current = grid->currentIndex();
    if (!current.isValid())
        return;
    // The model enters its editing state before the view opens an editor, which starts in the H
    // column.
    m_model->beginEdit(current.row());
    grid->edit(m_model->index(current.row(), entry::BetGridModel::H));
}

void Tfindnumber::cancelRow() { m_model->cancelEdit(); }

// Text goes from the open cell to the model, from there through checkEdit into edit, and with the
// row as shown to the store. Until the write has run without an error, each way out leaves the
// edit open.
void Tfindnumber::postRow()
{
    if (!m_model->editing())
        return;
    // The cell still being typed in has not reached the model yet; without this its last text
    // would be missing from editText below.
    m_delegate->commitOpenEditor();
    using M = entry::BetGridModel;
    // A copy, since cancelEdit and reread change the model. It carries the values the clerk saw,
    // by which updateShownRow notices that the row has changed since.
    const entry::BetGridRow shown = m_model->at(m_model->editRow());
    // The kind comes from the row's own code and not from the kind box, because a Reset listing
    // mixes kinds.
    const std::optional<db::BetKind> kind = db::kindFromCode(shown.codeins);
    RowEdit edit;
    std::optional<QString> refusal;
    if (!kind)
        refusal = QStringLiteral("แถวนี้ไม่ใช่ข้อมูลของชนิดเลขที่แก้ไขได้");
    else
        refusal = checkEdit(*kind, m_variant, m_model->editText(M::Num), m_model->editText(M::H),
                            m_model->editText(M::T), m_model->editText(M::L), m_model->editText(M::Cus), &edit);
    if (refusal) {
        // The typing stays for the clerk to correct.
        platform::dialogs().refuse(*refusal);
        return;
    }
    // The copy is made only for input that passed the checks, and before the write; if it returns
    // false, nothing is written and the typing stays.
    if (!shell::PreOperationCopy(QStringLiteral("F")))
        return;
    try {
        const bool done = updateShownRow(connection(), m_shownTable, shown, edit);
        // Reached whether or not the row was written, but not after an exception, so a database
        // failure keeps the typing for another try.
        m_model->cancelEdit();
        if (!done)
            platform::dialogs().message(kChangedMeanwhile, platform::BoxKind::Warning);
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    // Also runs when the row had changed meanwhile, so the grid shows what the table holds now.
    reread();
}

void Tfindnumber::deleteRows()
{
    // Taken before the question, so the number the clerk confirms is the number handed to the
    // store.
    const QVector<entry::BetGridRow> rows = selectedRows(grid, *m_model);
    if (rows.isEmpty())
        return;
    if (!platform::dialogs().ask(QStringLiteral("คุณจะลบข้อมูลที่เลือกจำนวน") + QString::number(rows.size()) +
                                 QStringLiteral("รายการหรือไม่ ?")))
        return;
    if (!shell::PreOperationCopy(QStringLiteral("F")))
        return;
    try {
        const int deleted = deleteShownRows(connection(), m_shownTable, rows);
        // Rows changed or gone since they were shown are skipped, not forced: of 5 selected with 2
        // changed, deleted is 3 and the message names 3 and 2.
        if (deleted < rows.size())
            platform::dialogs().message(QStringLiteral("ลบข้อมูลแล้ว") + QString::number(deleted) +
                                            QStringLiteral("รายการ อีก") + QString::number(rows.size() - deleted) +
                                            QStringLiteral("รายการถูกแก้ไขหรือลบไปแล้วระหว่างที่แสดงอยู่ จึงไม่ได้ลบ"),
                                        platform::BoxKind::Warning);
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    reread();
}

// ---- Tformallbycus ------------------------------------------------------------------------------------------------

namespace {

// The words for the report title. 0 is the combined log of all kinds and 1 to 10 are positions of
// the kind box, so the order here must follow that list; another value gives an empty text.
QString kindLabel(int choice)
{
    static const char* const labels[] = {"แบบรวม",    "เลข3ตัวบน", "เลข3ตัวโต๊ด", "เลข3ตัวล่าง",
                                         "เลข2ตัวบน", "เลข2ตัวล่าง", "เลขคู่โต๊ด",  "เลขวิ่งบน",
                                         "เลขวิ่งล่าง", "เลข4ตัว",   "เลข5ตัว"};
    return choice >= 0 && choice <= 10 ? QString::fromUtf8(labels[choice]) : QString();
}

} // namespace

// Two files are kept: customer names are looked up in the working file, the log is read from the
// local one.
Tformallbycus::Tformallbycus(const db::SessionContext& session, QWidget* parent)
    : QDialog(parent), m_local(session.localFile()), m_work(session.workingFile())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tformallbycus"));
    setWindowTitle(QStringLiteral("ลำดับการป้อน(แยกตามชื่อ)"));
    auto* layout = new QGridLayout(this);
    // The helper returns the customer box first and the kind box second; tie must list the members
    // in that order.
    std::tie(dbc1, c1) = addCustomerAndKindRows(layout, session.settings().lotteryVariant);
    dbc1->setMaxVisibleItems(20);
    BitBtn1 = new QPushButton(QStringLiteral("เริ่มต้นใหม่"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    layout->addWidget(BitBtn1, 2, 1);
    fillCustomerBox(dbc1, session, db::SessionContext::Sheets::Listed, QStringLiteral("เลือกชื่อ"));
    ui::centreOnScreen(this);

    connect(c1, &QComboBox::activated, this, &Tformallbycus::c1Change);
    connect(dbc1, &QComboBox::activated, this, [this](int index) { dbc1Click(dbc1->itemText(index)); });
    connect(BitBtn1, &QPushButton::clicked, this, &Tformallbycus::BitBtn1Click);
}

void Tformallbycus::c1Change(int index)
{
    m_kind = index + 1;
    // The report opens when a customer is picked, so a new kind clears the name and waits for the
    // next pick. A name may also be typed, hence the edit text is cleared as well.
    dbc1->setCurrentIndex(-1);
    dbc1->setEditText(QString());
}

void Tformallbycus::dbc1Click(const QString& name)
{
    std::optional<QString> id;
    report::Rows rows;
    try {
        // The name is turned into a customer id first, and only a known customer's log is read.
        // With m_kind 0 no kind is passed and the log covers them all.
        id = customerIdOf(m_work->currentConnection(), name);
        if (id)
            rows = customerLog(m_local->currentConnection(), *id, kindOfListPosition(m_kind));
    } catch (const db::DbError& e) {
        showDbError(e);
        return;
    }
    if (!id) {
        platform::dialogs().refuse(QStringLiteral("ไม่พบชื่อลูกค้า ") + name);
        return;
    }
    const QString title = QStringLiteral("สรุปยอดลำดับการป้อน") + kindLabel(m_kind) + QStringLiteral("ของ") + name;
    // The lambda refers to rows and title by reference, so it has to run before this method
    // returns.
    reports::OpenReportWindow([&] { return std::make_unique<Ttballcus2>(m_local, rows, title); },
                              {.minimiseMain = false});
}

void Tformallbycus::BitBtn1Click()
{
    // Set by hand, because setCurrentIndex does not raise activated and c1Change will not run. The
    // next customer then gets the combined log.
    m_kind = 0;
    c1->setCurrentIndex(-1);
    dbc1->setCurrentIndex(-1);
    dbc1->setEditText(QString());
}

void Tformallbycus::closeEvent(QCloseEvent* e)
{
    reports::maximiseMainWindow();
    QDialog::closeEvent(e);
}

} // namespace accounts
