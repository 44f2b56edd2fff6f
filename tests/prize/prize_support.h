/*
 * Gives prize tests a fixture with a started main window, helpers to trigger menu items, find
 * windows and insert rows, and a reader for the workbook opened last. A test usually inserts its
 * rows, calls startWith, triggers an item and then looks at the window or workbook that results.
 * The workbook path comes from the shell double, which records what the program opens. cellTexts
 * turns a sheet into a sorted list that can be compared in one step.
 */
#pragma once
// The prize windows on a real main window over a fresh program folder: their menu items registered, the preview
// recorded, and the workbooks they open read back.
#include "prize/menucommands.h"
#include "prize/totalsexport.h"
#include "report/report.h"
#include "tests/prize/xlsxread.h"
#include "tests/shell/shell_support.h"

namespace prizetest {

class PrizeTest : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        prize::registerPrize();
        // The export window's choices are kept outside any one window, so they are cleared here or
        // a test would start with those of an earlier one.
        prize::TotalsExportWindow::forgetChoices();
    }

    void TearDown() override
    {
        // Windows a test left open are closed before the base fixture is torn down. The main
        // window is skipped and left to ShellTest.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1Char('T')) && w != main.get())
                w->close();
        ShellTest::TearDown();
    }

    shell::Tmain& startWith(int variant = 0)
    {
        // The variant is stored before start(), so the main window finds it in place from the
        // beginning.
        exec(QStringLiteral("UPDATE backc SET back13 = ?"), {QString::number(variant)});
        shell::Tmain& m = start();
        m.setEnabled(true);
        return m;
    }

    void trigger(const char* name)
    {
        QAction* a = item(name);
        ASSERT_NE(a, nullptr) << name;
        // Triggering a disabled action does nothing in Qt, so without this check a test could go
        // on as if the command had run.
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    template <class W>
    W* window(const char* objectName)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(objectName) && w->isVisible())
                return qobject_cast<W*>(w);
        return nullptr;
    }

    void row(const QString& table, const QString& columns, const QVariantList& values)
    {
        // Three values give ?,?,?. The values are bound, but the table and column names are pasted
        // into the statement as they stand.
        const QString marks = QStringList(values.size(), QStringLiteral("?")).join(QLatin1Char(','));
        exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns, marks), values);
    }

    // The workbook the program opened last, read back.
    xlsxread::Book opened()
    {
        if (ts->shell.opened.isEmpty()) {
            ADD_FAILURE() << "no workbook was opened";
            return {};
        }
        const QString path = ts->shell.opened.last();
        EXPECT_TRUE(path.startsWith(folder.path() + QStringLiteral("export/"))) << path.toStdString();
        EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx"))) << path.toStdString();
        xlsxread::Book b = xlsxread::read(path);
        EXPECT_TRUE(b.ok) << b.error.toStdString();
        return b;
    }

    report::RecordingPreview preview;
};

// Every cell of a sheet that holds a value or a formula, as "A1=text" or "B4=SUM(B2:B3)=15", in row order.
inline QStringList cellTexts(const xlsxread::Sheet& s)
{
    // Sorting by row and column number puts A2 before A10 and Z1 before AA1, which sorting the
    // cell names as text would not.
    QList<std::pair<std::pair<int, int>, QString>> found;
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)([0-9]+)$"));
    for (auto it = s.cells.constBegin(); it != s.cells.constEnd(); ++it) {
        if (it.value().value.isEmpty() && it.value().formula.isEmpty())
            continue;
        const auto m = ref.match(it.key());
        int col = 0;
        // Column letters are read as a number in base 26 with A as 1: Z gives 26 and AB gives 1 *
        // 26 + 2 = 28.
        for (const QChar ch : m.captured(1))
            col = col * 26 + (ch.unicode() - u'A' + 1);
        QString t = it.key() + QLatin1Char('=');
        if (!it.value().formula.isEmpty())
            t += it.value().formula + QLatin1Char('=');
        t += it.value().value;
        found.append({{m.captured(2).toInt(), col}, t});
    }
    std::sort(found.begin(), found.end());
    QStringList out;
    for (const auto& f : found)
        out << f.second;
    return out;
}

} // namespace prizetest
