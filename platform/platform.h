#pragma once
// Stand-ins for the Windows services the book's programs use. One interface per service; the programs install
// the Linux implementations at start (installSystemServices), tests install the doubles of platform/fakes/fakes.h.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

// ---- message boxes, input boxes, file dialogs ------------------------------------------------------------
enum class BoxKind { Plain, Information, Warning, Error, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, Retry, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
// How an input box shows what is typed: a password is masked.
enum class Echo { Normal, Password };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box; returns the button pressed. An empty caption takes the application's title.
    virtual Answer message(const QString& text, BoxKind kind = BoxKind::Information, Buttons buttons = Buttons::Ok,
                           const QString& caption = QString()) = 0;
    virtual void beep() = 0;
    // An input box: the text as it stands on OK; nullopt on Cancel (or closing it).
    virtual std::optional<QString> inputOrCancel(const QString& caption, const QString& prompt,
                                                 const QString& defaultText, Echo echo = Echo::Normal) = 0;
    // The same where Cancel means defaultText.
    QString input(const QString& caption, const QString& prompt, const QString& defaultText, Echo echo = Echo::Normal)
    {
        return inputOrCancel(caption, prompt, defaultText, echo).value_or(defaultText);
    }
    // File dialogs; an empty result means cancelled.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    // A box that closes itself after ms milliseconds (or on OK).
    virtual void timedMessage(const QString& text, const QString& caption, int ms) = 0;

    // A plain box with OK.
    void show(const QString& text) { message(text, BoxKind::Plain, Buttons::Ok); }
    // A refusal: a beep, then a warning box.
    void refuse(const QString& text)
    {
        beep();
        message(text, BoxKind::Warning, Buttons::Ok);
    }
    // Yes/No question; true on Yes.
    bool ask(const QString& text, const QString& caption = QString())
    {
        return message(text, BoxKind::Confirmation, Buttons::YesNo, caption) == Answer::Yes;
    }
};

// ---- processes ------------------------------------------------------------------------------------------
class Processes {
public:
    virtual ~Processes() = default;
    // Processes of this user whose executable file name equals name (without case, ".exe" ignored);
    // -1 when the process list cannot be read.
    virtual int countByName(const QString& name) = 0;
    // Terminates every such process; when this program is one of them it ends inside the call (exit code 0).
    // True when the last termination succeeded, false when nothing matched.
    virtual bool killByName(const QString& name) = 0;
};

// ---- the desktop shell ----------------------------------------------------------------------------------
class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or folder with the desktop's default program, or a URL in the browser.
    // Relative names resolve against the program folder. False (with lastError) when it could not.
    virtual bool open(const QString& target) = 0;
    // Starts a program by name ("replace.exe" -> <program folder>/replace) without waiting for it.
    virtual bool start(const QString& program, const QStringList& arguments = QStringList()) = 0;
    virtual QString lastError() const = 0;
};

// ---- computer, network and system settings --------------------------------------------------------------
class System {
public:
    virtual ~System() = default;
    virtual QString computerName() = 0;            // empty when unknown
    virtual QString ipAddress() = 0;               // first non-loopback IPv4, else "No. IP Address"
    virtual bool setComputerName(const QString& name) = 0;
    // 0 on success, -1 when a call failed. address empty or "DHCP": automatic addressing.
    virtual int setIPAddress(const QString& address, const QString& gateway, const QString& mask) = 0;
    virtual bool reboot() = 0;
    // The data folder's share ("db"), open to the users the system knows (no guests); false with lastError when it
    // could not be made (a share of that name exists already, the sharing service is missing, ...) or removed.
    virtual bool addShare(const QString& name, const QString& folder, int maxUsers) = 0;
    virtual bool deleteShare(const QString& name) = 0;
    // Whether a share of that name exists on this computer (names compared without case).
    virtual bool shareExists(const QString& name) = 0;
    // One ICMP echo request to host (a name or IPv4 address): the bytes of the reply, 0 when none came within
    // timeoutMs, -1 when no request could be sent (lastError says why).
    virtual int ping(const QString& host, int timeoutMs) = 0;
    virtual QString lastError() const = 0;
};

// ---- sounds -----------------------------------------------------------------------------------------------
class Sounds {
public:
    virtual ~Sounds() = default;
    // Plays a .wav file asynchronously; silent when the file or the audio device is missing.
    virtual void play(const QString& file) = 0;
};

// ---- time -------------------------------------------------------------------------------------------------
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() = 0;
    // Waits ms: the interface thread keeps painting and its timers running (keys and clicks held back), another
    // thread sleeps (tests record it instead).
    virtual void pause(int ms) = 0;
};

// ---- printers ---------------------------------------------------------------------------------------------
class Printers {
public:
    virtual ~Printers() = default;
    virtual QStringList names() = 0;
    virtual QString defaultPrinter() = 0;
    virtual bool setDefaultPrinter(const QString& name) = 0;
};

// ---- removable drives -------------------------------------------------------------------------------------
// A mounted removable volume (a USB stick, a memory card).
struct Volume {
    QString root;  // the folder it is mounted on
    QString label; // its name; empty when it has none
    bool operator==(const Volume&) const = default;
};

class Drives {
public:
    virtual ~Drives() = default;
    // The removable volumes mounted for writing, in the order the system lists them; never the volume that holds
    // the system ("/") or the program folder.
    virtual QList<Volume> removableVolumes() = 0;
};

// ---- the installed services -------------------------------------------------------------------------------
// A service that is not installed stops the program with a message naming it: a program installs them all at
// start (installSystemServices, platform/desktop/desktop_services.h), a test makes a platform::TestServices.
Dialogs& dialogs();
Processes& processes();
Shell& shell();
System& system();
Sounds& sounds();
Clock& clock();
Printers& printers();
Drives& drives();

void setDialogs(Dialogs* d);
void setProcesses(Processes* p);
void setShell(Shell* s);
void setSystem(System* s);
void setSounds(Sounds* s);
void setClock(Clock* c);
void setPrinters(Printers* p);
void setDrives(Drives* d);

// The folder relative program and file names resolve against (the program folder).
QString programFolder();
void setProgramFolder(const QString& folder);

// The program's title: the caption of boxes that name none. Kept apart from Qt's display name, which X11 would
// append to every window title.
QString applicationTitle();
void setApplicationTitle(const QString& title);

} // namespace platform
