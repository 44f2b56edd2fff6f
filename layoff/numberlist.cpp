/*
 * Shows and edits a list of numbers with amounts, one grid per bet kind, as described by the setup
 * it is given. Typed numbers, cell edits, fills by digit and deletions go through m_table to the
 * local file, and the affected grids are then read again, so the grids show stored rows and are no
 * data of their own. The working file is used for copying the server's list and, when the setup
 * says so, for the switch. buildControls must run before FormCreate, which already uses the
 * widgets and models.
 */
#include "layoff/numberlist.h"

#include "platform/platform.h"
#include "ui/centre.h"
#include "ui/failures.h"
#include "writers/entrychecks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace layoff {

using db::BetKind;

namespace {

platform::Dialogs& boxes() { return platform::dialogs(); }
void inform(const QString& text) { boxes().message(text, platform::BoxKind::Information); }

const QString kListed = QStringLiteral("มีเลขนี้แล้วในรายการ");
const QString kDeleted = QStringLiteral("ลบข้อมูลเรียบร้อย");

// The kind behind each grid index. models, grids, navigators, deleteButtons, the titles and
// gridShown use the same index, so a change of order here must be made in all of them. T2 stands
// after L2, at index 5.
constexpr BetKind kGridKinds[NumberList::GridCount] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2,
                                                       BetKind::L2, BetKind::T2, BetKind::H1, BetKind::L1};
// Object names by grid index. They do not simply count up: index 5 is Button8, and indexes 6 and 7
// are Button6 and Button7.
constexpr const char* kDeleteButtons[NumberList::GridCount] = {"Button1", "Button2", "Button3", "Button4",
                                                               "Button5", "Button8", "Button6", "Button7"};

QString gridTitle(int grid, const QString& grid6)
{
    static const QString titles[NumberList::GridCount] = {
        QStringLiteral("เลข3ตัวบน"), QStringLiteral("เลข3ตัวโต๊ด"), QStringLiteral("เลข3ตัวล่าง"),
        QStringLiteral("เลข2ตัวบน"), QStringLiteral("เลข2ตัวล่าง"), QString(),
        QStringLiteral("วิ่งบน"),    QStringLiteral("วิ่งล่าง")};
    // Index 5 takes its title from the setup, so the table's entry there is never shown.
    return grid == 5 ? grid6 : titles[grid];
}

// A listed number's length: as the item of its kind has it (t2 depends on the variant), else the kind's own.
int digitsOf(BetKind kind, const QVector<KindItem>& items)
{
    for (const KindItem& item : items)
        if (item.rows == ItemRows::One && item.kind == kind)
            return item.digits;
    switch (kind) {
    case BetKind::H1:
    case BetKind::L1: return 1;
    case BetKind::H2:
    case BetKind::L2:
    case BetKind::T2: return 2;
    // Right for h3, t3 and l3, the remaining kinds that have a grid.
    default: return 3;
    }
}

QComboBox* list(QWidget* parent, const char* name, const QString& prompt, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    c->setPlaceholderText(prompt);
    // Adding items to an empty combo box selects the first one. Going back to -1 shows the prompt
    // and lets the handlers tell that nothing was chosen yet.
    c->setCurrentIndex(-1);
    return c;
}

} // namespace

NumberList::NumberList(NumberListSetup setup, const QString& localConnectionString,
                       const QString& workingConnectionString, QWidget* parent)
    : QWidget(parent, Qt::Window), m_setup(std::move(setup)), m_table(m_setup.table),
      m_local(db::File::make(localConnectionString))
{
    bool oneFile = false;
    try {
        oneFile = db::sameFile(localConnectionString, workingConnectionString);
    } catch (const db::DbError& e) {
        // The working file's own connection says so at its first statement.
        ui::logFailure(QStringLiteral("number list: the working file is taken apart from the local one:"), e.text());
    }
    // A server's data folder is its program folder: one file, one handle.
    m_work = oneFile ? m_local : db::File::make(workingConnectionString);
    // Closing destroys the window, so a plain pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_setup.title);
    buildControls();
    FormCreate();
}

