// Three programs on one machine write one book: the server keys into its own file while two LAN clients key into
// theirs and send every second. Each program is this test program started again as a peer (DISABLED_LanPeer.Run),
// with its own program folder; the clients reach the server's folder through the share root. The result is the
// reliability figure of the LAN transfer: every row keyed is on the server, none twice.
#include "lan/menucommands.h"
#include "lan/transfercontroller.h"
#include "tests/entry/transfer_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

using entry::Tfminput;
using entrytest::run;

namespace {

// The peer's row: the customer names it uniquely (its program's tag and its number), so a row twice is seen.
void keyOne(db::Connection& c, const QString& tag, int n)
{
    db::Transaction t(c);
    const QVariantList row = {QStringLiteral("%1").arg(n % 1000, 3, 10, QLatin1Char('0')), 1 + n % 9,
                              QStringLiteral("%1-%2").arg(tag).arg(n), QStringLiteral("h3")};
    for (const char* table : {"tball", "tballcus"})
        run(c, QStringLiteral("insert into %1 (num, h, cus, codeins) values (?, ?, ?, ?)").arg(QLatin1String(table)), row);
    t.commit();
}

int count(db::Connection& c, const QString& sql) { return db::scalar(c, sql).toInt(); }

// One program of the figure, started by the test below; skipped when run any other way.
TEST(DISABLED_LanPeer, Run)
{
    const QString role = qEnvironmentVariable("QUIBREL_LAN_PEER");
    if (role.isEmpty())
        GTEST_SKIP() << "started only as a peer of LanProcesses";
    const QString folder = qEnvironmentVariable("QUIBREL_LAN_FOLDER");
    const QString tag = qEnvironmentVariable("QUIBREL_LAN_TAG");
    const int rows = qEnvironmentVariableIntValue("QUIBREL_LAN_ROWS");
    const int perSecond = qEnvironmentVariableIntValue("QUIBREL_LAN_RATE");
    const int phase = qEnvironmentVariableIntValue("QUIBREL_LAN_PHASE");
    const bool client = role == QLatin1String("client");

    shell::resetProgramState();
    platform::TestServices ts(folder);
    ts.printers.list = {QStringLiteral("Office")};
    ts.printers.defaultName = QStringLiteral("Office");
    entry::registerEntryForm();
    lan::registerLan();
    auto main = std::make_unique<shell::Tmain>();
    main->show();
    main->setEnabled(true);
    main->RecreateEntryForm();
    Tfminput* f = Tfminput::instance();
    ASSERT_NE(f, nullptr);
    auto book = db::Connection::open(db::jetConnectionString(folder + QStringLiteral("db/quibrel.mde")));

    // Keys at its rate; every second a client runs its automatic transfer, and each program its poll.
    QElapsedTimer clock;
    clock.start();
    int keyed = 0, entryWaits = 0;
    qint64 nextSecond = 1000 + phase;
    while (keyed < rows) {
        const int due = int(std::min<qint64>(rows, clock.elapsed() * perSecond / 1000));
        while (keyed < due) {
            try {
                keyOne(*book, tag, keyed);
                ++keyed;
            } catch (const db::DbError&) {
                ++entryWaits; // the server's file stayed locked too long: the entry is keyed again
                break;
            }
        }
        if (clock.elapsed() >= nextSecond) {
            nextSecond += 1000;
            if (client)
                f->transfer().autoSendTick();
            f->transfer().pollTick();
        }
        QTest::qWait(20);
    }
    if (client) {
        // What is left goes too.
        f->transfer().setAutoSendMinRows(0);
        QElapsedTimer left;
        left.start();
        while (count(*book, QStringLiteral("select count(*) from tball")) > 0 && left.elapsed() < 120000) {
            QTest::qWait(1000);
            f->transfer().autoSendTick();
        }
        EXPECT_EQ(count(*book, QStringLiteral("select count(*) from tball")), 0);
    }
    int sent = 0, busy = 0, failed = 0;
    for (const platform::Box& b : ts.dialogs.boxes) {
        sent += b.kind == QLatin1String("timed") ? 1 : 0;
        busy += b.text.endsWith(QStringLiteral(" กำลังถ่ายโอน")) ? 1 : 0;
        failed += b.text.contains(QStringLiteral("ไม่สำเร็จ")) ? 1 : 0;
    }
    std::printf("LANPEER %s keyed=%d transfers=%d busy=%d failed=%d waits=%d seconds=%.1f\n", qPrintable(tag), keyed,
                sent, busy, failed, entryWaits, clock.elapsed() / 1000.0);
    std::fflush(stdout);
    main.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Peer {
    QString role, tag, folder;
    int rows, perSecond;
    int phase; // milliseconds after the full second at which it sends
};

// Starts the peers on fresh program folders (the server's reachable as "\\SERVER"), waits for them and checks
// the server's book: every row keyed there once, the clients' books empty. Gives the peers' figure lines.
QStringList runPeers(const QList<Peer>& peers)
{
    QTemporaryDir root;
    EXPECT_TRUE(root.isValid());
    const QString serverFolder = root.path() + QStringLiteral("/SERVER/");
    QList<Peer> placed = peers;
    int keyed = 0;
    for (Peer& p : placed) {
        p.folder = p.role == QLatin1String("server") ? serverFolder : root.path() + QLatin1Char('/') + p.tag + QLatin1Char('/');
        keyed += p.rows;
        install::makeProgramFolder(p.folder);
        if (p.role == QLatin1String("client")) {
            auto c = db::Connection::open(db::jetConnectionString(p.folder + QStringLiteral("db/quibrel.mde")));
            run(*c, "update cstr set cstr2 = ?, tran = '1'", {QStringLiteral("\\\\SERVER")});
            run(*c, "update backc set back20 = '1', back6 = '1', back7 = '10'");
        }
    }

    QList<std::shared_ptr<QProcess>> running;
    for (const Peer& p : placed) {
        auto proc = std::make_shared<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUIBREL_LAN_PEER"), p.role);
        env.insert(QStringLiteral("QUIBREL_LAN_TAG"), p.tag);
        env.insert(QStringLiteral("QUIBREL_LAN_FOLDER"), p.folder);
        env.insert(QStringLiteral("QUIBREL_LAN_ROWS"), QString::number(p.rows));
        env.insert(QStringLiteral("QUIBREL_LAN_RATE"), QString::number(p.perSecond));
        env.insert(QStringLiteral("QUIBREL_LAN_PHASE"), QString::number(p.phase));
        env.insert(QStringLiteral("QUIBREL_SHARE_ROOT"), root.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        proc->setProcessEnvironment(env);
        proc->setProcessChannelMode(QProcess::MergedChannels);
        proc->start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=DISABLED_LanPeer.Run")});
        EXPECT_TRUE(proc->waitForStarted()) << qPrintable(proc->errorString());
        running.append(proc);
    }
    QStringList figures;
    static const QRegularExpression line(QStringLiteral("^LANPEER .*$"), QRegularExpression::MultilineOption);
    for (int i = 0; i < running.size(); ++i) {
        QProcess& proc = *running[i];
        EXPECT_TRUE(proc.waitForFinished(240000)) << "peer " << qPrintable(placed[i].tag) << " did not end";
        const QString out = QString::fromLocal8Bit(proc.readAll());
        EXPECT_EQ(proc.exitCode(), 0) << qPrintable(out);
        const QRegularExpressionMatch m = line.match(out);
        EXPECT_TRUE(m.hasMatch()) << qPrintable(out);
        figures << m.captured(0);
        EXPECT_TRUE(m.captured(0).contains(QStringLiteral(" keyed=%1 ").arg(placed[i].rows))) << qPrintable(m.captured(0));
    }

    auto book = db::Connection::open(db::jetConnectionString(serverFolder + QStringLiteral("db/quibrel.mde")));
    const int onServer = count(*book, QStringLiteral("select count(*) from tball"));
    const int distinct = count(*book, QStringLiteral("select count(distinct cus) from tball"));
    figures.prepend(QStringLiteral("LAN figure: %1 rows keyed on %2 programs, %3 rows on the server, %4 twice")
                        .arg(keyed)
                        .arg(placed.size())
                        .arg(onServer)
                        .arg(onServer - distinct));
    std::printf("%s\n", qPrintable(figures.join(QLatin1Char('\n'))));
    std::fflush(stdout);
    EXPECT_EQ(onServer, keyed);
    EXPECT_EQ(distinct, keyed);
    EXPECT_EQ(count(*book, QStringLiteral("select count(distinct cus) from tballcus")), keyed);
    EXPECT_EQ(count(*book, QStringLiteral("select count(*) from tballcus")), keyed);
    for (const Peer& p : placed)
        EXPECT_EQ(count(*book, QStringLiteral("select count(*) from tball where cus like '%1-%'").arg(p.tag)), p.rows)
            << qPrintable(p.tag);
    // The server's totals kept in step with every row, whoever wrote it.
    EXPECT_EQ(count(*book, QStringLiteral("select sum(n) from tballkind")), keyed);
    EXPECT_EQ(count(*book, QStringLiteral("select count(*) from ref")), 0);
    for (const Peer& p : placed) {
        if (p.role != QLatin1String("client"))
            continue;
        auto c = db::Connection::open(db::jetConnectionString(p.folder + QStringLiteral("db/quibrel.mde")));
        EXPECT_EQ(count(*c, QStringLiteral("select count(*) from tball")), 0) << qPrintable(p.tag);
        EXPECT_EQ(count(*c, QStringLiteral("select count(*) from tballsent")), p.rows) << qPrintable(p.tag);
    }
    return figures;
}

// The reliability figure.
TEST(LanProcesses, TenThousandRowsKeyedOnThreeProgramsArriveOnceEach)
{
    // Two clients started together would look at the lock at the same moment every second, and the one a little
    // later would always find the other's: their seconds start apart, as two clerks' PCs do.
    const QStringList figures = runPeers({{QStringLiteral("server"), QStringLiteral("S"), {}, 2000, 50, 0},
                                          {QStringLiteral("client"), QStringLiteral("A"), {}, 4000, 100, 0},
                                          {QStringLiteral("client"), QStringLiteral("B"), {}, 4000, 100, 500}});
    ::testing::Test::RecordProperty("figure", figures.join(QStringLiteral("; ")).toStdString());
}

// Both clients send in the same moment every second: one of them finds the other's lock and waits for its next
// turn; nothing is lost or doubled either way.
TEST(LanProcesses, TwoClientsSendingAtOnce)
{
    runPeers({{QStringLiteral("server"), QStringLiteral("S"), {}, 200, 50, 0},
              {QStringLiteral("client"), QStringLiteral("A"), {}, 600, 100, 0},
              {QStringLiteral("client"), QStringLiteral("B"), {}, 600, 100, 0}});
}

} // namespace
