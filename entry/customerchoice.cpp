/*
 * Lays out a label and three combo boxes and turns the clerk's choices into session calls and
 * signals. A pick in dbc1 emits customerChosen and then customerChanged, typing there only the
 * second. ComboBox1 joins the customer's name with a sheet and has the session open it; ComboBox2
 * has the session store a row count. Both emit their signal after the session call has returned,
 * so a db::DbError is shown and nothing is announced.
 */
#include "entry/customerchoice.h"

#include "db/dataset.h"
#include "entry/formutil.h"
#include "entry/session.h"
#include "writers/messages.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace entry {

namespace {

// A sheet item chosen twice: the name ends in "แผ่นที่" and one or two characters.
bool isSheetName(const QString& name)
{
    const QString marker = QStringLiteral("แผ่นที่");
    // For a name ending in "แผ่นที่12", a tail of 1 leaves "แผ่นที่1", which does not end in the
    // marker; a tail of 2 leaves the marker itself and matches.
    for (int tail : {1, 2})
        if (name.size() > tail && name.left(name.size() - tail).endsWith(marker))
            return true;
    return false;
}

// Counted in QString units, where Thai vowel and tone marks count too: "แผ่นที่12" takes 9,
// leaving 41 for the customer.
constexpr int kNameLength = 50;

} // namespace

CustomerChoice::CustomerChoice(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session)
{
    Label19 = make<QLabel>(this, "Label19", 0, 2, 60, 22);
    Label19->setText(QStringLiteral("เลือกชื่อ"));
    dbc1 = make<QComboBox>(this, "dbc1", 60, 0, 180, 24);
    dbc1->setEditable(true);
    ComboBox1 = make<QComboBox>(this, "ComboBox1", 246, 0, 110, 24);
    ComboBox2 = make<QComboBox>(this, "ComboBox2", 360, 0, 56, 24);
    ComboBox2->setEditable(true);
    ComboBox2->addItems({"10", "30", "50", "100", "200", "500", "1000", "2000", "3000", "4000", "5000", "6000",
                         "7000", "8000", "9000", "10000", "15000", "20000"});

    // The sheets of a customer.
    QStringList sheets;
    sheets.reserve(2000);
    for (int i = 1; i <= 2000; ++i)
        sheets << QStringLiteral("แผ่นที่") + QString::number(i);
    ComboBox1->addItems(sheets);

    // activated comes from the user's choice alone, so showCustomers can fill and reset the box
    // without running these handlers.
    connect(dbc1, &QComboBox::activated, this, [this] {
        dbc1Click();
        dbc1Change();
    });
    connect(dbc1->lineEdit(), &QLineEdit::textEdited, this, &CustomerChoice::dbc1Change);
    // A QLabel has no clicked signal, so its mouse release is caught in eventFilter.
    Label19->installEventFilter(this);
    connect(ComboBox1, &QComboBox::activated, this, &CustomerChoice::ComboBox1Change);
    connect(ComboBox2, &QComboBox::activated, this, &CustomerChoice::ComboBox2Select);
}

void CustomerChoice::showCustomers(const QStringList& names)
{
    dbc1->addItems(names);
    // Filling an empty box selects its first item. Clearing the index also clears the edit text,
    // so the text has to be set after it.
    dbc1->setCurrentIndex(-1);
    dbc1->setEditText(QStringLiteral("แบบรวม"));
}

bool CustomerChoice::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == Label19 && e->type() == QEvent::MouseButtonRelease) {
        Label19Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void CustomerChoice::dbc1Click()
{
    // The place counts from 1: the third item has index 2 and gives 3. Index -1 would give 0 and
    // is raised to 1.
    emit customerChosen(dbc1->currentText(), std::max(dbc1->currentIndex() + 1, 1));
}

void CustomerChoice::dbc1Change()
{
    const QString name = dbc1->currentText();
    Label19->setText(name);
    emit customerChanged(name);
}

void CustomerChoice::Label19Click() { dbc1->setFocus(); }

void CustomerChoice::ComboBox1Change()
{
    const QString chosen = dbc1->currentText();
    const auto noCustomer = [this] {
        inform(QStringLiteral("ถ้าต้องการแยกแผ่นข้อมูลกรุณาเลือกชื่อ"));
        dbc1->setFocus();
    };
    // The combined entry is text without an item, so the index test catches it although the text
    // is not empty.
    if (dbc1->currentIndex() < 0 || chosen.isEmpty()) {
        noCustomer();
        return;
    }
    const QString sheet = chosen + ComboBox1->currentText();
    // Tests the customer's name alone, since the joined name contains the marker by construction.
    if (isSheetName(chosen)) {
        platform::dialogs().message(QStringLiteral("เลือกข้อมูลซ้ำซ้อนลองใหม่"), platform::BoxKind::Error);
        return;
    }
    // The name goes into cus and into every bet row, which hold 50 characters.
    if (sheet.size() > kNameLength) {
        platform::dialogs().message(writers::messages::kCustomerNameTooLong, platform::BoxKind::Error);
        return;
    }
    Session::SheetOpened opened;
    try {
        opened = m_session.openSheet(chosen, sheet);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    // The session can also find no customer for the name; the clerk then gets the same prompt as
    // for an empty choice.
    if (opened == Session::SheetOpened::NoCustomer) {
        noCustomer();
        return;
    }
    inform(QStringLiteral("สร้างแผ่นงานของ") + sheet + QStringLiteral("เรียบร้อยสามารถเิริ่มป้อนข้อมูลได้"));
    emit sheetOpened(sheet, opened == Session::SheetOpened::Created);
}

void CustomerChoice::ComboBox2Select()
{
    const QString text = ComboBox2->currentText().trimmed();
    bool ok = false;
    const int rows = text.toInt(&ok);
    // The box takes typing, so text such as "abc", "0" or "-5" can arrive; it is dropped without a
    // message and nothing is stored.
    if (!ok || rows <= 0)
        return;
    try {
        m_session.storeRowsShown(text);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    inform(QStringLiteral("เลือกข้อมูลล่าสุดจำนวน") + text + QStringLiteral("รายการ"));
    // After the first stored choice the box offers only its list; a failed store returns earlier
    // and leaves it open to typing.
    ComboBox2->setEditable(false);
    emit rowsShownChanged(rows);
}

} // namespace entry
