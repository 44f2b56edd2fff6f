// The LAN transfer from a client's entry form into the server's file, on one machine: the server's program folder
// reached through the share root, the client's real entry form, both real database files.
#include "lan/transferengine.h"
#include "entry/tdelform.h"
#include "lan/transfercontroller.h"
#include "tests/entry/transfer_support.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using entry::Tfminput;
using entrytest::Bet;
using entrytest::Lan;
using entrytest::Program;
using entrytest::bets;
using entrytest::key;
using entrytest::rowsIn;
using entrytest::run;

namespace {

const QString kCaption = QStringLiteral("การถ่ายโอนข้อมูล");

QStringList timedTexts(const platform::TestDialogs& d)
{
    QStringList out;
    for (const platform::Box& b : d.boxes)
        if (b.kind == QLatin1String("timed"))
            out << b.text + QLatin1Char('|') + b.caption + QLatin1Char('|') + QString::number(b.ms);
    return out;
}

// Runs act once, when the progress of the transfer first reaches percent or more.
void atProgress(Tfminput& f, int percent, std::function<void()> act)
{
    auto done = std::make_shared<bool>(false);
    QObject::connect(f.pg1, &QProgressBar::valueChanged, f.pg1, [=](int v) {
        if (v >= percent && !*done) {
            *done = true;
            act();
        }
    });
}

// The copy runs on a thread of its own while the form answers: its end is waited for.
void waitForTheTransfer()
{
    EXPECT_TRUE(QTest::qWaitFor([] { return !lan::transfer::state().running; }, 30000));
}

void sendAndWait(Tfminput& f)
{
    f.transfer().send();
    waitForTheTransfer();
}

void autoSendAndWait(Tfminput& f)
{
    f.transfer().autoSendTick();
    waitForTheTransfer();
}

// The bet summary of a book against a fresh grouping of its tball: per kind and number, and per kind (a kind's row
// that outlived its last bet stays at nothing).
void expectSummaryInStep(const std::function<QString(const QString&)>& read, const char* book)
{
    SCOPED_TRACE(book);
    const QString amount = QStringLiteral("CASE substr(codeins, 1, 1) WHEN 'h' THEN coalesce(h, 0) WHEN 't' THEN "
                                          "coalesce(t, 0) WHEN 'l' THEN coalesce(l, 0) ELSE 0 END");
    const auto listed = [&](const QString& rows) {
        return read(QStringLiteral("select coalesce(group_concat(r, ' '), '') from (%1)").arg(rows));
    };
    EXPECT_EQ(listed(QStringLiteral("select codeins || ':' || num || ':' || printf('%.2f', a) || ':' || n as r from "
                                    "tballsum order by codeins, num")),
              listed(QStringLiteral("select coalesce(codeins, '') || ':' || coalesce(num, '') || ':' || "
                                    "printf('%.2f', sum(%1)) || ':' || count(*) as r from tball group by "
                                    "coalesce(codeins, ''), coalesce(num, '') order by coalesce(codeins, ''), "
                                    "coalesce(num, '')")
                         .arg(amount)));
    EXPECT_EQ(listed(QStringLiteral("select codeins || ':' || printf('%.2f', a) || ':' || n as r from tballkind "
                                    "where n <> 0 or a <> 0 order by codeins")),
              listed(QStringLiteral("select coalesce(codeins, '') || ':' || printf('%.2f', sum(%1)) || ':' || "
                                    "count(*) as r from tball group by coalesce(codeins, '') order by coalesce(codeins, '')")
                         .arg(amount)));
}

// ---- by hand ------------------------------------------------------------------------------------------------------

TEST(LanTransfer, ByHandTwoRowsMoveToTheServerAndLeaveTheClient)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), {{"123", 10, 20, 30, "h3"}, {"45", 5, 0, 0, "h2", "ลูกค้า2"}});
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    QString lockDuring;
    atProgress(f, 50, [&] { lockDuring = lan.onServer("select comname || ':' || total || ':' || length(ref1) from ref"); });

    QTest::mouseClick(f.tran, Qt::LeftButton);
    waitForTheTransfer();

    const QString sent = QStringLiteral("123:10:20:30:h3:ลูกค้า1 45:5:0:0:h2:ลูกค้า2");
    EXPECT_EQ(rowsIn(*lan.server(), "tball"), sent);
    EXPECT_EQ(rowsIn(*lan.server(), "tballcus"), sent);
    EXPECT_EQ(rowsIn(*lan.local(), "tballsent"), sent);
    // Each copy knows when it was sent.
    EXPECT_EQ(lan.onClient("select count(*) from tballsent where time glob "
                           "'[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'"),
              "2");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballcus"), "00");
    // The server's own totals follow the rows that arrived.
    EXPECT_EQ(lan.onServer("select cast(a as int) from tballsum where codeins = 'h3' and num = '123'"), "10");
    // The lock: this PC's address and the row count while the rows go, nothing after.
    EXPECT_EQ(lockDuring, "192.168.1.10:2:8");
    EXPECT_EQ(lan.onServer("select count(*) from ref") + lan.onServer("select count(*) from tballrecv"), "00");
    EXPECT_EQ(lan.onServer("select back4 from backc"), "1");
    // The copy before the transfer holds the rows as they were.
    const QString copy = lan.client->folder.file(QStringLiteral("dbbackup/SL001.mde"));
    ASSERT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(testsupport::readText(*db::Connection::openReadOnlyFile(copy), "select count(*) from tball"), "2");

    EXPECT_EQ(timedTexts(ts.dialogs),
              QStringList{QStringLiteral("การถ่ายโอนข้อมูลจำนวน2แถวไปยังSERVERสำเร็จ|") + kCaption + QStringLiteral("|6000")});
    EXPECT_EQ(ts.dialogs.count("message"), 0) << ts.dialogs.texts().join("|").toStdString();
    EXPECT_TRUE(ts.clock.pauses.contains(2000));
    // The arrival is flagged half way (two rows: once) and at the end, each time with the beep.
    EXPECT_EQ(ts.sounds.played.count(QStringLiteral("sound\\beep.wav")), 2);
    EXPECT_TRUE(f.tran->isEnabled());
    EXPECT_TRUE(f.transfer().autoSendArmed());
    EXPECT_EQ(f.Label16->text(), "0");
}

