#pragma once
// The main window: an MDI frame that holds the one bet entry form, the status bar, the menus, the three timers
// and the datasets the other windows borrow. Visible and disabled from its creation until the login succeeds.
#include "db/dataset.h"
#include "shell/singleinstance.h"

#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <functional>

class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QStatusBar;
class QTimer;
class QAction;

namespace shell {

class HotKeys;

class Tmain : public QMainWindow {
    Q_OBJECT
public:
    // Runs the creation steps (FormCreate) on the program folder platform::programFolder(). When the database
    // probe fails the program is ended through KillProcessesByName; under test that returns and the window is
    // left half made (probeFailed() is true): it must not be shown.
    explicit Tmain(QWidget* parent = nullptr);

    // ---- what the other windows borrow ----------------------------------------------------------------------
    QMdiArea* mdi() const { return m_mdi; }

    QStatusBar* sb1 = nullptr;
    static constexpr int PanelCount = 6;
    void setPanel(int i, const QString& text);
    QString panel(int i) const;

    // The files the main window works on; its datasets and the windows that borrow them share these, and the
    // settings are read and written on them (db::Settings).
    db::FileRef localFile;
    db::FileRef workingFile;
    db::Dataset c1;          // local: "select * from cstr"
    db::Dataset qdel;        // local: scratch statements
    db::Dataset qlan;        // local: cstr, the exit's clean-up
    db::Dataset qmac;        // local: the start-up probe
    db::Dataset qadd;        // working database: scratch statements
    db::Dataset ADOCommand1; // local: table definition statements

    // Menu items that other windows relabel, show, hide, enable or disable.
    QMenu* PopupMenu1 = nullptr;
    QAction* N53 = nullptr;
    QAction* c121 = nullptr;
    QAction* N52 = nullptr;
    QAction* N49 = nullptr;
    QAction* c111 = nullptr;
    QAction* N42 = nullptr;
    QAction* N21 = nullptr;
    QAction* N212 = nullptr;
    QAction* c81 = nullptr;
    QAction* N25 = nullptr;
    QAction* N314 = nullptr;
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
    // Registered by the entry library from main(); the factory makes the form for this main window.
    static void setEntryFormFactory(std::function<QWidget*(Tmain*)> factory);

    // ---- handlers ---------------------------------------------------------------------------------------------
    void FormShow();   // the show steps; run once, by the first show
    void FormClick();  // a click on the window's own surface
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    // The hot keys (Ctrl+Q, Ctrl+D, Ctrl+N, Ctrl+F, Ctrl+Z), application-wide.
    void HotKey(int id);

    bool probeFailed() const { return m_probeFailed; }
    bool shown() const { return m_shown; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override; // FormClose: the exit steps
    bool eventFilter(QObject* watched, QEvent* event) override; // clicks on the MDI surface

private:
    void FormCreate();
    bool FormClose(); // false: the close is cancelled
    void createMenus();
    void createStatusBar();
    void chooseWorkingDatabase();
    void applyLotteryVariant(int variant);
    void keepOwnFolderAsServer(); // tran "0": cstr2 := AppFolder; throws DbError

    SingleInstance<Tmain> m_instance{this};
    QMdiArea* m_mdi = nullptr;
    QVector<QLabel*> m_panels;
    QPointer<QWidget> m_entryForm;
    QPointer<QMdiSubWindow> m_entryWindow;
    HotKeys* m_hotKeys = nullptr;
    bool m_probeFailed = false;
    bool m_shown = false;
    bool m_exiting = false;
};

// The one main window of the program, or nullptr.
Tmain* mainWindow();

} // namespace shell
