/*
 * Moves bets between this PC and a file the user picks, in both directions. The export reads
 * through m_working and the import writes through m_local, so the two must not be swapped. An
 * import passes its checks in order before it writes: the rows are read and validated, the file's
 * digest is looked up in the book, the safety copy is made, and then importRows adds the rows. The
 * customer comes from the last pick in dbc1, which dbc1Click turns into the key kept in
 * m_customer.
 */
#include "exchange/tsentdb.h"

#include "exchange/exchangeengine.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace exchange {

namespace {

const QString kAllCustomers = QStringLiteral("แบบรวม");

} // namespace

Tsentdb::Tsentdb(db::SessionContext& session, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), m_session(session),
      m_local(db::File::make(session.localConnectionString())),
      m_working(db::File::make(session.workingConnectionString()))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("รับและส่งฐานข้อมูล"));
    auto* layout = new QGridLayout(this);
    c1 = new QComboBox(this);
    c1->addItems(exportItems());
    c1->setCurrentIndex(0);
    Button1 = new QPushButton(QStringLiteral("ส่งออกMsAccess"), this);
    layout->addWidget(new QLabel(QStringLiteral("ยอดส่งออกล่าสุดโดยMsAccess"), this), 0, 0, 1, 2);
    layout->addWidget(c1, 1, 0);
    layout->addWidget(Button1, 1, 1);
    dbc1 = new QComboBox(this);
    dbc1->setEditable(true);
    try {
        dbc1->addItems(session.customerNames());
    } catch (const db::DbError&) {
        platform::dialogs().message(QStringLiteral("อ่านรายชื่อลูกค้าไม่ได้"), platform::BoxKind::Error);
    }
    // Filling an empty combo box selects its first item, so the selection is taken off again;
    // otherwise importCustomer() would see a pick nobody made. The text is set afterwards because
    // changing the index overwrites the edit field.
    dbc1->setCurrentIndex(-1);
    dbc1->setEditText(kAllCustomers);
    Button2 = new QPushButton(QStringLiteral("เพิ่มข้อมูลจากMsAccess"), this);
    path = new QLineEdit(QStringLiteral("MsAccess"), this);
    path->setReadOnly(true);
    pg1 = new QProgressBar(this);
    layout->addWidget(new QLabel(QStringLiteral("รับยอดจากFileMsAccess"), this), 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("เลือกชื่อ"), this), 3, 0);
    layout->addWidget(dbc1, 3, 1);
    layout->addWidget(path, 4, 0);
    layout->addWidget(Button2, 4, 1);
    layout->addWidget(pg1, 5, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, &Tsentdb::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tsentdb::Button2Click);
    connect(dbc1, &QComboBox::activated, this, &Tsentdb::dbc1Click);
}

void Tsentdb::Button1Click()
{
    auto& dialogs = platform::dialogs();
    QString chosen = dialogs.saveFileName(QStringLiteral("Saveไปที่"), m_session.appFolder(), QStringLiteral("mdb (*.mdb)"));
    if (chosen.isEmpty()) {
        dialogs.message(QStringLiteral("ยกเลิกการส่งออกฐานข้อมูล"), platform::BoxKind::Information);
        return;
    }
    // A name without a suffix gets one, so "monday" becomes "monday.mdb"; a name that has any
    // suffix, such as "monday.old", is kept as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".mdb");
    // The shipped template stays as it is.
    const QString canonical = QFileInfo(chosen).absoluteFilePath();
    // Both sides of the comparison are made absolute, so the program's own files are recognised
    // even when the application folder is given as a relative path.
    const QString program = QFileInfo(m_session.appFolder()).absoluteFilePath();
    for (const QString& own : {QStringLiteral("db/export.mdb"), QStringLiteral("db/quibrel.mde")})
        if (canonical == QFileInfo(program + QLatin1Char('/') + own).absoluteFilePath()) {
            dialogs.refuse(QStringLiteral("ส่งออกไปที่ไฟล์ %1 ของโปรแกรมไม่ได้ กรุณาเลือกชื่ออื่น").arg(own));
            return;
        }
    try {
        // The position in c1 is the only link between the item shown and the kinds exported, so
        // exportItems() and exportKinds() must keep the same order.
        exportLatestCut(m_working->currentConnection(), exportKinds(c1->currentIndex()), chosen,
                        [this](int percent) { pg1->setValue(percent); });
    } catch (const db::DbError&) {
        dialogs.message(QStringLiteral("ส่งออกฐานข้อมูลไปที่%1ไม่สำเร็จ").arg(chosen), platform::BoxKind::Error);
        return;
    }
    dialogs.message(QStringLiteral("ส่งออกฐานข้อมูลยอดส่งออกทั้งหมดไปที่") + chosen + QStringLiteral("เรียบร้อย"),
                    platform::BoxKind::Information);
}