void NumberList::buildControls()
{
    QStringList captions;
    for (const KindItem& item : m_setup.items)
        captions << item.caption;
    // The captions are added in the order of m_setup.items, because chosenItem uses the combo
    // index as an index into that list.
    c1 = list(this, "c1", QStringLiteral("เลือกชนิดเลข"), captions);
    path = new QLineEdit(this);
    path->setObjectName(QStringLiteral("path"));
    path->setToolTip(QStringLiteral("ป้อนตัวเลข"));
    // Only keys reach it: a pasted text would pass the key filter.
    path->setContextMenuPolicy(Qt::NoContextMenu);
    path->installEventFilter(this);
    n2 = new QLineEdit(QStringLiteral("0"), this);
    n2->setObjectName(QStringLiteral("n2"));
    n2->setToolTip(m_setup.amountHint);
    n2->installEventFilter(this);
    amountLabel = new QLabel(m_setup.amountCaption, this);

    auto* entry = new QHBoxLayout;
    entry->addWidget(c1);
    entry->addWidget(new QLabel(QStringLiteral("ป้อนเลข"), this));
    entry->addWidget(path);
    entry->addWidget(amountLabel);
    entry->addWidget(n2);
    entry->addStretch();

    auto* gridRow = new QHBoxLayout;
    // Grids the setup hides are built all the same. The arrays then hold no null pointers and an
    // index means the same kind in every setup.
    for (int g = 0; g < GridCount; ++g) {
        auto* column = new QVBoxLayout;
        models[g] = new QStandardItemModel(0, 2, this);
        models[g]->setHorizontalHeaderLabels({gridTitle(g, m_setup.grid6Title), QStringLiteral("จำนวน")});
        grids[g] = new QTableView(this);
        grids[g]->setObjectName(QStringLiteral("DBGrid%1").arg(g + 1));
        grids[g]->setModel(models[g]);
        grids[g]->verticalHeader()->hide();
        grids[g]->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grids[g]->setSelectionBehavior(QAbstractItemView::SelectRows);
        grids[g]->setSelectionMode(QAbstractItemView::SingleSelection);
        grids[g]->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
        navigators[g] = new QToolButton(this);
        navigators[g]->setObjectName(QStringLiteral("DBNavigator%1").arg(g + 1));
        navigators[g]->setText(QStringLiteral("ลบแถว"));
        deleteButtons[g] = new QPushButton(QStringLiteral("ลบข้อมูล"), this);
        deleteButtons[g]->setObjectName(QLatin1String(kDeleteButtons[g]));
        column->addWidget(grids[g]);
        column->addWidget(navigators[g]);
        column->addWidget(deleteButtons[g]);
        gridRow->addLayout(column);
        for (QWidget* w : {static_cast<QWidget*>(grids[g]), static_cast<QWidget*>(navigators[g]),
                           static_cast<QWidget*>(deleteButtons[g])})
            w->setVisible(m_setup.gridShown[g]);
        connect(deleteButtons[g], &QPushButton::clicked, this, [this, g] { deleteKindClick(g); });
        connect(navigators[g], &QToolButton::clicked, this, [this, g] { deleteRowClick(g); });
        // Taken up after the cell editor has finished with the item: the grid is read again then.
        connect(models[g], &QStandardItemModel::itemChanged, this, [this, g](QStandardItem* item) {
            if (m_reloading)
                return;
            // The edit is handled later from the event queue, and a reload may remove the row
            // before that. A persistent index turns invalid then and the edit is dropped, where a
            // plain row number could point at another number.
            const QPersistentModelIndex at(item->index());
            QMetaObject::invokeMethod(
                this,
                [this, g, at] {
                    if (at.isValid())
                        gridEdited(g, at.row());
                },
                Qt::QueuedConnection);
        });
    }

    BitBtn1 = new QPushButton(QStringLiteral("ลบข้อมูลทั้งหมด"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    fillLabel = new QLabel(m_setup.fillCaption, this);
    c5 = list(this, "c5", QStringLiteral("รับ/ส่ง"),
              {QStringLiteral("รับทั้งหมด"), QStringLiteral("กำหนดตัวเลขเอง"), QStringLiteral("ส่งทั้งหมด")});
    c5->setVisible(m_setup.takeSendChoice);
    e1 = new QLineEdit(this);
    e1->setObjectName(QStringLiteral("e1"));
    c2 = list(this, "c2", QStringLiteral("เลือกชนิดเลข"),
              {QStringLiteral("3ตัวบน"), QStringLiteral("3ตัวล่าง"), QStringLiteral("2ตัวบน"), QStringLiteral("2ตัวล่าง")});
    c3 = list(this, "c3", QStringLiteral("เลือกหลัก"),
              {QStringLiteral("หลักร้อย"), QStringLiteral("หลักสิบ"), QStringLiteral("หลักหน่วย")});
    QStringList digits;
    for (int d = 0; d < 10; ++d)
        digits << QString::number(d);
    c4 = list(this, "c4", QStringLiteral("เลือกเลข"), digits);
    Button9 = new QPushButton(QStringLiteral("ประมวลผล"), this);
    Button9->setObjectName(QStringLiteral("Button9"));
    pg1 = new QProgressBar(this);
    pg1->setObjectName(QStringLiteral("pg1"));
    pg1->setOrientation(Qt::Vertical);
    pg1->setRange(0, 100);
    pg1->setValue(0);
    switchBox = new QCheckBox(m_setup.switchCaption, this);
    switchBox->setObjectName(m_setup.switchName);
    bt2 = new QPushButton(QStringLiteral("โหลดข้อมูลจากServer"), this);
    bt2->setObjectName(QStringLiteral("bt2"));
    // Hidden until FormCreate finds that this machine is a LAN client.
    bt2->hide();

    auto* fill = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(fillLabel), static_cast<QWidget*>(c5), static_cast<QWidget*>(e1),
                       static_cast<QWidget*>(c2), static_cast<QWidget*>(c3), static_cast<QWidget*>(c4),
                       static_cast<QWidget*>(Button9)})
        fill->addWidget(w);
    fill->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BitBtn1);
    bottom->addWidget(switchBox);
    bottom->addWidget(bt2);
    bottom->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(entry);
    left->addLayout(gridRow, 1);
    left->addLayout(fill);
    left->addLayout(bottom);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addWidget(pg1);
    resize(1000, 560);

    // Connected after the widgets have their starting values, so building the window runs none of
    // these handlers.
    connect(path, &QLineEdit::textChanged, this, &NumberList::pathChange);
    connect(Button9, &QPushButton::clicked, this, &NumberList::FillNumberLimitsByDigit);
    connect(BitBtn1, &QPushButton::clicked, this, &NumberList::BitBtn1Click);
    connect(c5, &QComboBox::currentIndexChanged, this, &NumberList::c5Change);
    connect(switchBox, &QCheckBox::toggled, this, &NumberList::switchClick);
    connect(bt2, &QPushButton::clicked, this, &NumberList::LoadNumberLimitsFromServer);
}

