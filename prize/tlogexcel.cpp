/*
 * Exports the log of entered bets through two optional filters, a customer and a kind. Choosing an
 * entry in a combo box only stores the filter; Button3Click() reads the stored filters, streams
 * the matching rows into a sheet and saves it. The file is named from the customer box's current
 * text and the stored kind caption, so boxes, filters and caption have to change together, as they
 * do in BitBtn1Click().
 */
#include "prize/tlogexcel.h"

#include "db/sessioncontext.h"
#include "platform/platform.h"
#include "prize/prizefailure.h"
#include "prize/sheets.h"
#include "prize/totalsexport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace prize {

namespace {
const QString kAllCustomers = QStringLiteral("แบบรวม");
const QString kAllKinds = QStringLiteral("เลขรวม");
} // namespace

// The variant's own names are tested first and the table serves the rest: entry 5 is "หัว2ตัว" in
// variant 1 but "เลขคู่โต๊ด" in variant 0. The table is indexed unchecked, so entry must be 0 to
// 9; c1Change() ensures that.
QString logKindCaption(int entry, int variant)
{
    if (entry == 5 && variant == 1)
        return QStringLiteral("หัว2ตัว");
    if (entry == 5 && variant == 2)
        return QStringLiteral("ยอดเก็บ 2ตัวX");
    if (entry == 8 && variant == 1)
        return QStringLiteral("หัว3ตัวโต๊ด");
    if (entry == 9 && variant == 1)
        return QStringLiteral("หัว3ตัว");
    static const char* captions[10] = {"เลข3ตัวบน", "เลข3ตัวโต๊ด", "เลข3ตัวล่าง", "เลข2ตัวบน", "เลข2ตัวล่าง",
                                       "เลขคู่โต๊ด", "เลขวิ่งบน",   "เลขวิ่งล่าง", "เลข4ตัว",   "เลข5ตัว"};
    return QString::fromUtf8(captions[entry]);
}

Tlogexcel::Tlogexcel(const db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Dialog), m_work(db::File::make(session.workingConnectionString())),
      m_variant(session.settings().lotteryVariant), m_appFolder(session.appFolder()), m_kindCaption(kAllKinds)
{
    setObjectName(QStringLiteral("Tlogexcel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ลำดับการป้อนแบบExcel"));
    auto* grid = new QGridLayout(this);
    dbc1 = new QComboBox(this);
    dbc1->setObjectName(QStringLiteral("dbc1"));
    dbc1->setPlaceholderText(kAllCustomers);
    c1 = new QComboBox(this);
    c1->setObjectName(QStringLiteral("c1"));
    c1->addItems(kindEntries(m_variant));
    c1->setPlaceholderText(QStringLiteral("รวม"));
    // Filling an empty combo box selects its first entry; -1 clears that, so the placeholder shows
    // and agrees with the unset filter.
    c1->setCurrentIndex(-1);
    Button3 = new QPushButton(QStringLiteral("ส่งออกข้อมูลExcel"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    BitBtn1 = new QPushButton(QStringLiteral("เริ่มต้นใหม่"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    grid->addWidget(new QLabel(QStringLiteral("เลือกรหัสการป้อน"), this), 0, 0);
    grid->addWidget(dbc1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("เลือกชนิดเลข"), this), 1, 0);
    grid->addWidget(c1, 1, 1);
    grid->addWidget(Button3, 2, 0);
    grid->addWidget(BitBtn1, 2, 1);
    try {
        // When the names can't be read the window still opens with an empty customer list, and the
        // export then covers the whole book.
        dbc1->addItems(session.customerNames(m_work, db::SessionContext::Sheets::Listed));
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านรายชื่อลูกค้าไม่ได้"), e);
    }
    dbc1->setCurrentIndex(-1);
    // activated is emitted for a user's choice and not for setCurrentIndex(), so resetting the
    // boxes in code doesn't run these handlers.
    connect(dbc1, &QComboBox::activated, this, &Tlogexcel::dbc1Click);
    connect(c1, &QComboBox::activated, this, &Tlogexcel::c1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &Tlogexcel::BitBtn1Click);
    connect(Button3, &QPushButton::clicked, this, &Tlogexcel::Button3Click);
}

void Tlogexcel::dbc1Click(int index)
{
    if (index < 0)
        return;
    try {
        m_customer = customerId(*m_work, dbc1->itemText(index));
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านรหัสลูกค้าไม่ได้"), e);
    }
}

void Tlogexcel::c1Change(int index)
{
    if (index < 0 || index > 9)
        return;
    // The position in c1 is also the position in entryKinds(): index 3 gives the code of H2 and
    // the caption "เลข2ตัวบน".
    m_kind = db::codeOf(entryKinds()[index]);
    m_kindCaption = logKindCaption(index, m_variant);
}

void Tlogexcel::BitBtn1Click()
{
    // The handlers don't run when the boxes are cleared below, so the filters and the caption are
    // reset here by hand.
    m_customer.reset();
    m_kind.reset();
    m_kindCaption = kAllKinds;
    c1->setCurrentIndex(-1);
    dbc1->setCurrentIndex(-1);
}

QString Tlogexcel::sheetCaption() const
{
    // With nothing chosen in either box the result is "แสดงลำดับการป้อนของแบบรวมเลขรวม".
    const QString who = dbc1->currentIndex() < 0 ? kAllCustomers : dbc1->currentText();
    return QStringLiteral("แสดงลำดับการป้อนของ") + who + m_kindCaption;
}

void Tlogexcel::Button3Click()
{
    Workbook book;
    LogSheet sheet(book.sheet(QStringLiteral("Sheet1")));
    try {
        // An unset filter is passed on as nullopt. If reading fails halfway, the rows gathered so
        // far are dropped with the local workbook and no file is written.
        forEachLogRow(*m_work, m_customer, m_kind, [&sheet](const LogRow& r) { sheet.add(r); });
    } catch (const db::DbError& e) {
        showFailure(QStringLiteral("อ่านลำดับการป้อนไม่ได้"), e);
        return;
    }
    // Called once after the last row, before the workbook is saved.
    sheet.finish();
    if (saveAndOpen(book, exportPath(m_appFolder, sheetCaption())))
        platform::dialogs().message(QStringLiteral("ส่งออกข้อมูลเรียบร้อย"), platform::BoxKind::Information);
}

} // namespace prize
