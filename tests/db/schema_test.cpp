/*
 * Checks the database schema against a real book file set up for each test: column positions,
 * default rows, widths and types, the stored queries, and the steps that upgrade or rebuild a
 * file. A test connects to the book of its own ProgramFolder, changes it with plain SQL and reads
 * it back as text to compare with literals. fillBook puts in one fixed set of rows, and the
 * expected sums of several tests rest on it, so a bet changed there changes them too. The upgrade
 * tests first give the new file an older shape, by makeOldTable or a dropped table or index, and
 * then run the upgrade on it.
 */
#include "db/dataset.h"
#include "db/password.h"
#include "db/schema.h"
#include "tests/support/fixture.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ctime>

using namespace Qt::StringLiterals;
using testsupport::readText;

namespace {

// A dataset on a connection the test owns.
std::shared_ptr<db::Connection> borrowed(db::Connection& c) { return {&c, [](db::Connection*) {}}; }

// Takes the names from an opened select rather than from the schema, so it serves tables and views
// alike and needs no row in them.
QStringList columnsOf(db::Connection& c, const QString& table)
{
    // The borrowed pointer has a deleter that does nothing, so the dataset's end leaves the test's
    // connection open. The connection must outlive the dataset.
    db::Dataset d(borrowed(c));
    d.open(u"SELECT * FROM %1"_s.arg(db::quoted(table)));
    return d.fieldNames();
}

// Every row of a statement as "a,b,c", rows joined by ";".
QString rowsOf(db::Connection& c, const QString& sql)
{
    // Rows come in the order the statement gives them, and nothing is sorted here, so an expected
    // text also fixes the order of a view.
    db::Dataset d(borrowed(c));
    d.open(sql);
    QStringList rows;
    for (d.first(); !d.eof(); d.next()) {
        QStringList row;
        for (int i = 0; i < d.fieldCount(); ++i)
            row << d.text(i);
        // Values are joined without quoting, so test data should hold no comma or semicolon.
        rows << row.join(u","_s);
    }
    return rows.join(u";"_s);
}

void run(db::Connection& c, const QString& sql, const QVariantList& params = {}) { db::execute(c, sql, params); }

// Gives UTF-8, the form in which the Thai literals are compared, and a type that gtest prints
// readably when an expectation fails.
std::string s(const QString& q) { return q.toStdString(); }

} // namespace

// The tables that readers address by position keep their columns at the positions of the file format.
TEST(Schema, ColumnsReadByPositionAreInPlace)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    struct Case {
        const char* table;
        int position;
        const char* name;
    };
    // Positions count from 0. A column put in or taken out before one of these shifts it and fails
    // its case.
    const Case cases[] = {
        {"cus", 0, "name"},     {"cus", 1, "c3hp"},     {"cus", 4, "c3tp"},     {"cus", 7, "c3lp"},
        {"cus", 10, "c2hp"},    {"cus", 13, "c2lp"},    {"cus", 16, "c2tp"},    {"cus", 19, "c1hp"},
        {"cus", 22, "c1lp"},    {"cus", 25, "c4hp"},    {"cus", 28, "c5hp"},    {"cus", 31, "id"},
        {"cus", 32, "h3"},      {"cus", 36, "t2"},      {"cus", 37, "l2"},      {"cus", 41, "h5"},
        {"cus", 42, "id2"},     {"emenu", 0, "f1"},     {"emenu", 9, "f10"},    {"emenu", 19, "t2"},
        {"emenu", 20, "t3"},    {"emenu", 21, "t4"},    {"emenu", 22, "f1t"},   {"emenu", 28, "f7t"},
        {"emenu", 29, "t1"},    {"emenu", 30, "f8t"},   {"emenu", 32, "f10t"},  {"backc", 0, "back"},
        {"backc", 1, "back2"},  {"backc", 9, "back10"}, {"backc", 18, "back19"}, {"backc", 19, "back20"},
        {"backc", 25, "back26"}, {"cstr", 0, "cstr2"},  {"cstr", 1, "tran"},    {"change", 0, "h3"},
        {"change", 4, "t2"},    {"change", 5, "l2"},    {"change", 9, "h5"},    {"change", 10, "hb"},
        {"change", 11, "lb"},   {"change2", 4, "t2"},   {"change2", 9, "h5"},   {"change3", 11, "lb"},
        {"checkdata", 0, "h3"}, {"checkdata", 1, "l2"}, {"checkdata", 5, "l34"}, {"cutlogc", 0, "h3"},
        {"cutlogc", 7, "l1"},   {"cutlogc", 9, "h5"},   {"disp", 2, "disp3"},   {"autocut", 1, "tim"},
        {"ref", 1, "comname"},  {"ref", 2, "total"},    {"tball", 0, "num"},    {"tball", 6, "id"},
        {"tball", 8, "ti2"},    {"tballcus", 7, "codeins"}, {"sentall", 5, "rep"}, {"cusexe2", 23, "c2tp"},
        {"cusexe2", 34, "sumresuit"}, {"cusexe", 21, "c5hp"},
    };
    for (const auto& k : cases) {
        const QStringList cols = columnsOf(*c, QString::fromLatin1(k.table));
        // value() gives an empty string past the end of the list, so a table with too few columns
        // fails its case instead of stopping the run.
        EXPECT_EQ(s(cols.value(k.position)), k.name) << k.table << " position " << k.position;
    }
    // The counts catch a column added at the end, which the positions above would not notice. The
    // last column checked in cus is at 42, so its count is 43.
    const std::pair<const char*, int> counts[] = {{"cus", 43},  {"emenu", 33},    {"backc", 26}, {"change", 12},
                                                  {"change3", 12}, {"cusexe2", 35}, {"tball", 9},  {"acode", 5}};
    for (const auto& [table, n] : counts)
        EXPECT_EQ(c->columnCount(QString::fromLatin1(table)), n) << table;
}

