#include "shell/tmain.h"

#include "db/filecheck.h"
#include "db/schema.h"
#include "db/settings.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/bookresetstore.h"
#include "shell/hintwindow.h"
#include "shell/kindmenus.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "ui/failures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QHash>
#include <QStatusBar>
#include <QTimer>

namespace shell {

namespace {

std::function<QWidget*(Tmain*)>& entryFormFactory()
{
    static std::function<QWidget*(Tmain*)> factory;
    return factory;
}

QHash<QString, std::function<void(Tmain*)>>& menuCommands()
{
    static QHash<QString, std::function<void(Tmain*)>> commands;
    return commands;
}

} // namespace

void Tmain::setMenuCommand(const QString& item, std::function<void(Tmain*)> command)
{
    menuCommands().insert(item, std::move(command));
}

void Tmain::clearMenuCommands() { menuCommands().clear(); }

std::function<void(Tmain*)> Tmain::menuCommand(const QString& item) { return menuCommands().value(item); }

bool Tmain::runCommand(const QString& item)
{
    const std::function<void(Tmain*)> command = menuCommand(item);
    if (command)
        command(this);
    return bool(command);
}

Tmain::EntryFormCommands& Tmain::entryFormCommands()
{
    static EntryFormCommands commands;
    return commands;
}

bool Tmain::isServerName(const QString& name) { return name == u"server" || name == u"SERVER"; }

// The five hot keys of the program. They act in every window of the program, also while the main window is
// disabled or a modal box is open, which a QShortcut on the main window would not: so they are read from the
// application's key events.
class HotKeys : public QObject {
public:
    explicit HotKeys(Tmain* main) : QObject(main), m_main(main) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
            return false;
        int id = 0;
        switch (key->key()) {
        case Qt::Key_Q: id = 1; break;
        case Qt::Key_D: id = 2; break;
        case Qt::Key_N: id = 3; break;
        case Qt::Key_F: id = 4; break;
        case Qt::Key_Z: id = 5; break;
        default: return false;
        }
        // The hot key takes the whole keystroke: its release reaches no widget either.
        key->accept();
        if (event->type() == QEvent::KeyPress)
            m_main->HotKey(id);
        return true;
    }

private:
    Tmain* m_main;
};

Tmain* mainWindow() { return ui::SingleInstance<Tmain>::instance(); }

void Tmain::setEntryFormFactory(std::function<QWidget*(Tmain*)> factory, EntryFormCommands commands)
{
    entryFormFactory() = std::move(factory);
    entryFormCommands() = std::move(commands);
}

Tmain::Tmain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("หน้าหลัก"));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    m_mdi->viewport()->installEventFilter(this);
    createStatusBar();
    createMenus();

    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &Tmain::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setInterval(3000);
    connect(Timer2, &QTimer::timeout, this, &Tmain::Timer2Timer);
    Timer3 = new QTimer(this);
    Timer3->setInterval(10000);
    connect(Timer3, &QTimer::timeout, this, &Tmain::Timer3Timer);

    // The whole screen also where no window manager maximises it.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // Nothing but the hot keys and the popup reaches the main window until the login succeeds.
    setEnabled(false);
    FormCreate();
    if (m_probeFailed)
        return;
    Timer1->start();
    Timer2->start();
    Timer3->start();
}

void Tmain::createStatusBar()
{
    sb1 = statusBar();
    sb1->setSizeGripEnabled(false);
    sb1->setAutoFillBackground(true);
    QPalette p = sb1->palette();
    p.setColor(QPalette::Window, Qt::white);
    sb1->setPalette(p);
    static const int widths[PanelCount] = {180, 220, 200, 220, 300, 50};
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(sb1);
        label->setObjectName(QStringLiteral("sb1panel%1").arg(i));
        label->setFixedWidth(widths[i]);
        label->setFrameShape(QFrame::StyledPanel);
        if (i == PanelCount - 1)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sb1->addWidget(label);
        m_panels.append(label);
    }
}

void Tmain::setPanel(int i, const QString& text)
{
    if (i >= 0 && i < m_panels.size())
        m_panels[i]->setText(text);
}

QString Tmain::panel(int i) const { return i >= 0 && i < m_panels.size() ? m_panels[i]->text() : QString(); }

