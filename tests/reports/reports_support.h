#pragma once
// The report windows on a real main window over a fresh program folder, with the preview recorded.
#include "report/report.h"
#include "reports/reportwindow.h"
#include "tests/shell/shell_support.h"

#include <optional>

namespace reportstest {

class ReportsTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        reports::registerReports();
        // What the preview sees of the main window while it is open.
        preview.onShow = [this](const report::Document&) {
            minimisedDuringPreview = main && main->isMinimized();
        };
    }

    // A bet row of the current book.
    void bet(const QString& num, db::BetKind kind, double amount)
    {
        const QString column = db::amountColumn(kind);
        exec(QStringLiteral("insert into tball (num, %1, cus, codeins) values (?, ?, 'a', ?)").arg(column),
             {num, amount, db::codeOf(kind)});
    }

    void keepLimit(db::BetKind kind, const QString& limit)
    {
        exec(QStringLiteral("update change2 set %1 = ?").arg(db::codeOf(kind)), {limit});
    }

    void trigger(const char* name)
    {
        QAction* a = item(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // The one document shown since the last call.
    const report::Document& shown()
    {
        if (preview.shown.size() != 1) {
            ADD_FAILURE() << preview.shown.size() << " documents shown";
            static const report::Document none;
            return none;
        }
        m_last = preview.shown.takeFirst();
        return *m_last;
    }

    // The detail texts of that name over every page, in print order.
    static QList<report::TextItem> column(const report::Document& d, const QString& name)
    {
        QList<report::TextItem> out;
        for (const report::Page& p : d.pages)
            out << p.named(name);
        return out;
    }

    static QStringList texts(const QList<report::TextItem>& items)
    {
        QStringList out;
        for (const report::TextItem& t : items)
            out << t.text;
        return out;
    }

    report::RecordingPreview preview;
    bool minimisedDuringPreview = false;

private:
    std::optional<report::Document> m_last;
};

} // namespace reportstest