TEST(Schema, NewFileHoldsItsDefaultAndLookupRows)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    // Each statement gives one text, with several columns joined by || so that one comparison
    // covers them. For h1000 the text 1000000999 is the count 1000, the lowest number 000 and the
    // highest 999. Three digits chosen from ten with repeats, order ignored, make 220 sets, which
    // is the count wanted of tot; the line after it asks that no number there has a digit greater
    // than the one that follows.
    const std::pair<const char*, const char*> values[] = {
        {"select back from backc", "1"},
        {"select back3 from backc", "100"},
        {"select back22 from backc", "50"},
        {"select back26 from backc", "0"},
        {"select f1t from emenu", "3ตัวชุด-กลุ่ม"},
        {"select f8t || '|' || f9t || '|' || f10t from emenu", "2ตัวบน-ล่าง/กลับ|All in one|รวมล่าง"},
        {"select f1 + t1 + t3 from emenu", "2"},
        {"select tran || '|' || cstr2 from cstr", "0|"},
        {"select count(*) from checkdata where h3 = '' and l2 = '' and l34 = ''", "1"},
        {"select ex || tim || co from autocut", "0600000"},
        {"select h3 || '/' || h2 || '/' || lb from change", "500/70/70"},
        {"select h3 || '/' || h1 from change2", "500/5000"},
        {"select l1 from \"limit\"", "100000"},
        {"select concode || '|' || logintext from acode", "6085|6085"},
        {"select count(*) || min(num) || max(num) from h1000", "1000000999"},
        {"select count(*) || '|' || count(distinct num) || '|' || max(num) from tot", "220|220|999"},
        {"select count(*) from tot where substr(num,1,1) > substr(num,2,1) or substr(num,2,1) > substr(num,3,1)", "0"},
        {"select count(*) > 0 from \"2hh\"", "1"},
        {"select count(distinct codeins) >= 3 from tballsave2", "1"},
        {"select count(*) from tball", "0"},
        {"select count(*) from ref", "0"},
    };
    for (const auto& [sql, want] : values)
        EXPECT_EQ(s(readText(*c, QString::fromUtf8(sql))), want) << sql;
    // The settings above are read without a where clause, so each of these tables must hold
    // exactly one row: with none there is nothing to read or update, and with two the row read
    // would be a matter of chance.
    for (const char* t : {"cstr", "pass", "limit", "disp", "auto", "autocut", "emenu", "backc", "change", "change2",
                          "change3", "checkdata", "cutlogc", "acode"})
        EXPECT_EQ(s(readText(*c, u"select count(*) from %1"_s.arg(db::quoted(QString::fromLatin1(t))))), "1") << t;
    // Passwords are tested through passwordMatches and not as equal texts, so the test does not
    // depend on the form in which they are stored.
    EXPECT_TRUE(db::passwordMatches(readText(*c, u"select pass from pass"_s), u"6085"_s));
    EXPECT_TRUE(db::passwordMatches(readText(*c, u"select setpass from acode"_s), u"wexon58"_s));
    // The counter-check: the two passwords of a new file differ, and a match that accepted
    // everything would fail here.
    EXPECT_FALSE(db::passwordMatches(readText(*c, u"select setpass from acode"_s), u"6085"_s));
}

