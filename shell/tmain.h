#pragma once
// The main window: an MDI frame that holds the one bet entry form, the status bar, the menus, the three timers
// and the datasets the other windows borrow. Visible and disabled from its creation until the login succeeds.
#include "db/dataset.h"
#include "db/sessioncontext.h"
#include "ui/singleinstance.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QStatusBar;
class QTimer;
class QAction;
class QActionGroup;

namespace shell {

class HotKeys;
enum class KindMenu;

// What the main window's commands do to the open entry form (Tmain::EntryFormCommands); a command left empty does
// nothing.
struct EntryFormCommands {
    std::function<void(QWidget* form)> stopTransferTimers = {}; // the automatic sending and the 10-second poll
    std::function<void(QWidget* form)> refreshTotals = {};      // RefreshEntryTotals, after a whole-table change of tball
    std::function<void(QWidget* form, const QString& mode)> setAutoSendMode = {}; // AutoSendMode of the open form
    // Sets the form's box "แยกกลุ่มตัวโต๊ด" to what was stored; the box's own handler does not store it again.
    std::function<void(QWidget* form, bool split)> showTodGroupSplit = {};
    // The keep limits the keep-limit window read (change2, h3 .. h5): the form's KindCutLimits, its totals recoloured.
    std::function<void(QWidget* form, const QStringList& limits)> applyKeepLimits = {};
};

class Tmain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation steps (FormCreate) on the program folder platform::programFolder(). When the quick check
    // of the database fails the program is ended through KillProcessesByName; under test that returns and the
    // window is left half made (probeFailed() is true): it must not be shown. A damage the full check finds after
    // the login shows ends the program the same way.
    explicit Tmain(QWidget* parent = nullptr);

    // ---- what the other windows borrow ----------------------------------------------------------------------
    QMdiArea* mdi() const { return m_mdi; }

    QStatusBar* sb1 = nullptr;
    static constexpr int PanelCount = 6;
    void setPanel(int i, const QString& text);
    QString panel(int i) const;

    // The files the main window works on; its datasets and the windows that borrow them share these, and the
    // settings are read and written on them (db::Settings).
    // What this run works on; made by the creation, its settings read again at every login.
    db::SessionContext& context() const { return *m_context; }
    db::FileRef localFile;
    db::FileRef workingFile;
    db::Dataset c1;          // local: the settings row cstr
    db::Dataset qdel;        // local: scratch statements
    db::Dataset qlan;        // local: cstr, the exit's clean-up
    db::Dataset qmac;        // local: the start-up probe
    db::Dataset ADOCommand1; // local: table definition statements

    // Menu items that other windows relabel, show, hide, enable or disable.
    QMenu* PopupMenu1 = nullptr;
    QAction* ResettoLan1 = nullptr;
    QAction* N54 = nullptr;
    QAction* autosent1 = nullptr;
    QAction* allsent1 = nullptr;
    QAction* loadsent1 = nullptr;
    QAction* N28 = nullptr;
    QAction* N51 = nullptr;
    QAction* log1 = nullptr;

    QTimer* Timer1 = nullptr; // 10 s: safety copies, DBsize panel, tick counter
    QTimer* Timer2 = nullptr; // 3 s, once: lets go of the local connection
    QTimer* Timer3 = nullptr; // 10 s: IP address panel

    // ---- the one bet entry form --------------------------------------------------------------------------------
    // Releases the open entry form, if any, and makes a new one through the registered factory (none registered:
    // nothing opens). The form is placed in the MDI area; closing it releases it.
    void RecreateEntryForm();
    // The open entry form, or nullptr.
    QWidget* entryForm() const { return m_entryForm.data(); }
    // What the menu commands do to the open entry form; the entry library registers it with the form's factory.
    using EntryFormCommands = shell::EntryFormCommands;
    // Registered by the entry library from main(); the factory makes the form for this main window.
    static void setEntryFormFactory(std::function<QWidget*(Tmain*)> factory, EntryFormCommands commands = {});
    // The command of a menu item whose window lives in a library above the shell (entry, reports), by the item's
    // object name (an item of a kind submenu: by its kind's name, shell::kindCommand()); registered from main()
    // before the main window is made. An item with neither a handler of its own nor a registered command stays
    // disabled. resetProgramState() forgets them all.
    static void setMenuCommand(const QString& item, std::function<void(Tmain*)> command);
    static void clearMenuCommands();
    // Runs the command registered under item, also one no menu item carries (a click on the entry form's grand
    // total); false when none is registered.
    bool runCommand(const QString& item);
    // The registered commands, each run on the open entry form; a command nobody registered does nothing.
    void refreshEntryTotals();
    void setEntryAutoSendMode(const QString& mode);
    void showEntryTodGroupSplit(bool split);
    void setEntryKeepLimits(const QStringList& limits);
    // QuietExit := 1 and close: the exit steps run without the question and end the program.
    void closeQuietly();

