// The bet summary stays equal to the sums over tball whatever changes the book.
#include "db/dataset.h"
#include "db/kinds.h"
#include "db/schema.h"
#include "tests/support/fixture.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using testsupport::ProgramFolder;

namespace {

QStringList rows(db::Connection& c, const QString& sql)
{
    db::Dataset d(db::Connection::open(c.connectionString()));
    d.open(sql);
    QStringList out;
    for (d.first(); !d.eof(); d.next()) {
        QStringList cols;
        for (int i = 0; i < d.fieldCount(); ++i)
            cols << d.text(i);
        out << cols.join(QLatin1Char(' '));
    }
    return out;
}

const QString kAmount = QStringLiteral("CASE substr(codeins, 1, 1) WHEN 'h' THEN h WHEN 't' THEN t ELSE l END");

// The summary against tball itself and against the per-kind views the reports read.
void expectInStep(db::Connection& c, const char* after)
{
    SCOPED_TRACE(after);
    EXPECT_EQ(rows(c, QStringLiteral("SELECT codeins, num, a, n FROM tballsum ORDER BY codeins, num")),
              rows(c, QStringLiteral("SELECT codeins, num, sum(%1), count(*) FROM tball GROUP BY codeins, num "
                                     "ORDER BY codeins, num")
                          .arg(kAmount)));
    EXPECT_EQ(rows(c, QStringLiteral("SELECT codeins, a, n FROM tballkind WHERE n > 0 ORDER BY codeins")),
              rows(c, QStringLiteral("SELECT codeins, sum(%1), count(*) FROM tball GROUP BY codeins ORDER BY codeins")
                          .arg(kAmount)));
    for (const auto& k : db::kinds()) {
        const QString code = QString::fromLatin1(k.code);
        EXPECT_EQ(rows(c, QStringLiteral("SELECT CASE WHEN sum(n) > 0 THEN sum(a) END FROM tballkind WHERE codeins = ?")
                              .replace(QStringLiteral("?"), QLatin1Char('\'') + code + QLatin1Char('\''))),
                  rows(c, QStringLiteral("SELECT * FROM %1").arg(db::familyTable(k.kind, "sum"))))
            << k.code;
        EXPECT_EQ(rows(c, QStringLiteral("SELECT num, a FROM tballsum WHERE codeins = '%1' ORDER BY num").arg(code)),
                  rows(c, QStringLiteral("SELECT * FROM %1").arg(db::quoted(QString::fromLatin1(k.totalsQuery)))))
            << k.code;
    }
}

void insertBets(db::Connection& c, int count, quint32 seed)
{
    QRandomGenerator rnd(seed);
    db::Transaction t(c);
    for (int i = 0; i < count; ++i) {
        const auto& k = db::kinds()[rnd.bounded(10)];
        const int digits = QString::fromLatin1(k.code).at(1).digitValue();
        QString num;
        for (int d = 0; d < digits; ++d)
            num += QChar(u'0' + rnd.bounded(digits == 3 ? 4 : 10));
        const qint64 amount = rnd.bounded(200) - 20; // cut rows take amounts away
        const QVariant h = k.amount == 'h' ? amount : 0, tt = k.amount == 't' ? amount : 0,
                       l = k.amount == 'l' ? amount : 0;
        db::execute(c, QStringLiteral("INSERT INTO tball (num, h, t, l, cus, codeins) VALUES (?, ?, ?, ?, 'c', ?)"),
                    {num, h, tt, l, QString::fromLatin1(k.code)});
    }
    t.commit();
}

TEST(BetSummary, FollowsEveryChangeOfTheBook)
{
    ProgramFolder pf;
    auto c = pf.connect();
    expectInStep(*c, "a new book");
    insertBets(*c, 3000, 7);
    expectInStep(*c, "entries");
    db::execute(*c, QStringLiteral("DELETE FROM tball WHERE id % 7 = 0"));
    expectInStep(*c, "deletions");
    db::execute(*c, QStringLiteral("UPDATE tball SET h = h / 2.0, t = t * 3 WHERE id % 5 = 1"));
    db::execute(*c, QStringLiteral("UPDATE tball SET num = '999' WHERE codeins = 'h3' AND id % 3 = 0"));
    db::execute(*c, QStringLiteral("UPDATE tball SET codeins = 'l2' WHERE codeins = 'h2' AND id % 2 = 0"));
    expectInStep(*c, "updates of amounts, numbers and kinds");
    // A kind whose rows are all gone totals nothing again.
    db::execute(*c, QStringLiteral("DELETE FROM tball WHERE codeins = 'h5'"));
    expectInStep(*c, "a kind emptied");
    // Rows of no kind, or without a number, count in the row total and never break an insert.
    db::execute(*c, QStringLiteral("INSERT INTO tball (num, h, codeins) VALUES (NULL, 5, NULL)"));
    db::execute(*c, QStringLiteral("INSERT INTO tball (num, h, codeins) VALUES ('12', 5, 'xx')"));
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT sum(n) FROM tballkind")),
              rows(*c, QStringLiteral("SELECT count(*) FROM tball")));
    db::execute(*c, QStringLiteral("DELETE FROM tball WHERE codeins IS NULL OR codeins = 'xx'"));
    expectInStep(*c, "rows of no kind");

