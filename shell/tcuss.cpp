/*
 * Keeps the customer list: adds customers with their discounts, copies one under numbered names,
 * deletes them all, sorts and checks them. The handlers ask and validate first, then write through
 * CustomerStore and bring the CustomerList behind the grid up to date. insertCustomer is the
 * common path for new rows and adds the payout rates that FormCreate read into m_rates. Closing
 * the window syncs the customer ids and then has the main window remake an open entry form.
 */
#include "shell/tcuss.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/customerlist.h"
#include "shell/customerstore.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace shell {

namespace {

// The discount columns in the grid's order, with their titles and the prompts of the add boxes, by lottery variant.
struct Discount {
    // The column name is used for the grid, for the insert and for reading the discounts back when
    // a customer is copied.
    const char* field;
    const char* title[3];
    // Serves as both caption and text of the input box in Button2Click.
    const char* prompt[3];
};

// c2lp stands before c2tp here, while the customer payout-rate window lists t2 before l2. A
// position in this table is therefore no db::BetKind index; lists of percents follow this table
// and are matched with it alone.
const Discount kDiscounts[10] = {
    {"c3hp", {"3ตัวบน", "3ตัวบน", "3ตัวบน"}, {"ป้อนเปอร์เซ็น3ตัวบน", "ป้อนเปอร์เซ็น3ตัวบน", "ป้อนเปอร์เซ็น3ตัวบน"}},
    {"c3tp", {"3ตัวโต๊ด", "3ตัวโต๊ด", "3ตัวโต๊ด"}, {"ป้อนเปอร์เซ็น3ตัวโต๊ด", "ป้อนเปอร์เซ็น3ตัวโต๊ด", "ป้อนเปอร์เซ็น3ตัวโต๊ด"}},
    {"c3lp", {"3ตัวล่าง", "3ตัวล่าง", "3ตัวล่าง"}, {"ป้อนเปอร์เซ็น3ตัวล่าง", "ป้อนเปอร์เซ็น3ตัวล่าง", "ป้อนเปอร์เซ็น3ตัวล่าง"}},
    {"c2hp", {"2ตัวบน", "2ตัวบน", "2ตัวบน"}, {"ป้อนเปอร์เซ็น2ตัวบน", "ป้อนเปอร์เซ็น2ตัวบน", "ป้อนเปอร์เซ็น2ตัวบน"}},
    {"c2lp", {"2ตัวล่าง", "2ตัวล่าง", "2ตัวล่าง"}, {"ป้อนเปอร์เซ็น2ตัวล่าง", "ป้อนเปอร์เซ็น2ตัวล่าง", "ป้อนเปอร์เซ็น2ตัวล่าง"}},
    {"c2tp", {"คู่โต๊ด", "หัว2ตัว", "เลข2ตัวX"}, {"ป้อนเปอร์เซ็น2ตัวโต๊ด", "ป้อนเปอร์เซ็นหัว2ตัว", "ป้อนเปอร์เซ็น 2ตัวX"}},
    {"c1hp", {"วิ่งบน", "วิ่งบน", "วิ่งบน"}, {"ป้อนเปอร์เซ็นวิ่งบน", "ป้อนเปอร์เซ็นวิ่งบน", "ป้อนเปอร์เซ็นวิ่งบน"}},
    {"c1lp", {"วิ่งล่าง", "วิ่งล่าง", "วิ่งล่าง"}, {"ป้อนเปอร์เซ็นวิ่งล่าง", "ป้อนเปอร์เซ็นวิ่งล่าง", "ป้อนเปอร์เซ็นวิ่งล่าง"}},
    {"c4hp", {"4ตัว", "หัว3ตัวโต๊ด", "4ตัว"}, {"ป้อนเปอร์เซ็น4ตัว", "ป้อนเปอร์เซ็นหัว3ตัวโต๊ด", "ป้อนเปอร์เซ็น4ตัว"}},
    {"c5hp", {"5ตัว", "หัว3ตัว", "5ตัว"}, {"ป้อนเปอร์เซ็น5ตัว", "ป้อนเปอร์เซ็นหัว3ตัว", "ป้อนเปอร์เซ็น5ตัว"}},
};

// Keeps the index inside the three texts: variants 1 and 2 stay, and any other value, such as 5,
// gives 0.
int variantIndex(int variant) { return variant == 1 || variant == 2 ? variant : 0; }

QVector<CustomerColumn> gridColumns()
{
    const QString name = QStringLiteral("ชื่อลูกค้า");
    const QString id = QStringLiteral("ID");
    QVector<CustomerColumn> cols = {{QStringLiteral("name"), {name, name, name}}};
    for (const Discount& d : kDiscounts)
        cols.append({QString::fromLatin1(d.field),
                     {QString::fromUtf8(d.title[0]), QString::fromUtf8(d.title[1]), QString::fromUtf8(d.title[2])}});
    // With the id in the last column a row can be compared by eye with its name, the same
    // comparison Button5Click makes.
    cols.append({QStringLiteral("id"), {id, id, id}});
    return cols;
}

} // namespace

