#pragma once
// The account windows on a real main window over a fresh program folder, with the preview recorded, and a small
// worked book of customers, discounts, rates and bets.
#include "accounts/choosers.h"
#include "accounts/discountwindows.h"
#include "accounts/menucommands.h"
#include "accounts/searchwindows.h"
#include "accounts/tcheckbycus.h"
#include "accounts/treal.h"
#include "prize/tcheck.h"
#include "tests/reports/reports_support.h"

#include <map>

namespace accountstest {

class AccountsTest : public reportstest::ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        accounts::registerAccounts();
    }

    void TearDown() override
    {
        // The windows are top-level ones of their own: each test's go with it.
        releaseWindows<accounts::Tfindcus, accounts::Tfindnumber, accounts::Tformallbycus, accounts::Treal,
                       accounts::Tselectcus, accounts::Tallinput, accounts::Tperst, accounts::Tperst2,
                       accounts::Tcheckbycus, prize::Tcheck>();
        ReportsTest::TearDown();
    }

    template <class... W>
    static void releaseWindows()
    {
        (delete W::instance(), ...);
    }

    // A customer with its discount percents ("c3hp" -> 10) and payout rates ("h3" -> 500), id equal to name.
    void customer(const QString& name, const std::map<QString, double>& terms = {})
    {
        QStringList cols = {QStringLiteral("name"), QStringLiteral("id")};
        QVariantList values = {name, name};
        for (const auto& [col, v] : terms) {
            cols << col;
            values << v;
        }
        QStringList marks;
        for (int i = 0; i < cols.size(); ++i)
            marks << QStringLiteral("?");
        exec(QStringLiteral("insert into cus (%1) values (%2)").arg(cols.join(", "), marks.join(", ")), values);
    }

    // One bet row as entered and in the current book, the amount in its kind's column.
    void entered(const QString& cus, const QString& num, db::BetKind kind, double amount)
    {
        const QString column = db::amountColumn(kind);
        for (const char* table : {"tball", "tballcus"})
            exec(QStringLiteral("insert into %1 (num, %2, cus, codeins) values (?, ?, ?, ?)").arg(table, column),
                 {num, amount, cus, db::codeOf(kind)});
    }

    std::shared_ptr<db::Connection> connection() { return folder.connect(); }

    template <class W>
    W* window()
    {
        W* w = W::instance();
        EXPECT_NE(w, nullptr);
        return w;
    }

    // The texts of the message boxes shown (beeps left out).
    QStringList messages() const
    {
        QStringList out;
        for (const platform::Box& b : ts->dialogs.boxes)
            if (b.kind == QLatin1String("message"))
                out << b.text;
        return out;
    }

    // A page's text of that item name, or "<none>".
    static QString namedText(const report::Document& d, const QString& name)
    {
        for (const report::Page& p : d.pages)
            for (const report::TextItem& t : p.named(name))
                return t.text;
        return QStringLiteral("<none>");
    }
};

} // namespace accountstest