TEST(Schema, BetRowDefaultsTypesAndWidths)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    // Local time, not UTC: pin a zone away from UTC for this insert.
    const QByteArray oldTz = qgetenv("TZ");
    // In the POSIX form of TZ the sign counts westward, so ICT-7 is seven hours ahead of UTC.
    qputenv("TZ", "ICT-7");
    // The C library takes up the changed variable here; without the call the insert could still be
    // stamped in the zone used before.
    tzset();
    run(*c, u"insert into tball (num, cus, codeins) values (?, ?, ?)"_s, {u"007"_s, u"ก"_s, u"h3"_s});
    // Worked out from UTC and not from the local clock, so it stays right after the zone is put
    // back.
    const QDateTime bangkokNow = QDateTime::currentDateTimeUtc().addSecs(7 * 3600);
    // qgetenv gives a null array for a variable that was not set, as distinct from one set to
    // nothing, so the environment is restored exactly.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    // Needed a second time, so that later code in this process runs in the zone it started with.
    tzset();
    // Only num, cus and codeins were given, so the other values are the column defaults. The
    // leading zeros and the type text show that num is not turned into a number.
    EXPECT_EQ(s(rowsOf(*c, u"select num, h, t, l, id, ti2, typeof(num) from tball"_s)), "007,0,0,0,1,yy,text");
    const QString tim = readText(*c, u"select tim from tball"_s);
    ASSERT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s).match(tim).hasMatch()) << s(tim);
    // Both read as wall-clock times of that zone.
    QDateTime stored = QDateTime::fromString(tim, u"yyyy-MM-dd HH:mm:ss"_s);
    // Marks the stored time as UTC without moving its clock reading. bangkokNow is a UTC time
    // moved on by seven hours, so the difference below compares two clock readings.
    stored.setTimeSpec(Qt::UTC);
    // Two minutes allow for a slow run. A stamp in UTC would be 25200 seconds off and fail.
    EXPECT_LE(qAbs(stored.secsTo(bangkokNow)), 120) << s(tim);
    // A row sent to the server is stamped in the same text form.
    run(*c, u"insert into tballsent (num, h, t, l, cus, codeins) values ('12', 5, 0, 0, 'A', 'h2')"_s);
    const QString sent = readText(*c, u"select time from tballsent"_s);
    EXPECT_TRUE(QRegularExpression(u"^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"_s).match(sent).hasMatch()) << s(sent);
    EXPECT_EQ(s(readText(*c, u"select count(*) from tball where num = ?"_s, {u"007"_s})), "1");
    // The number 7 must not find 007: leading zeros are part of a number in the book, so it has to
    // be bound as text.
    EXPECT_EQ(s(readText(*c, u"select count(*) from tball where num = ?"_s, {7})), "0");

    // One statement and whether the file must accept it. The cases run in turn on one connection,
    // so rows accepted by earlier ones are still there.
    struct Case {
        const char* what;
        QString sql;
        QVariantList params;
        bool ok;
    };
    // Widths count characters, not bytes: this Thai letter takes three bytes in UTF-8, so the
    // accepted name is 150 bytes long.
    const QString fifty(50, u'ก');
    const Case cases[] = {
        {"50-char name", u"insert into tball (num, cus) values ('1', ?)"_s, {fifty}, true},
        {"51-char name", u"insert into tball (num, cus) values ('1', ?)"_s, {fifty + u"x"_s}, false},
        {"text amount", u"insert into tball (num, h) values ('1', ?)"_s, {u"abc"_s}, false},
        {"numeric text amount", u"insert into tball (num, h) values ('1', ?)"_s, {u"25"_s}, true},
        {"256-char data folder", u"update cstr set cstr2 = ?"_s, {QString(256, u'a')}, false},
        {"255-char data folder", u"update cstr set cstr2 = ?"_s, {QString(255, u'a')}, true},
        {"fraction in a long integer", u"insert into sentall (num, rep) values ('1', ?)"_s, {1.5}, false},
        {"second customer of one id", u"insert into cus (name, id) values ('a', 'a'), ('a', 'a')"_s, {}, false},
    };
    for (const auto& k : cases) {
        bool ok = true;
        try {
            run(*c, k.sql, k.params);
        } catch (const db::DbError&) {
            // Only a DbError counts as a refusal; an exception of another type ends the test as a
            // failure.
            ok = false;
        }
        EXPECT_EQ(ok, k.ok) << k.what;
    }
}