TEST(LanTransfer, ThreeRowsFlagTheArrivalOnlyAtTheEnd)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(3));
    lan.services().sounds.played.clear();
    sendAndWait(f);
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "3");
    EXPECT_EQ(lan.services().sounds.played.count(QStringLiteral("sound\\beep.wav")), 1);
}

TEST(LanTransfer, TheEndOfATransferLeavesAnotherClientsLock)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(4));
    // Another client takes the lock while this transfer runs (its check came before this one's lock), once the
    // server has committed the rows.
    atProgress(f, 70, [&] {
        run(*lan.server(), "insert into ref (ref1, comname, total) values ('77777777', '192.168.1.77', '9')");
    });
    sendAndWait(f);
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "4");
    EXPECT_EQ(lan.onServer("select group_concat(ref1 || ':' || comname) from ref"), "77777777:192.168.1.77");
}

TEST(LanTransfer, KeyedRowsGoAsTheyWereKeyed)
{
    Lan lan;
    Tfminput& f = lan.client->openActive();
    entrytest::play(f, "F1 123 Enter 50 Enter");
    ASSERT_EQ(lan.onClient("select count(*) from tball"), "6");
    sendAndWait(f);
    EXPECT_EQ(lan.onServer("select group_concat(num || ':' || cast(h as int) || ':' || codeins || ':' || cus, ' ') "
                           "from (select * from tball order by id)"),
              "123:50:h3:แบบรวม 132:50:h3:แบบรวม 213:50:h3:แบบรวม 231:50:h3:แบบรวม 312:50:h3:แบบรวม 321:50:h3:แบบรวม");
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "0");
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 0);
}

// Entries keyed while the rows go stay on this PC for the next transfer: none is lost, none sent twice.
TEST(LanTransfer, RowsKeyedWhileATransferRunsGoWithTheNextOne)
{
    Lan lan;
    Tfminput& f = lan.client->openActive();
    // More rows than one step of the copy, so that the local book is given up in several steps.
    key(*lan.local(), bets(12000, 1000));
    // An entry while the server takes the rows, another while the local book gives them up.
    const auto keyEntry = [&](const char* keys) {
        f.num->setFocus(); // the click on the send button took it
        entrytest::play(f, QString::fromLatin1(keys));
    };
    atProgress(f, 30, [&] { keyEntry("F1 123 Enter 50 Enter"); });
    atProgress(f, 75, [&] { keyEntry("F1 456 Enter 20 Enter"); });

    QTest::mouseClick(f.tran, Qt::LeftButton);
    waitForTheTransfer();

    EXPECT_EQ(lan.onServer("select count(*) from tball") + QLatin1Char('/') + lan.onServer("select count(*) from tballcus"),
              "12000/12000");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + QLatin1Char('/') + lan.onClient("select count(*) from tballcus") +
                  QLatin1Char('/') + lan.onClient("select count(*) from tballsent"),
              "12/12/12000");
    EXPECT_EQ(lan.onClient("select group_concat(distinct cast(h as int)) from tball"), "50,20");
    // Both books' summaries, taken down and up a step at a time, are what their rows give.
    const auto onClient = [&](const QString& sql) { return lan.onClient(sql); };
    const auto onServer = [&](const QString& sql) { return lan.onServer(sql); };
    expectSummaryInStep(onClient, "the client, the entries keyed meanwhile left");
    expectSummaryInStep(onServer, "the server after the first transfer");

    sendAndWait(f);
    EXPECT_EQ(lan.onServer("select count(*) || '/' || count(distinct num || cus || h) from tball"), "12012/12012");
    EXPECT_EQ(lan.onServer("select count(*) from tball where h in (50, 20) and cus = 'แบบรวม'"), "12");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballcus"), "00");
    EXPECT_EQ(lan.onClient("select count(*) from tballsent"), "12012");
    EXPECT_EQ(lan.onServer("select count(*) from ref") + lan.onServer("select count(*) from tballrecv"), "00");
    expectSummaryInStep(onClient, "the client emptied");
    expectSummaryInStep(onServer, "the server after the second transfer");
}

