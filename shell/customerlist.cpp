/*
 * Fills a grid with customers of cus and writes each accepted cell edit straight back to the
 * database. load() reads the rows through CustomerStore into m_rows, where slot 0 holds id2 and
 * grid column c sits in slot c + 1. An edit enters at setData(), which sends the name column to
 * rename() and the others to setNumber(); both check the text, write it, and change m_rows last,
 * so the grid shows what was stored. A rename leaves id behind until syncCustomerIds() copies the
 * names over.
 */
#include "shell/customerlist.h"

#include "db/dataset.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/customerstore.h"
#include "ui/failures.h"

#include <QHeaderView>
#include <QTableView>

#include <cmath>

namespace shell {

namespace {

constexpr int kNameLength = 50; // cus.name and cus.id hold 50 characters

const QString kName = QStringLiteral("name");
const QString kId = QStringLiteral("id");

// With % on both sides, LIKE finds the marker anywhere in a name, so load() can leave those
// customers out.
QString sheetPattern() { return QLatin1Char('%') + db::SessionContext::sheetNameMarker() + QLatin1Char('%'); }


} // namespace

CustomerList::Order customerOrder(const db::SessionContext& session)
{
    return session.settings().customerSortByName ? CustomerList::Order::ByName : CustomerList::Order::ByCreation;
}

std::optional<double> customerNumber(const QString& text)
{
    const std::optional<double> d = db::settingtext::decimalNumber(text);
    // Infinities and NaN are refused even when the text parses, so neither reaches cus.
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    return d;
}

std::optional<QString> sheetOwner(const QString& name)
{
    static const QString marker = QStringLiteral("แผ่นที่");
    // Splits at the last marker, so an earlier one stays part of the owner's name.
    const qsizetype at = name.lastIndexOf(marker);
    // at is -1 without a marker and 0 when no owner stands before it. "Aแผ่นที่12" gives "A";
    // "แผ่นที่12" and "Aแผ่นที่" give nullopt.
    if (at <= 0 || at + marker.size() == name.size())
        return std::nullopt;
    // Compares with '0' to '9' because QChar::isDigit() would also accept Thai digits.
    for (qsizetype i = at + marker.size(); i < name.size(); ++i)
        if (name[i] < u'0' || name[i] > u'9')
            return std::nullopt;
    return name.left(at);
}

QString notANumber(const QString& text) { return QStringLiteral("'%1' ไม่ใช่ตัวเลขที่ใช้ได้").arg(text); }

// The first reason found is returned, with the text checks before the one that needs the database.
// Only the emptiness test trims; length and lookup take the name as typed.
QString customerNameRefusal(db::Connection& c, const QString& name, qint64 exceptId2)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("กรุณาป้อนชื่อลูกค้า");
    const QString marker = db::SessionContext::sheetNameMarker();
    // A name holding the marker would be taken for a sheet customer and vanish from every list.
    if (name.contains(marker))
        return QStringLiteral("ชื่อลูกค้าห้ามมีคำว่า \"%1\" (ใช้สำหรับแผ่นงานของลูกค้า)").arg(marker);
    // size() counts UTF-16 units, so a Thai vowel sign or tone mark written above a letter uses up
    // one of the 50 as well.
    if (name.size() > kNameLength)
        return QStringLiteral("ชื่อลูกค้ายาวเกิน 50 ตัวอักษร ไม่มีการบันทึกข้อมูล");
    // id follows name only at the check and at closing: either one already taken makes two customers of one name.
    if (CustomerStore(c).countNamedOrIded(name, exceptId2) > 0)
        return QStringLiteral("ไม่สามารถเพิ่มชื่อได้เพราะมีชื่อนี้อยู่แล้วในระบบ");
    return QString();
}

QString customerIdsShared() { return QStringLiteral("ไม่สามารถ บันทึก มีรหัส ซำ้  กรุณาตรวจสอบ"); }