namespace {

// A small book: two customers, bets of a few kinds in both bet tables, and rows for the lay-off views.
void fillBook(db::Connection& c)
{
    // The two customers differ in their h3, l2 and t2 values, so a view that joins the wrong
    // customer shows it: h3cus must give 500 for A and 450 for B.
    run(c, u"insert into cus (name, id, c3hp, c2lp, c2tp, h3, l2, t2) values "
           u"('A', 'A', 10, 5, 7, 500, 70, 12), ('B', 'B', 0, 0, 0, 450, 60, 10)"_s);
    // Each bet is num, h, t, l, cus and codeins, with an amount only in the column of its kind.
    // The last one belongs to a name that is not in cus: it counts in the total of 123, 100 + 50 +
    // 3 = 153, but has no row in h3cus.
    const QList<QVariantList> bets = {
        {u"123"_s, 100, 0, 0, u"A"_s, u"h3"_s}, {u"123"_s, 50, 0, 0, u"B"_s, u"h3"_s},
        {u"045"_s, 20, 0, 0, u"A"_s, u"h3"_s},  {u"123"_s, 0, 30, 0, u"A"_s, u"t3"_s},
        {u"777"_s, 0, 0, 15, u"B"_s, u"l3"_s},  {u"12"_s, 0, 0, 40, u"A"_s, u"l2"_s},
        {u"12"_s, 0, 0, 2, u"A"_s, u"l2"_s},    {u"05"_s, 70, 0, 0, u"A"_s, u"h2"_s},
        {u"15"_s, 10, 0, 0, u"B"_s, u"h2"_s},   {u"15"_s, 5, 0, 0, u"B"_s, u"h2"_s},
        {u"7"_s, 9, 0, 0, u"A"_s, u"h1"_s},     {u"123"_s, 3, 0, 0, u"ตัดยอด-1"_s, u"h3"_s},
    };
    for (const char* table : {"tball", "tballcus"})
        for (const auto& b : bets)
            run(c, u"insert into %1 (num, h, t, l, cus, codeins) values (?, ?, ?, ?, ?, ?)"_s.arg(QLatin1String(table)),
                b);
    // Of the two limits only the first meets bets of its kind. The 15 is limited for t2 while its
    // bets are h2, so t2limite stays empty.
    run(c, u"insert into numlimit (num, h, codeins) values ('123', 10, 'h3'), ('15', 10, 't2')"_s);
    // 999 has no limit, so h3limite2 shows only 123 with 80.
    run(c, u"insert into h3sent (num, h, rep) values ('999', 5, 1), ('123', 80, 1)"_s);
    // Number 12 stands under two values of cod. qsentall keeps both rows, while qsentallp adds
    // them up to 4 + 6 = 10.
    run(c, u"insert into sentall (num, h, l, t, rep, cod) values ('1', 5, 0, 0, 3, '1'), ('12', 0, 4, 0, 2, '1'), "
           u"('12', 0, 6, 0, 2, '2')"_s);
    run(c, u"insert into sentall2 (num, h, l, t, rep) values ('1', 5, 0, 0, 3)"_s);
    // The two l2 rows for 12 become one of 10 in qlog, and the h2 row stays apart, so that query
    // must group by kind as well as by number.
    run(c, u"insert into cutlog (num, h, codeins, nn) values ('12', 4, 'l2', '1'), ('12', 6, 'l2', '2'), "
           u"('12', 1, 'h2', '1')"_s);
    // 321 is there twice in identical rows, and qtball24 must show it once.
    run(c, u"insert into tball24 (num, h, cus, codeins, rep) values ('321', 10, 'A', 'h3', 10), "
           u"('123', 10, 'A', 'h3', 10), ('321', 10, 'A', 'h3', 10)"_s);
    run(c, u"insert into checkcus (name, cus, num, h) values ('B', 'B', '123', 50), ('A', 'A', '123', 100), "
           u"('A', 'A', '045', 1)"_s);
    // Two rows of one customer, which selectall adds up: 100 + 20 = 120, 40 + 2 = 42 and 1 + 1 =
    // 2.
    run(c, u"insert into cusexe (cusid, name, sum3h, sum2l, sum2t) values ('A', 'A', 100, 40, 1), "
           u"('A', 'A', 20, 2, 1)"_s);
    run(c, u"insert into ht3cut (num, h, t) values ('123', 5, 1), ('123', 5, 2)"_s);
    run(c, u"insert into ht3sent (num, h, t, l) values ('123', 5, 1, 9)"_s);
    // The three amounts differ so that swapped columns show: ht2sentre returns l before t, thus
    // 12,1,3,2.
    run(c, u"insert into ht2sent (num, h, t, l) values ('12', 1, 2, 3)"_s);
    run(c, u"insert into ht1sent (num, h, l) values ('1', 1, 3), ('1', 1, 0)"_s);
}

} // namespace