// A row deleted while it is being sent would be on the server all the same: the deletion waits for the transfer.
TEST(LanTransfer, ADeletionWhileTheRowsGoIsRefusedAndLosesNothing)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(3));
    f.RefreshAfterEntry();
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    ts.dialogs.answer(platform::Answer::Yes);
    QStringList during;
    atProgress(f, 30, [&] {
        QTableView* grid = f.grids().DBGrid1;
        const QModelIndex first = f.grids().gridModel1->index(0, 0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        entry::Tdelform* d = entry::Tdelform::instance();
        ASSERT_NE(d, nullptr);
        QTest::mouseClick(d->r1, Qt::LeftButton);
        QTest::mouseClick(d->Button1, Qt::LeftButton);
        during = ts.dialogs.texts();
        d->close();
    });

    QTest::mouseClick(f.tran, Qt::LeftButton);
    waitForTheTransfer();

    ASSERT_FALSE(during.isEmpty());
    EXPECT_EQ(during.last(), "กำลังถ่ายโอนข้อมูล กรุณาลบข้อมูลเมื่อการถ่ายโอนเสร็จแล้ว");
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "3");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballsent"), "03");
}

// The server's folder reached through a share that goes away (the share a link to the server's folder, as a
// mount is): the check that the file is there comes before anything is sent, wherever the send has got to; the
// box after the share is back counts only the rows new on the server.
struct ShareCase {
    const char* name;
    int percent; // the share goes when the bar reaches this after the checks (-1: before the send)
    QString message;
};

class ShareGone : public ::testing::TestWithParam<ShareCase> {};

TEST_P(ShareGone, NothingReachesTheServerAndTheNextSendCountsTheNewRows)
{
    const ShareCase& c = GetParam();
    Lan lan;
    const QString share = lan.serverFolder();
    const QString real = lan.root.path() + QStringLiteral("/server-disk");
    ASSERT_TRUE(QFile::rename(share, real));
    ASSERT_TRUE(QFile::link(real, share));
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(3));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    const auto removeShare = [&] { ASSERT_TRUE(QFile::remove(share)); };
    if (c.percent < 0) {
        removeShare();
    } else {
        // After the probe and the checks the bar starts again from nothing; the share goes once.
        auto checked = std::make_shared<bool>(false), gone = std::make_shared<bool>(false);
        QObject::connect(f.pg1, &QProgressBar::valueChanged, f.pg1, [=](int v) {
            if (v == 4)
                *checked = true;
            else if (*checked && !*gone && v >= c.percent) {
                *gone = true;
                removeShare();
            }
        });
    }

    QTest::mouseClick(f.tran, Qt::LeftButton);
    waitForTheTransfer();

    EXPECT_EQ(ts.dialogs.texts(), QStringList{c.message});
    EXPECT_TRUE(timedTexts(ts.dialogs).isEmpty());
    const auto onDisk = [&](const char* sql) {
        return testsupport::readText(*db::Connection::openReadOnlyFile(real + QStringLiteral("/db/quibrel.mde")),
                                     QString::fromLatin1(sql));
    };
    EXPECT_EQ(onDisk("select count(*) from tball") + onDisk("select count(*) from tballcus") +
                  onDisk("select count(*) from tballrecv"),
              "000");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballsent"), "30");
    EXPECT_TRUE(f.tran->isEnabled());

    // The share is back; meanwhile another entry.
    ASSERT_TRUE(QFile::link(real, share));
    key(*lan.local(), bets(2, 500));
    ts.dialogs.clear();
    sendAndWait(f);
    EXPECT_EQ(timedTexts(ts.dialogs),
              QStringList{QStringLiteral("การถ่ายโอนข้อมูลจำนวน5แถวไปยังSERVERสำเร็จ|") + kCaption + QStringLiteral("|6000")});
    EXPECT_EQ(onDisk("select count(*) || '/' || count(distinct num) from tball"), "5/5");
    EXPECT_EQ(onDisk("select count(*) from ref") + onDisk("select count(*) from tballrecv"), "00");
}

