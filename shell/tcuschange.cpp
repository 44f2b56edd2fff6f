/*
 * Lists the customers with a payout rate per bet kind and copies these rates to their sheet
 * customers. FormCreate opens the working file and has CustomerList fill the grid; Button5Click
 * finds the sheet customers by name, takes the rates from the grid's rows, writes them in one
 * transaction and reloads the list. Closing the window runs syncCustomerIds on the same file.
 */
#include "shell/tcuschange.h"

#include "db/dataset.h"
#include "platform/platform.h"
#include "shell/customerlist.h"
#include "shell/customerstore.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <utility>

namespace shell {

namespace {

// The rate columns in the grid's order (db::BetKind order), with their titles by lottery variant.
struct Rate {
    // The column name serves both to read the rate from the grid and to write it to the sheet
    // customer.
    const char* field;
    const char* title[3];
};

const Rate kRates[10] = {
    {"h3", {"3ตัวบน", "3ตัวบน", "3ตัวบน"}},       {"t3", {"3ตัวโต๊ด", "3ตัวโต๊ด", "3ตัวโต๊ด"}},
    {"l3", {"3ตัวล่าง", "3ตัวล่าง", "3ตัวล่าง"}},  {"h2", {"2ตัวบน", "2ตัวบน", "2ตัวบน"}},
    {"t2", {"คู่โต๊ด", "หัว2ตัว", " 2ตัวX"}},      {"l2", {"2ตัวล่าง", "2ตัวล่าง", "2ตัวล่าง"}},
    {"h1", {"วิ่งบน", "วิ่งบน", "วิ่งบน"}},          {"l1", {"วิ่งล่าง", "วิ่งล่าง", "วิ่งล่าง"}},
    {"h4", {"4ตัว", "หัว3ตัวโต๊ด", "กลุ่ม4ตัว"}}, {"h5", {"5ตัว", "หัว3ตัว", "กลุ่ม5ตัว"}},
};

QVector<CustomerColumn> gridColumns()
{
    const QString name = QStringLiteral("ชื่อลูกค้า");
    QVector<CustomerColumn> cols = {{QStringLiteral("name"), {name, name, name}}};
    for (const Rate& r : kRates)
        cols.append({QString::fromLatin1(r.field),
                     {QString::fromUtf8(r.title[0]), QString::fromUtf8(r.title[1]), QString::fromUtf8(r.title[2])}});
    return cols;
}

// A sheet customer of customer: the customer's name, "แผ่นที่" and the sheet number. A customer whose name merely
// starts the same is another customer.
bool isSheetOf(const QString& sheet, const QString& customer)
{
    // For customer A, Aแผ่นที่12 passes, while Aแผ่นที่ lacks a number and ABแผ่นที่1 belongs to
    // AB.
    const QString stem = customer + QStringLiteral("แผ่นที่");
    if (sheet.size() <= stem.size() || !sheet.startsWith(stem))
        return false;
    // The digits are compared by hand because QChar::isDigit would also take Thai digits.
    for (qsizetype i = stem.size(); i < sheet.size(); ++i)
        if (sheet[i] < u'0' || sheet[i] > u'9')
            return false;
    return true;
}

} // namespace

Tcuschange* customerRates() { return ui::SingleInstance<Tcuschange>::instance(); }

Tcuschange* Tcuschange::open(Tmain* main) { return ui::showOneWindow<Tcuschange>(main->context(), main); }

void showCustomerRates(Tmain* main) { Tcuschange::open(main); }

// The session is kept by reference and must outlive the window.
Tcuschange::Tcuschange(const db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ป้อนอัตราการจ่ายลูกค้า"));
    Label1 = new QLabel(QStringLiteral("ตั้งค่าการจ่ายของลูกค้า"), this);
    DBGrid1 = new QTableView(this);
    Label2 = new QLabel(this);
    Button5 = new QPushButton(QStringLiteral("ปรับปรุงข้อมูล"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Label2);
    layout->addWidget(Button5);
    connect(DBGrid1, &QTableView::clicked, this, &Tcuschange::DBGrid1CellClick);
    connect(Button5, &QPushButton::clicked, this, &Tcuschange::Button5Click);
    FormCreate();
}

void Tcuschange::FormCreate()
{
    m_work = db::File::make(m_session.workingConnectionString());
    cuss = CustomerList::showIn(DBGrid1, m_session, m_work, gridColumns());
}

void Tcuschange::DBGrid1CellClick(const QModelIndex& index)
{
    // Model rows count from 0: a click in the third of 20 rows shows 3/20.
    Label2->setText(QString::number(index.row() + 1) + QLatin1Char('/') + QString::number(cuss->rowCount()));
}

void Tcuschange::Button5Click()
{
    try {
        db::Connection& c = m_work->connection();
        CustomerStore customers(c);
        // The pattern is a coarse choice, the marker anywhere in a name, read once for the whole
        // run; isSheetOf below decides which customer a found name belongs to.
        const QVector<std::pair<qint64, QString>> found =
            customers.named(QLatin1Char('%') + db::SessionContext::sheetNameMarker() + QLatin1Char('%'));
        QStringList fields;
        // fields and rates are both built by walking kRates, which is what pairs a value with its
        // column in set.
        for (const Rate& r : kRates)
            fields << QString::fromLatin1(r.field);
        // One transaction spans the whole list, so a failure partway does not leave some
        // customers' sheets on new rates and others on old ones.
        db::Transaction t(c);
        for (int row = 0; row < cuss->rowCount(); ++row) {
            const QString customer = cuss->text(row, QStringLiteral("name"));
            QVariantList rates;
            for (const Rate& r : kRates)
                rates << cuss->value(row, QString::fromLatin1(r.field));
            for (const auto& [id2, name] : std::as_const(found)) {
                // A customer's own row is never a target here, since its name is shorter than the
                // stem; a customer without sheets causes no write.
                if (!isSheetOf(name, customer))
                    continue;
                customers.set(id2, fields, rates);
            }
        }
        t.commit();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    platform::dialogs().show(QStringLiteral("ปรับปรุงข้อมูลเรียบร้อย"));
    // The rates are committed by now, so a failure here concerns the display alone.
    ui::runStep([&] { cuss->load(customerOrder(m_session)); });
}

void Tcuschange::closeEvent(QCloseEvent* e)
{
    // The close is accepted whatever the sync reports, so a shared id does not hold the window
    // open.
    syncCustomerIds(*m_work, customerIdsShared());
    e->accept();
}

} // namespace shell