// Each stored query returns its columns in order and the right rows.
TEST(Schema, StoredQueriesReturnTheirColumnsAndRows)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    fillBook(*c);
    struct Case {
        const char* view;
        const char* columns;
        const char* rows;
    };
    // Column names and rows are both compared in order. h3 comes by number, with 045 first, while
    // h3h puts the largest amount first, with 123 at 153. An empty rows text means that the query
    // finds nothing for this book.
    const Case cases[] = {
        // per-number totals and sums of a kind
        {"h3", "num,h", "045,20;123,153"},
        {"qt3", "num,t", "123,30"},
        {"l2", "num,l", "12,42"},
        {"h2", "num,h", "05,70;15,15"},
        {"h3sum", "h", "173"},
        {"t2sum", "t", ""},
        {"h3h", "num,h", "123,153;045,20"},
        {"h2h", "num,h", "05,70;15,15"},
        {"t3sph", "num,t", "123,30"},
        {"h3limite", "num,h", "123,153"},
        {"t2limite", "num,t", ""},
        {"h3limite2", "num,h", "123,80"},
        // customers
        {"h3cus", "name,cus,num,h,ch3,thai,c3hp",
         "A,A,045,20,500,3ตัวบน,10;A,A,123,100,500,3ตัวบน,10;B,B,123,50,450,3ตัวบน,0"},
        {"l2cus", "name,cus,num,h,ch3,thai,c2lp", "A,A,12,42,70,2ตัวล่าง,5"},
        {"t2cus", "name,cus,num,h,ch3,thai,c2tp", ""},
        {"checkcussum", "cus,name", "A,A;B,B"},
        // a kind the customer did not buy sums to 0, not to nothing
        {"selectall", "cusid,h3,t3,l3,h2,l2,t2,h1,l1,h4,h5,name", "A,120,0,0,0,42,2,0,0,0,0,A"},
        {"tbycus3", "num,h,t,l,cus,name", "045,20,0,0,A,A;123,100,30,0,A,A;123,50,0,0,B,B;777,0,0,15,B,B"},
        {"tbycus2", "num,h,t,l,cus,name", "05,70,0,0,A,A;12,0,0,42,A,A;15,15,0,0,B,B"},
        {"tbycus12", "num,h,l", "7,9,0"},
        {"tbycus32", "num,h,t,l", "045,20,0,0;123,153,30,0;777,0,0,15"},
        {"tbycus42", "num,h", ""},
        {"tbycus221", "num,h,t,l", "05,70,0,0;12,0,0,42;15,15,0,0"},
        {"allbycus", "cus,codeins,h,t,l", "A,h3,100,0,0;B,h3,50,0,0;A,h3,20,0,0;A,t3,0,30,0;B,l3,0,0,15;"
                                          "A,l2,0,0,40;A,l2,0,0,2;A,h2,70,0,0;B,h2,10,0,0;B,h2,5,0,0;A,h1,9,0,0;"
                                          "ตัดยอด-1,h3,3,0,0"},
        // staging, lay-off rounds and side-by-side
        {"qtball24", "num,rep,cus,codeins", "123,10,A,h3;321,10,A,h3"},
        {"qsentall", "num,h,l,t,rep,cod", "1,5,0,0,3,1;12,0,4,0,2,1;12,0,6,0,2,2"},
        {"qsentallp", "num,h,l,t,rep", "12,0,10,0,2;1,5,0,0,3"},
        {"qsentall2", "num,h,l,t,rep", "1,5,0,0,3"},
        {"qlog", "num,h,codeins", "12,1,h2;12,10,l2"},
        {"ht3", "num,h,t", "045,20,0;123,153,30"},
        {"ht3cutre", "num,h,t2", "123,10,3"},
        {"ht3sentre", "num,h,t2,l", "123,5,1,9"},
        {"ht2sentre", "num,h,l,t", "12,1,3,2"},
        {"ht1sentre", "num,h,l", "1,2,3"},
        {"htl3excel", "num,h,t,l", "045,20,0,0;123,153,30,0;777,0,0,15"},
        {"hl2excel", "num,h,l,t", "05,70,0,0;12,0,42,0;15,15,0,0"},
        {"hl1excel", "num,h,l", "7,9,0"},
    };
    for (const auto& k : cases) {
        const QString view = QString::fromLatin1(k.view);
        EXPECT_EQ(s(columnsOf(*c, view).join(u","_s)), k.columns) << k.view;
        EXPECT_EQ(s(rowsOf(*c, u"select * from "_s + view)), k.rows) << k.view;
    }
    // The statement and book work tables are filled by inserts that name only some amount columns; the totals
    // over the rest are numbers.
    run(*c, u"insert into cusexe2 (cusid, sum3h, sum3t, sum3l, sum2h, sum2l, sum2t, sum1h, sum1l, sum4h, sum5h, name) "
            u"select cusid, h3, t3, l3, h2, l2, t2, h1, l1, h4, h5, name from selectall"_s);
    // In SQL a sum with one null in it is null, so a column that an insert leaves out must default
    // to 0 for sumall to hold a value. Here it is 120 + 42 + 2 = 164.
    run(*c, u"update cusexe2 set sumall=sum3h+sum3t+sum3l+sum2h+sum2l+sum2t+sum1h+sum1l+sum4h+sum5h"_s);
    EXPECT_EQ(s(rowsOf(*c, u"select sumall, data3h, c5hp from cusexe2"_s)), "164,0,0");
    run(*c, u"insert into tbycus (num1, h, l, cus, name) select num, h, l, cus, name from tbycus1"_s);
    EXPECT_EQ(s(rowsOf(*c, u"select num1, h, t, l from tbycus"_s)), "7,9,0,0");
    // Whole sums are numbers, not texts, and compare as numbers.
    EXPECT_EQ(s(readText(*c, u"select typeof(h) from h3 where num = '123'"_s)), "integer");
    // SQLite ranks any text above any number, so sums kept as text would all pass h > 100 and give
    // 2. As numbers only 153 passes and 20 does not.
    EXPECT_EQ(s(readText(*c, u"select count(*) from h3 where h > ?"_s, {100})), "1");
    // every stored query of the list opens
    for (const auto& v : db::schema::viewNames())
        EXPECT_NO_THROW(rowsOf(*c, u"select * from %1 limit 1"_s.arg(db::quoted(v)))) << s(v);
}

