#pragma once
// What the two customer windows share: the list of customers of the working database (sheet customers left out)
// with its cells edited in place, the rules a customer's name follows, and keeping id equal to name.
#include "db/connection.h"
#include "db/sessioncontext.h"

#include <QAbstractTableModel>
#include <QVector>
#include <array>
#include <optional>

class QTableView;

namespace shell {

// One grid column: a column of cus and its title in each lottery variant (0, 1, 2).
struct CustomerColumn {
    QString field; // "name", "c3hp", "h3" ... "id"
    std::array<QString, 3> titles;
};

// The listed customers, read at once by load(); an edited cell is checked and written at once (by the row's id2),
// so it stays when the window closes. "id" is shown, never edited; a name is changed only as a new customer's
// name may be, and never while bets are kept under the old one (the bets refer to the name).
class CustomerList : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Order { ByName, ByCreation };

    CustomerList(db::FileRef work, QVector<CustomerColumn> columns, int lotteryVariant, QObject* parent);

    // The list of a customer window, shown in grid with the titles of the session's lottery variant and in its
    // customer order (a failure is shown, the list is empty).
    static CustomerList* showIn(QTableView* grid, const db::SessionContext& session, db::FileRef work,
                                QVector<CustomerColumn> columns);
    // Reads the customers whose name does not hold the sheet marker; throws DbError (the list is then empty).
    void load(Order order);
    void clear();

    QString text(int row, const QString& field) const;
    QVariant value(int row, const QString& field) const;
    qint64 id2(int row) const;
    int columnOf(const QString& field) const; // -1 when not listed

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool rename(int row, const QString& name);
    bool setNumber(int row, int column, const QString& text);

    db::FileRef m_work;
    QVector<CustomerColumn> m_columns;
    int m_variant = 0;
    QVector<QVector<QVariant>> m_rows; // id2, then the columns' fields
};

// The list order of the session's customer lists.
CustomerList::Order customerOrder(const db::SessionContext& session);

// Why a customer may not take this name (empty, holding the sheet marker, too long for cus, or already a
// customer's name or id other than the customer exceptId2); empty when it may. Throws DbError.
QString customerNameRefusal(db::Connection& c, const QString& name, qint64 exceptId2 = -1);

// The customer a sheet customer belongs to: name is that customer's name, "แผ่นที่" and the sheet number (digits
// only). nullopt for any other name, also one that merely holds "แผ่น".
std::optional<QString> sheetOwner(const QString& name);

// A number as a cell of cus takes it; nullopt for any other text.
std::optional<double> customerNumber(const QString& text);
// "'x' ไม่ใช่ตัวเลขที่ใช้ได้": the refusal of a text that should be a number.
QString notANumber(const QString& text);

// The check's message when two customers share one name.
QString customerIdsShared();
// Sets id to name on every customer. When two customers share a name nothing is changed and duplicateMessage is
// shown; another failure shows the database's text.
void syncCustomerIds(db::File& work, const QString& duplicateMessage);

} // namespace shell
