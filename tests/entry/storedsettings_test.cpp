// Settings an older, migrated or restored file can carry, met where the clerk meets them: the entry form's start.
#include "entry_support.h"
#include "entry/totalsmodel.h"
#include "entry/totalspanel.h"
#include "lan/transfercontroller.h"
#include "shell/tlogin2.h"

#include <QLabel>

using entry::Tfminput;
using entrytest::Program;

namespace {

QString boxesOf(const Program& p) { return p.services->dialogs.texts().join(QStringLiteral("|")); }

class BadServerName : public ::testing::TestWithParam<const char*> {};

// A LAN client whose stored server name could only lead outside the share root starts as one whose server is gone:
// one box, the send button disabled; keying goes to the local file.
TEST_P(BadServerName, StartsAsAClientWithoutItsServer)
{
    const QString folder = QString::fromLatin1(GetParam());
    Program p([&](db::Connection& c) {
        entrytest::run(c, "update cstr set cstr2 = ?, tran = '1'", {folder});
        // The LAN reset no longer offered; automatic sending of every waiting row.
        entrytest::run(c, "update backc set back20 = '1', back6 = '1', back7 = '0'");
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('12', 10, 'c', 'h2')");
    });
    // Each box stays open a while, the program's timers ticking behind it, as a real one does until OK is pressed.
    p.services->dialogs.onBox = [](const platform::Box&) { QTest::qWait(1500); };
    // The login, as at the program's start.
    auto* login = new shell::Tlogin2(p.main.get());
    login->show();
    login->Edit1->setText(QStringLiteral("6085"));
    QTest::keyClick(login->Edit1, Qt::Key_Return);
    QTest::qWait(3000);
    p.services->dialogs.onBox = {};
    ASSERT_NE(Tfminput::instance(), nullptr);
    Tfminput& f = *Tfminput::instance();
    // The ticks of the transfer's and the main window's timers, and the send button pressed.
    for (int i = 0; i < 3; ++i) {
        f.transfer().pollTick();
        f.transfer().autoSendTick();
        p.main->Timer1Timer();
        p.main->Timer3Timer();
    }
    QTest::mouseClick(f.tran, Qt::LeftButton);
    EXPECT_EQ(p.services->dialogs.count("message"), 1) << boxesOf(p).toStdString();
    EXPECT_EQ(p.services->dialogs.texts(),
              QStringList{QStringLiteral("ERROR1ไม่สามารถเชื่อมต่อกับเครื่อง") + folder.mid(2)});
    EXPECT_FALSE(f.tran->isEnabled());
    EXPECT_EQ(f.tran->text(), "ERROR- ");
    EXPECT_TRUE(p.main->context().serverOffline());
    EXPECT_EQ(f.session().context().workingFile()->connectionString(),
              p.main->context().localFile()->connectionString());
}

INSTANTIATE_TEST_SUITE_P(Names, BadServerName, ::testing::Values("\\\\..", "\\\\", "\\\\a/b", "\\\\a\\..\\b"),
                         [](const auto& info) { return std::to_string(info.index); });

// The recolouring timers tick on while a failure's box is open: the failure is shown once, not once a tick.
TEST(RecolouringFailure, IsShownOnceWhileItsBoxIsOpen)
{
    for (const bool afterTyping : {true, false}) {
        Program p;
        Tfminput& f = p.open();
        entry::TotalsPanel& t = f.totals();
        t.Timer8->setEnabled(false);
        // A damaged book: its bets and their summary gone.
        entrytest::run(*p.folder.connect(), "drop table tball");
        entrytest::run(*p.folder.connect(), "drop table if exists tballsum");
        p.services->dialogs.clear();
        p.services->dialogs.onBox = [](const platform::Box&) { QTest::qWait(2200); };
        if (afterTyping) {
            f.totalsModel->restartRecolourCountdown(1);
            t.Timer8->setEnabled(true);
        } else {
            t.Timer11->setEnabled(true);
        }
        QTest::qWait(1500);
        p.services->dialogs.onBox = {};
        EXPECT_EQ(p.services->dialogs.count("message"), 1) << afterTyping << " " << boxesOf(p).toStdString();
        EXPECT_FALSE(t.Timer8->enabled());
        EXPECT_FALSE(t.Timer11->enabled());
    }
}

// A keep limit stored as a word means no limit: no box at the start, the kind never marked over its limit.
TEST(KeepLimitAsText, MeansNoLimitAndRaisesNoBox)
{
    Program p([](db::Connection& c) {
        entrytest::run(c, "update change2 set h3 = 'ไม่อั้น', l2 = ''");
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('123', 600000, 'c', 'h3')");
        entrytest::run(c, "insert into tball (num, l, cus, codeins) values ('12', 600000, 'c', 'l2')");
        entrytest::run(c, "insert into tball (num, h, cus, codeins) values ('45', 600000, 'c', 'h2')");
    });
    Tfminput& f = p.open();
    f.totals().MarkOverLimitTotals();
    EXPECT_EQ(p.services->dialogs.count("message"), 0) << boxesOf(p).toStdString();
    EXPECT_FALSE(f.totalsModel->marked(db::BetKind::H3));
    EXPECT_FALSE(f.totalsModel->marked(db::BetKind::L2));
    EXPECT_EQ(f.totals().h3->palette().color(QPalette::Window), QColor(Qt::yellow));
    // A kind with a number for its limit is still marked.
    EXPECT_TRUE(f.totalsModel->marked(db::BetKind::H2));
    EXPECT_EQ(f.totals().h2->palette().color(QPalette::Window), QColor(Qt::red));
}

} // namespace
