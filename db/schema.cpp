#include "db/schema.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "db/password.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <tuple>
#include <utility>

namespace db::schema {

using namespace Qt::StringLiterals;

namespace {

// Column types of the book. Column order is part of the file format: readers address many tables by position.
enum class Type {
    Text50,   // text(50)
    Text255,  // text(255)
    Number,   // number (double), no default
    Number0,  // number default 0
    Integer,  // long integer, integer, byte
    Integer0, // long integer or byte, default 0
    YesNo,    // yes/no, 0 or 1
    Date,     // date default now, kept as local time "yyyy-MM-dd HH:mm:ss"
    Counter,  // autoincrement
    Ti2,      // text(50) default "yy"
    Key50,    // text(50), unique (cus.id)
};

struct Column {
    QString name;
    Type type;
};

struct Table {
    QString name;
    QList<Column> columns;
};

struct View {
    QString name;
    QString select;
};

QString columnSql(const Column& col)
{
    const QString n = quoted(col.name);
    const QString text50 = u" TEXT CHECK(length(%1) <= 50)"_s.arg(n);
    switch (col.type) {
    case Type::Text50: return n + text50;
    case Type::Text255: return n + u" TEXT CHECK(length(%1) <= 255)"_s.arg(n);
    case Type::Number: return n + u" REAL"_s;
    case Type::Number0: return n + u" REAL DEFAULT 0"_s;
    case Type::Integer0: return n + u" INTEGER DEFAULT 0"_s;
    case Type::Integer:
    case Type::YesNo: return n + u" INTEGER"_s;
    // One text form for every insert: a copy of tim is compared as text (the entry batch mark ti2).
    case Type::Date: return n + u" TEXT DEFAULT (datetime('now','localtime'))"_s;
    case Type::Counter: return n + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    case Type::Ti2: return n + u" TEXT DEFAULT 'yy' CHECK(length(%1) <= 50)"_s.arg(n);
    case Type::Key50: return n + text50 + u" UNIQUE"_s;
    }
    return n;
}

QString tableSql(const Table& t)
{
    QStringList cols;
    for (const auto& c : t.columns)
        cols << columnSql(c);
    return u"CREATE TABLE %1 (%2) STRICT"_s.arg(quoted(t.name), cols.join(u", "_s));
}

QList<Column> ofType(const QStringList& names, Type type)
{
    QList<Column> cols;
    for (const auto& n : names)
        cols.append({n, type});
    return cols;
}

QStringList kindCodes(int count = 10)
{
    QStringList codes;
    for (int i = 0; i < count; ++i)
        codes << QString::fromLatin1(kinds()[i].code);
    return codes;
}

QList<Column> betRowColumns()
{
    return {{u"num"_s, Type::Text50},   {u"h"_s, Type::Number0}, {u"t"_s, Type::Number0},
            {u"l"_s, Type::Number0},    {u"cus"_s, Type::Text50}, {u"tim"_s, Type::Date},
            {u"id"_s, Type::Counter},   {u"codeins"_s, Type::Text50}, {u"ti2"_s, Type::Ti2}};
}

QList<Column> sentRowColumns()
{
    return {{u"num"_s, Type::Text50}, {u"h"_s, Type::Number},     {u"t"_s, Type::Number},
            {u"l"_s, Type::Number},   {u"cus"_s, Type::Text50},   {u"codeins"_s, Type::Text50}};
}

// The discount columns of cus, each followed by its two spare columns (x + kind + 1, 2: "x3h1", "x3h2").
const QStringList& customerDiscountColumns()
{
    static const QStringList cols = {u"c3hp"_s, u"c3tp"_s, u"c3lp"_s, u"c2hp"_s, u"c2lp"_s,
                                     u"c2tp"_s, u"c1hp"_s, u"c1lp"_s, u"c4hp"_s, u"c5hp"_s};
    return cols;
}

QList<Column> customerColumns()
{
    QList<Column> cols = {{u"name"_s, Type::Text50}};
    for (const auto& d : customerDiscountColumns()) {
        const QString stem = u"x"_s + d.mid(1, 2);
        cols.append({d, Type::Number});
        cols.append({stem + u"1"_s, Type::Number});
        cols.append({stem + u"2"_s, Type::Number});
    }
    cols.append({u"id"_s, Type::Key50});
    cols += ofType(kindCodes(), Type::Number);
    cols.append({u"id2"_s, Type::Counter});
    return cols;
}

QList<Column> customerSheetColumns()
{
    QList<Column> cols = {{u"cusid"_s, Type::Text50}, {u"name"_s, Type::Text50}};
    // 3 top, 3 tod, 3 bottom, 2 top, 2 bottom, running top, running bottom, pair tod, 5-digit, 4-digit
    for (const char* k : {"3h", "3t", "3l", "2h", "2l", "1h", "1l", "2t", "5h", "4h"}) {
        const QString kind = QString::fromLatin1(k);
        cols.append({u"c"_s + kind + u"p"_s, Type::Integer0});
        cols.append({u"sum"_s + kind, Type::Integer0});
        cols.append({u"data"_s + kind, Type::Integer0});
    }
    cols += ofType({u"sumall"_s, u"sumallper"_s, u"sumresuit"_s}, Type::Integer0);
    return cols;
}

QList<Column> emenuColumns()
{
    QList<Column> cols;
    for (int i = 1; i <= 10; ++i)
        cols.append({u"f%1"_s.arg(i), Type::YesNo});
    for (int i = 1; i <= 9; ++i)
        cols.append({u"s%1"_s.arg(i), Type::YesNo});
    cols += ofType({u"t2"_s, u"t3"_s, u"t4"_s}, Type::YesNo);
    for (int i = 1; i <= 7; ++i)
        cols.append({u"f%1t"_s.arg(i), Type::Text50});
    cols.append({u"t1"_s, Type::YesNo});
    cols += ofType({u"f8t"_s, u"f9t"_s, u"f10t"_s}, Type::Text50);
    return cols;
}

QStringList backcColumnNames(int last)
{
    QStringList names = {u"back"_s};
    for (int i = 2; i <= last; ++i)
        names << u"back%1"_s.arg(i);
    return names;
}

QList<Table> buildTables()
{
    const Type T = Type::Text50;
    const Type N = Type::Number;
    const Type N0 = Type::Number0;
    QList<Table> t;
    // Bet tables
    t.append({u"tball"_s, betRowColumns()});
    t.append({u"tballcus"_s, betRowColumns()});
    t.append({u"tblog"_s, {{u"id"_s, Type::Counter}, {u"s"_s, T}}});
    // The report of everything sent to the server shows when each row was sent.
    t.append({u"tballsent"_s, sentRowColumns() << Column{u"time"_s, Type::Date}});
    t.append({u"tballsave2"_s, sentRowColumns()});
    // The rows a LAN client's transfer put into this file, by the sender's identity, the client's row id and its
    // entry time, until the client has taken them off its own book: a transfer tried again skips them.
    t.append({u"tballrecv"_s, {{u"cli"_s, T}, {u"cid"_s, Type::Integer}, {u"tim"_s, T}}});
    for (const char* n : {"24", "64", "60", "120", "220"})
        t.append({u"tball"_s + QLatin1String(n),
                  {{u"num"_s, T}, {u"h"_s, N}, {u"cus"_s, T}, {u"codeins"_s, T}, {u"rep"_s, N}}});
    // Lay-off tables
    for (const auto& k : kinds())
        t.append({familyTable(k.kind, "cut"), {{u"num"_s, T}, {amountColumn(k.kind), N0}, {u"codeins"_s, T}}});
    for (const auto& k : kinds())
        t.append({familyTable(k.kind, "sent"), {{u"num"_s, T}, {amountColumn(k.kind), N0}, {u"rep"_s, Type::Integer}}});
    for (int i = 0; i < 6; ++i) {
        const BetKind k = kinds()[i].kind;
        t.append({familyTable(k, "sent2"), {{u"num"_s, T}, {amountColumn(k), N0}, {u"rep"_s, T}}});
    }
    for (const char* n : {"h4cut2", "h5cut2"})
        t.append({QString::fromLatin1(n), {{u"num"_s, T}, {u"h"_s, N0}, {u"codeins"_s, T}}});
    t.append({u"sentall"_s,
              {{u"num"_s, T}, {u"h"_s, N}, {u"l"_s, N}, {u"t"_s, N}, {u"cus"_s, T}, {u"rep"_s, Type::Integer},
               {u"cod"_s, T}, {u"no"_s, T}, {u"name"_s, T}}});
    t.append({u"sentall2"_s, {{u"num"_s, T}, {u"h"_s, N}, {u"l"_s, N}, {u"t"_s, N}, {u"rep"_s, Type::Integer}}});
    t.append({u"cutlog"_s, {{u"num"_s, T}, {u"h"_s, N}, {u"codeins"_s, T}, {u"nn"_s, T}}});
    t.append({u"cutlogc"_s, ofType(kindCodes(), T)});
    for (const char* n : {"numlimit", "numlimit2"})
        t.append({QString::fromLatin1(n), {{u"num"_s, T}, {u"h"_s, N0}, {u"codeins"_s, T}, {u"id"_s, Type::Counter}}});
    t.append({u"change2"_s, ofType(kindCodes(), T)});
    t.append({u"ht3cut"_s, {{u"num"_s, T}, {u"h"_s, N}, {u"t"_s, N}}});
    t.append({u"ht3sent"_s, {{u"num"_s, T}, {u"h"_s, N}, {u"t"_s, N}, {u"l"_s, N}}});
    t.append({u"ht2sent"_s, {{u"num"_s, T}, {u"h"_s, N}, {u"t"_s, N}, {u"l"_s, N}}});
    t.append({u"ht1sent"_s, {{u"num"_s, T}, {u"h"_s, N}, {u"l"_s, N}}});
    // Customers and rates
    t.append({u"cus"_s, customerColumns()});
    t.append({u"change"_s, ofType(kindCodes() << u"hb"_s << u"lb"_s, T)});
    t.append({u"change3"_s, ofType(kindCodes() << u"hb"_s << u"lb"_s, T)});
    // Prize check and statements
    t.append({u"checkdata"_s, ofType({u"h3"_s, u"l2"_s, u"l31"_s, u"l32"_s, u"l33"_s, u"l34"_s}, T)});
    t.append({u"checkcus"_s,
              {{u"name"_s, T}, {u"cus"_s, T}, {u"num"_s, T}, {u"h"_s, N}, {u"ch3"_s, Type::Integer},
               {u"thai"_s, T}, {u"c3hp"_s, N}}});
    // Work tables of the statements: each insert names only some amount columns, and the sums over the others
    // must still be numbers (0 for a kind a customer did not buy).
    {
        QList<Column> cols = {{u"cusid"_s, T}, {u"name"_s, T}};
        cols += ofType({u"sum3h"_s, u"sum3t"_s, u"sum3l"_s, u"sum2h"_s, u"sum2l"_s, u"sum2t"_s, u"sum1h"_s,
                        u"sum1l"_s, u"sum4h"_s, u"sum5h"_s},
                       N0);
        cols += ofType(customerDiscountColumns(), N0);
        t.append({u"cusexe"_s, cols});
    }
    t.append({u"cusexe2"_s, customerSheetColumns()});
    {
        QList<Column> cols = {{u"id"_s, Type::Counter}};
        cols += ofType({u"num3"_s, u"num2"_s, u"num1"_s, u"num4"_s, u"num50"_s}, T);
        cols += ofType({u"h"_s, u"t"_s, u"l"_s}, Type::Integer0);
        cols += ofType({u"cus"_s, u"name"_s}, T);
        t.append({u"tbycus"_s, cols});
    }
    // One-row settings tables
    t.append({u"cstr"_s, {{u"cstr2"_s, Type::Text255}, {u"tran"_s, T}}});
    t.append({u"pass"_s, {{u"pass"_s, T}}});
    t.append({u"limit"_s, {{u"l1"_s, T}}});
    t.append({u"disp"_s, ofType({u"disp1"_s, u"disp2"_s, u"disp3"_s}, T)});
    t.append({u"auto"_s, {{u"disp1"_s, T}}});
    t.append({u"autocut"_s, ofType({u"ex"_s, u"tim"_s, u"co"_s}, T)});
    t.append({u"ref"_s, ofType({u"ref1"_s, u"comname"_s, u"total"_s}, T)});
    t.append({u"emenu"_s, emenuColumns()});
    t.append({u"backc"_s, ofType(backcColumnNames(26), T)});
    // Lookup tables
    for (const char* n : {"h1000", "tot", "2hh"})
        t.append({QString::fromLatin1(n), {{u"num"_s, T}}});
    // Settings password, confirmation code, the login box's starting text and the addresses of the maker's news page
    // and web site of this installation.
    t.append({u"acode"_s, {{u"setpass"_s, T}, {u"concode"_s, T}, {u"logintext"_s, T}, {u"newsurl"_s, Type::Text255},
                      {u"siteurl"_s, Type::Text255}}});
    return t;
}

const QList<Table>& tables()
{
    static const QList<Table> list = buildTables();
    return list;
}

const Table* findTable(const QString& name)
{
    for (const auto& t : tables())
        if (t.name == name)
            return &t;
    return nullptr;
}

const Table& table(const QString& name)
{
    const Table* t = findTable(name);
    if (!t)
        throw DbError(u"'%1' is not a table of the book."_s.arg(name));
    return *t;
}

struct IndexDefinition {
    const char* table;
    const char* name;
    const char* columns;
    bool unique;
};

// A kind's per-number totals read from a covering index instead of a scan of the whole book; a receipt is one seek.
constexpr IndexDefinition kIndexes[] = {
    {"tball", "tball_kind", "codeins, num, h, t, l", false},
    {"tballcus", "tballcus_kind", "codeins, cus, num, h, t, l", false},
    {"tballrecv", "tballrecv_row", "cli, cid, tim", true},
    // Whether a kind has a number over its limit is one seek.
    {"tballsum", "tballsum_amount", "codeins, a", false},
};

QString indexSql(const IndexDefinition& d, bool ifMissing)
{
    return u"CREATE %1INDEX %2%3 ON %4 (%5)"_s.arg(d.unique ? u"UNIQUE "_s : QString(),
                                                   ifMissing ? u"IF NOT EXISTS "_s : QString(),
                                                   QLatin1String(d.name), QLatin1String(d.table),
                                                   QLatin1String(d.columns));
}

QStringList indexSql(const QString& table)
{
    QStringList out;
    for (const IndexDefinition& d : kIndexes)
        if (table == QLatin1String(d.table))
            out << indexSql(d, false);
    return out;
}

// ---- Stored queries ----

// Amounts are whole baht: a sum that is whole comes back as an integer, anything else unchanged.
QString whole(const QString& expr)
{
    return u"CASE WHEN %1 = CAST(%1 AS INTEGER) THEN CAST(%1 AS INTEGER) ELSE %1 END"_s.arg(expr);
}

QString sumOf(const QString& expr) { return whole(u"sum("_s + expr + u")"_s); }

QString lit(const QString& text) { return u"'"_s + text + u"'"_s; }

QString kindTotals(const KindInfo& k, const QString& filter, const QString& order)
{
    const QString a = QString(QLatin1Char(k.amount));
    return u"SELECT num, %1 AS %2 FROM tball WHERE codeins = %3%4 GROUP BY num ORDER BY %5"_s.arg(
        sumOf(a), a, lit(QString::fromLatin1(k.code)), filter, order);
}

// One row per number, one summed column per (source column, name).
QString summedPerNumber(const QString& table, const QList<std::pair<QString, QString>>& cols)
{
    QStringList out = {u"num"_s};
    for (const auto& [col, name] : cols)
        out << sumOf(col) + u" AS "_s + name;
    return u"SELECT %1 FROM %2 GROUP BY num ORDER BY num"_s.arg(out.join(u", "_s), table);
}

// Current totals of several kinds side by side, one row per number, 0 where a kind has none.
QString sideBySide(const QList<std::pair<QString, QString>>& kindAndName)
{
    QStringList out = {u"num"_s};
    QStringList codes;
    for (const auto& [code, name] : kindAndName) {
        const auto k = kindFromCode(code);
        out << sumOf(u"CASE WHEN codeins = %1 THEN %2 ELSE 0 END"_s.arg(lit(code), amountColumn(*k))) +
                   u" AS "_s + name;
        codes << lit(code);
    }
    return u"SELECT %1 FROM tball WHERE codeins IN (%2) GROUP BY num ORDER BY num"_s.arg(out.join(u", "_s),
                                                                                        codes.join(u", "_s));
}

QList<View> buildViews()
{
    QList<View> v;
    const QList<BetKind> sixKinds = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2, BetKind::T2};

