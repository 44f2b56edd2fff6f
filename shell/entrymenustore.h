#pragma once
// The statements on emenu, the entry menus' row: which menus the entry form shows, their captions and its pages.
// Column names come from the menu-setup window's fixed lists, never from input. Each throws db::DbError.
#include "db/connection.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace shell {

class EntryMenuStore {
public:
    explicit EntryMenuStore(db::Connection& c) : m_c(c) {}

    // The row's fields by position; a DbError when emenu has no row.
    QVector<QVariant> row() const;
    // The head-number page (t3).
    void setHeadPage(bool shown);
    void set(const QStringList& columns, const QVariantList& values);

private:
    db::Connection& m_c;
};

} // namespace shell
