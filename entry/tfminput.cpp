#include "entry/tfminput.h"

#include "db/schema.h"
#include "db/settings.h"
#include "entry/autocutcontroller.h"
#include "entry/booktotals.h"
#include "entry/entrystate.h"
#include "entry/entryform.h"
#include "entry/entrywriters.h"
#include "entry/formutil.h"
#include "entry/tdelform.h"
#include "entry/timportex2.h"
#include "entry/totalsmodel.h"
#include "entry/tformline.h"
#include "lan/transfercontroller.h"
#include "lan/transfer.h"
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/programstate.h"
#include "shell/safetycopy.h"
#include "shell/systemhelpers.h"
#include "shell/tmain.h"
#include "shell/tprinterset.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTextBrowser>

namespace entry {

namespace {

using db::BetKind;

EntryState& st() { return state(); }
shell::AppState& app() { return shell::app(); }

// A handler step that stores a setting: a failure shows the system's message and ends the handler.
template <class F>
void storing(F&& f)
{
    try {
        f();
    } catch (const db::DbError& e) {
        showError(e);
    }
}

int toInt(const QString& s)
{
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Characters 3 to 22 of the data folder: the server's name on a LAN client.
QString serverNameOf(const QString& cstr2) { return cstr2.mid(2, 20); }

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

void paintPanel(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

void paintCaption(QAbstractButton* b, const QColor& c)
{
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, c);
    p.setColor(QPalette::WindowText, c);
    b->setPalette(p);
}

QColor captionColour(const QAbstractButton* b) { return b->palette().color(QPalette::ButtonText); }

void registerEntryForm()
{
    registerCoreWriters();
    registerExcelImport(); // the main menu's Excel bet import (ee21)
    registerChatLines();   // the main menu's chat-line import (line1) and export (Linegen1)
    shell::Tmain::EntryFormCommands commands;
    commands.stopTransferTimers = [](QWidget* form) {
        if (auto* f = qobject_cast<Tfminput*>(form))
            f->transfer().stop();
    };
    commands.refreshTotals = [](QWidget* form) {
        if (auto* f = qobject_cast<Tfminput*>(form))
            f->RefreshEntryTotals();
    };
    commands.setAutoSendMode = [](QWidget* form, const QString& mode) {
        if (auto* f = qobject_cast<Tfminput*>(form))
            f->transfer().setAutoSendMode(mode);
    };
    commands.showTodGroupSplit = [](QWidget* form, bool split) {
        if (auto* f = qobject_cast<Tfminput*>(form)) {
            // Stored already: the box's handler would store it and say so again.
            const QSignalBlocker b(f->f2c);
            f->f2c->setChecked(split);
        }
    };
    commands.applyKeepLimits = [](QWidget* form, const QStringList& limits) {
        if (auto* f = qobject_cast<Tfminput*>(form))
            f->totals().applyKeepLimits(limits);
    };
    shell::Tmain::setEntryFormFactory([](shell::Tmain* main) -> QWidget* { return new Tfminput(main); }, commands);
    shell::addProgramStateReset(QStringLiteral("entry"), [] {
        state() = EntryState{};
        TotalsModel::forgetKeepLimits();
        shell::SingleInstance<Tfminput>::forget();
        shell::SingleInstance<Tdelform>::forget();
        // A test may have replaced a writer: the registered ones come back.
        registerCoreWriters();
    });
}

// ---- creation, show, close ---------------------------------------------------------------------------------

Tfminput::Tfminput(shell::Tmain* main, QWidget* parent)
    : QWidget(parent), mainForm(main), m_session(&Session::of(main->context())),
      m_transfer(new lan::TransferController(
          main->context(), [main] { return lan::transfer::networkAddressShown(main->panel(0)); }, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_session->setView(this);
    buildControls();
    connectHandlers();
    FormCreate();
}

Tfminput::~Tfminput() = default;

Tfminput* Tfminput::instance() { return shell::SingleInstance<Tfminput>::instance(); }

void Tfminput::FormCreate()
{
    EntryState& s = st();
    s.resetWindowValues();
    const QString folder = app().AppFolder;
    // The form's own handle on this PC's file, shared by every dataset of the form that works on it.
    localFile = m_session->localFile();
    LocalString = localFile->connectionString();
    qadd.setFile(localFile);
    m_grids->store().setLocalFile(localFile);
    try {
        // 1. The role row; the panel centred on the screen.
        qadd.open(QStringLiteral("select * from cstr"));
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect g = screen->geometry();
            int top = pn8->y();
            if (g.height() > 700)
                top = (g.height() - 682) / 2 - 20;
            pn8->move((g.width() - 1040) / 2, top);
        }

        // 2. A server or stand-alone PC keeps its data folder equal to its program folder.
        if (!qadd.eof() && qadd.text(1) == QLatin1String("0") && qadd.text(0) != folder)
            qadd.exec(QStringLiteral("update cstr set cstr2 = ?"), {folder});
        qadd.close();

        Label3->setText(app().ProgramVersionText);

        // 3. The local file.
        n1->resize(185, n1->height());
        qiplan2.setFile(localFile);

        // 4.
        qadd.open(QStringLiteral("select * from backc"));
        m_transfer->setAutoSendMode(qadd.text(QStringLiteral("back6")));
        s.LanResetOffer = qadd.text(QStringLiteral("back20"));
        qadd.close();

        // 5. The sheets of a customer.
        QStringList sheets;
        sheets.reserve(2000);
        for (int i = 1; i <= 2000; ++i)
            sheets << QStringLiteral("แผ่นที่") + QString::number(i);
        ComboBox1->addItems(sheets);

        // 6.
        s.ActiveMenuPage = 0;

        // 7.
        qmenu.setFile(localFile);
        qauto.setFile(localFile);
        totalsModel->setHundredPanelFile(localFile);
        totalsModel->readHundredPanel();
        p2->setCurrentIndex(tabOf(MenuPage::Normal));

        // 8. The working file.
        qadd.open(QStringLiteral("select * from cstr"));
        const QString cstr2 = qadd.text(0);
        s.LanClientMode = qadd.text(1);
        qadd.close();
        s.ServerMachineName = serverNameOf(cstr2);
        if (cstr2.isEmpty())
            platform::dialogs().message(QStringLiteral("ระบบกำลังติดตั้งฐานข้อมูลกรุณาrestartprogram"),
                                        platform::BoxKind::Confirmation, platform::Buttons::Ok);
        WorkingString = db::jetConnectionString(cstr2 + QStringLiteral("\\db\\quibrel.mde"));
        // A server's data folder is its program folder: one file, one handle.
        workingFile = db::sameFile(WorkingString, LocalString) ? localFile : db::File::make(WorkingString);

        // 9. Without the server's file every dataset that would use it takes the local file.
        const db::FileRef workingOrLocalFile = m_session->context().serverFileFound() ? workingFile : localFile;
        for (db::Dataset* d : {&qiplan, &qcus, &qcus2, &qchange1})
            d->setFile(workingOrLocalFile);
        m_grids->store().setBackupFile(workingOrLocalFile);

        // The totals read the book the clerk keys into: a LAN client that enters straight into the server's file
        // totals that file; the local one stays empty there.
        const bool intoServer = s.LanClientMode == QLatin1String("1") && m_transfer->autoSendMode() == QLatin1String("2");
        const db::FileRef totalsFile = intoServer ? workingOrLocalFile : localFile;
        totalsModel->setTotalsFile(totalsFile);

        if (s.LanClientMode == QLatin1String("1")) {
            // 10. A LAN client.
            s.LanClientFlag = 1;
            mainForm->autosent1->setEnabled(true);
            m_grids->DBNavigator1->resize(301, m_grids->DBNavigator1->height());
            mainForm->setPanel(2, QStringLiteral("ระบบLan"));
            qcus.setFile(workingOrLocalFile);
            qcus2.setFile(workingOrLocalFile);
            ADOCommand1.setFile(workingOrLocalFile);
            // A server that cannot take the new settings columns keeps its old row; the client works without them.
            ignoringErrors("the server's settings row keeps its 19 columns", [&] {
                qcus2.open(QStringLiteral("select * from backc "));
                if (qcus2.fieldCount() == 19)
                    db::schema::upgradeBackc(*ADOCommand1.connection());
                qcus2.close();
            });
            m_grids->store().setBackupFile(localFile);
            if (m_transfer->autoSendMode() != QLatin1String("2")) {
                m_grids->store().setBetFile(localFile);
                qcount.setFile(localFile);
                tran->show();
                chktran->show();
            } else {
                qcount.setFile(workingOrLocalFile);
                m_grids->store().setBetFile(workingOrLocalFile);
                tran->hide();
                chktran->hide();
                mainForm->setPanel(2, QStringLiteral("ระบบLan=Auto"));
            }
            mainForm->setPanel(1, QStringLiteral("Db=") + serverNameOf(cstr2));
        } else {
            // 11. A server or stand-alone PC.
            m_grids->DBNavigator1->resize(475, m_grids->DBNavigator1->height());
            qcus.setFile(localFile);
            mainForm->setPanel(2, QStringLiteral("ระบบServer"));
            mainForm->autosent1->setEnabled(false);
            mainForm->allsent1->setVisible(false);
            qcount.setFile(localFile);
            m_grids->store().setBetFile(localFile);
            m_grids->store().setBackupFile(localFile);
            totalsModel->readTotals(kindBit(BetKind::H3) | kindBit(BetKind::T2));
            tran->hide();
            chktran->hide();
            mainForm->setPanel(1, QStringLiteral("Db=Local "));
            mainForm->loadsent1->setEnabled(false);
        }
        // Entries go where the grid reads them.
        m_session->setBetFile(m_grids->store().betFile());
        // The row count of the file the grid shows.
        qcount.setQuery(totals::rowCountSql(qcount.file() == totalsFile ? totalsModel->fromSummary()
                                                                        : totals::keepsSummary(qcount.file())));
        // Until the first refresh gives the grid its window, the grid dataset holds the book's last row: all that
        // the show and the first entry read from it.
        m_grids->setWindow({BookGrids::Window::LastRow});

        // 12. Each dataset on its own: one that cannot be read keeps what it held, the others still open.
        ignoringErrors("the grid's last row is read again at the show", [&] { m_grids->readWindow(); });
        for (BetKind k : {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::T2, BetKind::H5, BetKind::H4, BetKind::H2,
                          BetKind::L2, BetKind::H1, BetKind::L1})
            ignoringErrors("the total shows nothing until the next refresh",
                           [&] { totalsModel->readTotals(kindBit(k)); });
        ignoringErrors("the row count is read again below", [&] { qcount.open(); });
        qcus.setQuery(m_session->context().settings().customerSortByName
                          ? QStringLiteral("select * from cus where name not like ? order by name")
                          : QStringLiteral("select * from cus where name not like ? order by id2"),
                      {QLatin1Char('%') + app().SheetNameMarker + QLatin1Char('%')});
        if (!m_session->context().serverOffline())
            ignoringErrors("the customer list is read again below", [&] { qcus.open(); });

        // 13.
        applyEntryMenu();

        // 14. Row count and customers; "แบบรวม" is the combined entry.
        ignoringErrors("the row count stays empty until the show counts the rows", [&] {
            qcount.open();
            Label16->setText(qcount.text(0));
        });
        // Without its server a LAN client lists no customers: the local ones are not the server's.
        if (!m_session->context().serverOffline())
            ignoringErrors("the combined entry is the only choice", [&] {
                qcus.open();
                for (qcus.first(); !qcus.eof(); qcus.next())
                    dbc1->addItem(qcus.text(QStringLiteral("name")));
            });
        dbc1->setCurrentIndex(-1);
        dbc1->setEditText(QStringLiteral("แบบรวม"));
        m_session->setCustomerName(QStringLiteral("แบบรวม"));

        // 15. Keep limits.
        if (!m_session->context().serverOffline())
            ignoringErrors("the keep limits stay as the last window read them", [&] {
                qchange1.open(QStringLiteral("select * from change2"));
                QStringList limits;
                for (int i = 0; i < 10; ++i)
                    limits << qchange1.text(i);
                totalsModel->setKeepLimits(limits);
                qchange1.close();
            });
    } catch (const db::DbError& e) {
        showError(e);
    }
    // 16.
    m_session->mirrorWithoutIndex();
}

void Tfminput::applyEntryMenu()
{
    qmenu.open(QStringLiteral("select * from emenu"));
    auto flag = [&](int i) { return qmenu.field(i).toBool(); };
    const QList<QList<QWidget*>> shown = {
        {f1}, {f2, f2c}, {f3}, {f4, f4c}, {f5}, {f6}, {f7, f7c, f7c2}, {f81}, {f91}, {f100},
    };
    for (int i = 0; i < shown.size(); ++i)
        for (QWidget* w : shown[i])
            w->setVisible(flag(i));
    p2->setTabVisible(tabOf(MenuPage::Sets), flag(19));
    p2->setTabVisible(tabOf(MenuPage::Head), flag(20));
    p2->setTabVisible(tabOf(MenuPage::Stock), flag(21));
    p2->setTabVisible(tabOf(MenuPage::Normal), flag(29));
    QPushButton* const captioned[10] = {f1, f2, f3, f4, f5, f6, f7, f81, f91, f100};
    for (int i = 0; i < 7; ++i)
        captioned[i]->setText(qmenu.text(22 + i) + QStringLiteral("(F%1)").arg(i + 1));
    for (int i = 0; i < 3; ++i)
        captioned[7 + i]->setText(qmenu.text(30 + i) + QStringLiteral("(F%1)").arg(8 + i));
    qmenu.close();
}

void Tfminput::FormShow()
{
    EntryState& s = st();
    const bool lan = s.LanClientMode == QLatin1String("1");
    try {
        // 1.
        for (QPushButton* b : {f1, f2, f3, f4, f5, f6, f7, f81, f91, f100})
            b->setToolTip(b->text());

        // 2. Whether the book has rows: its last row, not the book.
        m_grids->noteBookRows();

        // 3.
        showPage(MenuPage::Normal);
        if (!p2->isTabVisible(tabOf(MenuPage::Sets)) && !p2->isTabVisible(tabOf(MenuPage::Normal)) &&
            !p2->isTabVisible(tabOf(MenuPage::Head)) && p2->isTabVisible(tabOf(MenuPage::Stock)))
            showPage(MenuPage::Stock);
        s.ArrowMenuItem = 0;

        // 4. A LAN client without network cannot send.
        if (lan) {
            ComboBox2->setEnabled(false);
            m_transfer->setAutoSendArmed(false);
            if (!lan::transfer::networkAddressShown(mainForm->panel(0))) {
                platform::dialogs().message(QStringLiteral("กรุณาตรวจสอบอุปกรณ์การเชื่อมต่อ เช่นสายLan "
                                                           "หรือการ์ดLanว่าได้ต่อไว้อย่างถูกต้องหรือไม่"),
                                            platform::BoxKind::Warning);
                tran->setEnabled(false);
            } else {
                tran->setEnabled(true);
            }
        }

        // 5.
        m_transfer->pausePoll(15);
        m_grids->markBookEnd();

        // 6. Amount cap and lottery variant.
        m_session->readAmountCap();
        qadd.open(QStringLiteral("select * from backc"));
        const int variant = toInt(qadd.text(QStringLiteral("back13")));
        m_totals->showLotteryVariant(variant);
        if (variant == 2) {
            f1->setText(QStringLiteral("3ตัวชุด-2Xชุด(F1)"));
            f3->setText(QStringLiteral("3ตัวล่าง-เลข2ตัวx(F3)"));
        }

        // The name prompt, key sounds, autorun and autoinput as stored: the boxes follow the session.
        m_session->readOptions();

        // The automatic cut: it runs only where the data are, never on a LAN client.
        qauto.open(QStringLiteral("select * from autocut"));
        const AutoCutController::Switch cut =
            autoCut->configure(qauto.file(), qauto.text(0), toInt(qauto.text(1)), toInt(qauto.text(2)), lan);
        if (cut == AutoCutController::Switch::On) {
            mainForm->N28->setVisible(true);
            mainForm->N51->setVisible(false);
            mainForm->log1->setVisible(false);
            Label21->setEnabled(true);
            inform(QStringLiteral("โปรแกรมเปิดระบบตัดยอดเกินอั้นแบบอัตโนมัติ"));
        } else if (cut == AutoCutController::Switch::Off) {
            mainForm->N28->setVisible(false);
            mainForm->N51->setVisible(true);
            mainForm->log1->setVisible(true);
            Label21->setEnabled(false);
            pg2->hide();
        }

        // 10.
        qiplan.setFile(m_session->context().serverFileFound() ? workingFile : localFile);

        // 11.
        ignoringErrors("the row count shows what the creation counted", [&] { totalsModel->readRowCount(); });
        qcount.close();

        // 12.
        if (!m_session->context().serverOffline())
            m_totals->MarkOverLimitTotals();
        if (app().ShowUpdateFlag == 1)
            openNewsPage();

        // 14.
        qadd.open(QStringLiteral("select * from backc"));
        m_transfer->setAutoSendMinRows(toInt(qadd.text(QStringLiteral("back7"))));
        const int startup = toInt(qadd.text(QStringLiteral("back10")));
        m_grids->marks().RowsShown = qadd.text(QStringLiteral("back3")).toDouble();
        ComboBox2->setEditText(qadd.text(QStringLiteral("back3")));
        qadd.close();
        // The shared settings as stored now (the tod grouping, the closed-number check, the highlight of the totals
        // reports): the form opens on what the file says.
        m_session->context().readSettings();

        // 15.
        ApplyStartupMode(startup);

        // 16.
        if (const auto split = db::settingtext::onOrOff(m_session->todGroupSplit()))
            f2c->setChecked(*split);

        // 17.
        m_session->mirrorWithoutIndex();

        // 18. A data folder that names this computer: nothing to send to.
        qadd.open(QStringLiteral("select * from cstr"));
        const QString cstr2 = qadd.text(0);
        qadd.close();
        const QString tranAtCreation = s.LanClientMode;
        if (serverNameOf(cstr2).toUpper() == shell::GetLocalComputerName().toUpper()) {
            tran->setEnabled(false);
            m_transfer->setAutoSendMode(QStringLiteral("0"));
        }

        // 19.
        Timer1->setEnabled(true);
        Label1->setText(QStringLiteral("เมนูเริ่มต้น==>>") + Label1->text());

        // 20.
        if (GridMarks& g = m_grids->marks(); g.GridHadRows == 1) {
            g.GridStartId = m_grids->gridWindowEnd() - g.RowsShown;
            if (!m_session->context().serverOffline())
                RefreshAfterEntry();
        }

        // 21.
        lanResetOffer();

        // 23. A LAN client whose server's file was not there at start-up.
        if (tranAtCreation == QLatin1String("1") && app().ServerDatabaseFound == 0) {
            inform(QStringLiteral("ERROR1ไม่สามารถเชื่อมต่อกับเครื่อง") + s.ServerMachineName);
            m_session->context().setServerOffline(true);
            tran->setEnabled(false);
            tran->setText(QStringLiteral("ERROR- "));
        }

        // 24. The setting lives in the working database.
        if (!chktran->isHidden()) {
            qcus2.open(QStringLiteral("select back25 from backc"));
            if (qcus2.text(0) != QLatin1String("0"))
                chktran->setChecked(true);
            qcus2.close();
        }

        // 25. A default printer.
        const QString printer = platform::printers().defaultPrinter();
        if (printer.size() < 2) {
            platform::dialogs().show(QStringLiteral("ไม่พบPrinter เริ้มต้น  สำหรับโปรแกรม ให้เลือกPrinter จากรายการ "
                                                    "หรือติดตั้งDriver"));
            shell::Tprinterset::open();
            mainForm->showMinimized();
        }
    } catch (const db::DbError& e) {
        showError(e);
    }
}

void Tfminput::FormClose()
{
    m_session->formClosed();
}

void Tfminput::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void Tfminput::closeEvent(QCloseEvent* e)
{
    FormClose();
    m_session->clearView(this);
    m_instance.release();
    QWidget::closeEvent(e);
}

// ---- the one-second clock ---------------------------------------------------------------------------------------

void Tfminput::Timer2Timer()
{
    EntryState& s = st();
    setBarValue(gu1, pg1->value());
    BitBtn3->setEnabled(m_grids->marks().DeleteDialogOpen == 0);
    m_transfer->countDownPause();
    Label5->setText(platform::clock().now().time().toString(QStringLiteral("HH:mm:ss")));
    const bool sending = s.LanClientMode == QLatin1String("1") && m_transfer->autoSendArmed();
    QPalette tp = tran->palette();
    tp.setColor(QPalette::ButtonText, sending ? kRed : kBlue);
    tran->setPalette(tp);
    if (m_transfer->pollEnabled()) {
        paintPanel(Panel5, Qt::green);
        paintPanel(m_totals->lsum, Qt::yellow);
    } else {
        paintPanel(Panel5, Qt::black);
    }
    s.ActiveMenuPage = static_cast<quint8>(pageOf(p2->currentIndex()));
}

// ---- the LAN transfer ------------------------------------------------------------------------------------------

void Tfminput::connectTransferHandlers()
{
    using lan::TransferController;
    TransferController* t = m_transfer;
    connect(tran, &QPushButton::clicked, t, &TransferController::send);
    // A box set from code stores its state as a click does.
    connect(chktran, &QAbstractButton::toggled, t, &TransferController::setDeleteAfterSending);
    connect(t, &TransferController::reloadRequested, this, &Tfminput::RefreshAfterEntry);
    connect(t, &TransferController::sendButtonEnabled, tran, &QWidget::setEnabled);
    connect(t, &TransferController::progress, this, [this](int percent) { setBarValue(pg1, percent); });
    connect(t, &TransferController::statusText, Label1, &QLabel::setText);
    connect(t, &TransferController::serverText, Label4, &QLabel::setText);
    connect(t, &TransferController::rowsSent, this, [this] { Label16->setText(QStringLiteral("0")); });
    connect(t, &TransferController::pauseLeft, this,
            [this](int seconds) { Label25->setText(QString::number(seconds)); });
}

void Tfminput::connectSessionHandlers()
{
    connect(m_session, &Session::bookChanged, this, [this](KindSet kinds) {
        // The form's own entry is refreshed in the key handler's order.
        if (m_submitting)
            return;
        m_entryKinds = kinds;
        RefreshAfterEntry();
    });
    connect(m_session, &Session::lineInputChosen, this, &Tfminput::showLineInput);
    connect(m_session, &Session::rowsImported, this, &Tfminput::RefreshEntryTotals);
    connect(m_session, &Session::optionsChanged, this, &Tfminput::showOptions);
}

void Tfminput::showOptions()
{
    // A box set here runs its handler, which finds the option stored already.
    const Session::FormOptions& o = m_session->options();
    if (o.askCustomerName)
        (*o.askCustomerName ? r1 : r2)->setChecked(true);
    if (o.keySounds)
        cbsound->setChecked(*o.keySounds);
    if (o.autoRun)
        autorun->setChecked(*o.autoRun);
    if (o.autoInput)
        cip->setChecked(*o.autoInput);
}

void Tfminput::Label5MouseEnter()
{
    QPalette p = Label5->palette();
    p.setColor(QPalette::WindowText, kRed);
    Label5->setPalette(p);
}

void Tfminput::Label5MouseLeave()
{
    QPalette p = Label5->palette();
    p.setColor(QPalette::WindowText, kBlue);
    Label5->setPalette(p);
}

void Tfminput::Timer1Timer()
{
    Label24->hide();
    Timer1->setEnabled(false);
}

// ---- option boxes -------------------------------------------------------------------------------------------

void Tfminput::cbsoundClick()
{
    const bool on = cbsound->isChecked();
    storing([&] {
        m_session->setKeySounds(on);
        Label22->setText(on ? QStringLiteral("[เปิดเสียง]") : QStringLiteral("[Xปิดเสียง]"));
    });
}

void Tfminput::autorunClick()
{
    const bool on = autorun->isChecked();
    storing([&] {
        m_session->setAutoRun(on);
        const QString text = on ? QStringLiteral("เปิดการใช้งานระบบ Autorunเลข2ตัว00-99")
                                : QStringLiteral("ปิดการใช้งานระบบ Autorunเลข2ตัว00-99");
        inform(text);
        Label1->setText(text);
    });
}

void Tfminput::cipClick()
{
    const bool on = cip->isChecked();
    storing([&] {
        m_session->setAutoInput(on);
        const QString text = on ? QStringLiteral("เปิดการใช้งานระบบ Autoinput") : QStringLiteral("ปิดการใช้งานระบบ Autoinput");
        inform(text);
        Label1->setText(text);
    });
}

void Tfminput::r1Click()
{
    if (!r1->isChecked())
        return;
    storing([&] { m_session->setAskCustomerName(true); });
}

void Tfminput::r2Click()
{
    if (!r2->isChecked())
        return;
    storing([&] { m_session->setAskCustomerName(false); });
}

void Tfminput::f2cClick()
{
    const bool on = f2c->isChecked();
    storing([&] {
        m_session->context().setTodGroupSplit(on);
        inform(on ? QStringLiteral("แยกกลุ่มตัวโต๊ด") : QStringLiteral("รวมกลุ่มตัวโต๊ด"));
    });
}

void Tfminput::f4cClick()
{
    if (f4c->isChecked()) {
        inform(QStringLiteral("เงินของตัวตรง จะบวกกับเงินของตัวกลับ"));
        paintCaption(f4, kRed);
    } else {
        inform(QStringLiteral("เงินของตัวตรงไม่บวกกับเงินของตัวกลับ"));
    }
}

void Tfminput::f7cClick()
{
    if (f7c->isChecked()) {
        Label1->setText(QStringLiteral("ป้อนเลขบน+ล่าง+โต๊ด(F7)"));
        inform(QStringLiteral("ป้อนบน+ล่าง+โต๊ด"));
        paintCaption(f7, kRed);
        f7->setText(QStringLiteral("รวมบน+ล่าง+โต๊ด(F7)"));
        l2->setText(QStringLiteral("ล่าง+โต๊ด"));
    } else {
        Label1->setText(QStringLiteral("ป้อนเลขบน+โต๊ด+ล่าง(F7)"));
        inform(QStringLiteral("ป้อนบน+โต๊ด+ล่าง"));
        l2->setText(QStringLiteral("โต๊ด+ล่าง"));
        f7->setText(QStringLiteral("รวมบน+โต๊ด+ล่าง(F7)"));
    }
    num->setFocus();
}

void Tfminput::f7c2Click()
{
    inform(f7c2->isChecked() ? QStringLiteral("ป้อน2ตัวบน+ล่าง") : QStringLiteral("ป้อน2ตัวบน+ล่าง+โต๊ด"));
    num->setFocus();
}

// ---- the LAN reset and the news page -------------------------------------------------------------------------

void Tfminput::lanResetOffer()
{
    EntryState& s = st();
    if (s.LanClientMode != QLatin1String("1") || s.LanResetOffer != QLatin1String("0"))
        return;
    // The question says what the reset drops: the rows not yet sent to the server.
    qadd.open(totals::rowCountSql(totals::keepsSummary(localFile)));
    const int unsent = qadd.field(0).toInt();
    qadd.close();
    const QString question = QStringLiteral("ในการป้อนข้อมูลระบบLan ควรลบข้อมูลก่อนป้อนข้อมูล จะลบข้อมูลก่อนป้อนหรือไม่ ?") +
                             QStringLiteral("\nข้อมูลที่ยังไม่ได้ส่ง %1 รายการจะถูกลบ").arg(unsent);
    if (!platform::dialogs().ask(question)) {
        qadd.exec(QStringLiteral("update backc set back20 = '1'"));
        inform(QStringLiteral("ปิดการแจ้งเตือน"));
        return;
    }
    // A copy first: the reset cannot be undone otherwise. A copy that fails was reported and stops the reset.
    if (!shell::PreOperationCopy(QStringLiteral("R")))
        return;
    db::Connection& local = localFile->connection();
    {
        db::Transaction t(local);
        db::schema::recreateBetTables(local);
        app().ScratchDdlText = db::schema::createTableSql(QStringLiteral("tblog"));
        static const char* const emptied[] = {
            "h3cut",  "t3cut",  "l3cut",  "h2cut",  "t2cut",  "l2cut",  "h1cut",     "l1cut",   "h5cut",
            "h4cut",  "h3sent", "t3sent", "l3sent", "h2sent", "t2sent", "l2sent",    "h1sent",  "l1sent",
            "h5sent", "h4sent", "tballsent", "sentall", "sentall2", "cutlog",
        };
        for (const char* table : emptied)
            db::execute(local, QStringLiteral("delete from ") + QLatin1String(table));
        db::execute(local, QStringLiteral("update backc set back = '1', back2 = '0', back4 = '0', back8 = '0'"));
        db::execute(local, QStringLiteral("update cutlogc set h3 = '0', t3 = '0', l3 = '0', h2 = '0', t2 = '0', "
                                           "l2 = '0', h1 = '0', l1 = '0', h5 = '0', h4 = '0'"));
        db::execute(local, QStringLiteral("insert into tblog (s) values ('0')"));
        t.commit();
    }
    app().TickCounter = 0;
    RefreshAfterEntry();
    inform(QStringLiteral("ลบข้อมูลเรียบร้อย"));
}

void Tfminput::openNewsPage()
{
    // The address of the maker's news page: a setting of the installation (acode.newsurl); empty means none.
    QString address;
    ignoringErrors("no news page without its address", [&] {
        qadd.open(QStringLiteral("select newsurl from acode"));
        address = qadd.text(0).trimmed();
        qadd.close();
    });
    const QUrl url(address);
    if (!url.isValid() || url.isEmpty())
        return;
    if (!m_net)
        m_net = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_net->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError)
            web1->setHtml(QString::fromUtf8(reply->readAll()));
    });
}

} // namespace entry