TEST(Schema, HundredPanelQueryPagesById)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    fillBook(*c);
    QStringList first16;
    // Padded to two digits, since the number with id 5 is 05.
    for (int i = 0; i < 16; ++i)
        first16 << u"%1"_s.arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(s(rowsOf(*c, u"select num from h2h2 where id <16"_s).replace(u";"_s, u","_s)), s(first16.join(u","_s)));
    // Here the id is the number's own value, starting at 0. 15 adds up two bets, 10 + 5, and 99,
    // which nobody bought, still has its row with 0.
    EXPECT_EQ(s(rowsOf(*c, u"select id, num, h from h2h2 where id in (5, 15, 99)"_s)), "5,05,70;15,15,15;99,99,0");
    EXPECT_EQ(s(readText(*c, u"select count(*) from h2h2"_s)), "100");
}

namespace {

// An older file: the table re-made by hand with its old column count.
void makeOldTable(db::Connection& c, const QString& table, const QStringList& cols, const QVariantList& row)
{
    // The names go into the SQL without quotes, so table and columns must be plain words. Values
    // already in the table are lost.
    c.run(u"DROP TABLE "_s + table);
    QStringList defs;
    QStringList marks;
    for (const auto& col : cols) {
        // Plain text columns without defaults, so any default value seen after an upgrade was put
        // there by the upgrade.
        defs << col + u" TEXT"_s;
        marks << u"?"_s;
    }
    c.run(u"CREATE TABLE %1 (%2)"_s.arg(table, defs.join(u", "_s)));
    // An empty row leaves the table empty; otherwise it needs one value for each column.
    if (!row.isEmpty())
        run(c, u"INSERT INTO %1 VALUES (%2)"_s.arg(table, marks.join(u", "_s)), row);
}

QStringList backcNames(int last)
{
    // The first column is back, without a number, so backcNames(19) gives 19 names and ends at
    // back19.
    QStringList names = {u"back"_s};
    for (int i = 2; i <= last; ++i)
        names << u"back%1"_s.arg(i);
    return names;
}

} // namespace

TEST(SchemaUpgrade, BackcGainsItsNewColumnsOnlyFromNineteen)
{
    // 19 is the old width that gets upgraded; 25 is what the upgrade leads to, and 26 is the width
    // of a new file.
    for (int count : {19, 25, 26}) {
        testsupport::ProgramFolder folder;
        auto c = folder.connect();
        QVariantList row;
        for (int i = 0; i < count; ++i)
            row << u"7"_s;
        makeOldTable(*c, u"backc"_s, backcNames(count), row);
        db::schema::SchemaUpgrade(*c);
        if (count == 19) {
            // The upgrade stops at back25 and does not add the back26 of a new file. The 7 in
            // back19 stays, and the added columns read 0 and not null in the row already there.
            EXPECT_EQ(columnsOf(*c, u"backc"_s), backcNames(25));
            EXPECT_EQ(s(rowsOf(*c, u"select back19, back20, back21, back22, back23, back24, back25 from backc"_s)),
                      "7,0,0,0,0,0,0");
        } else {
            EXPECT_EQ(columnsOf(*c, u"backc"_s), backcNames(count)) << count;
        }
    }
}

