// The machine's implementations, made directly (never through the accessors) and only where they cannot harm
// the machine: nothing here kills a process, changes the network or opens a program of the desktop.
#include "platform/desktop/desktop_services.h"
#include "platform/fakes/fakes.h"
#include "platform/system_services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs act on the first visible top-level widget of type T once it is up (the modal box of the running call).
template <class T>
void whenShown(std::function<void(T*)> act)
{
    // The timer ticks only while an event loop runs, which here is the nested loop of the modal
    // call. Callers therefore arm whenShown before the call that blocks, and whatever act captures
    // by reference must live until that call returns. The lambda holds copies of poll and act
    // because both outlast this function.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<T*>(w); box && box->isVisible()) {
                // Stopping comes before act, since act may process events itself and a further
                // tick would run it a second time. The timer is deleted later and not at once
                // because this lambda belongs to a connection of the timer that is still firing.
                poll->stop();
                poll->deleteLater();
                act(box);
                return;
            }
        }
    });
    poll->start();
}

// Polls for up to 10 seconds, processing events between sleeps of 20 ms. The last check decides
// the result, so a file that appears just at the deadline still counts. True means that the file
// exists, not that its content is complete.
bool waitForFile(const QString& path)
{
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(path) && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return QFileInfo::exists(path);
}

// ASSERT_TRUE returns from this helper alone: after a failed open the calling test is marked as
// failed but goes on running.
void writeExecutable(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // The execute bits are added to the permissions the file got when it was created, so reading
    // and writing stay as they were. The file is closed before that, which puts the script on disk
    // before a test starts it.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

TEST(LinuxProcesses, CountsThisProgramByItsFileNameInEveryForm)
{
    const QString path = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(path).fileName();
    const pid_t self = pid_t(QCoreApplication::applicationPid());
    EXPECT_GE(LinuxProcesses().countByName(name), 1);
    // Other copies of this test program may start or end meanwhile (ctest runs them in parallel): each form must
    // find this process, not a count taken at another moment.
    for (const QString& form : {name, name.toUpper(), name + QStringLiteral(".exe"), name.toUpper() + QStringLiteral(".EXE"), path})
        EXPECT_TRUE(LinuxProcesses::findByName(form).contains(self)) << qPrintable(form);
    EXPECT_EQ(LinuxProcesses().countByName(QStringLiteral("no-such-program-qbl.exe")), 0);
    // An empty name must match nothing, rather than count as part of every name.
    EXPECT_EQ(LinuxProcesses().countByName(QString()), 0);
}

TEST(LinuxProcesses, FindsAnotherProgramByName)
{
    // A copy of cat under a name of its own waits on its input and ends when that closes: nothing is killed.
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("QblCat"));
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("cat")), exe));
    QProcess child;
    child.start(exe, {});
    ASSERT_TRUE(child.waitForStarted());
    // The lookup differs from the file name both in case and by the added suffix, so one call
    // covers both rules. The list must hold the child's id and no other.
    EXPECT_EQ(LinuxProcesses::findByName(QStringLiteral("qblcat.EXE")), QList<pid_t>{pid_t(child.processId())});
    EXPECT_EQ(LinuxProcesses().countByName(exe), 1);
    // Closing the input gives cat its end of file, so it exits by itself. waitForFinished then
    // collects the ended child, and without that the count of 0 below could still meet it in the
    // process table.
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(LinuxProcesses().countByName(QStringLiteral("QblCat")), 0);
}

TEST(LinuxShell, StartsAProgramOfTheProgramFolderByItsWindowsName)
{
    QTemporaryDir dir;
    // Sets the temporary folder as the program folder, which is where the shell looks for relative
    // names. The shell under test is the real one, made directly, so the double that ts installs
    // is not used.
    TestServices ts(dir.path() + QLatin1Char('/'));
    // Writes its argument into a file named relative to its working folder, which must be the program folder.
    writeExecutable(dir.filePath(QStringLiteral("db/tool")), "#!/bin/sh\nprintf '%s' \"$1\" > started.txt\n");
    LinuxShell shell;
    // The name db\tool.exe has to reach the script db/tool. The argument holds Thai letters,
    // spaces and a semicolon: it must arrive as one piece, and a command line put together for sh
    // would split it at the semicolon.
    ASSERT_TRUE(shell.start(QStringLiteral("db\\tool.exe"), {QStringLiteral("ค่า ไทย; rm -rf x")})) << qPrintable(shell.lastError());
    ASSERT_TRUE(waitForFile(dir.filePath(QStringLiteral("started.txt"))));
    QFile out(dir.filePath(QStringLiteral("started.txt")));
    QDeadlineTimer deadline(10000);
    QByteArray written;
    // The redirection in the script creates started.txt before printf fills it, so the file can
    // exist and still be empty. The loop opens it afresh on each pass until it has content or 10
    // seconds are over.
    while (written.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(20);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        written = out.readAll();
        out.close();
    }
    EXPECT_EQ(QString::fromUtf8(written), QStringLiteral("ค่า ไทย; rm -rf x"));
}