void NumberList::FormCreate()
{
    // A failure to read the settings leaves the server button hidden, but the grids are still
    // loaded.
    try {
        bt2->setVisible(db::Settings(m_local).isLanClient());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    reloadGrids();
}

void NumberList::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (ui::centredOnFirstShow(this, m_shown))
        FormShow();
}

// Fills in what depends on the setup and the stored settings. A read failure is shown and leaves
// the switch box as it was.
void NumberList::FormShow()
{
    e1->setText(m_setup.fillAmountText);
    try {
        // Shown as stored, and nothing written: only "1" is on.
        const db::Settings s(m_setup.switchOnWorkingFile ? m_work : m_local);
        const bool on = m_setup.switchOn(s);
        {
            // Without the blocker setChecked would run switchClick, which writes the setting. The
            // signal after this block tells listeners the state instead, also when the box did not
            // change.
            const QSignalBlocker b(switchBox);
            switchBox->setChecked(on);
        }
        emit switchChanged(on);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

// Filters the keys of the two entry edits. Other events, and other keys in n2, take the normal
// way.
bool NumberList::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == path) {
        const QString text = key->text();
        const bool digit = text.size() == 1 && writers::allDigits(text);
        const bool focusKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Returning true swallows the key. A single digit, Enter and the Tab keys pass; letters,
        // signs and the paste shortcut do not.
        return !(digit || enter || focusKey);
    }
    // Enter in the amount edit adds the number, which completes an entry without the mouse.
    if (watched == n2 && enter) {
        AddNumberLimit();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

// ---- grids --------------------------------------------------------------------------------------------------------

int NumberList::gridOf(BetKind kind) const
{
    for (int g = 0; g < GridCount; ++g)
        if (kGridKinds[g] == kind)
            return g;
    // No grid shows this kind. AddNumberLimit checks for it before using the result as an index.
    return -1;
}

// Rebuilds one grid from the local file, with the cursor on the last row. After a failed read the
// grid stays empty, because its rows were removed first.
void NumberList::reloadGrid(int grid)
{
    QStandardItemModel* m = models[grid];
    // What the window puts into the grid is no edit of the user's.
    m_reloading = true;
    m->setRowCount(0);
    try {
        for (const NumberRow& r : m_table.rowsOf(m_local, kGridKinds[grid])) {
            auto* num = new QStandardItem(r.num);
            // The row's id travels with the number cell. gridEdited and deleteRowClick address the
            // stored row by it, since the number itself may just have been edited.
            num->setData(r.id, Qt::UserRole);
            m->appendRow({num, new QStandardItem(r.amount)});
        }
    } catch (const db::DbError& e) {
        // Cleared before the message is shown, so that the early return does not leave later edits
        // ignored.
        m_reloading = false;
        ui::showFailure(e);
        return;
    }
    m_reloading = false;
    // At the last row, where the latest number is.
    if (m->rowCount() > 0) {
        grids[grid]->setCurrentIndex(m->index(m->rowCount() - 1, 0));
        grids[grid]->scrollToBottom();
    }
}

void NumberList::reloadGrids()
{
    // Hidden grids are not read, which saves their queries.
    for (int g = 0; g < GridCount; ++g)
        if (m_setup.gridShown[g])
            reloadGrid(g);
}

// Checks and stores an edited row. The number is checked before the amount, so a row with both
// wrong gets one message, about the number.
void NumberList::gridEdited(int grid, int row)
{
    QStandardItemModel* m = models[grid];
    const qint64 id = m->item(row, 0)->data(Qt::UserRole).toLongLong();
    const QString num = m->item(row, 0)->text().trimmed();
    const QString amountText = m->item(row, 1)->text();
    const BetKind kind = kGridKinds[grid];
    // Must be exact: for a kind of 3 digits "12" is refused and has to be typed as "012".
    const int digits = digitsOf(kind, m_setup.items);
    const std::optional<int> amount = wholeAmount(amountText);
    if (num.size() != digits || !writers::allDigits(num)) {
        boxes().refuse(QStringLiteral("ป้อนตัวเลขให้ครบ %1 หลัก: ").arg(digits) + num);
    } else if (!amount) {
        boxes().refuse(QStringLiteral("จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: ") + amountText);
    } else {
        try {
            // Kept as an added number is, so a tod number still meets the book's.
            const QString listed = listedForm(kind, num, db::Settings(m_local).text(db::Back::TodGroupSplit));
            m_table.update(m_local->connection(), id, kind, listed, *amount);
        } catch (const ListRefused& e) {
            inform(e.text());
        } catch (const db::DbError& e) {
            ui::showFailure(e);
        }
    }
    // Read again whatever happened: after a refusal this brings back the stored values, after a
    // success it shows the number in its listed form.
    reloadGrid(grid);
}

void NumberList::deleteRowClick(int grid)
{
    const QModelIndex current = grids[grid]->currentIndex();
    if (!current.isValid())
        return;
    QStandardItem* num = models[grid]->item(current.row(), 0);
    if (!boxes().ask(QStringLiteral("คุณจะลบเลข") + num->text() + QStringLiteral("หรือไม่ ?")))
        return;
    try {
        // Removed by id, so just the chosen row goes.
        m_table.remove(m_local->connection(), num->data(Qt::UserRole).toLongLong());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    reloadGrid(grid);
}

// ---- adding -------------------------------------------------------------------------------------------------------

std::optional<KindItem> NumberList::chosenItem() const
{
    const int i = c1->currentIndex();
    // -1 means that no kind was picked yet.
    if (i < 0 || i >= m_setup.items.size())
        return std::nullopt;
    return m_setup.items.at(i);
}

// Tells the user about a bad amount itself, so callers just stop when the result is empty.
std::optional<int> NumberList::amountOf(const QLineEdit* field)
{
    const std::optional<int> amount = wholeAmount(field->text());
    if (!amount)
        boxes().refuse(QStringLiteral("จำนวนเงินต้องเป็นตัวเลขจำนวนเต็มตั้งแต่ 0 ขึ้นไป: ") + field->text());
    return amount;
}

// Runs at each change of the number, also when AddNumberLimit clears it. The empty text then has
// no kind's length, so the focus stays in the number edit for the next entry.
void NumberList::pathChange()
{
    const std::optional<KindItem> item = chosenItem();
    if (!item) {
        boxes().message(QStringLiteral("กรุณาเลือกชนิดของข้อมูลก่อน"), platform::BoxKind::Warning);
        return;
    }
    // The last digit moves the user on: with a 3 digit kind the third key jumps to the amount.
    if (path->text().size() == item->digits)
        n2->setFocus();
    // The old amount is selected, so the first key typed there replaces it.
    n2->selectAll();
    boxes().beep();
}

// Stores the typed number with its amount, then makes the number edit ready for the next one. The
// amount stays, so a run of numbers can share it. With no kind chosen nothing is stored, and
// clearing a filled number edit brings up pathChange's warning.
void NumberList::AddNumberLimit()
{
    boxes().beep();
    if (const std::optional<KindItem> item = chosenItem()) {
        const QString number = path->text();
        // Checked before anything is written; a refusal keeps the number for correcting.
        if (number.size() != item->digits || !writers::allDigits(number)) {
            boxes().refuse(QStringLiteral("ป้อนตัวเลขให้ครบ %1 หลัก: ").arg(item->digits) + number);
            return;
        }
        // amountOf has already told the user; the number stays for another try.
        const std::optional<int> amount = amountOf(n2);
        if (!amount)
            return;
        QVector<ListedNumber> listed;
        QVector<ListedNumber> rows;
        try {
            const QString todGroupSplit = db::Settings(m_local).text(db::Back::TodGroupSplit);
            // One typed number can stand for several rows, depending on the item and on the stored
            // setting for tod numbers.
            rows = rowsOfItem(*item, number, todGroupSplit);
            listed = m_table.add(m_local->connection(), rows, *amount);
        } catch (const db::DbError& e) {
            ui::showFailure(e);
            return;
        }
        for (const ListedNumber& n : listed)
            if (n.tellListed)
                inform(kListed);
        // Collects each grid once, so several rows of one kind cause one reload.
        QVector<int> changed;
        for (const ListedNumber& n : rows)
            if (const int g = gridOf(n.kind); g >= 0 && !changed.contains(g))
                changed << g;
        for (int g : changed)
            reloadGrid(g);
    }
    path->setFocus();
    path->clear();
}

// Presets the fill amount: 50000 to take everything, 0 to send everything. For an own amount it
// puts 0 and moves the focus there. The choice itself is not stored; the fill reads only e1, which
// can still be changed by hand.
void NumberList::c5Change(int index)
{
    switch (index) {
    case 0: e1->setText(QStringLiteral("50000")); break;
    case 1:
        e1->setText(QStringLiteral("0"));
        e1->setFocus();
        break;
    case 2: e1->setText(QStringLiteral("0")); break;
    default: break;
    }
}

// Gives one amount to the numbers of a kind that have a chosen digit at a chosen place. The
// choices come from c2, c3 and c4, the amount from e1.
void NumberList::FillNumberLimitsByDigit()
{
    if (m_setup.takeSendChoice && c5->currentIndex() < 0) {
        inform(QStringLiteral("กรุณาเลือกการรับ/ส่ง"));
        c5->setFocus();
        return;
    }
    const int kindIndex = c2->currentIndex();
    const int position = c3->currentIndex();
    // Every choice is checked before a row is written.
    if (kindIndex < 0 || position < 0)
        return;
    // c2's items must keep the order of fillKinds(), and c3's that of FillPosition, because the
    // combo indexes are used as they are.
    const BetKind kind = fillKinds().at(kindIndex);
    const bool twoDigits = kind == BetKind::H2 || kind == BetKind::L2;
    const bool noDigit = c4->currentIndex() < 0;
    // A two digit number has no hundreds place.
    const bool wrongPosition = twoDigits && position == int(FillPosition::Hundreds);
    if (noDigit)
        inform(QStringLiteral("กรุณาเลือกตัวเลข"));
    if (wrongPosition)
        inform(QStringLiteral("คุณเลือกข้อมูลผิด"));
    // Both mistakes are told before stopping, so the user can correct them together.
    if (noDigit || wrongPosition)
        return;
    const std::optional<int> amount = amountOf(e1);
    if (!amount)
        return;
    QVector<ListedNumber> numbers;
    for (const QString& n : fillNumbers(kind, FillPosition(position), c4->currentText().at(0)))
        numbers.append({kind, n, false});
    try {
        // Scales the progress to the bar's 0 to 100: for a two digit kind 10 done shows (10 - 1) *
        // 10 = 90, for a three digit kind 100 done shows 99.
        m_table.add(m_local->connection(), numbers, *amount,
                    [this, twoDigits](int done) { pg1->setValue(twoDigits ? (done - 1) * 10 : done - 1); });
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    // Read again after a failure too, so the grid shows what is really stored.
    reloadGrid(gridOf(kind));
}

// ---- deleting -----------------------------------------------------------------------------------------------------

void NumberList::deleteKindClick(int grid)
{
    try {
        m_table.removeKind(m_local->connection(), kGridKinds[grid]);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        // Leaves before the message below, which would otherwise report a deletion that failed.
        return;
    }
    inform(kDeleted);
    reloadGrid(grid);
}

void NumberList::BitBtn1Click()
{
    try {
        m_table.removeAll(m_local->connection());
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // Reloaded before the message, so the grids already match the file while the box is open.
    reloadGrids();
    inform(kDeleted);
}

// ---- the switch and the server's list -----------------------------------------------------------------------------

void NumberList::switchClick(bool on)
{
    try {
        db::Settings s(m_setup.switchOnWorkingFile ? m_work : m_local);
        m_setup.setSwitch(s, on);
        // Read back from the settings and not taken from the box, so listeners get the state as
        // stored.
        emit switchChanged(m_setup.switchOn(s));
    } catch (const db::DbError& e) {
        // Not stored: the box goes back to what it was.
        const QSignalBlocker b(switchBox);
        // The box has already changed when this runs, so !on is its former state. The blocker
        // keeps the change back from calling this handler again.
        switchBox->setChecked(!on);
        ui::showFailure(e);
    }
}

// Replaces the local list with the one on the working file. A refused or failed load returns
// early, without the success message and without a reload of the grids.
void NumberList::LoadNumberLimitsFromServer()
{
    try {
        // Read and checked before the local list is touched.
        const QVector<NumberTable::Copied> rows = m_table.readForCopy(m_work);
        // The rows are already in memory, so the working file is not needed while the local list
        // is written.
        m_table.replaceAll(m_local->connection(), rows, [this](int percent) { pg1->setValue(percent); });
    } catch (const ListRefused& e) {
        boxes().refuse(e.text());
        return;
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    inform(QStringLiteral("โหลดข้อมูลเรียบร้อย"));
    reloadGrids();
}

} // namespace layoff
