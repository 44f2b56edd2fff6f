/*
 * Asks for the password before the main window can be used, and offers repair, update and setup
 * tools beside it. The constructor builds the controls and connects them, then FormCreate checks
 * for a second running copy, reports the database size and loads the stored password. Button1Click
 * compares the typed text with it, enables the main window and starts Timer1, which removes this
 * dialog shortly after. Closing the dialog closes the main window as well, while most tool buttons
 * start something and then end the program.
 */
#include "shell/tlogin2.h"

#include "db/password.h"
#include "db/settings.h"
#include "platform/platform.h"
#include "shell/accesscodes.h"
#include "shell/appstate.h"
#include "shell/passwordedit.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"
#include "shell/tprinterset.h"
#include "ui/centre.h"
#include "ui/failures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace shell {

namespace {

// Files larger than this should be repaired before use.
constexpr double LargeDatabaseBytes = 30000000.0;

// Push buttons in a QDialog are auto-default, so Enter could press whichever has the focus. With
// that off, Enter stays with Button1, the default button.
QPushButton* button(QWidget* parent, const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

// Auto-raise keeps the button flat until the mouse is over it.
QToolButton* image(QWidget* parent, const QString& caption, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(caption);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

} // namespace

Tlogin2* login2() { return ui::SingleInstance<Tlogin2>::instance(); }

Tlogin2::Tlogin2(Tmain* main) : QDialog(nullptr), m_main(main)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(p);

    StaticText1 = new QLabel(QStringLiteral("ป้อนPassword"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setToolTip(QStringLiteral("ป้อนรหัสผ่าน"));
    setPasswordCharacter(Edit1, QLatin1Char('#'));
    Button1 = button(this, QStringLiteral("Login"), QStringLiteral("เข้าสู่โปรแกรม"));
    Button1->setDefault(true);
    BitBtn1 = button(this, QStringLiteral("Repair 1"), QStringLiteral("แก้ปัญหาฐานข้อมูล"));
    BitBtn5 = button(this, QStringLiteral("Repair 2"), QStringLiteral("แก้ปัญหาฐานข้อมูล"));
    BitBtn3 = button(this, QStringLiteral("&Close"), QStringLiteral("ออกจากโปรแกรม"));
    BitBtn2 = button(this, QStringLiteral("&แสดงฐานข้อมูลสำรอง"), QStringLiteral("แสดงฐานข้อมูลสำรอง"));
    BitBtn4 = button(this, QStringLiteral("Windows10-Setup"), QStringLiteral("ตั้งค่าWindows8,10"));
    BitBtn6 = button(this, QStringLiteral("&Update"), QStringLiteral("Updateโปรแกรม"));
    cb1 = new QCheckBox(QStringLiteral("Show_Update"), this);
    Image1 = image(this, QStringLiteral("AA_v3"), QStringLiteral("DownloadโปรแกรมAAV3"));
    Image2 = image(this, QStringLiteral("TeamViewer"), QStringLiteral("DownloadโปรแกรมTeamViewer"));
    Image3 = image(this, QStringLiteral("Printer"), QStringLiteral("ตั้งค่าPrinter"));
    Timer1 = new QTimer(this);
    // Not started here: Button1Click starts it, so the dialog goes away about two seconds after a
    // successful login.
    Timer1->setInterval(2000);

    auto* layout = new QVBoxLayout(this);
    auto* login = new QHBoxLayout;
    login->addWidget(StaticText1);
    login->addWidget(Edit1, 1);
    login->addWidget(Button1);
    layout->addLayout(login);
    auto* tools = new QGridLayout;
    tools->addWidget(BitBtn1, 0, 0);
    tools->addWidget(BitBtn5, 0, 1);
    tools->addWidget(BitBtn3, 0, 2);
    tools->addWidget(BitBtn2, 1, 0);
    tools->addWidget(BitBtn4, 1, 1);
    tools->addWidget(BitBtn6, 1, 2);
    layout->addLayout(tools);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cb1);
    bottom->addStretch(1);
    bottom->addWidget(Image1);
    bottom->addWidget(Image2);
    bottom->addWidget(Image3);
    layout->addLayout(bottom);

    // Connected before FormCreate runs, so setting cb1 there from the stored value already reaches
    // cb1Click.
    connect(Button1, &QPushButton::clicked, this, &Tlogin2::Button1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Tlogin2::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &Tlogin2::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tlogin2::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tlogin2::BitBtn2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &Tlogin2::BitBtn4Click);
    connect(BitBtn6, &QPushButton::clicked, this, &Tlogin2::BitBtn6Click);
    connect(Image1, &QToolButton::clicked, this, &Tlogin2::Image1Click);
    connect(Image2, &QToolButton::clicked, this, &Tlogin2::Image2Click);
    connect(Image3, &QToolButton::clicked, this, &Tlogin2::Image3Click);
    connect(cb1, &QCheckBox::toggled, this, &Tlogin2::cb1Click);
    connect(Timer1, &QTimer::timeout, this, &Tlogin2::Timer1Timer);

    // The main window's popup menu is this window's too, so its commands are reachable before the login.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!m_main || !m_main->PopupMenu1)
            return;
        // The main window stays disabled until the login, and with it the menus it holds; the popup is a window of
        // its own and may be enabled by itself.
        m_main->PopupMenu1->setEnabled(true);
        m_main->PopupMenu1->popup(mapToGlobal(pos));
    });