TEST(LinuxShell, AMissingFileOrProgramFailsNamingIt)
{
    QTemporaryDir dir;
    TestServices ts(dir.path() + QLatin1Char('/'));
    LinuxShell linuxShell;
    Shell& shell = linuxShell;
    EXPECT_FALSE(shell.start(QStringLiteral("replace.exe")));
    // The message must hold the full native path that was tried, without .exe, and not just the
    // name that was asked for.
    EXPECT_TRUE(shell.lastError().contains(dir.filePath(QStringLiteral("replace")))) << qPrintable(shell.lastError());

    writeExecutable(dir.filePath(QStringLiteral("support")), "#!/bin/sh\n");
    // setPermissions replaces the whole set, so the execute bits given by writeExecutable are
    // gone. The file now exists but cannot be run, which has to be reported differently from a
    // missing file.
    QFile(dir.filePath(QStringLiteral("support"))).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(shell.start(QStringLiteral("support.exe")));
    EXPECT_TRUE(shell.lastError().contains(QStringLiteral("not executable"))) << qPrintable(shell.lastError());

    // A document keeps its extension, unlike a program name, so the path in the message ends in
    // quibrel.theme.
    EXPECT_FALSE(shell.open(QStringLiteral("quibrel.theme")));
    EXPECT_TRUE(shell.lastError().contains(dir.filePath(QStringLiteral("quibrel.theme")))) << qPrintable(shell.lastError());
}

TEST(LinuxSystem, IpAddressIsAnIPv4TextOrTheNoAddressText)
{
    const QString ip = LinuxSystem().ipAddress();
    // The result depends on the machine running the test. Without a network this text is the right
    // answer, and there is no address left to check.
    if (ip == QLatin1String("No. IP Address"))
        return;
    QHostAddress a;
    ASSERT_TRUE(a.setAddress(ip)) << qPrintable(ip);
    EXPECT_EQ(a.protocol(), QAbstractSocket::IPv4Protocol);
    EXPECT_FALSE(a.isLoopback());
}

TEST(LinuxSystem, ASharedFolderMustExist)
{
    QTemporaryDir dir;
    LinuxSystem system;
    // The folder is missing, so the call has to fail and the machine gains no share.
    EXPECT_FALSE(system.addShare(QStringLiteral("db"), dir.filePath(QStringLiteral("missing")), 9));
    EXPECT_TRUE(system.lastError().contains(dir.filePath(QStringLiteral("missing")))) << qPrintable(system.lastError());
}

