#pragma once
// The statements of the maintenance commands on the book's own tables: the bets sent to the server (tballsent), the
// sample bets (tballsave2), the transfer locks (ref), the batch log (tblog) and the marks
// of the running programs (cusexe). Each throws db::DbError; the caller
// owns the transaction.
#include "db/connection.h"

namespace shell {

class BookResetStore {
public:
    explicit BookResetStore(db::Connection& c) : m_c(c) {}

    // The rows of the book (tball): what a LAN client has not sent yet.
    qint64 bookRows() const;
    // The bets sent to the server.
    void clearSent();
    // A new batch begins in the log.
    void startBatch();
    // The book (tball and tballcus) becomes the bets sent to the server, in entry order.
    void reloadFromSent();
    // The sample bets are added to the book, in their order.
    void addSamples();
    // The transfer locks alone.
    void clearLocks();
    // The marks of the running programs (cusexe, cusexe2), which a program's end leaves empty.
    void clearRunningMarks();
    // The two rows whose numbers tell a restarted server ("77", "87") among the samples.
    void addServerRestartRows();

private:
    db::Connection& m_c;
};

} // namespace shell
