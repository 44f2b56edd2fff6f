/*
 * Keeps one set of number texts per bet kind, indexed by the kind's enum value.
 */
#include "writers/closedlist.h"

#include "db/connection.h"


namespace writers {

// The sets stay empty, so isClosed answers false here; callers must test readError first.
ClosedNumberList ClosedNumberList::unreadable(const QString& why)
{
    ClosedNumberList list;
    list.m_readError = why;
    return list;
}

void ClosedNumberList::close(db::BetKind kind, const QString& num) { m_closed[static_cast<int>(kind)].insert(num); }

bool ClosedNumberList::isClosed(db::BetKind kind, const QString& num) const
{
    return m_closed[static_cast<int>(kind)].contains(num);
}

} // namespace writers