// Builds a WAV file in memory: a header of 44 bytes, then 800 samples of 16 bits, all zero. At
// 8000 samples a second the 1600 bytes of data last 0.1 seconds.
QByteArray silentWav()
{
    const quint32 rate = 8000, samples = 800;
    QByteArray data(int(samples * 2), '\0');
    QByteArray wav;
    // WAV numbers are little-endian, so both helpers append the lowest byte first: 1636, which is
    // 0x0664, becomes 64 06 00 00.
    auto u32 = [&wav](quint32 v) { for (int i = 0; i < 4; ++i) wav.append(char((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&wav](quint16 v) { wav.append(char(v & 0xFF)); wav.append(char(v >> 8)); };
    wav.append("RIFF");
    // This size counts what follows the field itself: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the head of the data chunk, then the samples, so 36 + 1600 = 1636.
    u32(36 + quint32(data.size()));
    wav.append("WAVEfmt ");
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes.
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second: 8000 samples of 2 bytes. The next two fields repeat the sample size, first
    // as 2 bytes and then as 16 bits.
    u32(rate * 2);
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(data.size()));
    return wav + data;
}

// Global because Qt takes a plain function as message handler, which cannot capture a local list.
QStringList g_messages;
void collect(QtMsgType type, const QMessageLogContext& ctx, const QString& text)
{
    if (type != QtDebugMsg)
        g_messages.append(QString::fromLatin1(ctx.category) + QLatin1String(": ") + text);
}

TEST(QtSounds, PlaysQuietlyWithOrWithoutAFileOrDevice)
{
    QTemporaryDir dir;
    TestServices ts(dir.path() + QLatin1Char('/'));
    QDir().mkpath(dir.filePath(QStringLiteral("sound")));
    QFile f(dir.filePath(QStringLiteral("sound/enter.wav")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(silentWav());
    f.close();

    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    {
        // The inner scope destroys sounds while collect is still installed, so a message logged
        // during its destruction is caught too.
        QtSounds sounds;
        sounds.play(QStringLiteral("sound\\0.wav")); // missing
        sounds.play(QStringLiteral("sound\\enter.wav"));
        sounds.play(QStringLiteral("sound\\enter.wav"));
        // Runs the event loop for twice the length of the sound, so that trouble reported later
        // than play() itself can still reach collect.
        QTest::qWait(200);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_messages.isEmpty()) << qPrintable(g_messages.join(QLatin1Char('\n')));
}

// One row of the table: kind and buttons go into message(), pressed is the button the test clicks,
// and the other fields are what the box must show and the call must return.
struct BoxCase {
    BoxKind kind;
    Buttons buttons;
    QMessageBox::StandardButtons shown;
    QMessageBox::StandardButton pressed;
    Answer answer;
    QMessageBox::Icon icon;
};

TEST(QtDialogs, ShowsTheBoxAndReturnsTheButtonPressed)
{
    const BoxCase cases[] = {
        {BoxKind::Plain, Buttons::Ok, QMessageBox::Ok, QMessageBox::Ok, Answer::Ok, QMessageBox::NoIcon},
        {BoxKind::Confirmation, Buttons::YesNo, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, Answer::No,
         QMessageBox::Question},
        {BoxKind::Warning, Buttons::Retry, QMessageBox::Retry, QMessageBox::Retry, Answer::Retry, QMessageBox::Warning},
        {BoxKind::Error, Buttons::AbortRetryIgnore, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
         QMessageBox::Ignore, Answer::Ignore, QMessageBox::Critical},
        {BoxKind::Information, Buttons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Cancel, Answer::Cancel, QMessageBox::Information},
    };
    // The title is shared by the whole process, so it is kept here and put back after the loop for
    // the tests that follow.
    const QString title = platform::applicationTitle();
    platform::setApplicationTitle(QStringLiteral("โปรแกรมQuibrel"));
    for (const BoxCase& c : cases) {
        QString text, caption;
        QMessageBox::StandardButtons shown;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Runs inside message(), while the box is up. The values are copied out because the box
        // need not outlive the call, and the click comes last because it ends the box.
        whenShown<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            caption = box->windowTitle();
            shown = box->standardButtons();
            icon = box->icon();
            box->button(c.pressed)->click();
        });
        QtDialogs qt;
        EXPECT_EQ(static_cast<Dialogs&>(qt).message(QStringLiteral("Passwordไม่ถูกต้อง"), c.kind, c.buttons), c.answer);
        EXPECT_EQ(text, QStringLiteral("Passwordไม่ถูกต้อง"));
        EXPECT_EQ(caption, QStringLiteral("โปรแกรมQuibrel"));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(icon, c.icon);
    }
    platform::setApplicationTitle(title);

    // Escape on a Yes/No question is No.
    whenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(QtDialogs().ask(QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?"), QStringLiteral("ออก")));
}

TEST(QtDialogs, InputBoxReturnsTheTypedTextOrOnCancelTheDefault)
{
    QString prompt, caption;
    whenShown<QInputDialog>([&](QInputDialog* box) {
        prompt = box->labelText();
        caption = box->windowTitle();
        // The box opens with the default text ****, which has to go first or the typed digits
        // could be added to it.
        box->setTextValue(QString());
        QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("1234"));
        QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Return);
    });
    EXPECT_EQ(QtDialogs().input(QStringLiteral("ป้อนรหัส"), QStringLiteral("ป้อนรหัส1234"), QStringLiteral("****")),
              QStringLiteral("1234"));
    EXPECT_EQ(prompt, QStringLiteral("ป้อนรหัส1234"));
    EXPECT_EQ(caption, QStringLiteral("ป้อนรหัส"));

    // Text is typed before Escape to show that cancelling discards it and gives back the default.
    whenShown<QInputDialog>([](QInputDialog* box) {
        QTest::keyClicks(box->findChild<QLineEdit*>(), QStringLiteral("typed"));
        QTest::keyClick(box->findChild<QLineEdit*>(), Qt::Key_Escape);
    });
    EXPECT_EQ(QtDialogs().input(QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("****")), QStringLiteral("****"));
}

TEST(QtDialogs, TimedMessageClosesItself)
{
    QString text;
    // The callback reads the text and presses nothing, so the call can return only by its own
    // timeout. The 100 ms leave room for several polls of 10 ms.
    whenShown<QMessageBox>([&](QMessageBox* box) { text = box->text(); });
    QtDialogs().timedMessage(QStringLiteral("ส่งข้อมูลเรียบร้อย"), QString(), 100);
    EXPECT_EQ(text, QStringLiteral("ส่งข้อมูลเรียบร้อย"));
}

} // namespace