Tcuss* customers() { return ui::SingleInstance<Tcuss>::instance(); }

Tcuss* Tcuss::open(Tmain* main) { return ui::showOneWindow<Tcuss>(main->context(), main); }

void showCustomers(Tmain* main) { Tcuss::open(main); }

// The session is taken by non-const reference because f2Click stores the sort order through it; it
// must outlive the window.
Tcuss::Tcuss(db::SessionContext& session, QWidget* parent) : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ป้อนข้อมูลลูกค้า"));
    Label1 = new QLabel(QStringLiteral("ตั้งค่าเปอร์เซนต์ส่วนลดของลูกค้า"), this);
    DBGrid1 = new QTableView(this);
    Button2 = new QPushButton(QStringLiteral("เพิ่มรายชื่อ%ไม่เท่ากัน"), this);
    Button4 = new QPushButton(QStringLiteral("เพิ่มรายชื่อ%เท่ากัน"), this);
    Button3 = new QPushButton(QStringLiteral("copyรายชื่อ"), this);
    Edit1 = new QLineEdit(QStringLiteral("5"), this);
    Edit1->installEventFilter(this);
    Button1 = new QPushButton(QStringLiteral("ลบรายชื่อทั้งหมด"), this);
    f2 = new QCheckBox(QStringLiteral("เรียงตามชื่อ"), this);
    Button5 = new QPushButton(QStringLiteral("ตรวจสอบ"), this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1, 1);
    auto* buttons = new QHBoxLayout;
    // The casts give the braced list one element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(Button2), static_cast<QWidget*>(Button4),
                       static_cast<QWidget*>(Button3), static_cast<QWidget*>(Edit1),
                       static_cast<QWidget*>(Button1), static_cast<QWidget*>(f2), static_cast<QWidget*>(Button5)})
        buttons->addWidget(w);
    layout->addLayout(buttons);

    connect(Button2, &QPushButton::clicked, this, &Tcuss::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tcuss::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &Tcuss::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &Tcuss::Button1Click);
    connect(f2, &QCheckBox::toggled, this, &Tcuss::f2Click);
    connect(Button5, &QPushButton::clicked, this, &Tcuss::Button5Click);
    FormCreate();
}

void Tcuss::FormCreate()
{
    m_work = db::File::make(m_session.workingConnectionString());
    cuss = CustomerList::showIn(DBGrid1, m_session, m_work, gridColumns());
    // The default rates are read once, so a change to them reaches new customers after this window
    // is opened again. mid cuts the list to the bet kinds and leaves off the sheet rates that
    // follow them.
    ui::runStep([&] { m_rates = db::Settings(m_work).payoutRateTexts().mid(0, int(db::kinds().size())); });
}

void Tcuss::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events come again, for example when a minimized window is restored; the flag keeps
    // FormShow to the first one, so the stored order is not applied a second time.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// Ticking the box runs its handler, which stores the order and reloads the list.
void Tcuss::FormShow() { f2->setChecked(m_session.settings().customerSortByName); }

void Tcuss::reload() { ui::runStep([&] { cuss->load(customerOrder(m_session)); }); }