const QString kFailedNoFile = QStringLiteral("ถ่ายโอนข้อมูลไปยังSERVERไม่สำเร็จ ข้อมูลยังอยู่ที่เครื่องนี้ครบทุกแถว กรุณาถ่ายโอนใหม่\n"
                                             "ไม่พบไฟล์ข้อมูลที่เครื่องSERVER หรือไฟล์ถูกเปลี่ยนระหว่างการถ่ายโอน");

INSTANTIATE_TEST_SUITE_P(
    Moments, ShareGone,
    ::testing::Values(ShareCase{"beforeTheSend", -1, QStringLiteral("ERROR2ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบSERVER")},
                      ShareCase{"afterTheChecks", 0, kFailedNoFile},
                      ShareCase{"onceTheLocalRowsAreRead", 1, kFailedNoFile},
                      ShareCase{"whileTheServerTakesTheRows", 50, kFailedNoFile}),
    [](const auto& info) { return std::string(info.param.name); });

struct StaleLockCase {
    const char* name;
    platform::Answer answer;
    bool sent;
};

class StaleLock : public ::testing::TestWithParam<StaleLockCase> {};

TEST_P(StaleLock, TheClerkIsAskedAndDecides)
{
    const StaleLockCase& c = GetParam();
    Lan lan;
    Tfminput& f = lan.client->open();
    run(*lan.server(), "insert into ref (ref1, comname, total) values ('0A1B2C3D', '192.168.1.99', '5')");
    key(*lan.local(), bets(2));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    ts.dialogs.answer(c.answer);

    sendAndWait(f);

    ASSERT_GE(ts.dialogs.count(), 1);
    EXPECT_EQ(ts.dialogs.boxes.first().text, "ไม่มี-เครื่องอื่น กำลังส่ง ข้อมูลใช่หรือไม่ ?");
    EXPECT_EQ(ts.dialogs.boxes.first().buttons, platform::Buttons::YesNo);
    if (c.sent) {
        EXPECT_EQ(lan.onServer("select count(*) from tball"), "2");
        EXPECT_EQ(lan.onServer("select count(*) from ref"), "0");
        EXPECT_EQ(lan.onClient("select count(*) from tball"), "0");
    } else {
        EXPECT_EQ(ts.dialogs.lastText(), "ไม่สามารถถ่ายโอนข้อมูลได้เพราะ เครื่อง 192.168.1.99 กำลังถ่ายโอน");
        EXPECT_EQ(ts.dialogs.last().boxKind, platform::BoxKind::Error);
        EXPECT_EQ(lan.onServer("select group_concat(ref1 || ':' || comname || ':' || total) from ref"),
                  "0A1B2C3D:192.168.1.99:5");
        EXPECT_EQ(lan.onServer("select count(*) from tball"), "0");
        EXPECT_EQ(lan.onClient("select count(*) from tball"), "2");
    }
    EXPECT_TRUE(f.tran->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Answers, StaleLock,
                         ::testing::Values(StaleLockCase{"No", platform::Answer::No, false},
                                           StaleLockCase{"Yes", platform::Answer::Yes, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanTransfer, ARowWithoutItsNumberStopsTheTransferBeforeTheServerIsTouched)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), {{"123", 10}, {"", 5}, {"7", 0, 0, 3, "l1"}});
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();

    sendAndWait(f);

    EXPECT_EQ(ts.dialogs.lastText(), "ไม่สามารถถ่ายโอนข้อมูลได้เพราะมีข้อมูลผิดพลาดที่ลำดับข้อมูลที่2");
    EXPECT_EQ(ts.dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_EQ(lan.onServer("select count(*) from tball") + lan.onServer("select count(*) from ref"), "00");
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "3");
    EXPECT_EQ(lan.onClient("select count(*) from tballsent"), "0");
    // The clerk corrects the row and sends again.
    EXPECT_TRUE(f.tran->isEnabled());
}

// ---- automatically ------------------------------------------------------------------------------------------------