void Tmain::FormCreate()
{
    AppState& a = app();
    // The hint window, this PC's name and address, the program folder and file name, the session over the local file.
    TMyHintWindow::install();
    a.LocalComputerName = GetLocalComputerName();
    a.LocalIPAddress = GetLocalIPAddress();
    QString folder = platform::Paths::nativePath(platform::programFolder());
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    a.AppFolder = folder;
    a.ExeFileName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    m_context = new db::SessionContext(a.AppFolder, this);
    localFile = m_context->localFile();
    for (db::Dataset* d : {&qmac, &c1, &qdel, &qlan, &ADOCommand1})
        d->setFile(localFile);

    // The quick check, before anything writes into the file or copies it: a file missing, foreign, cut or with an
    // unreadable schema ends the program here. The check of every page follows once the login shows.
    try {
        db::quickFileCheck(*qmac.connection());
    } catch (const db::DbError& e) {
        refuseDamagedFile(e.text());
        return;
    }

    // The hot keys, the exit mark, the name, version and address panels.
    m_hotKeys = new HotKeys(this);
    a.QuietExit = 0;
    setPanel(4, QStringLiteral("Name=") + a.LocalComputerName);
    a.ProgramVersionText = QStringLiteral("QuibrelV3.127");
    setPanel(0, QStringLiteral("Ip= ") + GetLocalIPAddress());

    // Until the working database is chosen, and when that fails, the program works on its own file.
    workingFile = localFile;

    // From here each step stands alone: a failed statement is shown and the next step still runs.
    // A server's data folder is its own program folder, whatever was stored.
    ui::runStep([&] { keepOwnFolderAsServer(); });
    // The server's file for a LAN client that reaches it, else the local one.
    ui::runStep([&] { chooseWorkingDatabase(); });
    workingFile = m_context->workingFile();
    // The local file's schema brought up to this release, then the maker's site address.
    ui::runStep([&] { db::schema::SchemaUpgrade(*ADOCommand1.connection()); });
    ui::runStep([&] { a.SiteAddress = db::Settings(localFile).siteAddress(); });
    // The tick counter of the last orderly exit, into its panel.
    ui::runStep([&] { a.TickCounter = db::Settings(localFile).tickCounter().value_or(0); });
    setPanel(5, QString::number(a.TickCounter));
    // The check of every page on a read-only connection of its own, from the loop (the login shows first); the
    // first-run copy is made only of a file that passed it, between the events of the loop; a failed copy reports
    // itself.
    auto* check = new db::FullFileCheck(localFile->connection().filePath(), this);
    connect(check, &db::FullFileCheck::finished, this, [this, check](const QString& damage) {
        check->deleteLater();
        if (!damage.isEmpty())
            refuseDamagedFile(damage);
        else
            FirstRunCopy(this);
    });
    QTimer::singleShot(0, check, &db::FullFileCheck::start);
    // The role set here takes effect at the next start: the working database is already chosen.
    if (isServerName(a.LocalComputerName)) {
        db::Settings local(localFile);
        // A PC named so is the server whatever its file says: a refusal leaves the role to the next start.
        ui::ignoreFailure("The server's data folder was not set:", [&] { local.setDataFolder(a.AppFolder); });
        ui::ignoreFailure("The server's role was not set:", [&] { local.setRole(db::Role::Server); });
    }
}

void Tmain::refuseDamagedFile(const QString& why)
{
    ui::logFailure(QStringLiteral("The database check refused %1:").arg(localFile->connectionString()), why);
    m_probeFailed = true;
    const AppState& a = app();
    platform::dialogs().message(QStringLiteral("ฐานข้อมูลมีปัญหาต้องกด Repair1  เพื่อซ่อมแซมโดยMsAccess2010"),
                                platform::BoxKind::Information);
    shellOpen(a.AppFolder + QStringLiteral("/db"));
    shellStart(a.AppFolder + QStringLiteral("support.exe"));
    KillProcessesByName(a.ExeFileName);
}

void Tmain::chooseWorkingDatabase() { m_context->chooseWorkingFile(); }

void Tmain::keepOwnFolderAsServer()
{
    const QString own = app().AppFolder;
    db::Settings local(localFile);
    const db::DataLocation where = local.location();
    if (where.role == db::Role::Server && where.dataFolder != own)
        local.setDataFolder(own);
}

void Tmain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_shown && !m_probeFailed)
        FormShow();
}

void Tmain::FormShow()
{
    if (m_shown)
        return;
    m_shown = true;
    AppState& a = app();
    // How many copies of the program run: the login refuses a second one.
    const int running = platform::processes().countByName(QStringLiteral("quibrel.exe"));
    if (running < 0) {
        platform::dialogs().show(QStringLiteral("Error showing process list"));
        a.RunningInstanceCount = 0;
    } else {
        a.RunningInstanceCount = running;
    }
    db::Settings local(localFile);
    // Each step stands alone, as in the creation.
    // An unreadable or zero limit is 50, also when the file refuses to keep it.
    ui::runStep([&] {
        if (local.transferRowLimit().value_or(0) == 0)
            local.setTransferRowLimit(50);
    });
    // The shared settings (the transfer limit, the customer order of the working file, the variant ...) into the
    // context, which the windows read from here on.
    m_context->readSettings();
    // A server keeps its own folder, as at creation; here a refusal is left for the next start.
    ui::ignoreFailure("The data folder was not kept as the program folder:", [&] { keepOwnFolderAsServer(); });
    // A PC named "server" is always the server: it offers no reset to a LAN client.
    if (isServerName(a.LocalComputerName))
        ResettoLan1->setEnabled(false);
    // The captions of the lottery variant.
    applyLotteryVariant(m_context->settings().lotteryVariant);
    // Whether the update offer shows.
    ui::runStep([&] { a.ShowUpdateFlag = local.showUpdate() ? 1 : 0; });
    // The transfer lock rows of an earlier run go.
    ui::runStep([&] { BookResetStore(*qdel.connection()).clearLocks(); });
    // A working file's ref of an older release gets its lock columns.
    ui::runStep([&] {
        if (workingFile->connection().columnCount(QStringLiteral("ref")) == 1)
            db::schema::upgradeRef(workingFile->connection());
    });
}