TEST(SchemaUpgrade, EmenuGainsTheCaptionsOfF8ToF10)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    // Positions 0 to 29, ending at t1, which leaves out the three captions that follow in a new
    // file.
    QStringList cols = columnsOf(*c, u"emenu"_s).mid(0, 30);
    QVariantList row;
    for (int i = 0; i < 30; ++i)
        row << u"1"_s;
    makeOldTable(*c, u"emenu"_s, cols, row);
    db::schema::SchemaUpgrade(*c);
    EXPECT_EQ(c->columnCount(u"emenu"_s), 33);
    EXPECT_EQ(s(rowsOf(*c, u"select f8t, f9t, f10t, f1 from emenu"_s)), "2ตัวบน-ล่าง/กลับ,All in one,รวมล่าง,1");
    db::schema::SchemaUpgrade(*c); // 33 columns: left alone
    EXPECT_EQ(c->columnCount(u"emenu"_s), 33);
}

TEST(SchemaUpgrade, MissingTablesAreCreatedOnceAndFoundOnTheNextStart)
{
    testsupport::ProgramFolder folder;
    {
        auto c = folder.connect();
        // Only some of the upgrade's tables are dropped, so one run meets both missing and present
        // ones.
        for (const char* t : {"numlimit2", "h3sent2", "l3sent2", "acode"})
            c->run(u"DROP TABLE "_s + QLatin1String(t));
        // Entered before the upgrade, to show below that a table already there is not made anew.
        run(*c, u"insert into h5cut2 (num, h, codeins) values ('12345', 10, 'h5')"_s);
        db::schema::SchemaUpgrade(*c);
    }
    auto c = folder.connect(); // the second start
    db::schema::SchemaUpgrade(*c);
    for (const auto& t : db::schema::upgradeTableNames())
        EXPECT_TRUE(c->tableNames().contains(t)) << s(t);
    EXPECT_EQ(columnsOf(*c, u"h3sent2"_s).join(u","_s), u"num,h,rep"_s);
    // acode must come back with its default row and not only as an empty table.
    EXPECT_EQ(s(rowsOf(*c, u"select concode, logintext from acode"_s)), "6085,6085");
    EXPECT_EQ(s(readText(*c, u"select count(*) from h5cut2"_s)), "1"); // a present table keeps its rows
}

TEST(SchemaUpgrade, ReadOnlyFileEndsTheSilentStepsAndRefusesTheMissingTables)
{
    testsupport::ProgramFolder folder;
    {
        // The old shape has to be made on a writable connection, whose scope ends before the file
        // is opened read-only.
        auto c = folder.connect();
        QVariantList row;
        for (int i = 0; i < 19; ++i)
            row << u"1"_s;
        makeOldTable(*c, u"backc"_s, backcNames(19), row);
        c->run(u"DROP TABLE numlimit2"_s);
    }
    auto ro = db::Connection::openReadOnly(folder.connectionString());
    // Called one by one, since the steps differ on a file that cannot be written: this one gives
    // up quietly and leaves backc at 19 columns, while createMissingTables throws.
    EXPECT_NO_THROW(db::schema::upgradeBackc(*ro));
    EXPECT_NO_THROW(db::schema::upgradeEmenu(*ro));
    EXPECT_EQ(ro->columnCount(u"backc"_s), 19);
    EXPECT_THROW(db::schema::createMissingTables(*ro), db::DbError);
    EXPECT_FALSE(ro->tableNames().contains(u"numlimit2"_s));
    // The refused step must not leave a transaction open on the connection, or the next one to be
    // begun there would fail.
    EXPECT_FALSE(ro->inTransaction());
}

TEST(SchemaUpgrade, RefWithOneColumnGainsComnameAndTotal)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    makeOldTable(*c, u"ref"_s, {u"ref1"_s}, {});
    db::schema::upgradeRef(*c);
    EXPECT_EQ(columnsOf(*c, u"ref"_s).join(u","_s), u"ref1,comname,total"_s);
    run(*c, u"insert into ref (ref1, comname, total) values (?, ?, ?)"_s, {u"0A1B2C3D"_s, u"10.0.0.2"_s, u"12"_s});
    db::schema::upgradeRef(*c); // three columns: left alone
    EXPECT_EQ(s(rowsOf(*c, u"select * from ref"_s)), "0A1B2C3D,10.0.0.2,12");
}

