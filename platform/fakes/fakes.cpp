/*
 * Replaces the platform services in tests: calls are noted in public lists and answered from
 * values the test has set. A box call builds a Box, passes it to record() and only then reads its
 * answer queue, so the onBox callback can still queue the answer for the box being shown.
 * TestServices remembers the installed services, puts its own members in their place and restores
 * the old ones when it ends.
 */
#include "platform/fakes/fakes.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// The order matters: message() gives the first entry when nothing is scripted, so a YesNo box is
// answered Yes. It matches the default buttons of QtDialogs.
QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return {Answer::Ok};
    case Buttons::OkCancel: return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    case Buttons::Retry: return {Answer::Retry};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    }
    return {Answer::Ok};
}

const char* nameOf(Answer a)
{
    switch (a) {
    case Answer::Ok: return "Ok";
    case Answer::Cancel: return "Cancel";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    case Answer::Retry: return "Retry";
    case Answer::Abort: return "Abort";
    case Answer::Ignore: return "Ignore";
    }
    return "?";
}

// Makes setCount() and countByName() agree on a name: " Quibrel.EXE " and "quibrel" both give
// "quibrel". Trimming comes first, since a trailing blank would hide the suffix.
QString processKey(const QString& name)
{
    QString key = name.trimmed().toLower();
    if (key.endsWith(QLatin1String(".exe")))
        key.chop(4);
    return key;
}

} // namespace

// ---- TestDialogs ----------------------------------------------------------------------------------------

void TestDialogs::record(Box box)
{
    boxes.append(std::move(box));
    // The callback gets a reference into boxes, good only until that list changes; a callback that
    // shows another box or calls clear() must copy what it needs first.
    if (onBox)
        onBox(boxes.last());
}

Answer TestDialogs::message(const QString& text, BoxKind kind, Buttons buttons, const QString& caption)
{
    Box b;
    b.kind = QStringLiteral("message");
    b.boxKind = kind;
    b.buttons = buttons;
    b.text = text;
    b.caption = caption;
    record(b);
    const QList<Answer> possible = answersOf(buttons);
    if (answers.isEmpty())
        return possible.first();
    const Answer a = answers.dequeue();
    // A Cancel scripted for a YesNo box stops here, because the real box could not give it and the
    // test would follow an impossible path.
    if (!possible.contains(a)) {
        std::fprintf(stderr, "TestDialogs: the scripted answer %s is not a button of the box \"%s\"\n", nameOf(a),
                     text.toUtf8().constData());
        // abort() need not flush open streams, so the message is pushed out first.
        std::fflush(stderr);
        std::abort();
    }
    return a;
}

void TestDialogs::beep()
{
    Box b;
    b.kind = QStringLiteral("beep");
    record(b);
}

std::optional<QString> TestDialogs::inputOrCancel(const QString& caption, const QString& prompt,
                                                  const QString& defaultText, Echo echo)
{
    Box b;
    b.kind = QStringLiteral("input");
    b.text = prompt;
    b.caption = caption;
    b.defaultText = defaultText;
    b.password = echo == Echo::Password;
    record(b);
    // An empty queue and a queued nullopt both cancel; the queued one lets a script cancel one box
    // and still fill in the next.
    if (inputs.isEmpty())
        return std::nullopt;
    return inputs.dequeue();
}

QString TestDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    Box b;
    b.kind = QStringLiteral("open");
    b.caption = caption;
    b.folder = folder;
    b.filter = filter;
    record(b);
    // An empty name is what the real dialog gives on cancel, so running out of script looks like a
    // cancelled choice.
    return openNames.isEmpty() ? QString() : openNames.dequeue();
}

QString TestDialogs::saveFileName(const QString& caption, const QString& folder, const QString& filter)
{
    Box b;
    b.kind = QStringLiteral("save");
    b.caption = caption;
    b.folder = folder;
    b.filter = filter;
    record(b);
    return saveNames.isEmpty() ? QString() : saveNames.dequeue();
}

// Returns at once; ms is only recorded, so tests do not wait.
void TestDialogs::timedMessage(const QString& text, const QString& caption, int ms)
{
    Box b;
    b.kind = QStringLiteral("timed");
    b.boxKind = BoxKind::Information;
    b.text = text;
    b.caption = caption;
    b.ms = ms;
    record(b);
}

QStringList TestDialogs::texts() const
{
    QStringList out;
    // Beeps and file dialogs carry no text and are left out: after a message "A" and a beep,
    // lastText() is still "A".
    for (const Box& b : boxes)
        if (b.kind == QLatin1String("message") || b.kind == QLatin1String("timed") || b.kind == QLatin1String("input"))
            out.append(b.text);
    return out;
}

QString TestDialogs::lastText() const
{
    const QStringList all = texts();
    return all.isEmpty() ? QString() : all.last();
}