    db::execute(*c, QStringLiteral("DELETE FROM tballcus"));
    db::execute(*c, QStringLiteral("INSERT INTO tballcus (num, h, t, l, cus, codeins) SELECT num, h, t, l, cus, "
                                   "codeins FROM tball WHERE id % 2 = 0"));
    db::schema::rebuildCurrentBook(*c);
    expectInStep(*c, "the current book rebuilt from tballcus");
    EXPECT_NE(rows(*c, QStringLiteral("SELECT count(*) FROM tballsum")).value(0), "0");
    db::schema::recreateBetTables(*c);
    expectInStep(*c, "the bet tables re-created");
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT count(*) FROM tballsum")).value(0), "0");
}

TEST(BetSummary, AnOlderFileGainsItFilledAtTheUpgrade)
{
    ProgramFolder pf;
    auto c = pf.connect();
    insertBets(*c, 500, 11);
    for (const char* sql : {"DROP TRIGGER tball_sum_insert", "DROP TRIGGER tball_sum_delete",
                            "DROP TRIGGER tball_sum_update", "DROP TABLE tballsum", "DROP TABLE tballkind"})
        c->run(QString::fromLatin1(sql));
    insertBets(*c, 100, 12); // written by a program that kept no summary
    db::schema::SchemaUpgrade(*c);
    expectInStep(*c, "the upgrade");
    insertBets(*c, 100, 13);
    expectInStep(*c, "entries after the upgrade");
    db::schema::SchemaUpgrade(*c); // a second start changes nothing
    expectInStep(*c, "a second upgrade");
}

TEST(BetSummary, TriggersOfAnOlderReleaseGainThePauseAtTheUpgrade)
{
    ProgramFolder pf;
    auto c = pf.connect();
    const QString triggers =
        QStringLiteral("SELECT group_concat(sql, ' ') FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'tball'");
    const QString made = rows(*c, triggers).value(0);
    // The older triggers: the same without their WHEN clause.
    for (const char* name : {"tball_sum_insert", "tball_sum_delete", "tball_sum_update"}) {
        const QString sql = db::scalar(*c, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                       {QString::fromLatin1(name)})
                                .toString();
        c->run(QStringLiteral("DROP TRIGGER ") + QLatin1String(name));
        c->run(QString(sql).remove(QStringLiteral(" WHEN NOT EXISTS (SELECT 1 FROM tballsumpause)")));
    }
    c->run(QStringLiteral("DROP TABLE tballsumpause"));
    insertBets(*c, 300, 21);
    ASSERT_NE(rows(*c, triggers).value(0), made);
    db::schema::SchemaUpgrade(*c);
    EXPECT_EQ(rows(*c, triggers).value(0), made);
    expectInStep(*c, "the upgrade of the triggers");
    insertBets(*c, 100, 22);
    expectInStep(*c, "entries after the upgrade");
}

