#pragma once
// The statements on cus, the customers of a book: the customer windows, the settings import and the delete-all
// call these. Field names come from the windows' fixed lists, never from input. Each throws db::DbError.
#include "db/connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

namespace shell {

class CustomerStore {
public:
    explicit CustomerStore(db::Connection& c) : m_c(c) {}

    // Customers other than exceptId2 whose id or name is name.
    int countNamedOrIded(const QString& name, qint64 exceptId2) const;
    // Names that more than one customer holds.
    int sharedNameCount() const;
    // id follows name on every customer.
    void setIdsToNames();
    // id2 and fields of the customers whose name is not like excludedPattern, by name or by creation.
    QVector<QVector<QVariant>> listed(const QStringList& fields, const QString& excludedPattern, bool byName) const;
    // id2 and name of the customers whose name is like pattern.
    QVector<std::pair<qint64, QString>> named(const QString& pattern) const;
    // Whether bets are kept under the customer's name (in tball or tballcus).
    bool hasBets(const QString& name) const;
    // The names, by name or by creation.
    QStringList names(bool byName) const;
    // Whether a customer of that name is kept.
    bool exists(const QString& name) const;
    // The id of the customer of that name; none when no such customer is kept.
    std::optional<QString> idOf(const QString& name) const;
    // The values of fields of the customer of that name; none when no such customer is kept.
    std::optional<QVariantList> fieldsOf(const QString& name, const QStringList& fields) const;

    void insert(const QStringList& fields, const QVariantList& values);
    void rename(qint64 id2, const QString& name);
    void set(qint64 id2, const QString& field, const QVariant& value);
    void set(qint64 id2, const QStringList& fields, const QVariantList& values);
    void remove(qint64 id2);
    void removeAll();

private:
    db::Connection& m_c;
};

} // namespace shell
