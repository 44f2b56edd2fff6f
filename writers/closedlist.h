#pragma once
// The closed numbers of numlimit2 as a value. The form reads them before an entry is planned, so a writer that
// makes its own closed-number lookups stays free of the database and a refused case has written nothing.
#include "db/kinds.h"

#include <QSet>
#include <QString>
#include <array>

namespace db {
class Connection;
}

namespace writers {

class ClosedNumberList {
public:
    // A list that could not be read: a lookup in it refuses the entry with the reason.
    static ClosedNumberList unreadable(const QString& why);

    void close(db::BetKind kind, const QString& num);
    // Compared as text: 07 and 7 are different numbers.
    bool isClosed(db::BetKind kind, const QString& num) const;
    const QString& readError() const { return m_readError; }

private:
    std::array<QSet<QString>, 10> m_closed;
    QString m_readError;
};

} // namespace writers
