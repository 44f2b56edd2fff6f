#pragma once
// A real program folder with the test doubles, and helpers that write bets and read tables back as short texts.
#include "db/dataset.h"
#include "platform/fakes/fakes.h"
#include "tests/support/fixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace exchangetest {

inline const QString kCustomer = QStringLiteral("ลูกค้า");

class Book : public ::testing::Test {
protected:
    void SetUp() override
    {
        services = std::make_unique<platform::TestServices>(folder.path());
        c = folder.connect();
    }

    void TearDown() override
    {
        c.reset();
        services.reset();
    }

    void run(const QString& sql, const QVariantList& params = {}) { db::execute(*c, sql, params); }
    QString value(const QString& sql, const QVariantList& params = {}) { return testsupport::readText(*c, sql, params); }

    // Bets "num:amount ..." of one kind into tball and tballcus under who.
    void bet(const char* kind, const char* spaced, const QString& who = kCustomer)
    {
        const QString code = QString::fromLatin1(kind);
        for (const QString& item : QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            for (const char* table : {"tball", "tballcus"})
                run(QStringLiteral("insert into %1 (num, %2, cus, codeins) values (?, ?, ?, ?)")
                        .arg(QLatin1String(table), code.left(1)),
                    {item.section(QLatin1Char(':'), 0, 0), item.section(QLatin1Char(':'), 1).toDouble(), who, code});
    }

    // The kind's tball rows "num:amount" (whole amounts without a point) in num, id order; marker: only those rows.
    QString book(const char* kind, const QString& marker = QString())
    {
        const QString code = QString::fromLatin1(kind);
        QVariantList params{code};
        if (!marker.isEmpty())
            params << marker;
        return value(QStringLiteral("select coalesce(group_concat(r, ' '), '') from (select num || ':' || "
                                    "case when %1 = cast(%1 as integer) then cast(%1 as integer) else %1 end as r "
                                    "from tball where codeins = ? %2 order by num, id)")
                         .arg(code.left(1), marker.isEmpty() ? QString() : QStringLiteral("and cus = ?")),
                     params);
    }

    int count(const QString& table, const QString& where = QStringLiteral("1"))
    {
        return value(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
    }

    // A digest of the bet tables, to show a refused operation changed nothing.
    QString bookState()
    {
        return value(QStringLiteral("select count(*) || '/' || coalesce(sum(h + t + l), 0) from tball")) + QLatin1Char(' ') +
               value(QStringLiteral("select count(*) || '/' || coalesce(sum(h + t + l), 0) from tballcus"));
    }

    testsupport::ProgramFolder folder;
    std::unique_ptr<platform::TestServices> services;
    std::shared_ptr<db::Connection> c;
};

} // namespace exchangetest
