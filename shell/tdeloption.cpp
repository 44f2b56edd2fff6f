/*
 * Lets the user delete a chosen set of bets from one of two tables of the local file. The r
 * buttons pick the table and the p buttons pick the condition; a list choice or a click in the
 * grid then fills in the value, kept in m_customer, m_kind or the text of n1. Button1Click turns
 * table, condition and value into a question and a matching delete, and runs the delete in one
 * transaction after a yes. Every change of table or condition goes through showRows, which reads
 * the grid again from the file.
 */
#include "shell/tdeloption.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/bookrowstore.h"
#include "shell/safetycopy.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <functional>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

namespace {

// The kinds of the list in its order, with their captions in lottery variant 1 and in the others.
struct KindItem {
    // The value looked for in codeins; it is the same in every variant, so only the wording on
    // screen changes.
    const char* code;
    const char* caption;
    // Differs from caption for t2, h4 and h5 only: t2 reads "หัว2ตัว" in variant 1 and "คู่โต๊ด"
    // otherwise, and both delete the rows of t2.
    const char* variant1;
};

const KindItem kKinds[10] = {
    {"h3", "3ตัวบน", "3ตัวบน"},     {"t3", "3ตัวโต๊ด", "3ตัวโต๊ด"},  {"l3", "3ตัวล่าง", "3ตัวล่าง"},
    {"h2", "2ตัวบน", "2ตัวบน"},     {"l2", "2ตัวล่าง", "2ตัวล่าง"},  {"t2", "คู่โต๊ด", "หัว2ตัว"},
    {"h1", "วิ่งบน", "วิ่งบน"},      {"l1", "วิ่งล่าง", "วิ่งล่าง"},    {"h4", "กลุ่ม4ตัว", "หัว3ตัวโต๊ด"},
    {"h5", "กลุ่ม5ตัว", "หัว3ตัว"},
};

// Grid columns: the field and its title.
const std::pair<const char*, const char*> kColumns[] = {
    {"num", "เลข"}, {"h", "บน"},          {"t", "โต๊ด"},  {"l", "ล่าง"},
    {"cus", "รหัส"}, {"tim", "เวลาที่ป้อน"}, {"id", "ลำดับ"}, {"codeins", "ชนิด"},
};
// Positions in kColumns counted from 0, used to read a clicked row. They must move along when a
// column is added or reordered there.
constexpr int kCus = 4, kId = 6, kCodeins = 7;

// The header colour tells which table the grid shows: blue for tball, red for tballcus.
void paintHeader(QTableView* grid, const QColor& colour)
{
    grid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: white; }").arg(colour.name()));
}

} // namespace

// The copy is made once per call and before the window is looked for, so choosing the command
// again makes a new copy. The deletes inside the window make none of their own.
void showConditionalDelete(Tmain& main)
{
    if (!PreOperationCopy(QStringLiteral("D")))
        return;
    ui::showOneWindow<Tdeloption>(main.context(), nullptr);
}

Tdeloption::Tdeloption(const db::SessionContext& session, QWidget* parent) : QWidget(parent, Qt::Window)
{
    // Closing destroys the window, so the next opening starts with no customer, kind or entry
    // order chosen.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ลบข้อมูลตามเงื่อนไข"));

    auto* which = new QGroupBox(QStringLiteral("เลือกข้อมูล"), this);
    r1 = new QRadioButton(QStringLiteral("ข้อมูลประมวลผล"), which);
    r2 = new QRadioButton(QStringLiteral("ข้อมูลสำรอง"), which);
    auto* whichLayout = new QVBoxLayout(which);
    whichLayout->addWidget(r1);
    whichLayout->addWidget(r2);

    // Radio buttons exclude each other within one parent. The two group boxes therefore keep the
    // choice of table and the choice of condition independent.
    auto* how = new QGroupBox(QStringLiteral("เลือกเงื่อนไขการลบ"), this);
    p1 = new QRadioButton(QStringLiteral("ลบจากรหัสลูกค้า"), how);
    p2 = new QRadioButton(QStringLiteral("ลบจากลำดับการป้อน"), how);
    p3 = new QRadioButton(QStringLiteral("ลบจากชนิดเลข"), how);
    dbc1 = new QComboBox(how);
    n1 = new QLineEdit(how);
    cb1 = new QCheckBox(QStringLiteral("ลบมาก>>น้อย"), how);
    c1 = new QComboBox(how);
    auto* howLayout = new QGridLayout(how);
    howLayout->addWidget(p1, 0, 0);
    howLayout->addWidget(new QLabel(QStringLiteral("เลือกรหัสลูกค้า"), how), 0, 1);
    howLayout->addWidget(dbc1, 0, 2);
    howLayout->addWidget(p2, 1, 0);
    howLayout->addWidget(new QLabel(QStringLiteral("ป้อนลำดับเริ่มต้นลบ"), how), 1, 1);
    howLayout->addWidget(n1, 1, 2);
    howLayout->addWidget(cb1, 1, 3);
    howLayout->addWidget(p3, 2, 0);
    howLayout->addWidget(new QLabel(QStringLiteral("เลือกชนิดเลข"), how), 2, 1);
    howLayout->addWidget(c1, 2, 2);

    DBGrid1 = new QTableView(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_rows = new QStandardItemModel(this);
    DBGrid1->setModel(m_rows);
    Button1 = new QPushButton(QStringLiteral("ลบข้อมูล"), this);
    Button2 = new QPushButton(QStringLiteral("Reset"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(which);
    top->addWidget(how, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);

    // A radio button's handler runs when it becomes checked, also from code.
    connect(r1, &QRadioButton::toggled, this, [this](bool on) { if (on) r1Click(); });
    connect(r2, &QRadioButton::toggled, this, [this](bool on) { if (on) r2Click(); });
    connect(p1, &QRadioButton::toggled, this, [this](bool on) { if (on) p1Click(); });
    connect(p2, &QRadioButton::toggled, this, [this](bool on) { if (on) p2Click(); });
    connect(p3, &QRadioButton::toggled, this, [this](bool on) { if (on) p3Click(); });
    // activated comes from a choice by the user, not from setCurrentIndex, so filling or clearing
    // the lists in code does not filter the grid.
    connect(dbc1, &QComboBox::activated, this, &Tdeloption::dbc1Change);
    connect(c1, &QComboBox::activated, this, &Tdeloption::c1Change);
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.row()); });
    connect(Button1, &QPushButton::clicked, this, &Tdeloption::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tdeloption::Button2Click);
    FormCreate(session);
}