    Edit1->setText(loginDefaultText());
    FormCreate();
    // A refused start has nothing to show, so the window is neither sized nor centred.
    if (m_refused)
        return;
    adjustSize();
    ui::centreOnScreen(this);
}

// Runs once from the constructor. The check for a second copy comes first, so a refused start
// returns before this dialog opens the database.
void Tlogin2::FormCreate()
{
    AppState& a = app();
    if (a.RunningInstanceCount > 1) {
        m_refused = true;
        platform::dialogs().message(QStringLiteral("โปรแกรมเปิดมากกว่า1จอ ต้องปิดก่อน"), platform::BoxKind::Warning);
        KillProcessesByName(a.ExeFileName);
        return;
    }
    // The size as a whole number of bytes: a single-precision size could not tell 30,000,001 from 30,000,000.
    const double bytes = FileSizeOf(a.AppFolder + QStringLiteral("db/quibrel.mde"));
    // Megabytes are counted in millions of bytes: 31,457,280 bytes read as 31.46.
    const QString mb = QString::number(bytes / 1000000.0, 'f', 2);
    if (m_main)
        m_main->setPanel(3, databaseSizeText(bytes));
    // Only advice: the login goes on whatever the size. Exactly 30,000,000 bytes gives no message,
    // one byte more does.
    if (bytes > LargeDatabaseBytes)
        platform::dialogs().message(
            QStringLiteral("เนื่องจากฐานข้อมูลมีขนาดข้อมูล=") + mb +
                QStringLiteral("MB ควรกด Repair ก่อนใช้งานจาก office 2003-2010 โดยการกด repair1 หรือ repair2 ในหน้า "
                               "Login โดยต้องตัดการเชื่อมต่อระบบLan ก่อนการ repair"),
            platform::BoxKind::Warning);
    setWindowTitle(a.ProgramVersionText + QStringLiteral("-Login"));
    qadd.setFile(db::File::make(m_main->context().localConnectionString()));
    // Read once and kept in m_stored, which each login attempt is compared with.
    ui::runStep([&] {
        m_stored = db::storedPassword(*qadd.connection());
    });
    if (m_main)
        ui::runStep([&] {
            const bool on = db::Settings(m_main->localFile).showUpdate();
            // When the stored value is on, this emits toggled and cb1Click writes the same value
            // back. When it is off nothing changes and no signal comes, so the flag is set
            // explicitly below.
            cb1->setChecked(on);
            a.ShowUpdateFlag = on ? 1 : 0;
        });
}