TEST(SchemaRecreate, BetTablesStartAgainFromOneAndAFailedDropChangesNothing)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    fillBook(*c);
    // tblog needs a row of its own, as fillBook puts none there and the count of 0 below would
    // otherwise prove nothing.
    run(*c, u"insert into tblog (s) values ('3')"_s);
    db::schema::recreateBetTables(*c);
    for (const char* t : {"tball", "tballcus", "tblog"})
        EXPECT_EQ(s(readText(*c, u"select count(*) from "_s + QLatin1String(t))), "0") << t;
    run(*c, u"insert into tblog (s) values ('0')"_s);
    run(*c, u"insert into tball (num, h, cus, codeins) values ('05', 10, 'A', 'h2')"_s);
    // The book held twelve bets before, so an id of 1 shows that numbering starts again and does
    // not go on at 13.
    EXPECT_EQ(s(rowsOf(*c, u"select id, ti2, l from tball; "_s)), "1,yy,0");
    EXPECT_EQ(s(rowsOf(*c, u"select id, s from tblog"_s)), "1,0");
    EXPECT_EQ(s(rowsOf(*c, u"select num, h from h2"_s)), "05,10"); // the views see the new table
    EXPECT_EQ(s(readText(*c, u"select count(*) from sqlite_master where type = 'index' and name in "
                             u"('tball_kind', 'tballcus_kind')"_s)),
              "2");

    // With tblog gone the recreation cannot finish. The one bet in tball must survive that, and no
    // transaction may stay open.
    c->run(u"DROP TABLE tblog"_s);
    EXPECT_THROW(db::schema::recreateBetTables(*c), db::DbError);
    EXPECT_EQ(s(readText(*c, u"select count(*) from tball"_s)), "1");
    EXPECT_FALSE(c->inTransaction());
}

TEST(SchemaRecreate, CurrentBookIsRebuiltFromEveryEnteredBetInOrder)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    // The ids 30, 10 and 20 are out of order on purpose: the rebuild must follow id and not the
    // order of entry, so 007 comes first, then 45, then 9.
    run(*c, u"insert into tballcus (num, h, t, l, cus, tim, id, codeins, ti2) values "
            u"('9', 1, 0, 0, 'A', '2020-01-01 10:00:00', 30, 'h1', 'x'), "
            u"('007', 0, 5, 0, 'B', '2020-01-01 10:00:00', 10, 't3', 'x'), "
            u"('45', 0, 0, 7, 'A', '2020-01-01 10:00:00', 20, 'l2', 'x')"_s);
    // A bet that is only in the current book; the rebuild must drop it.
    run(*c, u"insert into tball (num, h, cus, codeins) values ('555', 1, 'old', 'h3')"_s);
    db::schema::rebuildCurrentBook(*c);
    // The new rows are numbered from 1, and ti2 holds its default yy instead of the copied x. In
    // the same way the 2020 times must not come along.
    EXPECT_EQ(s(rowsOf(*c, u"select id, num, h, t, l, cus, codeins, ti2 from tball order by id"_s)),
              "1,007,0,5,0,B,t3,yy;2,45,0,0,7,A,l2,yy;3,9,1,0,0,A,h1,yy");
    EXPECT_EQ(s(readText(*c, u"select count(*) from tball where tim like '2020%'"_s)), "0");
    EXPECT_EQ(s(readText(*c, u"select count(*) from tballcus"_s)), "3");
}

TEST(Schema, ExchangeTemplateAndUnknownNames)
{
    testsupport::ProgramFolder folder;
    auto x = db::Connection::open(db::jetConnectionString(folder.file(u"db/export.mdb"_s)));
    // The exchange file has a tball too, but with five columns and no customer, so statements
    // written for the book's tball do not all fit it.
    EXPECT_EQ(columnsOf(*x, u"tball"_s).join(u","_s), u"num,h,t,l,codeins"_s);
    run(*x, u"insert into tball (num, t, codeins) values ('012', 40, 't3')"_s);
    EXPECT_EQ(s(rowsOf(*x, u"select * from tball"_s)), "012,0,40,0,t3");
    EXPECT_THROW(db::schema::createTableSql(u"nosuch"_s), db::DbError);
    // tball is a known name but a table, so asking for it as a view is refused just as an unknown
    // name is.
    EXPECT_THROW(db::schema::createViewSql(u"tball"_s), db::DbError);
}

TEST(SchemaUpgrade, BookIndexesLeftOffByAStoppedTransferAreMadeAgainAtStart)
{
    testsupport::ProgramFolder folder;
    auto c = folder.connect();
    for (const char* t : {"tball", "tballcus", "tballsum"})
        db::schema::dropIndexes(*c, QLatin1String(t));
    // Makes sure that the indexes are really gone; otherwise the checks after the upgrade would
    // pass without it having done anything.
    ASSERT_TRUE(db::schema::indexesMissing(*c, u"tball"_s));
    db::schema::SchemaUpgrade(*c);
    for (const char* t : {"tball", "tballcus", "tballsum"})
        EXPECT_FALSE(db::schema::indexesMissing(*c, QLatin1String(t))) << t;
    // Asks the file itself as well, so the test does not rest on indexesMissing alone.
    EXPECT_EQ(s(rowsOf(*c, u"select name from sqlite_master where type = 'index' and name in ('tball_kind', "
                           "'tballcus_kind', 'tballsum_amount') order by name"_s)),
              "tball_kind;tballcus_kind;tballsum_amount");
}
