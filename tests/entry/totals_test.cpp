// What the entry form shows of the book, read from the book's summary: the ten totals, the grand total, the row
// count, the over-limit colours and the 100-number panel are the sums over tball itself after entries, deletions,
// a cut and a re-creation of the bet tables; the bet grid follows the book row by row, the oldest rows going and
// the new ones appended, and holds the rows a fresh read of its window gives.
#include "db/kinds.h"
#include "db/schema.h"
#include "entry/betgridmodel.h"
#include "tests/entry/entry_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using db::BetKind;
using entry::Tfminput;
using entrytest::Program;
using entrytest::run;

namespace {

// Keep limits (change2, in the order h3 t3 l3 h2 t2 l2 h1 l1 h4 h5): some kinds end over theirs, some not.
const char* const kLimits = "update change2 set h3 = '60', t3 = '1000', l3 = '20', h2 = '40', t2 = '0', l2 = '900', "
                            "h1 = '5', l1 = '5', h4 = '0', h5 = '0'";

// rows bets in turn of every kind, amounts 1 .. 30 in the kind's own column; in tball and tballcus.
void fillBook(db::Connection& c, int rows)
{
    for (const char* table : {"tball", "tballcus"})
        run(c, QStringLiteral("with recursive n (i) as (select 1 union all select i + 1 from n where i < ?), "
                              "k (j, code, digits) as (values (0, 'h3', 3), (1, 't3', 3), (2, 'l3', 3), (3, 'h2', 2), "
                              "(4, 't2', 2), (5, 'l2', 2), (6, 'h1', 1), (7, 'l1', 1), (8, 'h4', 4), (9, 'h5', 5)) "
                              "insert into %1 (num, h, t, l, cus, codeins) "
                              "select substr('00000' || (i * 7 % 1000), -digits), "
                              "case substr(code, 1, 1) when 'h' then i % 30 + 1 else 0 end, "
                              "case substr(code, 1, 1) when 't' then i % 30 + 1 else 0 end, "
                              "case substr(code, 1, 1) when 'l' then i % 30 + 1 else 0 end, 'c', code "
                              "from n join k on k.j = i % 10")
                   .arg(QLatin1String(table)),
            {rows});
}

QLabel* totalText(const Tfminput& f, BetKind k)
{
    switch (k) {
    case BetKind::H3: return f.totals().h3;
    case BetKind::T3: return f.totals().t3;
    case BetKind::L3: return f.totals().lt3;
    case BetKind::H2: return f.totals().h2;
    case BetKind::T2: return f.totals().t2;
    case BetKind::L2: return f.totals().ll2;
    case BetKind::H1: return f.totals().h1;
    case BetKind::L1: return f.totals().l11;
    case BetKind::H4: return f.totals().h4;
    case BetKind::H5: return f.totals().h5;
    }
    return nullptr;
}

QString grouped(qint64 v)
{
    QString digits = QString::number(v);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return v == 0 ? QString() : digits;
}

// The form against tball itself: each total (empty for a kind without rows), the grand total, the row count, and
// each total's colour by whether one of the kind's numbers sums above its keep limit.
void expectShowsTheBook(const Program& p, const Tfminput& f, const char* after)
{
    SCOPED_TRACE(after);
    qint64 grand = 0;
    for (const auto& k : db::kinds()) {
        const QString code = QString::fromLatin1(k.code), column = QString(QLatin1Char(k.amount));
        const QString sum = p.read(QStringLiteral("select coalesce(cast(cast(sum(%1) as int) as text), '') from tball "
                                                  "where codeins = '%2'")
                                       .arg(column, code));
        EXPECT_EQ(totalText(f, k.kind)->text(), sum) << k.code;
        grand += sum.toLongLong();
        const bool over = p.read(QStringLiteral("select count(*) from (select sum(%1) as a from tball where codeins = "
                                                "'%2' group by num) where a > (select cast(%2 as real) from change2)")
                                     .arg(column, code))
                              .toInt() > 0;
        EXPECT_EQ(totalText(f, k.kind)->palette().color(QPalette::Window), over ? QColor(Qt::red) : QColor(Qt::yellow))
            << k.code;
    }
    EXPECT_EQ(f.totals().lsum->text(), grouped(grand));
    EXPECT_EQ(f.Label16->text(), p.read("select count(*) from tball"));
}

// The 100-number panel, page after page, as "num amount" with " red" on a marked amount.
QString hundredPanel(const Tfminput& f)
{
    QStringList out;
    for (QTableView* g : f.Panel7->grids) {
        const auto* m = static_cast<const QStandardItemModel*>(g->model());
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->item(r, 0)->text() + QLatin1Char(' ') + m->item(r, 1)->text() +
                       (m->item(r, 1)->background().color() == QColor(Qt::red) ? QStringLiteral(" red") : QString());
    }
    return out.join(QStringLiteral(", "));
}

// The same from the two-digit top sums over tball and the h2 keep limit of 40.
QString hundredFromTheBook(const Program& p)
{
    return p.read("with recursive d (n) as (select 0 union all select n + 1 from d where n < 99), "
                  "s (num, a) as (select substr('0' || n, -2), (select coalesce(cast(sum(h) as int), 0) from tball "
                  "where codeins = 'h2' and num = substr('0' || n, -2)) from d) "
                  "select group_concat(num || ' ' || a || case when a > 40 then ' red' else '' end, ', ') from s");
}

TEST(EntryTotals, TotalsCountAndColoursAreTheBooksAfterEntriesDeletionsACutAndARecreation)
{
    Program p([](db::Connection& c) {
        run(c, kLimits);
        fillBook(c, 600);
    });
    Tfminput& f = p.openActive();
    expectShowsTheBook(p, f, "the form opened");

    // Two entries of mode 1, a set of three-digit tops and a four-digit group: the totals they touch follow.
    entrytest::play(f, "F1 123 Enter 50 Enter 4567 Enter 7 Enter");
    ASSERT_GT(p.read("select count(*) from tball where id > 600 and codeins = 'h4'").toInt(), 0);
    f.totals().MarkOverLimitTotals();
    expectShowsTheBook(p, f, "entries");

    // Rows deleted as the delete dialog does, a kind left without rows, then the whole-book reload.
    run(*p.folder.connect(), "delete from tball where id % 5 = 0 or codeins = 'h4'");
    f.RefreshEntryTotals();
    f.totals().MarkOverLimitTotals();
    expectShowsTheBook(p, f, "deletions");

    // A cut: a kind's rows replaced by its kept totals under the cut's marker.
    {
        auto c = p.folder.connect();
        db::Transaction t(*c);
        run(*c, "create temp table kept as select num, sum(h) as h from tball where codeins = 'h3' group by num");
        run(*c, "delete from tball where codeins = 'h3'");
        run(*c, "insert into tball (num, h, cus, codeins) select num, min(h, 60), 'ตัดยอด-1', 'h3' from kept");
        t.commit();
    }
    f.RefreshEntryTotals();
    f.totals().MarkOverLimitTotals();
    expectShowsTheBook(p, f, "a cut");

    // The bet tables made again, then new rows.
    {
        auto c = p.folder.connect();
        db::schema::recreateBetTables(*c);
        fillBook(*c, 40);
    }
    f.RefreshEntryTotals();
    f.totals().MarkOverLimitTotals();
    expectShowsTheBook(p, f, "a re-creation");
}

TEST(EntryTotals, TheHundredNumberPanelShowsTheTwoDigitTopSumsAndTheirMarks)
{
    Program p([](db::Connection& c) {
        run(c, kLimits);
        fillBook(c, 900);
    });
    Tfminput& f = p.openActive();
    f.Timer10Timer();
    EXPECT_EQ(hundredPanel(f), hundredFromTheBook(p));
    // A number's total changes, another comes: the panel filled again in place shows them.
    run(*p.folder.connect(), "insert into tball (num, h, cus, codeins) values ('07', 100, 'c', 'h2'), "
                             "('99', 3, 'c', 'h2')");
    run(*p.folder.connect(), "delete from tball where codeins = 'h2' and num = '14'");
    f.Timer10Timer();
    EXPECT_EQ(hundredPanel(f), hundredFromTheBook(p));
}

// The grid's rows as "id num h t l ti2", and the rows a fresh read of the window above start gives.
QString gridRows(const Tfminput& f)
{
    QStringList out;
    for (int r = 0; r < f.grids().gridModel1->count(); ++r) {
        const entry::BetGridRow& row = f.grids().gridModel1->at(r);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(row.id)
                   .arg(row.num)
                   .arg(row.h)
                   .arg(row.t)
                   .arg(row.l)
                   .arg(row.ti2);
    }
    return out.join(QStringLiteral(", "));
}

QString windowRows(const Program& p, double start)
{
    return p.read(QStringLiteral("select coalesce(group_concat(r, ', '), '') from (select id || ' ' || num || ' ' || "
                                 "cast(h as int) || ' ' || cast(t as int) || ' ' || cast(l as int) || ' ' || ti2 as r "
                                 "from tball where id > %1 order by id)")
                      .arg(qint64(start)));
}

TEST(EntryGridWindow, EachRefreshDropsTheOldestRowsAndAppendsTheNewOnesInTheirOrder)
{
    Program p([](db::Connection& c) {
        run(c, "update backc set back3 = '20'");
        fillBook(c, 50);
    });
    Tfminput& f = p.openActive();
    QSignalSpy resets(f.grids().gridModel1, &QAbstractItemModel::modelReset);
    QSignalSpy removed(f.grids().gridModel1, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(f.grids().gridModel1, &QAbstractItemModel::rowsInserted);
    entrytest::play(f, "F1");
    // The window an entry's refresh reads: the rows above the start the refresh before it reckoned.
    double start = 0;
    for (const char* entry : {"123 Enter 50 Enter", "456 Enter 7 Enter", "112 Enter 9 Enter", "789 Enter 1 Enter"}) {
        SCOPED_TRACE(entry);
        start = f.grids().marks().GridStartId;
        entrytest::play(f, QString::fromLatin1(entry));
        EXPECT_EQ(gridRows(f), windowRows(p, start));
        EXPECT_EQ(f.grids().DBGrid1->currentIndex().row(), f.grids().gridModel1->count() - 1);
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(removed.count(), 0);
    EXPECT_GT(inserted.count(), 0);

    // A row changed in place (the click stamps the open batch) and one gone from the middle of the window: the
    // grid shows the book as a fresh read does.
    f.grids().DBGrid1CellClick(f.grids().gridModel1->count() - 1);
    EXPECT_EQ(gridRows(f), windowRows(p, start));
    EXPECT_NE(gridRows(f).right(3), QStringLiteral(" yy"));
    start = f.grids().marks().GridStartId;
    run(*p.folder.connect(),
        QStringLiteral("delete from tball where id = %1").arg(f.grids().gridModel1->at(f.grids().gridModel1->count() - 3).id));
    f.RefreshAfterEntry();
    EXPECT_EQ(gridRows(f), windowRows(p, start));
    // The window grown back towards the book's first rows.
    f.customers().ComboBox2->setCurrentText(QStringLiteral("50"));
    const double wider = f.grids().gridModel1->at(f.grids().gridModel1->count() - 1).id - 50;
    f.customers().ComboBox2Select();
    EXPECT_EQ(gridRows(f), windowRows(p, wider));
}

} // namespace
