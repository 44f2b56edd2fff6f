#pragma once
// A LAN on one machine: the server's program folder, reachable as <share root>/SERVER, and a LAN client's program
// whose data folder is "\\SERVER" (sending by hand unless edited).
#include "app/installer.h"
#include "platform/paths.h"
#include "tests/entry/entry_support.h"

#include <QTemporaryDir>

namespace entrytest {

struct Bet {
    QString num;
    int h = 0, t = 0, l = 0;
    QString kind = QStringLiteral("h3");
    QString cus = QStringLiteral("ลูกค้า1");
};

// The rows an entry writes: into tball and tballcus, in one transaction.
inline void key(db::Connection& c, const QList<Bet>& bets)
{
    db::Transaction t(c);
    for (const Bet& b : bets)
        for (const char* table : {"tball", "tballcus"})
            run(c, QStringLiteral("insert into %1 (num, h, t, l, cus, codeins) values (?, ?, ?, ?, ?, ?)").arg(QLatin1String(table)),
                {b.num, b.h, b.t, b.l, b.cus, b.kind});
    t.commit();
}

// n rows of three top numbered from first, one baht more each.
inline QList<Bet> bets(int n, int first = 100)
{
    QList<Bet> out;
    for (int i = 0; i < n; ++i)
        out.append({QString::number(first + i), 1 + i});
    return out;
}

// A table's rows in id order as "num:h:t:l:kind:cus".
inline QString rowsIn(db::Connection& c, const char* table)
{
    return testsupport::readText(
        c, QStringLiteral("select coalesce(group_concat(r, ' '), '') from (select num || ':' || cast(h as int) || ':' || "
                          "cast(t as int) || ':' || cast(l as int) || ':' || codeins || ':' || cus as r from %1 "
                          "order by rowid)")
               .arg(QLatin1String(table)));
}

class Lan {
public:
    explicit Lan(const std::function<void(db::Connection&)>& clientEdit = {})
    {
        platform::Paths::setShareRoot(root.path());
        install::makeProgramFolder(serverFolder());
        client = std::make_unique<Program>([&](db::Connection& c) {
            run(c, "update cstr set cstr2 = ?, tran = '1'", {QStringLiteral("\\\\SERVER")});
            // No offer to empty the book at the show.
            run(c, "update backc set back20 = '1'");
            if (clientEdit)
                clientEdit(c);
        });
    }
    ~Lan()
    {
        client.reset();
        platform::Paths::setShareRoot(QString());
    }

    QString serverFolder() const { return root.path() + QStringLiteral("/SERVER"); }
    QString serverFile() const { return serverFolder() + QStringLiteral("/db/quibrel.mde"); }
    std::shared_ptr<db::Connection> server() const { return db::Connection::open(db::jetConnectionString(serverFile())); }
    std::shared_ptr<db::Connection> local() const { return client->folder.connect(); }
    QString onServer(const QString& sql) const { return testsupport::readText(*server(), sql); }
    QString onClient(const QString& sql) const { return testsupport::readText(*local(), sql); }
    platform::TestServices& services() const { return *client->services; }

    QTemporaryDir root;
    std::unique_ptr<Program> client;
};

} // namespace entrytest