void Tdeloption::FormCreate(const db::SessionContext& session)
{
    m_local = db::File::make(session.localConnectionString());
    m_variant = session.settings().lotteryVariant;
    {
        // The handlers are already connected. Unblocked, each setChecked would read the table, and
        // p1Click would also move the focus; the single showRows below does the work once.
        const QSignalBlocker a(r1), b(p1);
        r1->setChecked(true);
        p1->setChecked(true);
    }
    // r1Click was kept from running, so its header colour is set here.
    paintHeader(DBGrid1, QColor(0x00, 0x66, 0xcc));
    showRows();
    // Sheet customers too: their bets can be deleted as any other's.
    ui::runStep([&] { dbc1->addItems(session.customerNames(m_local, db::SessionContext::Sheets::Listed)); });
    // Adding items to an empty combo box selects the first one. Without this a customer would look
    // chosen while m_customer is still empty.
    dbc1->setCurrentIndex(-1);
}

void Tdeloption::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_shown) {
        // A show event can come again after the window was hidden. Running FormShow twice would
        // empty the choice in c1 while m_kind still held it.
        m_shown = true;
        FormShow();
    }
}

void Tdeloption::FormShow()
{
    const bool variant1 = m_variant == 1;
    c1->clear();
    // The caption is what the user sees and the code travels as item data, which c1Change reads
    // and DBGrid1CellClick searches.
    for (const KindItem& k : kKinds)
        c1->addItem(QString::fromUtf8(variant1 ? k.variant1 : k.caption), QString::fromLatin1(k.code));
    c1->setCurrentIndex(-1);
}

// The one place that maps the radio buttons to a table, so the grid and the delete cannot disagree
// about it.
QString Tdeloption::chosenTable() const { return r2->isChecked() ? QStringLiteral("tballcus") : QStringLiteral("tball"); }

// A null string means no filter, while an empty one that is not null filters for rows with an
// empty value. The row limit applies to the grid alone: of 5000 matching rows 2000 are listed, and
// a delete is not told about that limit.
void Tdeloption::showRows(const QString& customer, const QString& kind)
{
    // clear() drops the header labels together with the rows, so the titles are set again each
    // time. If the read fails, the titles stand over an empty grid.
    m_rows->clear();
    QStringList titles;
    QStringList fields;
    for (const auto& [field, title] : kColumns) {
        fields << QLatin1String(field);
        titles << QString::fromUtf8(title);
    }
    m_rows->setHorizontalHeaderLabels(titles);
    ui::runStep([&] {
        const BookRowStore book(m_local->connection(), chosenTable());
        for (const QStringList& row : book.latest(fields, customer.isNull() ? QVariant() : QVariant(customer),
                                                  kind.isNull() ? QVariant() : QVariant(kind), RowsShown)) {
            QList<QStandardItem*> items;
            for (const QString& text : row)
                items << new QStandardItem(text);
            m_rows->appendRow(items);
        }
    });
    // The rows are in id order, so the latest entries are at the bottom.
    DBGrid1->scrollToBottom();
}

void Tdeloption::r1Click()
{
    paintHeader(DBGrid1, QColor(0x00, 0x66, 0xcc));
    showRows();
}

void Tdeloption::r2Click()
{
    paintHeader(DBGrid1, Qt::red);
    showRows();
}

// Choosing a condition drops the filter of the previous one and puts the cursor in the field this
// one needs. p2Click and p3Click do the same for theirs.
void Tdeloption::p1Click()
{
    showRows();
    dbc1->setFocus();
}