int TestDialogs::count(const QString& kind) const
{
    int n = 0;
    for (const Box& b : boxes)
        n += b.kind == kind ? 1 : 0;
    return n;
}

// onBox stays set and goes on being called for later boxes.
void TestDialogs::clear()
{
    boxes.clear();
    answers.clear();
    inputs.clear();
    openNames.clear();
    saveNames.clear();
}

// ---- the other doubles ----------------------------------------------------------------------------------

int FakeProcesses::countByName(const QString& name)
{
    // The list keeps the name as given, while the lookup uses its key; a name without a set count
    // gives 0.
    counted.append(name);
    return m_counts.value(processKey(name));
}

bool FakeProcesses::killByName(const QString& name)
{
    // The counts are left alone, so a later countByName() still gives the old number unless the
    // test lowers it with setCount().
    killed.append(name);
    return killResult;
}

void FakeProcesses::setCount(const QString& name, int n) { m_counts.insert(processKey(name), n); }

bool FakeShell::open(const QString& target)
{
    // Noted before the result is given, so attempts that fail are in the list too; start() does
    // the same.
    opened.append(target);
    return result;
}

bool FakeShell::start(const QString& program, const QStringList& arguments)
{
    started.append({program, arguments});
    return result;
}

QStringList FakeShell::startedPrograms() const
{
    QStringList out;
    for (const Start& s : started)
        out.append(s.program);
    return out;
}

bool FakeSystem::setComputerName(const QString& newName)
{
    calls.append(QStringLiteral("setComputerName ") + newName);
    return result;
}

int FakeSystem::setIPAddress(const QString& address, const QString& gateway, const QString& mask)
{
    // The three-argument arg() fills all places in one pass, so a percent mark inside a value is
    // not taken for a place.
    calls.append(QStringLiteral("setIPAddress %1 %2 %3").arg(address, gateway, mask));
    return ipResult;
}

bool FakeSystem::reboot()
{
    calls.append(QStringLiteral("reboot"));
    return result;
}

bool FakeSystem::addShare(const QString& shareName, const QString& folder, int maxUsers)
{
    calls.append(QStringLiteral("addShare %1 %2 %3").arg(shareName, folder).arg(maxUsers));
    // An old share error would win in lastError(), so it is cleared before anything can fail. A
    // failure through result then shows the general error text, a duplicate name its own.
    m_shareError.clear();
    if (!result)
        return false;
    if (shareExists(shareName)) {
        m_shareError = QStringLiteral("The share \"%1\" exists already").arg(shareName);
        return false;
    }
    shares.append(shareName);
    return true;
}

bool FakeSystem::deleteShare(const QString& shareName)
{
    calls.append(QStringLiteral("deleteShare ") + shareName);
    m_shareError.clear();
    if (!result)
        return false;
    // Goes backwards because removeAt() shifts the later entries down. With "db" and "DB" in the
    // list, deleting "Db" removes both; a name that is not there still gives true.
    for (qsizetype i = shares.size() - 1; i >= 0; --i)
        if (shares[i].compare(shareName, Qt::CaseInsensitive) == 0)
            shares.removeAt(i);
    return true;
}

bool FakeSystem::shareExists(const QString& shareName) { return shares.contains(shareName, Qt::CaseInsensitive); }

int FakeSystem::ping(const QString& host, int timeoutMs)
{
    (void)timeoutMs;
    pinged.append(host);
    return pingResult;
}

void FakeClock::pause(int ms)
{
    // Does not sleep: a pause of 1500 at 10:00:00 returns at once and leaves now() at
    // 10:00:01.500.
    pauses.append(ms);
    current = current.addMSecs(ms);
}

bool FakePrinters::setDefaultPrinter(const QString& name)
{
    setCalls.append(name);
    // The comparison is case-sensitive, unlike that of the shares; a refused name leaves the
    // default printer as it was.
    if (!list.contains(name))
        return false;
    defaultName = name;
    return true;
}

// ---- TestServices ---------------------------------------------------------------------------------------

TestServices::TestServices(const QString& programFolder)
    : m_previous(detail::installed())
{
    // Comes before the doubles go in and is not taken back by the destructor, so
    // installSystemServices() leaves the services alone even after this object is gone.
    detail::forbidSystemServices();
    // The services point at members of this object, which is why it must not be copied and must
    // outlive the code that uses them.
    setDialogs(&dialogs);
    setProcesses(&processes);
    setShell(&shell);
    setSystem(&system);
    setSounds(&sounds);
    setClock(&clock);
    setPrinters(&printers);
    setDrives(&drives);
    if (!programFolder.isEmpty())
        setProgramFolder(programFolder);
}

// The body runs before the members are destroyed, so the pointers to them are replaced while still
// valid. Nested objects must end in reverse order, or an older set would come back too early.
TestServices::~TestServices() { detail::restore(m_previous); }

} // namespace platform