void Tcuss::reloadAtEnd()
{
    // Creation order puts a new customer in the last row whatever the sort box says. The stored
    // order is not changed, and the next reload returns to it.
    ui::runStep([&] { cuss->load(CustomerList::Order::ByCreation); });
    // An empty list has no last row to select.
    if (cuss->rowCount() > 0) {
        DBGrid1->setCurrentIndex(cuss->index(cuss->rowCount() - 1, 0));
        DBGrid1->scrollToBottom();
    }
}

// Gives the name, or an empty string after a cancel, a blank name, a refused name or a failed
// check. Where a message is due it has been shown here, so callers just stop on an empty result.
QString Tcuss::askNewName()
{
    const QString caption = QStringLiteral("ป้อนชื่อลูกค้า");
    const QString name = platform::dialogs().input(caption, caption, QString());
    // Cancel gives the empty default: nothing is added.
    if (name.trimmed().isEmpty())
        return QString();
    QString refusal;
    // A failed check has to end the entry: if the exception were merely reported, refusal would
    // stay empty and the name would pass as accepted.
    try {
        refusal = customerNameRefusal(m_work->connection(), name);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return QString();
    }
    if (!refusal.isEmpty()) {
        platform::dialogs().refuse(refusal);
        return QString();
    }
    return name;
}

// Columns and values are built side by side and must stay paired. percents follows kDiscounts;
// value gives an invalid QVariant past the end of a short list instead of failing. A DbError goes
// to the caller, which lets Button3Click roll back a whole set of copies.
void Tcuss::insertCustomer(const QString& name, const QVariantList& percents)
{
    QStringList columns = {QStringLiteral("id"), QStringLiteral("name")};
    // A new customer's id is the name itself, the equality that Button5Click checks.
    QVariantList values = {name, name};
    for (int i = 0; i < 10; ++i) {
        columns << QString::fromLatin1(kDiscounts[i].field);
        values << percents.value(i);
    }
    // The kinds' codes are the payout-rate columns, and m_rates is read in the same order.
    for (int i = 0; i < int(db::kinds().size()); ++i) {
        columns << QString::fromLatin1(db::kinds()[i].code);
        values << m_rates.value(i);
    }
    CustomerStore(m_work->connection()).insert(columns, values);
}

void Tcuss::Button2Click()
{
    const QString name = askNewName();
    if (name.isEmpty())
        return;
    const int variant = variantIndex(m_session.settings().lotteryVariant);
    QVariantList percents;
    for (const Discount& d : kDiscounts) {
        const QString prompt = QString::fromUtf8(d.prompt[variant]);
        // As with the name, a cancelled box gives its default, so it counts as 20 and the next
        // kind is asked.
        const QString text = platform::dialogs().input(prompt, prompt, QStringLiteral("20"));
        const std::optional<double> percent = customerNumber(text);
        // One text that is no number ends the whole entry. Nothing has to be undone, since the
        // insert comes after the tenth answer.
        if (!percent) {
            platform::dialogs().refuse(notANumber(text));
            return;
        }
        percents << *percent;
    }
    // The reload below runs after a failed insert too, so the grid shows what the file holds.
    ui::runStep([&] { insertCustomer(name, percents); });
    reloadAtEnd();
}

void Tcuss::Button4Click()
{
    const QString name = askNewName();
    if (name.isEmpty())
        return;
    const QString prompt = QStringLiteral("ป้อนเปอร์เซ็นโดยรวม");
    const QString text = platform::dialogs().input(prompt, prompt, QStringLiteral("20"));
    const std::optional<double> percent = customerNumber(text);
    if (!percent) {
        platform::dialogs().refuse(notANumber(text));
        return;
    }
    // One percent for each row of kDiscounts: the answer 20 is stored in all ten discount columns.
    ui::runStep([&] { insertCustomer(name, QVariantList(10, *percent)); });
    reloadAtEnd();
}