TEST(LanTransfer, AutomaticSendingStartsAboveTheRowCountOnly)
{
    Lan lan([](db::Connection& c) { run(c, "update backc set back6 = '1', back7 = '10'"); });
    Tfminput& f = lan.client->open();
    platform::TestServices& ts = lan.services();
    key(*lan.local(), bets(10));
    ts.dialogs.clear();

    f.transfer().pollTick();
    EXPECT_FALSE(f.transfer().autoSendArmed());
    autoSendAndWait(f);
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "0");
    EXPECT_EQ(ts.dialogs.count(), 0) << ts.dialogs.texts().join("|").toStdString();

    key(*lan.local(), bets(1, 999));
    f.transfer().pollTick();
    EXPECT_TRUE(f.transfer().autoSendArmed());
    QString totalDuring = QStringLiteral("-");
    atProgress(f, 50, [&] { totalDuring = lan.onServer("select coalesce(total, '<none>') from ref"); });
    autoSendAndWait(f);

    EXPECT_EQ(lan.onServer("select count(*) from tball"), "11");
    EXPECT_EQ(lan.onServer("select count(distinct num) from tballcus"), "11");
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "0");
    EXPECT_EQ(lan.onClient("select count(*) from tballsent"), "11");
    EXPECT_EQ(lan.onServer("select count(*) from ref"), "0");
    EXPECT_EQ(lan.onServer("select back4 from backc"), "1");
    // An automatic transfer names no row count in its lock.
    EXPECT_EQ(totalDuring, "<none>");
    EXPECT_EQ(timedTexts(ts.dialogs),
              QStringList{QStringLiteral("การถ่ายโอนข้อมูลจำนวน11แถวไปยังSERVERเรียบร้อยเลขลำดับสุดท้ายที่ส่งคือเลข999"
                                         "จำนวนตารางที่ตรวจสอบคือ10บรรทัด|") +
                          kCaption + QStringLiteral("|6000")});
    EXPECT_TRUE(ts.sounds.played.contains(QStringLiteral("sound\\sound.wav")));
    EXPECT_TRUE(f.transfer().autoSendArmed());
    EXPECT_EQ(f.Label16->text(), "0");
}

TEST(LanTransfer, AnotherClientsTransferMakesTheAutomaticOneWait)
{
    Lan lan([](db::Connection& c) { run(c, "update backc set back6 = '1', back7 = '10'"); });
    Tfminput& f = lan.client->open();
    platform::TestServices& ts = lan.services();
    key(*lan.local(), bets(12));
    // Another client holds the lock meanwhile.
    const db::FileRef server = db::File::of(lan.server());
    ASSERT_TRUE(lan::transfer::takeLock(server, QStringLiteral("FFFF0000"), QStringLiteral("192.168.1.77"), 40, false).taken);
    ts.dialogs.clear();
    f.transfer().pollTick();
    autoSendAndWait(f);
    EXPECT_EQ(ts.dialogs.lastText(), "ไม่สามารถถ่ายโอนข้อมูลได้เพราะ เครื่อง 192.168.1.77 กำลังถ่ายโอน");
    EXPECT_FALSE(f.transfer().autoSendArmed());
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "0");
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "12");

    // Its transfer ends: the poll switches the sending on again, and the rows go.
    lan::transfer::releaseLock(server, QStringLiteral("FFFF0000"));
    f.transfer().pollTick();
    EXPECT_TRUE(f.transfer().autoSendArmed());
    autoSendAndWait(f);
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "12");
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "0");
}

// ---- an unreachable server ----------------------------------------------------------------------------------------

TEST(LanTransfer, AnUnreachableServerKeepsTheRowsAndTheButtonOn)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    run(*lan.server(), "delete from \"2hh\"");
    run(*lan.server(), "delete from tballsave2");
    key(*lan.local(), bets(3));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();

    sendAndWait(f);

    EXPECT_EQ(ts.dialogs.texts(), QStringList{"ERROR2ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบSERVER"});
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "3");
    EXPECT_EQ(lan.onServer("select count(*) from tball") + lan.onServer("select count(*) from ref"), "00");
    EXPECT_TRUE(f.tran->isEnabled());
    EXPECT_FALSE(f.transfer().autoSendArmed());
}

struct ProbeCase {
    const char* name;
    const char* emptied; // the server's tables emptied
    int rows;            // local rows; more than 10 start a transfer
    bool sent;
    bool warned;
};

class AutomaticProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(AutomaticProbe, EitherTableWithRowsIsEnoughToSendAndEitherEmptyWarns)
{
    const ProbeCase& c = GetParam();
    Lan lan([](db::Connection& db) { run(db, "update backc set back6 = '1', back7 = '10'"); });
    Tfminput& f = lan.client->open();
    for (const QString& table : QString::fromLatin1(c.emptied).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        run(*lan.server(), QStringLiteral("delete from ") + db::quoted(table));
    key(*lan.local(), bets(c.rows));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();

    autoSendAndWait(f);

    EXPECT_EQ(lan.onServer("select count(*) from tball"), c.sent ? QString::number(c.rows) : QStringLiteral("0"));
    const QString warning = QStringLiteral("ไม่สามารถถ่ายโอนข้อมูลได้กรุณาตรวจสอบการเชื่อมต่อกับSERVER");
    EXPECT_EQ(ts.dialogs.texts().count(warning), c.warned ? 1 : 0) << ts.dialogs.texts().join("|").toStdString();
    if (c.warned) {
        EXPECT_EQ(f.Label1->text(), warning);
        EXPECT_EQ(f.Label4->text(), "กรุณาตรวจสอบการเชื่อมต่อกับSERVER");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutomaticProbe,
    ::testing::Values(ProbeCase{"bothFilled", "", 11, true, false}, ProbeCase{"bothFilledFewRows", "", 5, false, false},
                      ProbeCase{"no2hh", "2hh", 11, true, false}, ProbeCase{"no2hhFewRows", "2hh", 5, false, true},
                      ProbeCase{"neither", "2hh tballsave2", 11, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LanTransfer, ConnectionWarningsStopShowingBoxesAfterTheFourth)
{
    Lan lan([](db::Connection& c) { run(c, "update backc set back6 = '1', back7 = '10'"); });
    Tfminput& f = lan.client->open();
    QFile::remove(lan.serverFile());
    key(*lan.local(), bets(11));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    for (int i = 0; i < 6; ++i)
        autoSendAndWait(f);
    EXPECT_EQ(ts.dialogs.count("message"), 4);
    EXPECT_EQ(f.Label4->text(), "กรุณาตรวจสอบการเชื่อมต่อกับSERVER");
    EXPECT_EQ(lan.onClient("select count(*) from tball"), "11");
}

// ---- a transfer interrupted half way ------------------------------------------------------------------------------

struct BreakCase {
    const char* name;
    // What happens at this point of the transfer, and how it is mended before the clerk sends again; held keeps
    // a connection of a peer meanwhile.
    int percent;
    std::function<void(Lan&, std::shared_ptr<db::Connection>& held)> interrupt, mend;
    int freshOnRetry; // the rows the second transfer's box counts: those new on the server
};

class Interrupted : public ::testing::TestWithParam<BreakCase> {};

TEST_P(Interrupted, LosesNothingAndSendsNothingTwice)
{
    const BreakCase& c = GetParam();
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(4));
    const QString before = lan.root.path() + QStringLiteral("/before.mde");
    ASSERT_TRUE(QFile::copy(lan.serverFile(), before));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    std::shared_ptr<db::Connection> held;
    atProgress(f, c.percent, [&] { c.interrupt(lan, held); });

    sendAndWait(f);

    EXPECT_EQ(ts.dialogs.count(), 1) << ts.dialogs.texts().join("|").toStdString();
    EXPECT_TRUE(ts.dialogs.lastText().startsWith(QStringLiteral("ถ่ายโอนข้อมูลไปยังSERVERไม่สำเร็จ")))
        << ts.dialogs.lastText().toStdString();
    EXPECT_EQ(ts.dialogs.last().boxKind, platform::BoxKind::Error);
    EXPECT_TRUE(timedTexts(ts.dialogs).isEmpty());
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballcus") +
                  lan.onClient("select count(*) from tballsent"),
              "440");
    EXPECT_TRUE(f.tran->isEnabled());

    c.mend(lan, held);
    ts.dialogs.clear();
    sendAndWait(f);

    EXPECT_EQ(lan.onServer("select group_concat(num || ':' || cast(h as int), ' ') from (select * from tball order by id)"),
              "100:1 101:2 102:3 103:4");
    EXPECT_EQ(lan.onServer("select count(*) from tballcus"), "4");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballsent"), "04");
    EXPECT_EQ(lan.onServer("select count(*) from ref") + lan.onServer("select count(*) from tballrecv"), "00");
    EXPECT_EQ(timedTexts(ts.dialogs),
              QStringList{QStringLiteral("การถ่ายโอนข้อมูลจำนวน%1แถวไปยังSERVERสำเร็จ|").arg(c.freshOnRetry) + kCaption +
                          QStringLiteral("|6000")})
        << ts.dialogs.texts().join("|").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Interrupted,
    ::testing::Values(
        // A peer reads the server's file and does not let go: the rows cannot be committed.
        BreakCase{"serverHeldByAPeer", 50,
                  [](Lan& lan, std::shared_ptr<db::Connection>& held) {
                      held = db::Connection::openReadOnly(db::jetConnectionString(lan.serverFile()));
                      held->begin();
                      db::scalar(*held, QStringLiteral("select count(*) from tball"));
                  },
                  [](Lan&, std::shared_ptr<db::Connection>& held) { held.reset(); }, 4},
        // Removed, and put back from the copy taken before: nothing went into the removed file either.
        BreakCase{"removed", 50, [](Lan& lan, auto&) { ASSERT_TRUE(QFile::remove(lan.serverFile())); },
                  [](Lan& lan, auto&) { ASSERT_TRUE(QFile::copy(lan.root.path() + "/before.mde", lan.serverFile())); },
                  4},
        // Moved away and back: the copy saw its file go and committed nothing.
        BreakCase{"movedAwayAndBack", 50,
                  [](Lan& lan, auto&) { ASSERT_TRUE(QFile::rename(lan.serverFile(), lan.serverFile() + ".away")); },
                  [](Lan& lan, auto&) { ASSERT_TRUE(QFile::rename(lan.serverFile() + ".away", lan.serverFile())); }, 4},
        // The server takes every row, then the client's own file refuses to give them up (another writer holds
        // it): they are on both files until the next transfer, which only takes them off the client.
        BreakCase{"clientRefusesAfterTheServerTookTheRows", 70,
                  [](Lan& lan, std::shared_ptr<db::Connection>& held) {
                      held = db::Connection::openPrivate(db::jetConnectionString(lan.client->folder.file("db/quibrel.mde")));
                      held->begin(true);
                  },
                  [](Lan&, std::shared_ptr<db::Connection>& held) { held.reset(); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The local book gives up many rows with its kind indexes off; one left half way by a writer that would not let go
// keeps every row it has not moved, and the next transfer moves them and puts the indexes back.
TEST(LanTransfer, ALocalBookLeftHalfWayKeepsItsRowsAndGetsItsIndexesBack)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(12000, 1000));
    const auto indexes = [&] {
        return lan.onClient("select count(*) from sqlite_master where type = 'index' and name in ('tball_kind', "
                            "'tballcus_kind')");
    };
    QString indexesDuring;
    std::shared_ptr<db::Connection> held;
    atProgress(f, 72, [&] {
        indexesDuring = indexes();
        held = db::Connection::openPrivate(db::jetConnectionString(lan.client->folder.file("db/quibrel.mde")));
        held->begin(true);
    });
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();

    sendAndWait(f);

    EXPECT_EQ(indexesDuring, "0");
    EXPECT_TRUE(ts.dialogs.lastText().startsWith(QStringLiteral("ถ่ายโอนข้อมูลไปยังSERVERไม่สำเร็จ")))
        << ts.dialogs.lastText().toStdString();
    held.reset();
    EXPECT_EQ(lan.onServer("select count(*) from tball"), "12000");
    // Each row is either still here or in tballsent, never both.
    EXPECT_EQ(lan.onClient("select (select count(*) from tball) + (select count(*) from tballsent)"), "12000");
    EXPECT_NE(lan.onClient("select count(*) from tballsent"), "12000");

    ts.dialogs.clear();
    sendAndWait(f);
    EXPECT_EQ(lan.onServer("select count(*) || '/' || count(distinct num) from tball"), "12000/12000");
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballcus") +
                  QLatin1Char('/') + lan.onClient("select count(*) from tballsent"),
              "00/12000");
    EXPECT_EQ(lan.onServer("select count(*) from tballrecv"), "0");
    EXPECT_EQ(indexes(), "2");
    expectSummaryInStep([&](const QString& sql) { return lan.onClient(sql); }, "the client emptied");
}

// A server file that disappears while the rows go (removed, a copy put back in its place): one clear message,
// nothing half-written in the file that is there now, every row still on this PC.
TEST(LanTransfer, AServerFileThatDisappearsDuringATransferIsLeftAsItWas)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    key(*lan.local(), bets(4));
    const QString before = lan.root.path() + QStringLiteral("/before.mde");
    ASSERT_TRUE(QFile::copy(lan.serverFile(), before));
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    atProgress(f, 50, [&] {
        ASSERT_TRUE(QFile::remove(lan.serverFile()));
        ASSERT_TRUE(QFile::copy(before, lan.serverFile()));
    });

    sendAndWait(f);

    EXPECT_EQ(ts.dialogs.texts(),
              QStringList{QStringLiteral("ถ่ายโอนข้อมูลไปยังSERVERไม่สำเร็จ ข้อมูลยังอยู่ที่เครื่องนี้ครบทุกแถว กรุณาถ่ายโอนใหม่\n"
                                         "ไม่พบไฟล์ข้อมูลที่เครื่องSERVER หรือไฟล์ถูกเปลี่ยนระหว่างการถ่ายโอน")});
    const QString tables = QStringLiteral("select (select count(*) from tball) || (select count(*) from tballcus) || "
                                          "(select count(*) from tballrecv) || (select count(*) from ref) || "
                                          "(select back4 from backc)");
    EXPECT_EQ(lan.onServer(tables), testsupport::readText(*db::Connection::openReadOnlyFile(before), tables));
    EXPECT_FALSE(QFileInfo::exists(lan.serverFile() + QStringLiteral("-journal")));
    EXPECT_EQ(lan.onClient("select count(*) from tball") + lan.onClient("select count(*) from tballcus") +
                  lan.onClient("select count(*) from tballsent"),
              "440");
    EXPECT_TRUE(f.tran->isEnabled());
}

// ---- the server's side --------------------------------------------------------------------------------------------

TEST(LanPoll, TheServerShowsWhoSendsAndReloadsWhenRowsHaveArrived)
{
    Program p;
    Tfminput& f = p.open();
    platform::TestServices& ts = *p.services;
    auto c = p.folder.connect();

    f.transfer().pollTick();
    EXPECT_EQ(f.Label4->text(), "กำลังเตรียมข้อมูล");

    run(*c, "insert into ref (ref1, comname, total) values ('0A1B2C3D', '192.168.1.20', '2')");
    f.transfer().pollTick();
    EXPECT_EQ(f.Label4->text(), "192.168.1.20 ==>> 2 ##");
    run(*c, "update ref set total = null");
    f.transfer().pollTick();
    EXPECT_EQ(f.Label4->text(), "192.168.1.20 ==>>  ##");

    // A client's rows arrive with the flag: one reload with the arrival sound and a copy, then the flag is down.
    key(*c, bets(2));
    run(*c, "update backc set back4 = '1'");
    ts.sounds.played.clear();
    f.transfer().pollTick();
    EXPECT_EQ(ts.sounds.played, QStringList{"sound\\sound.wav"});
    EXPECT_TRUE(QFileInfo::exists(p.folder.file(QStringLiteral("dbbackup/L001.mde"))));
    EXPECT_EQ(p.read("select back4 from backc"), "0");
    EXPECT_EQ(f.grids().gridModel1->rowCount(), 2);
    EXPECT_EQ(f.Label16->text(), "2");
    ts.sounds.played.clear();
    f.transfer().pollTick();
    EXPECT_TRUE(ts.sounds.played.isEmpty());
}

TEST(LanPoll, TheClosedNumberCheckFollowsItsSetting)
{
    Program p;
    Tfminput& f = p.open();
    for (const auto& [stored, expected] : {std::pair{"1", true}, std::pair{"x", true}, std::pair{"", false},
                                          std::pair{"1", true}, std::pair{"0", false}}) {
        run(*p.folder.connect(), "update backc set back23 = ?", {QString::fromLatin1(stored)});
        f.transfer().pollTick();
        EXPECT_EQ(p.main->context().settings().closedNumberCheck, expected) << stored;
    }
}

TEST(LanPoll, AClientWithoutNetworkIsWarnedFourTimesWithItsCount)
{
    Lan lan;
    Tfminput& f = lan.client->open();
    lan.services().system.ip = QStringLiteral("127.0.0.1");
    lan.client->main->Timer3Timer();
    platform::TestServices& ts = lan.services();
    ts.dialogs.clear();
    for (int i = 0; i < 6; ++i)
        f.transfer().pollTick();
    const QString text = QStringLiteral("-กรุณาตรวจสอบอุปกรณ์การเชื่อมต่อ เช่นสายLan หรือการ์ดLanว่าได้ต่อไว้อย่างถูกต้องหรือไม่");
    EXPECT_EQ(ts.dialogs.texts(), (QStringList{"1" + text, "2" + text, "3" + text, "4" + text}));
}

TEST(LanTransfer, TheDeleteAfterSendingBoxIsKeptWithTheServersSettings)
{
    Lan lan([](db::Connection& c) { run(c, "update backc set back25 = '1'"); });
    run(*lan.server(), "update backc set back25 = '0'");
    Tfminput& f = lan.client->open();
    EXPECT_FALSE(f.chktran->isChecked());
    f.chktran->setChecked(true);
    EXPECT_EQ(lan.onServer("select back25 from backc"), "1");
    f.chktran->setChecked(false);
    EXPECT_EQ(lan.onServer("select back25 from backc"), "0");
    EXPECT_EQ(lan.onClient("select back25 from backc"), "1");
}

// ---- the sending identity -----------------------------------------------------------------------------------------

TEST(LanTransfer, EachProgramFolderSendsUnderAnIdentityOfItsOwn)
{
    testsupport::ProgramFolder a, b;
    platform::TestServices ts;
    const QString first = lan::transfer::sendingIdentity(*a.connect());
    EXPECT_EQ(first.size(), 25);
    EXPECT_EQ(lan::transfer::sendingIdentity(*a.connect()), first);
    EXPECT_EQ(testsupport::readText(*a.connect(), "select back16 from backc"), first);
    EXPECT_NE(lan::transfer::sendingIdentity(*b.connect()), first);
    // The same book copied to another computer is another sender.
    ts.system.name = QStringLiteral("PC2");
    EXPECT_NE(lan::transfer::sendingIdentity(*a.connect()), first);
}

} // namespace