    for (const auto& k : kinds())
        v.append({QString::fromLatin1(k.totalsQuery), kindTotals(k, QString(), u"num"_s)});
    for (const auto& k : kinds()) {
        const QString a = amountColumn(k.kind);
        v.append({familyTable(k.kind, "sum"),
                  u"SELECT %1 AS %2 FROM tball WHERE codeins = %3"_s.arg(sumOf(a), a, lit(codeOf(k.kind)))});
    }
    const QList<std::pair<BetKind, QString>> byAmount = {{BetKind::H3, u"h3h"_s}, {BetKind::T3, u"t3sph"_s},
                                                         {BetKind::L3, u"l3h"_s}, {BetKind::H2, u"h2h"_s},
                                                         {BetKind::L2, u"l2h"_s}, {BetKind::T2, u"t2h"_s}};
    for (const auto& [kind, name] : byAmount)
        v.append({name, kindTotals(info(kind), QString(), amountColumn(kind) + u" DESC, num"_s)});
    for (BetKind kind : sixKinds)
        v.append({familyTable(kind, "limite"),
                  kindTotals(info(kind),
                             u" AND num IN (SELECT num FROM numlimit WHERE codeins = %1)"_s.arg(lit(codeOf(kind))),
                             u"num"_s)});
    for (BetKind kind : sixKinds)
        v.append({familyTable(kind, "limite2"),
                  u"SELECT num, %1 FROM %2 WHERE num IN (SELECT num FROM numlimit WHERE codeins = %3)"_s.arg(
                      amountColumn(kind), familyTable(kind, "sent"), lit(codeOf(kind)))});
    // The kind's Thai name: the winners report prints it as its heading.
    const auto thaiName = [](BetKind kind) {
        switch (kind) {
        case BetKind::H3: return u"3ตัวบน"_s;
        case BetKind::T3: return u"3ตัวโต๊ด"_s;
        case BetKind::L3: return u"3ตัวล่าง"_s;
        case BetKind::H2: return u"2ตัวบน"_s;
        case BetKind::T2: return u"คู่โต๊ด"_s;
        case BetKind::L2: return u"2ตัวล่าง"_s;
        case BetKind::H1: return u"วิ่งบน"_s;
        case BetKind::L1: return u"วิ่งล่าง"_s;
        case BetKind::H4: return u"4ตัว"_s;
        case BetKind::H5: return u"5ตัว"_s;
        }
        return QString();
    };
    for (const auto& k : kinds()) {
        const QString code = codeOf(k.kind);
        const QString disc = QString::fromLatin1(k.discountColumn);
        v.append({familyTable(k.kind, "cus"),
                  u"SELECT c.name AS name, c.name AS cus, b.num AS num, %1 AS h, c.%2 AS ch3, %5 AS thai, "
                  u"c.%3 AS %3 FROM tballcus b INNER JOIN cus c ON c.name = b.cus WHERE b.codeins = %4 "
                  u"GROUP BY c.name, b.num, c.%2, c.%3 ORDER BY c.name, b.num"_s.arg(
                      sumOf(u"b."_s + amountColumn(k.kind)), code, disc, lit(code), lit(thaiName(k.kind)))});
    }
    v.append({u"checkcussum"_s, u"SELECT cus, name FROM checkcus GROUP BY cus, name ORDER BY cus, name"_s});
    {
        QStringList cols = {u"cusid"_s};
        for (const char* k : {"3h", "3t", "3l", "2h", "2l", "2t", "1h", "1l", "4h", "5h"}) {
            const QString kind = QString::fromLatin1(k);
            cols << sumOf(u"sum"_s + kind) + u" AS "_s + kind.at(1) + kind.at(0);
        }
        cols << u"name"_s;
        v.append({u"selectall"_s,
                  u"SELECT %1 FROM cusexe GROUP BY cusid, name ORDER BY cusid, name"_s.arg(cols.join(u", "_s))});
    }
    for (int n = 1; n <= 5; ++n)
        v.append({u"tbycus%1"_s.arg(n),
                  u"SELECT b.num AS num, %1 AS h, %2 AS t, %3 AS l, b.cus AS cus, c.name AS name FROM tballcus b "
                  u"INNER JOIN cus c ON c.name = b.cus WHERE length(b.num) = %4 GROUP BY b.cus, c.name, b.num "
                  u"ORDER BY b.cus, b.num"_s.arg(sumOf(u"b.h"_s), sumOf(u"b.t"_s), sumOf(u"b.l"_s))
                      .arg(n)});
    const auto byLengthColumns = [](int n) -> QList<std::pair<QString, QString>> {
        if (n == 1)
            return {{u"h"_s, u"h"_s}, {u"l"_s, u"l"_s}};
        if (n <= 3)
            return {{u"h"_s, u"h"_s}, {u"t"_s, u"t"_s}, {u"l"_s, u"l"_s}};
        return {{u"h"_s, u"h"_s}};
    };
    for (const auto& [suffix, source] : {std::pair{"2", "tballcus"}, std::pair{"21", "tball"}}) {
        for (int n = 1; n <= 5; ++n) {
            QStringList cols = {u"num"_s};
            for (const auto& [col, name] : byLengthColumns(n))
                cols << sumOf(col) + u" AS "_s + name;
            v.append({u"tbycus%1%2"_s.arg(n).arg(QLatin1String(suffix)),
                      u"SELECT %1 FROM %2 WHERE length(num) = %3 GROUP BY num ORDER BY num"_s.arg(
                          cols.join(u", "_s), QLatin1String(source))
                          .arg(n)});
        }
    }
    v.append({u"allbycus"_s, u"SELECT cus, codeins, h, t, l FROM tballcus ORDER BY id"_s});
    for (const char* n : {"24", "64", "60", "120", "220"})
        v.append({u"qtball"_s + QLatin1String(n),
                  u"SELECT num, min(rep) AS rep, min(cus) AS cus, min(codeins) AS codeins FROM tball%1 "
                  u"GROUP BY num ORDER BY num"_s.arg(QLatin1String(n))});
    v.append({u"qsentall"_s, u"SELECT num, h, l, t, rep, cod FROM sentall"_s});
    v.append({u"qsentallp"_s, u"SELECT num, %1 AS h, %2 AS l, %3 AS t, rep FROM sentall GROUP BY num, rep "
                              u"ORDER BY rep, num"_s.arg(sumOf(u"h"_s), sumOf(u"l"_s), sumOf(u"t"_s))});
    v.append({u"qsentall2"_s, u"SELECT num, h, l, t, rep FROM sentall2"_s});
    v.append({u"qlog"_s, u"SELECT num, %1 AS h, codeins FROM cutlog GROUP BY num, codeins ORDER BY codeins, num"_s.arg(
                             sumOf(u"h"_s))});
    v.append({u"ht3"_s, sideBySide({{u"h3"_s, u"h"_s}, {u"t3"_s, u"t"_s}})});
    v.append({u"ht3cutre"_s, summedPerNumber(u"ht3cut"_s, {{u"h"_s, u"h"_s}, {u"t"_s, u"t2"_s}})});
    v.append({u"ht3sentre"_s, summedPerNumber(u"ht3sent"_s, {{u"h"_s, u"h"_s}, {u"t"_s, u"t2"_s}, {u"l"_s, u"l"_s}})});
    v.append({u"ht2sentre"_s, summedPerNumber(u"ht2sent"_s, {{u"h"_s, u"h"_s}, {u"l"_s, u"l"_s}, {u"t"_s, u"t"_s}})});
    v.append({u"ht1sentre"_s, summedPerNumber(u"ht1sent"_s, {{u"h"_s, u"h"_s}, {u"l"_s, u"l"_s}})});
    v.append({u"htl3excel"_s, sideBySide({{u"h3"_s, u"h"_s}, {u"t3"_s, u"t"_s}, {u"l3"_s, u"l"_s}})});
    v.append({u"hl2excel"_s, sideBySide({{u"h2"_s, u"h"_s}, {u"l2"_s, u"l"_s}, {u"t2"_s, u"t"_s}})});
    v.append({u"hl1excel"_s, sideBySide({{u"h1"_s, u"h"_s}, {u"l1"_s, u"l"_s}})});
    // The 100-number panel reads it in pages of 16 by id: each number's total is one seek in the kind index.
    v.append({u"h2h2"_s,
              u"WITH digit (n) AS (VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)) "
              u"SELECT 10 * a.n + b.n AS id, CAST(a.n AS TEXT) || CAST(b.n AS TEXT) AS num, "
              u"coalesce((SELECT %1 FROM tball WHERE codeins = 'h2' AND tball.num = CAST(a.n AS TEXT) || "
              u"CAST(b.n AS TEXT)), 0) AS h FROM digit a CROSS JOIN digit b ORDER BY id"_s.arg(sumOf(u"h"_s))});
    return v;
}

const QList<View>& views()
{
    static const QList<View> list = buildViews();
    return list;
}

// ---- Rows of a new file ----

QList<QVariantList> lookupRows(const QString& table)
{
    QList<QVariantList> rows;
    if (table == u"h1000"_s) {
        for (int i = 0; i < 1000; ++i)
            rows.append({u"%1"_s.arg(i, 3, 10, QLatin1Char('0'))});
    } else if (table == u"tot"_s) {
        for (int a = 0; a <= 9; ++a)
            for (int b = a; b <= 9; ++b)
                for (int c = b; c <= 9; ++c)
                    rows.append({u"%1%2%3"_s.arg(a).arg(b).arg(c)});
    } else if (table == u"2hh"_s) {
        for (int i = 0; i < 100; ++i)
            rows.append({u"%1"_s.arg(i, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

// An empty text, not NULL: readers take these as texts ("" for no data folder, no draw result yet).
const QString& emptyText()
{
    static const QString empty = QString::fromLatin1("", 0);
    return empty;
}

QVariantList texts(const QStringList& values)
{
    QVariantList row;
    for (const auto& v : values)
        row << v;
    return row;
}

// The rows a new file holds, by table; values in column order from the first column.
QList<QVariantList> defaultRows(const QString& table)
{
    if (table == u"backc"_s)
        return {texts({
            u"1"_s,   // back: safety-copy counter
            u"0"_s,   // back2: tick counter
            u"100"_s, // back3: RowsShown
            u"0"_s,   // back4: rows arrived from a client
            u"0"_s,   // back5: TodGroupSplit, tod numbers normalised
            u"0"_s,   // back6: AutoSendMode off
            u"50"_s,  // back7: AutoSendMinRows
            u"0"_s,   // back8: cut rounds
            u"1"_s,   // back9: 100-number panel shown
            u"1"_s,   // back10: start-up entry menu F1
            u"0"_s, u"0"_s, // back11, back12: spreading margins
            u"0"_s,   // back13: LotteryVariant
            u"0"_s,   // back14
            u"0"_s,   // back15: ShowUpdateFlag
            u"0"_s, u"0"_s, u"0"_s, // back16 .. back18
            u"0"_s,   // back19: HalfLimitedNumbers
            u"0"_s, u"0"_s, // back20, back21
            u"50"_s,  // back22: TransferRowLimit
            u"0"_s, u"0"_s, u"0"_s, // back23 .. back25
            u"0"_s,   // back26: HighlightOverLimit
        })};
    if (table == u"emenu"_s) {
        QVariantList row;
        for (int i = 0; i < 10; ++i)
            row << 1; // buttons F1 .. F10 shown
        for (int i = 0; i < 9; ++i)
            row << 0; // spare
        // Pages "ชุด", "หัว", "หุ้น": the head page belongs to lottery variant 1, and a new file starts in variant 0.
        row << 1 << 0 << 1;
        row << u"3ตัวชุด-กลุ่ม"_s << u"3ตัวบน+โต๊ด"_s << u"3ตัวล่าง-วิ่ง-คู่โต๊ด"_s << u"2บนกลับ-3ตรงชุด"_s
            << u"วิ่ง-2ตัวล่าง+กลับ"_s << u"2ตัวบน+ล่าง"_s << u"รวม"_s;
        row << 1; // page "ปกติ"
        row << u"2ตัวบน-ล่าง/กลับ"_s << u"All in one"_s << u"รวมล่าง"_s;
        return {row};
    }
    if (table == u"change"_s) // payout rates h3 t3 l3 h2 t2 l2 h1 l1 h4 h5, sheet rates hb lb
        return {texts({u"500"_s, u"100"_s, u"100"_s, u"70"_s, u"12"_s, u"70"_s, u"3"_s, u"4"_s, u"25"_s, u"25"_s,
                       u"70"_s, u"70"_s})};
    if (table == u"change2"_s) // keep limits h3 t3 l3 h2 t2 l2 h1 l1 h4 h5
        return {texts({u"500"_s, u"500"_s, u"500"_s, u"1000"_s, u"1000"_s, u"1000"_s, u"5000"_s, u"5000"_s,
                       u"500"_s, u"500"_s})};
    if (table == u"change3"_s)
        return {texts(QStringList(12, u"0"_s))};
    if (table == u"cutlogc"_s)
        return {texts(QStringList(10, u"0"_s))};
    if (table == u"checkdata"_s)
        return {texts(QStringList(6, emptyText()))};
    if (table == u"cstr"_s)
        return {texts({emptyText(), u"0"_s})};
    if (table == u"pass"_s)
        return {{makePasswordHash(u"6085"_s)}};
    if (table == u"limit"_s)
        return {texts({u"100000"_s})};
    if (table == u"disp"_s)
        return {texts({u"0"_s, u"1"_s, u"0"_s})};
    if (table == u"auto"_s)
        return {texts({u"0"_s})};
    if (table == u"autocut"_s)
        return {texts({u"0"_s, u"60000"_s, u"0"_s})};
    if (table == u"acode"_s)
        return {{makePasswordHash(u"wexon58"_s), u"6085"_s, u"6085"_s, QString(), u"https://www.quibrel.example"_s}};
    if (table == u"tballsave2"_s) {
        const QString who = u"ตัวอย่าง"_s;
        return {{u"123"_s, 100, 0, 0, who, u"h3"_s}, {u"123"_s, 0, 50, 0, who, u"t3"_s},
                {u"456"_s, 0, 0, 100, who, u"l3"_s}, {u"07"_s, 100, 0, 0, who, u"h2"_s},
                {u"07"_s, 0, 0, 100, who, u"l2"_s},  {u"5"_s, 200, 0, 0, who, u"h1"_s},
                {u"5"_s, 0, 0, 200, who, u"l1"_s}};
    }
    return lookupRows(table);
}

void insertRows(Connection& c, const Table& t, const QList<QVariantList>& rows)
{
    if (rows.isEmpty())
        return;
    const int n = rows.first().size();
    QStringList cols;
    QStringList marks;
    for (int i = 0; i < n; ++i) {
        cols << quoted(t.columns[i].name);
        marks << u"?"_s;
    }
    QSqlQuery q(c.database());
    const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(quoted(t.name), cols.join(u", "_s), marks.join(u", "_s));
    if (!q.prepare(sql))
        throw DbError(q.lastError().text() + u" ["_s + sql + u"]"_s);
    for (const auto& row : rows) {
        for (int i = 0; i < n; ++i)
            q.bindValue(i, row[i]);
        if (!q.exec())
            throw DbError(q.lastError().text() + u" ["_s + sql + u"]"_s);
    }
}

// ---- The bet summary ----
// tballsum holds, per kind and number, the sum of the kind's amount column over the rows of tball and their count;
// tballkind the same per kind. Triggers in the file keep both in step with every insert, delete and update of
// tball, whichever program or PC writes it, so that totals cost the same at any size of the book.

// The kind's amount column of a row (h, t or l by the first letter of its code), as the per-kind views sum it.
QString amountOf(const char* row)
{
    return u"CASE substr(%1.codeins, 1, 1) WHEN 'h' THEN coalesce(%1.h, 0) WHEN 't' THEN coalesce(%1.t, 0) "
           u"WHEN 'l' THEN coalesce(%1.l, 0) ELSE 0 END"_s.arg(QLatin1String(row));
}

QStringList summaryTriggerSql()
{
    const QString add = u"INSERT INTO tballsum (codeins, num, a, n) VALUES (coalesce(NEW.codeins, ''), "
                        u"coalesce(NEW.num, ''), %1, 1) ON CONFLICT (codeins, num) DO UPDATE SET a = a + excluded.a, "
                        u"n = n + 1; "
                        u"INSERT INTO tballkind (codeins, a, n) VALUES (coalesce(NEW.codeins, ''), %1, 1) "
                        u"ON CONFLICT (codeins) DO UPDATE SET a = a + excluded.a, n = n + 1;"_s.arg(amountOf("NEW"));
    const QString remove = u"UPDATE tballsum SET a = a - %1, n = n - 1 WHERE codeins = coalesce(OLD.codeins, '') AND "
                           u"num = coalesce(OLD.num, ''); "
                           u"DELETE FROM tballsum WHERE codeins = coalesce(OLD.codeins, '') AND "
                           u"num = coalesce(OLD.num, '') AND n = 0; "
                           u"UPDATE tballkind SET a = a - %1, n = n - 1 WHERE codeins = coalesce(OLD.codeins, '');"_s
                               .arg(amountOf("OLD"));
    // A row in tballsumpause turns them off: only the cut writes one, inside its own write transaction, and takes it
    // out again before the commit, so no other connection ever sees it.
    const QString on = u"WHEN NOT EXISTS (SELECT 1 FROM tballsumpause)"_s;
    return {u"CREATE TRIGGER tball_sum_insert AFTER INSERT ON tball %1 BEGIN %2 END"_s.arg(on, add),
            u"CREATE TRIGGER tball_sum_delete AFTER DELETE ON tball %1 BEGIN %2 END"_s.arg(on, remove),
            u"CREATE TRIGGER tball_sum_update AFTER UPDATE OF num, h, t, l, codeins ON tball %1 BEGIN %2 %3 END"_s.arg(
                on, remove, add)};
}

void createSummaryTables(Connection& c)
{
    c.run(u"CREATE TABLE IF NOT EXISTS tballsum (codeins TEXT NOT NULL, num TEXT NOT NULL, a REAL NOT NULL, "
          u"n INTEGER NOT NULL, PRIMARY KEY (codeins, num)) STRICT, WITHOUT ROWID"_s);
    for (const IndexDefinition& d : kIndexes)
        if (qstrcmp(d.table, "tballsum") == 0)
            c.run(indexSql(d, true));
    c.run(u"CREATE TABLE IF NOT EXISTS tballkind (codeins TEXT NOT NULL PRIMARY KEY, a REAL NOT NULL, "
          u"n INTEGER NOT NULL) STRICT, WITHOUT ROWID"_s);
    c.run(u"CREATE TABLE IF NOT EXISTS tballsumpause (x INTEGER) STRICT"_s);
}

void createTable(Connection& c, const QString& name)
{
    c.run(createTableSql(name));
    for (const auto& sql : indexSql(name))
        c.run(sql);
    if (name == u"tball"_s) {
        // A new tball starts a new summary; the old triggers went with the old table.
        createSummaryTables(c);
        for (const auto& sql : summaryTriggerSql())
            c.run(sql);
        rebuildBetSummary(c);
    }
}

void addTextColumn(Connection& c, const QString& table, const QString& column, const QVariant& value)
{
    c.run(u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoted(table), columnSql({column, Type::Text50})));
    if (value.isValid())
        execute(c, u"UPDATE %1 SET %2 = ?"_s.arg(quoted(table), quoted(column)), {value});
}

} // namespace

QString createTableSql(const QString& name) { return tableSql(table(name)); }

QStringList tableNames()
{
    QStringList names;
    for (const auto& t : tables())
        names << t.name;
    return names;
}

QStringList viewNames()
{
    QStringList names;
    for (const auto& v : views())
        names << v.name;
    return names;
}

QString createViewSql(const QString& name)
{
    for (const auto& v : views())
        if (v.name == name)
            return u"CREATE VIEW %1 AS %2"_s.arg(quoted(v.name), v.select);
    throw DbError(u"'%1' is not a stored query of the book."_s.arg(name));
}

QStringList upgradeTableNames()
{
    return {u"numlimit2"_s, u"h4cut2"_s, u"h5cut2"_s, u"h2sent2"_s, u"h3sent2"_s, u"t2sent2"_s,
            u"t3sent2"_s,   u"l2sent2"_s, u"l3sent2"_s, u"acode"_s, u"tballrecv"_s};
}

QString missingBookTables(Connection& c)
{
    const QStringList present = c.tableNames();
    const QStringList added = upgradeTableNames();
    QStringList missing;
    for (const QString& table : tableNames())
        if (!added.contains(table) && !present.contains(table, Qt::CaseInsensitive))
            missing << table;
    if (missing.isEmpty())
        return QString();
    return u"The file is not a database of this program: it lacks the tables %1."_s.arg(missing.join(u", "_s));
}

void createDatabase(Connection& c)
{
    Transaction step(c, Transaction::Join);
    for (const auto& t : tables())
        createTable(c, t.name);
    for (const auto& v : views())
        c.run(createViewSql(v.name));
    for (const auto& t : tables())
        insertRows(c, t, defaultRows(t.name));
    step.commit();
}

void createExchangeTemplate(Connection& c)
{
    const Table exchange = {u"tball"_s,
                            {{u"num"_s, Type::Text50},
                             {u"h"_s, Type::Number0},
                             {u"t"_s, Type::Number0},
                             {u"l"_s, Type::Number0},
                             {u"codeins"_s, Type::Text50}}};
    Transaction step(c, Transaction::Join);
    c.run(tableSql(exchange));
    step.commit();
}

void probe(Connection& c)
{
    scalar(c, u"select * from cstr"_s);
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.exec(u"PRAGMA quick_check"_s))
        throw DbError(q.lastError().text());
    QStringList found;
    while (q.next())
        found << q.value(0).toString();
    if (found != QStringList{u"ok"_s})
        throw DbError(u"The database file is damaged: "_s + found.join(u"; "_s));
}

void SchemaUpgrade(Connection& local)
{
    upgradeBackc(local);
    upgradeEmenu(local);
    createMissingTables(local);
    addBetSummary(local);
    // A transfer that stopped half way (the program killed) left the book's indexes off.
    for (const QString& table : {u"tball"_s, u"tballcus"_s, u"tballsum"_s})
        createMissingIndexes(local, table);
}

bool betSummaryKept(Connection& c)
{
    const QVariant n = scalar(
        c, QStringLiteral("select count(*) from sqlite_master where (type = 'table' and name in ('tballsum', "
                          "'tballkind')) or (type = 'trigger' and tbl_name = 'tball' and name in "
                          "('tball_sum_insert', 'tball_sum_delete', 'tball_sum_update'))"));
    return n.toInt() == 5;
}

namespace {

// The names of the triggers on tball and their CREATE statements, in the same order.
std::pair<QStringList, QStringList> betRowTriggers(Connection& c)
{
    std::pair<QStringList, QStringList> found;
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.exec(u"SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'tball'"_s))
        throw DbError(q.lastError().text());
    while (q.next()) {
        found.first << q.value(0).toString();
        found.second << q.value(1).toString();
    }
    return found;
}

} // namespace

void addBetSummary(Connection& c)
{
    const auto [triggers, current] = betRowTriggers(c);
    // Triggers of an older release lack the pause of the cut: they are made again.
    const QStringList tables = c.tableNames();
    if (current == summaryTriggerSql() && tables.contains(u"tballsum"_s) && tables.contains(u"tballkind"_s) &&
        tables.contains(u"tballsumpause"_s))
        return;
    Transaction step(c, Transaction::Join);
    for (const QString& t : triggers)
        c.run(u"DROP TRIGGER "_s + quoted(t));
    createSummaryTables(c);
    for (const auto& sql : summaryTriggerSql())
        c.run(sql);
    rebuildBetSummary(c);
    step.commit();
}

void rebuildBetSummary(Connection& c)
{
    Transaction step(c, Transaction::Join);
    c.run(u"DELETE FROM tballsum"_s);
    c.run(u"DELETE FROM tballkind"_s);
    c.run(u"INSERT INTO tballsum (codeins, num, a, n) SELECT coalesce(codeins, ''), coalesce(num, ''), sum(%1), "
          u"count(*) FROM tball GROUP BY 1, 2"_s.arg(amountOf("tball")));
    c.run(u"INSERT INTO tballkind (codeins, a, n) SELECT codeins, sum(a), sum(n) FROM tballsum GROUP BY codeins"_s);
    step.commit();
}

SummaryPause::SummaryPause(Connection& c) : m_c(c)
{
    if (!c.inTransaction())
        throw DbError(u"The bet summary is paused only inside a write transaction."_s);
    // A file not upgraded yet keeps its summary, if it has one, by its triggers row by row.
    m_paused = scalar(c, u"SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'table' AND "
                         u"name = 'tballsumpause')"_s)
                   .toBool();
    if (m_paused)
        c.run(u"INSERT INTO tballsumpause (x) VALUES (1)"_s);
}

namespace {

// The summary rows of the rows of tball that filter keeps, grouped in the order of the kind index; a number both
// empty and missing falls into one row.
QString summaryRowsSql(const QString& filter)
{
    return u"INSERT INTO tballsum (codeins, num, a, n) SELECT coalesce(codeins, ''), coalesce(num, ''), sum(%1), "
           u"count(*) FROM tball WHERE %2 GROUP BY codeins, num "
           u"ON CONFLICT (codeins, num) DO UPDATE SET a = a + excluded.a, n = n + excluded.n"_s.arg(amountOf("tball"),
                                                                                                   filter);
}

// The gaps between codes, a missing code first, each a condition with its values.
QList<std::pair<QString, QVariantList>> codeGaps(QStringList codes)
{
    if (codes.isEmpty())
        return {{u"true"_s, {}}};
    codes.sort();
    QList<std::pair<QString, QVariantList>> gaps = {{u"codeins IS NULL"_s, {}}, {u"codeins < ?"_s, {codes.first()}}};
    for (qsizetype i = 1; i < codes.size(); ++i)
        gaps.append({u"(codeins > ? AND codeins < ?)"_s, {codes[i - 1], codes[i]}});
    gaps.append({u"codeins > ?"_s, {codes.last()}});
    return gaps;
}

} // namespace

void SummaryPause::takeTriggersOff()
{
    if (m_triggersOff)
        return;
    QStringList names;
    std::tie(names, m_triggers) = betRowTriggers(m_c);
    for (const QString& name : names)
        m_c.run(u"DROP TRIGGER "_s + quoted(name));
    m_triggersOff = true;
}

void SummaryPause::clearBetRows()
{
    // Not paused, the triggers follow the rows one by one.
    if (m_paused) {
        takeTriggersOff();
        m_cleared = true;
    }
    m_c.run(u"DELETE FROM tball"_s);
}

void SummaryPause::deleteBetRows(const QStringList& codes)
{
    if (m_paused)
        takeTriggersOff();
    for (const QString& code : codes)
        execute(m_c, u"DELETE FROM tball WHERE codeins = ?"_s, {code});
}

QString otherCodesCondition(const QStringList& codes, QVariantList& params)
{
    QStringList any;
    for (const auto& [condition, values] : codeGaps(codes)) {
        any << condition;
        params << values;
    }
    return u"("_s + any.join(u" OR "_s) + u")"_s;
}

bool holdsOtherCodes(Connection& c, const QString& table, const QStringList& codes)
{
    // One EXISTS per gap: the planner would scan the whole table for one condition of them all.
    QStringList any;
    QVariantList params;
    for (const auto& [condition, values] : codeGaps(codes)) {
        any << u"EXISTS (SELECT 1 FROM %1 WHERE %2)"_s.arg(quoted(table), condition);
        params << values;
    }
    return scalar(c, u"SELECT "_s + any.join(u" OR "_s), params).toBool();
}

void SummaryPause::keepInStep(const QString& code)
{
    if (!m_paused)
        throw DbError(u"The bet summary is kept by its triggers: no kind's rows may be set beside them."_s);
    if (!m_inStep.contains(code))
        m_inStep << code;
}

namespace {

// The sums of the rows of tball that filter keeps, per kind and number (byNumber) or per kind, keyed as the triggers
// key them: a missing code or number counts as empty.
QString groupedRowsSql(const QString& filter, bool byNumber)
{
    return u"SELECT coalesce(codeins, '') AS codeins, %1 sum(%2) AS a, count(*) AS n FROM tball WHERE %3 GROUP BY %4"_s
        .arg(byNumber ? u"coalesce(num, '') AS num,"_s : QString(), amountOf("tball"), filter,
             byNumber ? u"1, 2"_s : u"1"_s);
}

} // namespace

void SummaryPause::groupRows(const QString& filter, const QVariantList& params)
{
    // The rows grouped once, in memory of this connection, for the statements that follow.
    m_c.run(u"CREATE TEMP TABLE IF NOT EXISTS summarystep (codeins TEXT NOT NULL, num TEXT NOT NULL, a REAL, "
            u"n INTEGER, PRIMARY KEY (codeins, num)) WITHOUT ROWID"_s);
    m_c.run(u"DELETE FROM temp.summarystep"_s);
    execute(m_c, u"INSERT INTO temp.summarystep (codeins, num, a, n) "_s + groupedRowsSql(filter, true), params);
}

void SummaryPause::rowsLeaving(const QString& filter, const QVariantList& params)
{
    if (!m_paused)
        return;
    groupRows(filter, params);
    m_c.run(u"UPDATE main.tballsum SET a = tballsum.a - g.a, n = tballsum.n - g.n FROM temp.summarystep AS g "
            u"WHERE tballsum.codeins = g.codeins AND tballsum.num = g.num"_s);
    // A number's row goes with its last bet, as the triggers take it off.
    m_c.run(u"DELETE FROM main.tballsum WHERE n = 0 AND (codeins, num) IN (SELECT codeins, num FROM "
            u"temp.summarystep)"_s);
    // A kind's row stays, at 0 once its last bet went.
    m_c.run(u"UPDATE main.tballkind SET a = tballkind.a - g.a, n = tballkind.n - g.n FROM (SELECT codeins, sum(a) AS "
            u"a, sum(n) AS n FROM temp.summarystep GROUP BY codeins) AS g WHERE tballkind.codeins = g.codeins"_s);
    m_c.run(u"DELETE FROM temp.summarystep"_s);
}

void SummaryPause::rowsArrived(const QString& filter, const QVariantList& params)
{
    if (!m_paused)
        return;
    groupRows(filter, params);
    m_c.run(u"INSERT INTO main.tballsum (codeins, num, a, n) SELECT codeins, num, a, n FROM temp.summarystep WHERE true "
            u"ON CONFLICT (codeins, num) DO UPDATE SET a = a + excluded.a, n = n + excluded.n"_s);
    m_c.run(u"INSERT INTO main.tballkind (codeins, a, n) SELECT codeins, sum(a), sum(n) FROM temp.summarystep GROUP BY "
            u"codeins ON CONFLICT (codeins) DO UPDATE SET a = a + excluded.a, n = n + excluded.n"_s);
    m_c.run(u"DELETE FROM temp.summarystep"_s);
}

void SummaryPause::resume(const QStringList& codes)
{
    if (!m_paused)
        return;
    m_paused = false;
    m_c.run(u"DELETE FROM tballsumpause"_s);
    if (m_triggersOff)
        for (const QString& sql : std::as_const(m_triggers))
            m_c.run(sql);
    if (m_cleared) {
        // Every row went: the summary is made again, but for the kinds the caller kept in step, and every kind's
        // row stays, at 0 when it has no rows.
        if (m_inStep.isEmpty()) {
            m_c.run(u"DELETE FROM tballsum"_s);
            m_c.run(summaryRowsSql(u"true"_s));
        } else {
            // Mostly the book holds the kept kinds only, which a few seeks tell.
            QVariantList params;
            const QString others = otherCodesCondition(m_inStep, params);
            if (holdsOtherCodes(m_c, u"tballsum"_s, m_inStep))
                execute(m_c, u"DELETE FROM tballsum WHERE "_s + others, params);
            if (holdsOtherCodes(m_c, u"tball"_s, m_inStep))
                execute(m_c, summaryRowsSql(others), params);
        }
        m_c.run(u"UPDATE tballkind SET a = 0, n = 0"_s);
        m_c.run(u"INSERT INTO tballkind (codeins, a, n) SELECT codeins, sum(a), sum(n) FROM tballsum WHERE true "
                u"GROUP BY codeins ON CONFLICT (codeins) DO UPDATE SET a = excluded.a, n = excluded.n"_s);
        return;
    }
    QStringList rebuilt;
    for (const QString& code : codes)
        if (!m_inStep.contains(code))
            rebuilt << code;
    if (!rebuilt.isEmpty()) {
        const QString in = u"(%1)"_s.arg(QStringList(rebuilt.size(), u"?"_s).join(u", "_s));
        QVariantList params;
        for (const QString& code : std::as_const(rebuilt))
            params << code;
        execute(m_c, u"DELETE FROM tballsum WHERE codeins IN "_s + in, params);
        execute(m_c, summaryRowsSql(u"codeins IN "_s + in), params);
    }
    // The kinds' rows as the triggers would have left them: a kind's row stays, at 0, once the kind had one.
    const QString kindRow = u"INSERT INTO tballkind (codeins, a, n) SELECT ?, a, n FROM (SELECT coalesce(sum(a), 0) "
                            u"AS a, coalesce(sum(n), 0) AS n, count(*) AS k FROM tballsum WHERE codeins = ?) "
                            u"WHERE k > 0 OR EXISTS (SELECT 1 FROM tballkind WHERE codeins = ?) "
                            u"ON CONFLICT (codeins) DO UPDATE SET a = excluded.a, n = excluded.n"_s;
    QStringList kinds = codes;
    for (const QString& code : std::as_const(m_inStep))
        if (!kinds.contains(code))
            kinds << code;
    for (const QString& code : std::as_const(kinds))
        execute(m_c, kindRow, {code, code, code});
}

void upgradeBackc(Connection& c)
{
    try {
        if (c.columnCount(u"backc"_s) != 19)
            return;
        Transaction step(c, Transaction::Join);
        // back20 .. back25; back26 came with a later release and is not added to an old file.
        for (const auto& name : backcColumnNames(25).mid(19))
            addTextColumn(c, u"backc"_s, name, u"0"_s);
        step.commit();
    } catch (const DbError&) {
        // An old file that cannot take the columns (read-only, damaged): start-up goes on without them.
    }
}

void upgradeEmenu(Connection& c)
{
    try {
        if (c.columnCount(u"emenu"_s) != 30)
            return;
        Transaction step(c, Transaction::Join);
        addTextColumn(c, u"emenu"_s, u"f8t"_s, u"2ตัวบน-ล่าง/กลับ"_s);
        addTextColumn(c, u"emenu"_s, u"f9t"_s, u"All in one"_s);
        addTextColumn(c, u"emenu"_s, u"f10t"_s, u"รวมล่าง"_s);
        step.commit();
    } catch (const DbError&) {
        // As for backc: the captions F8 .. F10 stay missing on such a file.
    }
}

void createMissingTables(Connection& c)
{
    const QStringList present = c.tableNames();
    QStringList missing;
    for (const auto& name : upgradeTableNames())
        if (!present.contains(name, Qt::CaseInsensitive))
            missing << name;
    if (missing.isEmpty())
        return;
    Transaction step(c, Transaction::Join);
    for (const auto& name : missing) {
        createTable(c, name);
        insertRows(c, table(name), defaultRows(name));
    }
    step.commit();
}

void dropIndexes(Connection& c, const QString& table)
{
    Transaction step(c, Transaction::Join);
    for (const IndexDefinition& d : kIndexes)
        if (table == QLatin1String(d.table))
            c.run(u"DROP INDEX IF EXISTS "_s + quoted(QLatin1String(d.name)));
    step.commit();
}

namespace {

QStringList missingIndexSql(Connection& c, const QString& table)
{
    QStringList missing;
    for (const IndexDefinition& d : kIndexes)
        if (table == QLatin1String(d.table) &&
            !scalar(c, u"SELECT EXISTS (SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?)"_s,
                    {QLatin1String(d.name)})
                 .toBool())
            missing << indexSql(d, true);
    return missing;
}

} // namespace

bool indexesMissing(Connection& c, const QString& table) { return !missingIndexSql(c, table).isEmpty(); }

void createMissingIndexes(Connection& c, const QString& table)
{
    const QStringList missing = missingIndexSql(c, table);
    if (missing.isEmpty())
        return;
    Transaction step(c, Transaction::Join);
    for (const QString& sql : missing)
        c.run(sql);
    step.commit();
}

void upgradeRef(Connection& c)
{
    if (c.columnCount(u"ref"_s) != 1)
        return;
    Transaction step(c, Transaction::Join);
    addTextColumn(c, u"ref"_s, u"comname"_s, QVariant());
    addTextColumn(c, u"ref"_s, u"total"_s, QVariant());
    step.commit();
}

void recreateBetTables(Connection& c)
{
    Transaction step(c, Transaction::Join);
    for (const QString& name : {u"tball"_s, u"tballcus"_s, u"tblog"_s}) {
        c.run(u"DROP TABLE "_s + name);
        createTable(c, name);
    }
    step.commit();
}

void rebuildCurrentBook(Connection& c)
{
    Transaction step(c, Transaction::Join);
    c.run(u"DROP TABLE tball"_s);
    createTable(c, u"tball"_s);
    execute(c, u"INSERT INTO tball (num, h, t, l, cus, codeins) SELECT num, h, t, l, cus, codeins FROM tballcus "
               u"ORDER BY id"_s);
    step.commit();
}

QString sideBySideSql(const QString& first, const QString& firstAmount, const QString& second,
                      const QString& secondAmount)
{
    return u"SELECT num, %5 AS h, %6 AS t2 FROM (SELECT num, %2 AS a, NULL AS b FROM %1 UNION ALL "
           u"SELECT num, NULL AS a, %4 AS b FROM %3) GROUP BY num ORDER BY num"_s
        .arg(quoted(first), firstAmount, quoted(second), secondAmount, sumOf(u"a"_s), sumOf(u"b"_s));
}

} // namespace db::schema