// A step that rewrites one kind's rows at once: no trigger runs, and the kind's summary is made again from tball.
TEST(BetSummary, APausedKindIsMadeAgainAtTheResume)
{
    ProgramFolder pf;
    auto c = pf.connect();
    insertBets(*c, 2000, 31);
    struct Case {
        const char* code;
        const char* rewrite;
    };
    for (const Case& k : {Case{"h3", "INSERT INTO tball (num, h, codeins, cus) SELECT num, sum(h) / 2.0, codeins, 'm' "
                                     "FROM old GROUP BY num"},
                          Case{"t2", "INSERT INTO tball (num, t, codeins, cus) SELECT num, 1, codeins, 'm' FROM old "
                                     "WHERE num < '50' GROUP BY num"},
                          Case{"h5", "SELECT 1"}}) { // the kind emptied
        SCOPED_TRACE(k.code);
        const QString code = QString::fromLatin1(k.code);
        db::Transaction t(*c, db::Transaction::Immediate);
        db::execute(*c, QStringLiteral("CREATE TEMP TABLE old AS SELECT * FROM tball WHERE codeins = ?"), {code});
        db::schema::SummaryPause pause(*c);
        db::execute(*c, QStringLiteral("DELETE FROM tball WHERE codeins = ?"), {code});
        c->run(QString::fromLatin1(k.rewrite));
        // Nothing followed the rows while paused.
        EXPECT_NE(db::scalar(*c, QStringLiteral("SELECT n FROM tballkind WHERE codeins = ?"), {code}).toInt(),
                  db::scalar(*c, QStringLiteral("SELECT count(*) FROM tball WHERE codeins = ?"), {code}).toInt());
        pause.resume({code});
        c->run(QStringLiteral("DROP TABLE temp.old"));
        t.commit();
        expectInStep(*c, k.code);
    }
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT a, n FROM tballkind WHERE codeins = 'h5'")), QStringList{"0 0"});
    // The triggers are on again afterwards.
    insertBets(*c, 200, 32);
    expectInStep(*c, "entries after the pauses");
    EXPECT_EQ(rows(*c, QStringLiteral("SELECT count(*) FROM tballsumpause")), QStringList{"0"});
}

// Rows that leave or arrive a range at a time while paused: the summary is taken down or up by their grouped sums
// and ends as the triggers would have left it, in a book that keeps it and in one of an older release without the
// pause, whose triggers go on row by row.
TEST(BetSummary, RowsLeavingAndArrivingWhilePausedKeepItInStep)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older release" : "current release");
        ProgramFolder pf;
        auto c = pf.connect();
        if (older) {
            // The triggers without their WHEN clause, and no pause table.
            for (const char* name : {"tball_sum_insert", "tball_sum_delete", "tball_sum_update"}) {
                const QString sql = db::scalar(*c, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                               {QString::fromLatin1(name)})
                                        .toString();
                c->run(QStringLiteral("DROP TRIGGER ") + QLatin1String(name));
                c->run(QString(sql).remove(QStringLiteral(" WHEN NOT EXISTS (SELECT 1 FROM tballsumpause)")));
            }
            c->run(QStringLiteral("DROP TABLE tballsumpause"));
        }
        // A missing number and an empty one fall into one summary row; so do a missing kind and an empty one. They
        // leave with the first step.
        db::execute(*c, QStringLiteral("INSERT INTO tball (num, h, codeins) VALUES (NULL, 5, 'h3'), ('', 7, 'h3'), "
                                       "('12', 3, NULL), ('12', 4, '')"));
        insertBets(*c, 3000, 41);
        const auto step = [&](const std::function<void(db::schema::SummaryPause&)>& act) {
            db::Transaction t(*c, db::Transaction::Immediate);
            db::schema::SummaryPause pause(*c);
            EXPECT_EQ(pause.active(), !older);
            act(pause);
            pause.resume({});
            t.commit();
        };
        // The first rows leave, the numbers' last bets among them.
        step([&](db::schema::SummaryPause& pause) {
            pause.rowsLeaving(QStringLiteral("id <= ?"), {1800});
            db::execute(*c, QStringLiteral("DELETE FROM tball WHERE id <= ?"), {1800});
        });
        expectInStep(*c, "rows gone");
        // Copies of rows arrive, the kinds and numbers of both the summary and new ones.
        step([&](db::schema::SummaryPause& pause) {
            const QVariant last = db::scalar(*c, QStringLiteral("SELECT max(id) FROM tball"));
            db::execute(*c, QStringLiteral("INSERT INTO tball (num, h, t, l, cus, codeins) SELECT num, h, t, l, cus, "
                                           "codeins FROM tball WHERE id % 3 = 0 ORDER BY id"));
            db::execute(*c, QStringLiteral("INSERT INTO tball (num, l, codeins) VALUES ('9', 2, 'l1')"));
            pause.rowsArrived(QStringLiteral("id > ?"), {last});
        });
        expectInStep(*c, "rows come");
        // Every row leaves: each kind's row stays at nothing.
        step([&](db::schema::SummaryPause& pause) {
            pause.rowsLeaving(QStringLiteral("true"), {});
            db::execute(*c, QStringLiteral("DELETE FROM tball"));
        });
        expectInStep(*c, "every row gone");
        EXPECT_EQ(rows(*c, QStringLiteral("SELECT count(*) FROM tballsum")), QStringList{"0"});
        EXPECT_EQ(rows(*c, QStringLiteral("SELECT count(*) FROM tballkind WHERE a <> 0 OR n <> 0")), QStringList{"0"});
        insertBets(*c, 100, 42);
        expectInStep(*c, "entries afterwards");
    }
}

} // namespace