void Tdeloption::p2Click()
{
    showRows();
    n1->setFocus();
}

void Tdeloption::p3Click()
{
    showRows();
    c1->setFocus();
}

void Tdeloption::dbc1Change()
{
    if (dbc1->currentIndex() < 0)
        return;
    m_customer = dbc1->currentText();
    showRows(*m_customer);
}

void Tdeloption::c1Change()
{
    if (c1->currentIndex() < 0)
        return;
    m_kind = c1->currentData().toString();
    // The null customer leaves the kind as the only filter.
    showRows(QString(), *m_kind);
}

// Takes the value for the checked condition out of the clicked row. The grid is not filtered
// afterwards, so the row stays where the user clicked it.
void Tdeloption::DBGrid1CellClick(int row)
{
    if (row < 0 || row >= m_rows->rowCount())
        return;
    const auto cell = [&](int column) { return m_rows->item(row, column)->text(); };
    if (p1->isChecked()) {
        m_customer = cell(kCus);
        const QSignalBlocker b(dbc1);
        int i = dbc1->findText(*m_customer);
        if (i < 0) {
            // A marker the program wrote in cus is no customer of the list, yet its rows can go.
            dbc1->addItem(*m_customer);
            i = dbc1->count() - 1;
        }
        dbc1->setCurrentIndex(i);
    } else if (p2->isChecked()) {
        // A click on the row with id 120 puts 120 into n1, where it can still be edited.
        n1->setText(cell(kId));
    } else if (p3->isChecked()) {
        // Searches by code, since the captions depend on the variant.
        const int i = c1->findData(cell(kCodeins));
        if (i >= 0) {
            m_kind = cell(kCodeins);
            const QSignalBlocker b(c1);
            c1->setCurrentIndex(i);
        }
    }
}

// Table, condition and value are all fixed before the question is asked, and the delete holds its
// own copies. What the user confirms is therefore what is removed.
void Tdeloption::Button1Click()
{
    platform::Dialogs& d = platform::dialogs();
    const QString table = chosenTable();
    const QString ending =
        r2->isChecked() ? QStringLiteral("จากข้อมูลสำรองหรือไม่ ?") : QStringLiteral("จากข้อมูลประมวลผลหรือไม่ ?");
    QString question;
    std::function<void(BookRowStore&)> remove;
    if (p1->isChecked()) {
        // Tests whether a choice was made, not whether it is empty: a row with an empty cus that
        // was clicked counts as a choice.
        if (!m_customer) {
            d.refuse(QStringLiteral("กรุณาเลือกรหัสในการลบ"));
            return;
        }
        question = QStringLiteral("คุณจะลบข้อมูลที่มีรหัส=") + *m_customer + ending;
        remove = [customer = *m_customer](BookRowStore& book) { book.deleteOfCustomer(customer); };
    } else if (p2->isChecked()) {
        if (n1->text().isEmpty()) {
            d.refuse(QStringLiteral("กรุณาป้อนลำดับเริ่มต้น"));
            return;
        }
        const std::optional<int> from = db::settingtext::wholeNumber(n1->text());
        if (!from) {
            d.refuse(QStringLiteral("ลำดับการป้อนต้องเป็นตัวเลขจำนวนเต็ม: ") + n1->text());
            return;
        }
        question = QStringLiteral("คุณจะลบข้อมูลที่เริ่มจากลำดับ=") + n1->text() + ending;
        const bool upTo = cb1->isChecked();
        // With ids 118 to 122 and 120 entered, the ticked box removes 118 to 120 and the cleared
        // one 120 to 122.
        remove = [upTo, id = *from](BookRowStore& book) { upTo ? book.deleteUpTo(id) : book.deleteFrom(id); };
    } else {
        // One p button is checked from FormCreate on, so what remains here is p3.
        if (!m_kind) {
            d.refuse(QStringLiteral("กรุณาเลือกชนิดเลข"));
            return;
        }
        question = QStringLiteral("คุณจะลบข้อมูล") + c1->currentText() + ending;
        remove = [kind = *m_kind](BookRowStore& book) { book.deleteOfKind(kind); };
    }
    if (!d.ask(question)) {
        d.message(QStringLiteral("ยกเลิกการลบ"), platform::BoxKind::Information);
        return;
    }
    // The store is built on the connection handed in, so the delete belongs to the transaction.
    const bool done = ui::changeInOneTransaction(m_local, [&](db::Connection& c) {
        BookRowStore book(c, table);
        remove(book);
    });
    // Reads the whole table again after a failure too, so the grid shows what the file really
    // holds.
    showRows();
    if (!done)
        return;
    d.message(QStringLiteral("ลบเรียบร้อย"), platform::BoxKind::Information);
    // The main window's totals may include the deleted bets; there may be no main window to tell.
    if (Tmain* main = mainWindow())
        main->refreshEntryTotals();
}

void Tdeloption::Button2Click()
{
    // The grid and the choice of table go back together: an entry order read from tball is never applied to
    // tballcus.
    if (r1->isChecked())
        r1Click();
    else
        r1->setChecked(true);
}

} // namespace shell
