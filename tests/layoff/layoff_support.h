#pragma once
// A real book for the cut tests: a program folder made by the installation maker, the test doubles, and helpers
// that write bets and limits and read tables back as short texts.
#include "db/dataset.h"
#include "platform/fakes/fakes.h"
#include "layoff/dm2code.h"
#include "layoff/tautocut.h"
#include "layoff/tcutend.h"
#include "layoff/tcutover.h"
#include "layoff/tfmcut.h"
#include "layoff/tfmcut2.h"
#include "tests/support/fixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace layofftest {

inline const QString kCustomer = QStringLiteral("ลูกค้า");

class Book : public ::testing::Test {
protected:
    // The lay-off library's windows and data module of an earlier case are forgotten.
    static void forgetInstances()
    {
        ui::SingleInstance<layoff::Tcutend>::forget();
        ui::SingleInstance<layoff::Tautocut>::forget();
        ui::SingleInstance<layoff::Tdm2c>::forget();
        ui::SingleInstance<layoff::Tfmcut>::forget();
        ui::SingleInstance<layoff::Tfmcut2>::forget();
        ui::SingleInstance<layoff::Tcutover>::forget();
    }

    void SetUp() override
    {
        forgetInstances();
        services = std::make_unique<platform::TestServices>(folder.path());
        c = folder.connect();
    }

    void TearDown() override
    {
        c.reset();
        services.reset();
        forgetInstances();
    }

    void run(const QString& sql, const QVariantList& params = {}) { db::execute(*c, sql, params); }

    QString value(const QString& sql, const QVariantList& params = {})
    {
        return testsupport::readText(*c, sql, params);
    }

    // Bets of one kind, "num:amount num:amount", in the kind's amount column under kCustomer.
    void bet(const char* kind, const char* spaced)
    {
        const QString code = QString::fromLatin1(kind);
        const QString column = code.left(1);
        for (const QString& item : QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            run(QStringLiteral("insert into tball (num, %1, cus, codeins) values (?, ?, ?, ?)").arg(column),
                {item.section(QLatin1Char(':'), 0, 0), item.section(QLatin1Char(':'), 1).toDouble(), kCustomer, code});
    }

    // Own limits "code:num:limit ...", in this order.
    void ownLimits(const char* spaced)
    {
        for (const QString& item : QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            run(QStringLiteral("insert into numlimit (num, h, codeins) values (?, ?, ?)"),
                {item.section(QLatin1Char(':'), 1, 1), item.section(QLatin1Char(':'), 2).toDouble(),
                 item.section(QLatin1Char(':'), 0, 0)});
    }

    void setLimit(const char* kind, const QString& text)
    {
        run(QStringLiteral("update change2 set %1 = ?").arg(QLatin1String(kind)), {text});
    }

    // "num:amount ..." of a table's rows in num order; the amount as a whole number when it is one.
    QString rows(const QString& table, const QString& amount, const QString& where = QString())
    {
        return value(QStringLiteral("select coalesce(group_concat(r, ' '), '') from (select num || ':' || "
                                    "case when %2 = cast(%2 as integer) then cast(%2 as integer) else %2 end as r "
                                    "from %1 %3 order by num, rowid)")
                         .arg(table, amount, where));
    }

    // The kind's bet rows "num:amount:who" in num order, who "M" for marker and "c" for the customer.
    QString book(const char* kind, const QString& marker)
    {
        const QString code = QString::fromLatin1(kind);
        const QString a = code.left(1);
        return value(QStringLiteral("select coalesce(group_concat(r, ' '), '') from (select num || ':' || "
                                    "case when %1 = cast(%1 as integer) then cast(%1 as integer) else %1 end || ':' || "
                                    "case cus when ? then 'M' when ? then 'c' else cus end as r "
                                    "from tball where codeins = ? order by num, id)")
                         .arg(a),
                     {marker, kCustomer, code});
    }

    // Where the bet summary and tball disagree, as text; empty when they agree.
    QString summaryDisagreement()
    {
        const QString perNumber = value(QStringLiteral(
            "select coalesce(group_concat(d, ' '), '') from ("
            "select coalesce(s.codeins, b.codeins) || ':' || coalesce(s.num, b.num) as d from tballsum s full join "
            "(select codeins, num, sum(case substr(codeins, 1, 1) when 'h' then h when 't' then t else l end) as a, "
            "count(*) as n from tball group by codeins, num) b on b.codeins = s.codeins and b.num = s.num "
            "where s.a is not b.a or s.n is not b.n)"));
        const QString perKind = value(QStringLiteral(
            "select coalesce(group_concat(codeins, ' '), '') from tballkind k where "
            "k.n <> (select count(*) from tball where codeins = k.codeins) or k.a <> coalesce((select "
            "sum(case substr(codeins, 1, 1) when 'h' then h when 't' then t else l end) from tball where "
            "codeins = k.codeins), 0)"));
        return perNumber + (perKind.isEmpty() ? QString() : QStringLiteral(" kinds: ") + perKind);
    }

    testsupport::ProgramFolder folder;
    std::unique_ptr<platform::TestServices> services;
    std::shared_ptr<db::Connection> c;
};

} // namespace layofftest
