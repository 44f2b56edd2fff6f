// Shared pieces of the account windows.
#include "accounts/windowkit.h"

#include "db/dataset.h"
#include "prize/prizefailure.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace accounts {

// Gives the account windows their common parts: the failure message, the customer and kind boxes,
// and a read-only table model. addCustomerAndKindRows creates both boxes and fills the kind box
// from kindListItems; the customer box stays empty until fillCustomerBox reads the names,
// reporting a failure through showDbError. RowsModel holds a list of field names and looks up each
// cell by the name at its column.
void showDbError(const db::DbError& e) { prize::showFailure(QStringLiteral("อ่านหรือบันทึกข้อมูลไม่ได้"), e); }

QStringList kindListItems(int lotteryVariant)
{
    QStringList items = {QStringLiteral("3ตัวบน"), QStringLiteral("3ตัวโต๊ด"), QStringLiteral("3ตัวล่าง"),
                         QStringLiteral("2ตัวบน"), QStringLiteral("2ตัวล่าง"), QStringLiteral("คู่โต๊ด"),
                         QStringLiteral("วิ่งบน"),  QStringLiteral("วิ่งล่าง"),  QStringLiteral("กลุ่ม4ตัว"),
                         QStringLiteral("กลุ่ม5ตัว")};
    // Labels are replaced in place, so the list keeps ten items and each position under every
    // variant. Any variant other than 1 or 2 keeps the labels above.
    if (lotteryVariant == 1) {
        items[5] = QStringLiteral("หัว2ตัว");
        items[8] = QStringLiteral("หัว3ตัวโต๊ด");
        items[9] = QStringLiteral("หัว3ตัว");
    } else if (lotteryVariant == 2) {
        items[5] = QStringLiteral("2ตัวX");
    }
    return items;
}

// The layout must already be set on a widget, which becomes the parent of the labels and boxes.
// Rows 0 and 1, columns 0 and 1, must be free.
std::pair<QComboBox*, QComboBox*> addCustomerAndKindRows(QGridLayout* layout, int lotteryVariant)
{
    QWidget* parent = layout->parentWidget();
    layout->addWidget(new QLabel(QStringLiteral("เลือกชื่อที่ต้องการ"), parent), 0, 0);
    auto* customer = new QComboBox(parent);
    customer->setObjectName(QStringLiteral("dbc1"));
    customer->setEditable(true);
    // A typed name is not added to the list.
    customer->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(customer, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("เลือกชนิดเลข"), parent), 1, 0);
    auto* kind = new QComboBox(parent);
    kind->setObjectName(QStringLiteral("c1"));
    kind->addItems(kindListItems(lotteryVariant));
    kind->setPlaceholderText(QStringLiteral("รวม"));
    // Adding items to an empty box selects the first one; -1 undoes that, so the placeholder
    // shows.
    kind->setCurrentIndex(-1);
    layout->addWidget(kind, 1, 1);
    return {customer, kind};
}

void fillCustomerBox(QComboBox* box, const db::SessionContext& session, db::SessionContext::Sheets sheets,
                     const QString& placeholder)
{
    box->clear();
    try {
        box->addItems(session.customerNames(session.workingFile(), sheets));
    } catch (const db::DbError& e) {
        showDbError(e);
    }
    // Runs after a failed read too, so the box ends with nothing chosen and no text either way.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    // An editable box shows the placeholder of its line edit, a plain one its own; setting both
    // serves either kind.
    if (box->lineEdit())
        box->lineEdit()->setPlaceholderText(placeholder);
    box->setPlaceholderText(placeholder);
}

// Fields and titles are matched by position, so both lists need the same order and length.
RowsModel::RowsModel(QStringList fields, QStringList titles, QObject* parent)
    : QAbstractTableModel(parent), m_fields(std::move(fields)), m_titles(std::move(titles))
{
}

void RowsModel::setRows(report::Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows.count(); }

int RowsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_fields.size()); }

// With the fields "cus" and "name", column 1 shows the row's "name" value as text.
QVariant RowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    return db::Dataset::asText(m_rows.value(index.row(), m_fields.value(index.column())));
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::DisplayRole)
        return m_titles.value(section);
    // The colour list may be shorter than the columns, and an invalid colour leaves that title in
    // the style's own.
    if (role == Qt::BackgroundRole && section < m_titleColours.size() && m_titleColours[section].isValid())
        return m_titleColours[section];
    return {};
}

} // namespace accounts
