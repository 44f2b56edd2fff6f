#pragma once
// Test doubles of every platform service. A test makes one platform::TestServices; it installs all of them,
// and from then on no real box, kill, reboot or network change can happen in that test program.
//
//     platform::TestServices ts(folder.path());
//     ts.dialogs.answer(platform::Answer::No);      // the next message box is answered No
//     window.Button1Click();
//     EXPECT_EQ(ts.dialogs.lastText(), "ตั้งค่าเรียบร้อย");
//     EXPECT_EQ(ts.processes.killed, QStringList{"quibrel"});
#include "platform/platform.h"
#include "platform/services_internal.h"

#include <QHash>
#include <QList>
#include <QQueue>
#include <functional>
#include <optional>

namespace platform {

// One box as the program asked for it.
struct Box {
    QString kind; // "message", "beep", "input", "open", "save", "timed"
    BoxKind boxKind = BoxKind::Plain;
    Buttons buttons = Buttons::Ok;
    QString text;    // message and timed: the text; input: the prompt; beep, open, save: empty
    QString caption; // as given (empty: the application's title)
    QString defaultText; // input only
    bool password = false; // input only: what is typed is masked
    QString folder;      // open and save only
    QString filter;      // open and save only
    int ms = 0;          // timed only
};

// Records every box and answers from a script. Unscripted answers: a message box gets its first button
// (Ok, Yes, Retry, Abort), an input box is cancelled (nullopt; input() gives its default text), a file dialog is
// cancelled ("").
// A scripted answer that is not one of the box's buttons stops the test program with a message.
class TestDialogs : public Dialogs {
public:
    Answer message(const QString& text, BoxKind kind, Buttons buttons, const QString& caption) override;
    void beep() override;
    std::optional<QString> inputOrCancel(const QString& caption, const QString& prompt, const QString& defaultText,
                                         Echo echo = Echo::Normal) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    void timedMessage(const QString& text, const QString& caption, int ms) override;

    // The script, consumed in order.
    void answer(Answer a) { answers.enqueue(a); }
    void type(const QString& text) { inputs.enqueue(text); } // the next input box gets text and OK
    void cancelInput() { inputs.enqueue(std::nullopt); }
    void chooseOpen(const QString& file) { openNames.enqueue(file); }
    void chooseSave(const QString& file) { saveNames.enqueue(file); }

    // What was shown.
    QStringList texts() const;          // texts of the message, timed and input boxes, in order
    QString lastText() const;           // of those; empty when none
    int count() const { return int(boxes.size()); }
    int count(const QString& kind) const; // e.g. count("beep")
    const Box& last() const { return boxes.last(); }
    void clear(); // forgets the boxes and the rest of the script

    QList<Box> boxes;
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;
    QQueue<QString> openNames;
    QQueue<QString> saveNames;
    // Called for every box as it is shown (after it is recorded): to look at the program's state at that moment.
    std::function<void(const Box&)> onBox;

private:
    void record(Box box);
};

// Counts are set per name; kills are recorded, nothing is ever terminated.
class FakeProcesses : public Processes {
public:
    int countByName(const QString& name) override;
    bool killByName(const QString& name) override;
    void setCount(const QString& name, int n); // name without case, ".exe" ignored, as the real one

    QStringList killed; // the names asked for, as given
    QStringList counted;
    bool killResult = true;

private:
    QHash<QString, int> m_counts;
};

class FakeShell : public Shell {
public:
    struct Start {
        QString program;
        QStringList arguments;
    };
    bool open(const QString& target) override;
    bool start(const QString& program, const QStringList& arguments) override;
    QString lastError() const override { return result ? QString() : error; }

    QStringList opened;
    QList<Start> started;
    QStringList startedPrograms() const;
    bool result = true; // the result of every open and start
    QString error = QStringLiteral("fake shell failure");
};

// Records the calls that change the machine as text, e.g. "setComputerName PC2", "setIPAddress 10.0.0.5 10.0.0.1
// 255.255.255.0", "reboot", "addShare db /tmp/x/db 9", "deleteShare db".
class FakeSystem : public System {
public:
    QString computerName() override { return name; }
    QString ipAddress() override { return ip; }
    bool setComputerName(const QString& newName) override;
    int setIPAddress(const QString& address, const QString& gateway, const QString& mask) override;
    bool reboot() override;
    bool addShare(const QString& shareName, const QString& folder, int maxUsers) override;
    bool deleteShare(const QString& shareName) override;
    bool shareExists(const QString& shareName) override;
    // Records "ping <host>" in pinged and gives pingResult.
    int ping(const QString& host, int timeoutMs) override;
    QString lastError() const override { return !m_shareError.isEmpty() ? m_shareError : result ? QString() : error; }

    QString name = QStringLiteral("PC1");
    QString ip = QStringLiteral("192.168.1.10");
    QStringList calls;
    bool result = true;  // of the bool calls
    int ipResult = 0;    // of setIPAddress
    QString error = QStringLiteral("fake system failure");
    // The shares that exist: addShare adds one (refusing a name that exists, as the real one), deleteShare removes it.
    QStringList shares;
    QStringList pinged;
    int pingResult = 40; // the bytes of a reply; 0 none; -1 an error (with error as lastError)

private:
    QString m_shareError;
};

class FakeSounds : public Sounds {
public:
    void play(const QString& file) override { played.append(file); }
    QStringList played;
};

// A clock that stands still except when paused: pause(ms) records ms and moves now on by it.
class FakeClock : public Clock {
public:
    QDateTime now() override { return current; }
    void pause(int ms) override;
    void setNow(const QDateTime& t) { current = t; }

    QDateTime current{QDate(2024, 1, 16), QTime(10, 0)};
    QList<int> pauses;
};

class FakePrinters : public Printers {
public:
    QStringList names() override { return list; }
    QString defaultPrinter() override { return defaultName; }
    // Records the call; a printer of the list becomes the default (true), any other name gives false.
    bool setDefaultPrinter(const QString& name) override;

    QStringList list;
    QString defaultName;
    QStringList setCalls;
};

// The removable volumes a test has "plugged in" (folders of the test).
class FakeDrives : public Drives {
public:
    QList<Volume> removableVolumes() override { return volumes; }
    QList<Volume> volumes;
};

// Installs all the doubles above (and, when given, the program folder) for its lifetime; puts back what was
// installed before on destruction. Once one was made, a service that is not installed aborts the test program
// instead of reaching the machine (as with QUIBREL_TEST_SERVICES=1).
class TestServices {
public:
    explicit TestServices(const QString& programFolder = QString());
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    TestDialogs dialogs;
    FakeProcesses processes;
    FakeShell shell;
    FakeSystem system;
    FakeSounds sounds;
    FakeClock clock;
    FakePrinters printers;
    FakeDrives drives;

private:
    detail::Installed m_previous;
};

} // namespace platform