void Tcuss::Button3Click()
{
    // Without a current cell the index is invalid and its row is -1, which the test below refuses.
    const int row = DBGrid1->currentIndex().row();
    if (row < 0 || row >= cuss->rowCount()) {
        platform::dialogs().refuse(QStringLiteral("กรุณาเลือกชื่อลูกค้าที่จะ copy"));
        return;
    }
    const std::optional<int> count = db::settingtext::wholeNumber(Edit1->text());
    // Zero and negative counts are refused here, so the loops below run at least once.
    if (!count || *count < 1) {
        platform::dialogs().refuse(notANumber(Edit1->text()));
        return;
    }
    const QString source = cuss->text(row, QStringLiteral("name"));
    // The discounts come from the chosen row, while insertCustomer gives the copies the default
    // payout rates in m_rates.
    QVariantList percents;
    for (const Discount& d : kDiscounts)
        percents << cuss->value(row, QString::fromLatin1(d.field));
    // Every name is checked before the first copy, and the copies are made together or not at all.
    try {
        db::Connection& c = m_work->connection();
        // Source A with a count of 3 checks A1, A2 and A3. The first refused name stops the whole
        // copy, and the box names it under the reason.
        for (int i = 1; i <= *count; ++i) {
            const QString name = source + QString::number(i);
            const QString refusal = customerNameRefusal(c, name);
            if (!refusal.isEmpty()) {
                platform::dialogs().refuse(refusal + QStringLiteral("\n") + name);
                return;
            }
        }
        // Opened after the checks, so no refusal box keeps a transaction waiting for the user.
        db::Transaction t(c);
        for (int i = 1; i <= *count; ++i)
            insertCustomer(source + QString::number(i), percents);
        t.commit();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // The copies are committed by now, and the last of them becomes the selected row.
    reloadAtEnd();
    platform::dialogs().show(QStringLiteral("ป้อนข้อมูลจำนวน") + QString::number(*count) +
                             QStringLiteral("รายชื่อเรียบร้อย"));
}

void Tcuss::Edit1Click() { Edit1->clear(); }

void Tcuss::Button1Click()
{
    if (!platform::dialogs().ask(QStringLiteral("คุณจะลบรายชื่อทั้งหมดหรือไม่ ?"))) {
        platform::dialogs().show(QStringLiteral("ยกเลิกการลบข้อมูล"));
        return;
    }
    try {
        // Sheet customers go too.
        CustomerStore(m_work->connection()).removeAll();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // The grid is emptied after the removal went through, so a failure leaves the rows in view.
    cuss->clear();
    platform::dialogs().show(QStringLiteral("ลบข้อมูลเรียบร้อย"));
}

void Tcuss::f2Click(bool checked)
{
    // The order is stored first because reload takes it from the session. If storing fails, the
    // list still reloads in the order the session then gives.
    ui::runStep([&] { m_session.setCustomerSortByName(checked); });
    reload();
}

void Tcuss::Button5Click()
{
    // The rows are compared as they were listed, before the sync and the reload, with one box for
    // each row whose name and id differ.
    for (int row = 0; row < cuss->rowCount(); ++row) {
        const QString name = cuss->text(row, QStringLiteral("name"));
        if (name != cuss->text(row, QStringLiteral("id")))
            platform::dialogs().show(QStringLiteral("ชื่อลูกค้า ") + name + QStringLiteral(" ผิดปกติ  กรุณาตรวจสอบ"));
    }
    syncCustomerIds(*m_work, customerIdsShared());
    reload();
}

void Tcuss::closeEvent(QCloseEvent* e)
{
    // The sync comes before the entry form is remade, so that the new form starts from the synced
    // customers.
    syncCustomerIds(*m_work, QStringLiteral("ไม่สามารถ บันทึก มีรหัส ซำ้  กรณาตรวจสอบ"));
    // The entry form, the frame's one child and so its active one when open, is made again to take the changed
    // customers; with none open none is made.
    if (Tmain* main = mainWindow(); main && main->entryForm())
        main->RecreateEntryForm();
    e->accept();
}

bool Tcuss::eventFilter(QObject* watched, QEvent* event)
{
    // The press goes on to the edit after the clearing, so typing can start at once.
    if (watched == Edit1 && event->type() == QEvent::MouseButtonPress)
        Edit1Click();
    return QWidget::eventFilter(watched, event);
}

} // namespace shell