void Tlogin2::Button1Click()
{
    // The dialog lives on for a moment after the login. A second click in that time must not
    // create the entry form again.
    if (m_loggedIn)
        return;
    const QString typed = Edit1->text();
    // A wrong password changes nothing: the typed text stays and the main window stays disabled.
    if (!db::passwordMatches(m_stored, typed)) {
        platform::dialogs().message(QStringLiteral("Passwordไม่ถูกต้อง"), platform::BoxKind::Warning,
                                    platform::Buttons::Retry);
        return;
    }
    m_loggedIn = true;
    if (db::isLegacyDigest(m_stored)) {
        // The old checksum is no protection: the password is kept in the salted form from now on. A refusal is
        // shown and leaves the old form in place; the login goes on, and the next one tries again.
        ui::runStep([&] {
            // m_stored changes only after the write succeeded. If either call throws, it still
            // matches what the database holds.
            const QString hash = db::makePasswordHash(typed);
            db::storePassword(*qadd.connection(), hash);
            m_stored = hash;
        });
    }
    if (m_main) {
        // The settings are read again before the entry form is recreated, so the new form finds
        // the current ones.
        m_main->context().readSettings();
        m_main->setEnabled(true);
        // Gets the dialog out of the way at once; it is destroyed only when the timer fires.
        showMinimized();
        m_main->RecreateEntryForm();
    }
    Timer1->start();
}

void Tlogin2::Timer1Timer()
{
    // The timer repeats by default, so it is stopped by hand to fire only once.
    Timer1->stop();
    // Deleting at once would destroy the dialog and its timer while the timer's signal is still
    // being handled; deleteLater waits for the event loop.
    deleteLater();
}

void Tlogin2::closeEvent(QCloseEvent* e)
{
    e->accept();
    deleteLater();
    // Set before the main window is closed, so that its close handling can already see it.
    app().QuietExit = 1;
    if (m_main)
        m_main->close();
}

// QDialog calls this on Escape. The empty body keeps the dialog open, since hiding it would leave
// a disabled main window and no way to log in.
void Tlogin2::reject() {}

// The common way out of the tool buttons. It goes by the name of the program's own exe and does
// not pass through closeEvent, so QuietExit is not set here.
void Tlogin2::endProgram() { KillProcessesByName(app().ExeFileName); }

// The database is opened before the program ends, because nothing after endProgram can be relied
// on to run. The other tool buttons that end the program keep the same order.
void Tlogin2::BitBtn1Click()
{
    shellOpen(QStringLiteral("db\\quibrel.mde"));
    endProgram();
}

void Tlogin2::BitBtn5Click()
{
    shellStart(QStringLiteral("db\\cpt.exe"));
    endProgram();
}

void Tlogin2::BitBtn3Click() { endProgram(); }

void Tlogin2::BitBtn2Click()
{
    shellStart(QStringLiteral("replace.exe"));
    endProgram();
}

void Tlogin2::BitBtn4Click()
{
    shellOpen(QStringLiteral("D:/program/quibrel/db"));
    shellStart(QStringLiteral("db/cpt.exe"));
    shellStart(QStringLiteral("setwin8.exe"));
    endProgram();
}

// The program keeps running here, as it does for the three image buttons.
void Tlogin2::BitBtn6Click() { shellStart(app().AppFolder + QStringLiteral("quibrelupdate.exe")); }

void Tlogin2::Image1Click() { shellStart(app().AppFolder + QStringLiteral("AA_v3.exe")); }

// Opens an address under SiteAddress, while Image1Click starts a file from the program's own
// folder.
void Tlogin2::Image2Click() { shellOpen(app().SiteAddress + QStringLiteral("/update/TeamViewerQS.exe")); }

void Tlogin2::Image3Click() { Tprinterset::open(); }

void Tlogin2::cb1Click()
{
    const bool on = cb1->isChecked();
    ui::runStep([&] {
        // The database is written first: if that throws, the flag keeps its old value. Without a
        // main window only the flag changes.
        if (m_main)
            db::Settings(m_main->localFile).setShowUpdate(on);
        app().ShowUpdateFlag = on ? 1 : 0;
    });
}

} // namespace shell