// Runs when the user picks a name, not when code changes the index; code that selects a customer
// must call this too, or m_customer keeps its former value. If the key cannot be looked up, the
// name as shown stands in for it.
void Tsentdb::dbc1Click(int index)
{
    try {
        m_customer = customerKey(m_working->currentConnection(), dbc1->itemText(index));
    } catch (const db::DbError&) {
        m_customer = dbc1->itemText(index);
    }
}

// Goes by the index, not by the visible text: at index -1 the result is the general name, whatever
// the field shows. Otherwise it is the key stored at the last pick.
QString Tsentdb::importCustomer() const { return dbc1->currentIndex() < 0 ? kAllCustomers : m_customer; }

void Tsentdb::Button2Click()
{
    auto& dialogs = platform::dialogs();
    pg1->setValue(0);
    const QString customer = importCustomer();
    const QString chosen = dialogs.openFileName(QStringLiteral("เลือกFile Access"), m_session.appFolder(),
                                                QStringLiteral("Access (*.mdb);;All (*)"));
    if (chosen.isEmpty())
        return;
    path->setText(chosen);
    try {
        OtherBook file(chosen);
        const ExchangeFile rows = readExchangeFile(file, m_session.settings().lotteryVariant);
        // One bad row is enough to stop the import: a file with 99 good rows and 1 refused row
        // adds nothing, and the user sees the refused lines.
        if (!rows.refused.isEmpty()) {
            dialogs.refuse(QStringLiteral("ไม่ได้เพิ่มข้อมูล: ไฟล์นี้มีแถวที่ไม่ถูกต้อง %1 แถว\n%2")
                               .arg(rows.refused.size())
                               .arg(refusedLines(rows.refused)));
            return;
        }
        // The digest identifies the file by more than its path. It is looked up here and handed to
        // importRows below, and a match only leads to a question, since the user may want the same
        // file twice.
        const QString digest = file.digest();
        db::Connection& book = m_local->currentConnection();
        if (alreadyTaken(book, ImportedFile, digest) &&
            !dialogs.ask(QStringLiteral("ไฟล์นี้เคยเพิ่มข้อมูลไปแล้ว จะเพิ่มซ้ำอีกครั้งหรือไม่ ?")))
            return;
        if (!shell::PreOperationCopy(QStringLiteral("A"), db::filePathOf(m_local->connectionString())))
            return;
        const int n = importRows(book, rows.rows, customer, digest, [this](int percent) { pg1->setValue(percent); });
        // Sent before the closing message, so listeners hear of the new rows without waiting for
        // the user to dismiss the box.
        emit bookChanged();
        dialogs.message(QStringLiteral("เพิ่มฐานข้อมูล%1แถวเรียบร้อย").arg(n), platform::BoxKind::Information);
    } catch (const OtherBookRefused& e) {
        dialogs.refuse(e.text());
    } catch (const db::DbError&) {
        dialogs.message(QStringLiteral("เพิ่มข้อมูลไม่สำเร็จ ข้อมูลยังเหมือนเดิม"), platform::BoxKind::Error);
    }
}

} // namespace exchange
