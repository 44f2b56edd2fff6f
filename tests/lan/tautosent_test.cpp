// The automatic-sending settings window of a LAN client, on a program folder's real settings row.
#include "lan/tautosent.h"
#include "lan/transfercontroller.h"
#include "tests/entry/transfer_support.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using lan::Tautosent;
using entrytest::Program;
using entrytest::run;

namespace {

// The window as the menu opens it, on a LAN client's settings, with the entry form open.
class AutoSend : public ::testing::Test {
protected:
    // Seeds the client's settings row before its entry form opens: back6 is the sending mode,
    // back7 the row count for automatic sending, back22 the one for asking. The boxes shown while
    // the form opens are cleared, so the tests count only what the window itself causes.
    void open(const char* back6, const char* back7 = "50", const char* back22 = "50")
    {
        lan = std::make_unique<entrytest::Lan>([&](db::Connection& c) {
            run(c, "update backc set back6 = ?, back7 = ?, back22 = ?",
                {QString::fromLatin1(back6), QString::fromLatin1(back7), QString::fromLatin1(back22)});
        });
        p = lan->client.get();
        form = &p->open();
        p->services->dialogs.clear();
        p->main->findChild<QAction*>(QStringLiteral("autosent1"))->trigger();
        w = Tautosent::instance();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
    }
    void TearDown() override
    {
        // The window goes while the program it works on still exists. After a test that closed it,
        // instance() is already null and the delete does nothing.
        delete Tautosent::instance();
        lan.reset();
    }
    // Reads the file rather than the window, so a test sees what was really saved. A column name
    // cannot be bound as a parameter, hence the arg().
    QString stored(const char* column) const
    {
        return p->read(QStringLiteral("select %1 from backc").arg(QLatin1String(column)));
    }
    // Which of the settings' controls are shown.
    QString shown() const
    {
        QStringList out;
        // isHidden() reports the control's own state whatever its parent does. The order here is
        // fixed, so mode 1 always gives "QLabel QComboBox", and no control at all gives an empty
        // string.
        for (QWidget* c : {static_cast<QWidget*>(w->Label2), static_cast<QWidget*>(w->dbc1),
                           static_cast<QWidget*>(w->Edit1), static_cast<QWidget*>(w->Button1)})
            if (!c->isHidden())
                out << c->metaObject()->className();
        return out.join(QLatin1Char(' '));
    }

    std::unique_ptr<entrytest::Lan> lan;
    // p and form belong to lan, and w is gone once the window is closed.
    Program* p = nullptr;
    entry::Tfminput* form = nullptr;
    Tautosent* w = nullptr;
};

TEST_F(AutoSend, Auto1ShowsTheStoredRowCount)
{
    open("1", "100");
    EXPECT_EQ(w->windowTitle(), "การส่งข้อมูลไปServerอัตโนมัติ");
    EXPECT_TRUE(w->r1->isChecked());
    EXPECT_EQ(w->Label2->text(), "ค่าเริ่มต้น=100บรรทัด");
    // The stored count appears in the label only; with nothing selected, the box shows its
    // placeholder.
    EXPECT_EQ(w->dbc1->currentIndex(), -1);
    EXPECT_EQ(w->dbc1->placeholderText(), "เลือกจำนวนข้อมูลที่ต้องการ");
    EXPECT_EQ(w->dbc1->itemText(0), "10บรรทัด");
    EXPECT_EQ(w->dbc1->itemText(8), "400บรรทัด");
    EXPECT_EQ(shown(), "QLabel QComboBox");
    EXPECT_EQ(form->transfer().autoSendMode(), "1");
    EXPECT_EQ(p->services->dialogs.count(), 0);
}

TEST_F(AutoSend, ChoosingARowCountKeepsItAndTheFormUsesItAtOnce)
{
    open("1", "100");
    w->dbc1->setCurrentIndex(8);
    // The handler is called directly, so the test does not rest on which signal reaches it. Item
    // 8, "400บรรทัด", is stored as the bare number 400.
    w->dbc1Change();
    EXPECT_EQ(stored("back7"), "400");
    EXPECT_EQ(form->transfer().autoSendMinRows(), 400);
    EXPECT_EQ(w->Label2->text(), "ค่าเริ่มต้น=400บรรทัด");
}

TEST_F(AutoSend, EachChoiceStoresItsModeAndShowsItsControls)
{
    // The two counts differ, so 120 in Edit1 can only come from back22. The modes do not follow
    // the button order: r1 stores 1, r2 stores 0, r3 stores 2.
    open("1", "100", "120");
    w->r2->setChecked(true);
    EXPECT_EQ(stored("back6"), "0");
    EXPECT_EQ(form->transfer().autoSendMode(), "0");
    EXPECT_EQ(shown(), "QLineEdit QPushButton");
    EXPECT_EQ(w->Edit1->text(), "120");

    w->r3->setChecked(true);
    EXPECT_EQ(stored("back6"), "2");
    EXPECT_EQ(form->transfer().autoSendMode(), "2");
    EXPECT_EQ(shown(), "");

    w->r1->setChecked(true);
    EXPECT_EQ(stored("back6"), "1");
    EXPECT_EQ(shown(), "QLabel QComboBox");
}

TEST_F(AutoSend, AnUnknownModeTicksNothing)
{
    // Opening the window must not replace a mode it does not know.
    open("7");
    EXPECT_FALSE(w->r1->isChecked() || w->r2->isChecked() || w->r3->isChecked());
    EXPECT_EQ(stored("back6"), "7");
}

TEST_F(AutoSend, TheAskingRowCountTakesWholeNumbersFromOneOnly)
{
    open("0");
    for (const char* bad : {"", "0", "-5", "abc", "1.5", "12x"}) {
        p->services->dialogs.clear();
        w->Edit1->setText(QString::fromLatin1(bad));
        w->Button1Click();
        EXPECT_EQ(p->services->dialogs.count("beep"), 1) << bad;
        EXPECT_EQ(stored("back22"), "50") << bad;
    }
    p->services->dialogs.clear();
    // Spaces around the number are accepted and not stored.
    w->Edit1->setText(QStringLiteral(" 120 "));
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    EXPECT_EQ(stored("back22"), "120");
    EXPECT_EQ(p->services->dialogs.texts(), QStringList{"บันทึกค่าเรียบร้อย"});
}

TEST_F(AutoSend, ClosingTheWindowEndsTheProgram)
{
    open("1");
    w->close();
    // The fake records the kill, so the test process lives on.
    EXPECT_EQ(p->services->processes.killed, QStringList{shell::app().ExeFileName});
    EXPECT_EQ(Tautosent::instance(), nullptr);
}

} // namespace