    // ---- handlers ---------------------------------------------------------------------------------------------
    void FormShow();   // the show steps; run once, by the first show
    void FormClick();  // a click on the window's own surface
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    // The hot keys (Ctrl+Q, Ctrl+D, Ctrl+N, Ctrl+F, Ctrl+Z), application-wide.
    void HotKey(int id);

    // ---- menu commands (the items' triggers) -------------------------------------------------------------------
    // An item whose window is not part of the program yet is shown with its caption and stays disabled, whatever
    // other windows switch: it belongs to laterItems().
    QActionGroup* laterItems() const { return m_later; }
    // Menu "(1)ป้อนข้อมูล" (entry).
    void N221Click();
    // Menu "(2)ตั้งค่า" (settings).
    void ServerSetup11Click();
    void N9Click();
    void ccc1Click();
    void N13Click();
    void N29Click();
    void ip1Click();
    void limit1Click();
    // Menu "(9)การบำรุงรักษา" (maintenance).
    void Repairserver1Click();
    void repair1Click();
    void replac1Click();
    void net1Click();
    // Menu "(11)ช่วยเหลือ" (help).
    void all1Click();
    void Download1Click();
    void lanxp1Click();
    void lanwin71Click();
    void remote1Click();
    void remote21Click();
    void opendata1Click();
    void net21Click();
    void Win7setupserver1Click();
    void startServer1Click();
    void WindowsxpStartServer21Click();
    void WindowsxpRestartServer1Click();
    // Menu "(12)updateโปรแกรม" (updates).
    void update2Click();
    void update3Click();
    // The popup menu.
    void exit1Click();
    void Setupfont2Click();
    void SetupPrinter1Click();
    void ResettoServer1Click();
    void ResettoLan1Click();
    void ResetIp1Click();
    void setipn1Click();
    void Setcomputername1Click();
    void cmess1Click();
    void Lanedit2Click();
    // The maintenance commands and their windows (shell/tmain_maintenance.cpp).
    void N75Click();
    void LAN1Click();
    void loadcon1Click();
    void half1Click();
    void N17Click();
    void delover1Click();
    void optiond1Click();
    void copytomain1Click();
    void loadsent1Click();
    void updatetb1Click();
    void load1Click();
    void copy1Click();
    void se1Click();
    void fontedit1Click();
    void RepairFont1Click();
    void tot11Click();
    void tot21Click();

    bool probeFailed() const { return m_probeFailed; }
    bool shown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override; // FormClose: the exit steps
    bool eventFilter(QObject* watched, QEvent* event) override; // clicks on the MDI surface

private:
    void FormCreate();
    bool FormClose(); // false: the close is cancelled
    // What every orderly end does before the program ends: the tick counter saved, the compact copy, the statement
    // work tables emptied.
    void exitSteps();
    void createMenus();
    void buildMainMenu();
    void buildPopupMenu();
    // A menu item with its name and caption; without a command of its own or a registered one it joins
    // laterItems().
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, void (Tmain::*command)() = nullptr);
    // An item whose command is registered under command; without one it joins laterItems().
    QAction* addRegisteredItem(QMenu* menu, const char* name, const QString& caption, const QString& command);
    QMenu* addSubmenu(QMenu* menu, const char* name, const QString& caption);
    // A submenu of one item per kind (shell/kindmenus.h), each item's command registered under the kind's name.
    void addKindSubmenu(QMenu* menu, KindMenu id);
    static EntryFormCommands& entryFormCommands();
    static std::function<void(Tmain*)> menuCommand(const QString& item);
    // Exactly "server" or "SERVER": such a PC is the server.
    static bool isServerName(const QString& name);
    void createStatusBar();
    void chooseWorkingDatabase();
    void applyLotteryVariant(int variant);
    void keepOwnFolderAsServer(); // tran "0": cstr2 := AppFolder; throws DbError

    ui::SingleInstance<Tmain> m_instance{this};
    QMdiArea* m_mdi = nullptr;
    QVector<QLabel*> m_panels;
    QPointer<QWidget> m_entryForm;
    QPointer<QMdiSubWindow> m_entryWindow;
    HotKeys* m_hotKeys = nullptr;
    QActionGroup* m_later = nullptr;
    // The damaged-file message and the repair path; the program ends.
    void refuseDamagedFile(const QString& why);
    bool m_probeFailed = false;
    db::SessionContext* m_context = nullptr;
    bool m_shown = false;
    bool m_exiting = false;
};

// The one main window of the program, or nullptr.
Tmain* mainWindow();

} // namespace shell
