#pragma once
// The statements of the delete-by-choice window on a book's rows: the book (tball) or the customers' copy
// (tballcus). Table and field names come from the window's fixed lists, never from input. Each throws db::DbError.
#include "db/connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace shell {

class BookRowStore {
public:
    // table is "tball" or "tballcus".
    BookRowStore(db::Connection& c, const QString& table) : m_c(c), m_table(table) {}

    // The fields of the latest limit rows, oldest first: all of them, or a customer's (cus), or a kind's
    // (codeins); a null value chooses none.
    QVector<QStringList> latest(const QStringList& fields, const QVariant& customer, const QVariant& kind,
                                int limit) const;

    void deleteOfCustomer(const QString& customer);
    void deleteOfKind(const QString& kind);
    // The rows up to id, or those from id on.
    void deleteUpTo(int id);
    void deleteFrom(int id);

private:
    db::Connection& m_c;
    QString m_table;
};

} // namespace shell