// The names are checked before the update, as the ids become copies of them. A DbError ends here
// as a shown message, so the caller isn't told whether the ids were set.
void syncCustomerIds(db::File& work, const QString& duplicateMessage)
{
    try {
        CustomerStore customers(work.connection());
        if (customers.sharedNameCount() > 0) {
            platform::dialogs().show(duplicateMessage);
            return;
        }
        customers.setIdsToNames();
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

// A variant other than 1 or 2 becomes 0, which keeps m_variant a valid index into the three titles
// of a column.
CustomerList::CustomerList(db::FileRef work, QVector<CustomerColumn> columns, int lotteryVariant, QObject* parent)
    : QAbstractTableModel(parent), m_work(std::move(work)), m_columns(std::move(columns)),
      m_variant(lotteryVariant == 1 || lotteryVariant == 2 ? lotteryVariant : 0)
{
}

CustomerList* CustomerList::showIn(QTableView* grid, const db::SessionContext& session, db::FileRef work,
                                   QVector<CustomerColumn> columns)
{
    // The grid is the list's parent and deletes it, so callers must not keep the returned pointer
    // longer than the grid.
    auto* list = new CustomerList(std::move(work), std::move(columns), session.settings().lotteryVariant, grid);
    grid->setModel(list);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui::runStep([&] { list->load(customerOrder(session)); });
    return list;
}

void CustomerList::load(Order order)
{
    beginResetModel();
    m_rows.clear();
    QStringList fields;
    for (const CustomerColumn& c : m_columns)
        fields << c.field; // from the windows' fixed lists
    try {
        m_rows = CustomerStore(m_work->connection()).listed(fields, sheetPattern(), order == Order::ByName);
    } catch (const db::DbError&) {
        // The reset must be closed before the exception leaves, or attached views would stay in
        // the middle of it. m_rows was cleared above, so they find no rows.
        endResetModel();
        throw;
    }
    endResetModel();
}

void CustomerList::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int CustomerList::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field == field)
            return i;
    return -1;
}

QVariant CustomerList::value(int row, const QString& field) const
{
    const int column = columnOf(field);
    if (row < 0 || row >= m_rows.size() || column < 0)
        return QVariant();
    return m_rows[row][column + 1];
}

QString CustomerList::text(int row, const QString& field) const { return db::Dataset::asText(value(row, field)); }

// -1 stands for a row out of range; customerNameRefusal() has the same value as its default for
// excluding no customer.
qint64 CustomerList::id2(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row][0].toLongLong() : -1;
}

// A valid parent is a cell, and cells of a table have no children.
int CustomerList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

int CustomerList::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant CustomerList::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return db::Dataset::asText(m_rows[index.row()][index.column() + 1]);
}

QVariant CustomerList::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // value() returns a default column for a section out of range, so the title is then empty.
    return m_columns.value(section).titles[m_variant];
}

Qt::ItemFlags CustomerList::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Keeps the grid from opening an editor on id; setData() refuses the column again for calls
    // that don't come through an editor.
    if (index.isValid() && m_columns[index.column()].field != kId)
        f |= Qt::ItemIsEditable;
    return f;
}

bool CustomerList::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || m_columns[index.column()].field == kId)
        return false;
    const QString text = value.toString();
    // Unchanged text succeeds without a check or a write. Otherwise, leaving the name editor of a
    // customer with bets untouched would bring up the refusal in rename().
    if (text == data(index, Qt::EditRole).toString())
        return true;
    const bool written = m_columns[index.column()].field == kName ? rename(index.row(), text)
                                                                   : setNumber(index.row(), index.column(), text);
    if (written)
        emit dataChanged(index, index);
    return written;
}

bool CustomerList::rename(int row, const QString& name)
{
    const QString old = text(row, kName);
    try {
        db::Connection& c = m_work->connection();
        // Passing the row's own id2 lets a rename be taken back: after A becomes B the id is still
        // A, and going back to A must not collide with that id.
        const QString refusal = customerNameRefusal(c, name, id2(row));
        if (!refusal.isEmpty()) {
            platform::dialogs().refuse(refusal);
            return false;
        }
        CustomerStore customers(c);
        // Asks about the old name, since the bets refer to it and would lose their customer after
        // the change.
        if (customers.hasBets(old)) {
            platform::dialogs().refuse(QStringLiteral("ไม่สามารถเปลี่ยนชื่อลูกค้า %1 ได้ เพราะมีข้อมูลการป้อนของลูกค้านี้อยู่แล้ว")
                                           .arg(old));
            return false;
        }
        customers.rename(id2(row), name);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    // Reached only after the write succeeded. columnOf() can't give -1 here, because setData()
    // calls rename() only for the name column.
    m_rows[row][columnOf(kName) + 1] = name;
    return true;
}

bool CustomerList::setNumber(int row, int column, const QString& text)
{
    const std::optional<double> number = customerNumber(text);
    if (!number) {
        platform::dialogs().refuse(notANumber(text));
        return false;
    }
    try {
        CustomerStore(m_work->connection()).set(id2(row), m_columns[column].field, *number);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return false;
    }
    // Keeps the parsed number, not the typed text, so the cell is shown in the form asText() gives
    // a number.
    m_rows[row][column + 1] = *number;
    return true;
}

} // namespace shell