void Tmain::applyLotteryVariant(int variant)
{
    for (const KindMenuDesign& menu : kindMenus()) {
        for (const KindMenuItem& item : menu.items) {
            if (!item.kind)
                continue;
            QAction* action = menuBar()->findChild<QAction*>(QLatin1String(item.name));
            if (item.onlyInVariant >= 0)
                action->setVisible(variant == item.onlyInVariant);
            else if (menu.captionsFollowVariant)
                action->setText(kindMenuCaption(*item.kind, variant));
        }
    }
}

void Tmain::RecreateEntryForm()
{
    if (m_entryWindow) {
        QMdiSubWindow* old = m_entryWindow.data();
        m_entryWindow = nullptr;
        old->hide();
        old->deleteLater(); // the form may be the receiver of the event that brought us here
    } else if (m_entryForm) {
        m_entryForm->hide();
        m_entryForm->deleteLater();
    }
    m_entryForm = nullptr;
    const auto& factory = entryFormFactory();
    if (!factory)
        return;
    QWidget* form = factory(this);
    if (!form)
        return;
    m_entryForm = form;
    form->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow* frame = m_mdi->addSubWindow(form);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A form that closes itself takes its frame with it.
    connect(form, &QObject::destroyed, frame, &QObject::deleteLater);
    m_entryWindow = frame;
    frame->showMaximized();
}

void Tmain::FormClick() { RecreateEntryForm(); }

bool Tmain::eventFilter(QObject* watched, QEvent* event)
{
    // The scroll area would take the viewport's context-menu request as its own and drop it: the popup is opened
    // here, for a click on the empty surface (not one an entry form passed on).
    if (watched == m_mdi->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* request = static_cast<QContextMenuEvent*>(event);
        if (m_mdi->viewport()->childAt(request->pos()))
            return false;
        PopupMenu1->popup(request->globalPos());
        return true;
    }
    if (watched == m_mdi->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
        FormClick();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tmain::HotKey(int id)
{
    const AppState& a = app();
    switch (id) {
    case 1:
        KillProcessesByName(a.ExeFileName);
        return;
    case 2:
        shellOpen(a.AppFolder);
        return;
    case 3:
        shellStart(QStringLiteral("rundll32.exe"), {QStringLiteral("shell32.dll,Control_RunDLL ncpa.cpl")});
        return;
    case 4:
        shellOpen(QStringLiteral("quibrel.theme"));
        return;
    case 5:
        if (isEnabled())
            RecreateEntryForm();
        return;
    default:
        return;
    }
}

void Tmain::Timer1Timer()
{
    AppState& a = app();
    N54->setEnabled(!m_context->cutRunning());
    ++a.TickCounter;
    setPanel(5, QString::number(a.TickCounter));
    setPanel(3, databaseSizeText(FileSizeOf(localDatabaseFile())));
    QDir().mkpath(a.AppFolder + QStringLiteral("dbautotime"));
    AutoTimeCopy(a.TickCounter, this);
    if (a.TickCounter > 9001)
        a.TickCounter = 0;
}

void Tmain::Timer2Timer()
{
    c1.close();
    qdel.close();
    localFile->release();
    Timer2->stop();
}

void Tmain::Timer3Timer() { setPanel(0, QStringLiteral("Ip= ") + GetLocalIPAddress()); }

bool Tmain::FormClose()
{
    AppState& a = app();
    if (a.QuietExit == 0 && !platform::dialogs().ask(QStringLiteral("คุณจะออกจากโปรแกรมหรือไม่ ?")))
        return false;
    exitSteps();
    KillProcessesByName(a.ExeFileName);
    return true;
}

void Tmain::exitSteps()
{
    AppState& a = app();
    // A counter that cannot be saved starts the next run at 1; only when that fails too is it worth a box.
    db::Settings local(localFile);
    try {
        local.setTickCounter(a.TickCounter);
    } catch (const db::DbError& e) {
        ui::logFailure(QStringLiteral("The tick counter was not saved, 1 is saved instead:"), e.text());
        ui::runStep([&] { local.setTickCounter(1); });
    }
    CompactCopy();
    // The program still ends: a failed clean-up must not keep it running.
    ui::runStep([&] {
        BookResetStore(*qlan.connection()).clearRunningMarks();
    });
}

void Tmain::closeEvent(QCloseEvent* e)
{
    // The question box runs the event loop: a second close meanwhile is not a second exit.
    if (m_exiting) {
        e->ignore();
        return;
    }
    m_exiting = true;
    const bool ends = FormClose();
    m_exiting = false;
    if (ends)
        e->accept();
    else
        e->ignore();
}

} // namespace shell
