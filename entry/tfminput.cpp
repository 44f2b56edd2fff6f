#include "entry/tfminput.h"

#include "db/settings.h"
#include "entry/autocutcontroller.h"
#include "entry/entryform.h"
#include "entry/entryoptions.h"
#include "entry/newspage.h"
#include "entry/statusstrip.h"
#include "entry/entrywriters.h"
#include "entry/formutil.h"
#include "entry/tdelform.h"
#include "entry/timportex2.h"
#include "entry/totalsmodel.h"
#include "entry/tformline.h"
#include "lan/transfercontroller.h"
#include "lan/lanreset.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace entry {

namespace {

using db::BetKind;

shell::AppState& app() { return shell::app(); }

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

void paintPanel(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}

} // namespace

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
            const QSignalBlocker b(f->modes().f2c);
            f->modes().f2c->setChecked(split);
        }
    };
    commands.applyKeepLimits = [](QWidget* form, const QStringList& limits) {
        if (auto* f = qobject_cast<Tfminput*>(form))
            f->totals().applyKeepLimits(limits);
    };
    shell::Tmain::setEntryFormFactory([](shell::Tmain* main) -> QWidget* { return new Tfminput(main); }, commands);
    shell::addProgramStateReset(QStringLiteral("entry"), [] {
        TotalsModel::forgetKeepLimits();
        ui::SingleInstance<Tfminput>::forget();
        ui::SingleInstance<Tdelform>::forget();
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

Tfminput* Tfminput::instance() { return ui::SingleInstance<Tfminput>::instance(); }

void Tfminput::FormCreate()
{
    db::SessionContext& context = m_session->context();
    const bool lan = context.isLanClient();
    // The form's handles on this PC's file and the working file are the context's, shared by its datasets.
    localFile = m_session->localFile();
    workingFile = context.workingFile();
    m_grids->store().setLocalFile(localFile);
    try {
        db::Settings local(localFile);
        // A server or stand-alone PC keeps its data folder equal to its program folder.
        ui::ignoreFailure("the main window keeps the data folder at the next start", [&] {
            const QString folder = context.appFolder();
            if (const db::DataLocation where = local.location();
                where.role == db::Role::Server && where.dataFolder != folder)
                local.setDataFolder(folder);
        });
        // The panel centred on the screen.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect g = screen->geometry();
            int top = pn8->y();
            if (g.height() > 700)
                top = (g.height() - 682) / 2 - 20;
            pn8->move((g.width() - 1040) / 2, top);
        }
        m_status->Label3->setText(app().ProgramVersionText);
        n1->resize(185, n1->height());
        const Session::FormSettings& stored = m_session->readFormSettings();
        m_transfer->setAutoSendMode(stored.autoSendMode);

        totalsModel->setHundredPanelFile(localFile);
        totalsModel->readHundredPanel();
        m_modes->showPage(MenuPage::Normal);

        if (context.dataFolder().isEmpty())
            platform::dialogs().message(QStringLiteral("ระบบกำลังติดตั้งฐานข้อมูลกรุณาrestartprogram"),
                                        platform::BoxKind::Confirmation, platform::Buttons::Ok);

        // Rows, totals and entries are those of the book the clerk keys into; the backup grid stays on this PC.
        const db::FileRef book = m_transfer->bookFile();
        totalsModel->setTotalsFile(book);
        m_grids->store().setBetFile(book);
        m_grids->store().setBackupFile(localFile);
        m_grids->DBNavigator1->resize(lan ? 301 : 475, m_grids->DBNavigator1->height());
        m_transfer->showRole(*mainForm);
        // The sending is by hand only on a LAN client that keys locally.
        const bool sendsByHand = lan && !m_transfer->keysIntoServer();
        tran->setVisible(sendsByHand);
        chktran->setVisible(sendsByHand);
        if (!lan)
            totalsModel->readTotals(kindBit(BetKind::H3) | kindBit(BetKind::T2));
        // Entries go where the grid reads them.
        m_session->setBetFile(m_grids->store().betFile());
        // Until the first refresh gives the grid its window, the grid dataset holds the book's last row: all that
        // the show and the first entry read from it.
        m_grids->setWindow({BookGrids::Window::LastRow});

        // Each dataset on its own: one that cannot be read keeps what it held, the others still open.
        ui::ignoreFailure("the grid's last row is read again at the show", [&] { m_grids->readWindow(); });
        for (BetKind k : {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::T2, BetKind::H5, BetKind::H4, BetKind::H2,
                          BetKind::L2, BetKind::H1, BetKind::L1})
            ui::ignoreFailure("the total shows nothing until the next refresh",
                           [&] { totalsModel->readTotals(kindBit(k)); });

        m_modes->applyEntryMenu(readEntryMenu(localFile));

        // Row count and customers; "แบบรวม" is the combined entry.
        ui::ignoreFailure("the row count stays empty until the show counts the rows",
                       [&] { totalsModel->readRowCount(); });
        m_customers->showCustomers(stored.customers);
        m_session->setCustomerName(QStringLiteral("แบบรวม"));

        if (stored.keepLimits)
            totalsModel->setKeepLimits(*stored.keepLimits);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
    // A form that opens without a customer index mirrors its rows.
    m_session->mirrorWithoutIndex();
}

void Tfminput::FormShow()
{
    db::SessionContext& context = m_session->context();
    const bool lan = context.isLanClient();
    try {
        m_modes->showCaptionsAsTips();

        // Whether the book has rows: its last row, not the book.
        m_grids->noteBookRows();

        m_modes->showStartPage();

        // A LAN client without network cannot send.
        if (lan) {
            m_customers->ComboBox2->setEnabled(false);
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

        // The poll waits while the form opens; the grid marks where the book ended.
        m_transfer->pausePoll(15);
        m_grids->markBookEnd();

        m_session->readAmountCap();
        const Session::FormSettings& stored = m_session->formSettings();
        showLotteryVariant(stored.lotteryVariant);

        // The name prompt, key sounds, autorun and autoinput as stored: the boxes follow the session.
        m_session->readOptions();

        // The automatic cut: it runs only where the data are, never on a LAN client.
        const AutoCutController::Switch cut = autoCut->configure(localFile, stored.autoCut, lan);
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

        ui::ignoreFailure("the row count shows what the creation counted", [&] { totalsModel->readRowCount(); });

        if (!context.serverOffline())
            m_totals->MarkOverLimitTotals();
        if (app().ShowUpdateFlag == 1)
            m_news->open(localFile);

        // The sending threshold, the start-up menu and the rows the grid keeps.
        m_transfer->setAutoSendMinRows(stored.autoSendMinRows);
        m_grids->marks().RowsShown = stored.rowsShown.toDouble();
        m_customers->ComboBox2->setEditText(stored.rowsShown);
        // The shared settings as stored now (the tod grouping, the closed-number check, the highlight of the totals
        // reports): the form opens on what the file says.
        context.readSettings();

        m_modes->ApplyStartupMode(stored.startupMenu);
        if (const auto split = db::settingtext::onOrOff(m_session->todGroupSplit()))
            m_modes->f2c->setChecked(*split);
        m_session->mirrorWithoutIndex();

        // A data folder that names this computer: nothing to send to.
        if (context.serverName().toUpper() == shell::GetLocalComputerName().toUpper()) {
            tran->setEnabled(false);
            m_transfer->setAutoSendMode(QStringLiteral("0"));
        }

        // The start hint, gone after six seconds.
        m_status->startHintTimer();
        Label1->setText(QStringLiteral("เมนูเริ่มต้น==>>") + Label1->text());

        // A book with rows shows its latest ones.
        if (GridMarks& g = m_grids->marks(); g.GridHadRows == 1) {
            g.GridStartId = m_grids->gridWindowEnd() - g.RowsShown;
            if (!context.serverOffline())
                RefreshAfterEntry();
        }

        if (lan::offerLanReset(context)) {
            RefreshAfterEntry();
            inform(QStringLiteral("ลบข้อมูลเรียบร้อย"));
        }

        if (m_transfer->startWithoutServer())
            tran->setText(QStringLiteral("ERROR- "));

        // Deleting what was sent is a setting of the working database.
        if (!chktran->isHidden() && db::Settings(workingFile).deleteAfterSending())
            chktran->setChecked(true);

        // A default printer.
        const QString printer = platform::printers().defaultPrinter();
        if (printer.size() < 2) {
            platform::dialogs().show(QStringLiteral("ไม่พบPrinter เริ้มต้น  สำหรับโปรแกรม ให้เลือกPrinter จากรายการ "
                                                    "หรือติดตั้งDriver"));
            shell::Tprinterset::open();
            mainForm->showMinimized();
        }
    } catch (const db::DbError& e) {
        ui::showFailure(e);
    }
}

void Tfminput::showLotteryVariant(int variant)
{
    // The totals are relabelled by their panel; the third variant also renames the first mode buttons.
    m_totals->showLotteryVariant(variant);
    if (variant == 2) {
        m_modes->f1->setText(QStringLiteral("3ตัวชุด-2Xชุด(F1)"));
        m_modes->f3->setText(QStringLiteral("3ตัวล่าง-เลข2ตัวx(F3)"));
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
    setBarValue(gu1, pg1->value());
    BitBtn3->setEnabled(m_grids->marks().DeleteDialogOpen == 0);
    m_transfer->countDownPause();
    const bool sending = m_session->context().isLanClient() && m_transfer->autoSendArmed();
    QPalette tp = tran->palette();
    tp.setColor(QPalette::ButtonText, sending ? kRed : kBlue);
    tran->setPalette(tp);
    m_status->showTick(m_transfer->pollEnabled());
    if (m_transfer->pollEnabled())
        paintPanel(m_totals->lsum, Qt::yellow);
    m_modes->followShownPage();
}

// ---- the LAN transfer ------------------------------------------------------------------------------------------

void Tfminput::connectTransferHandlers()
{
    using lan::TransferController;
    TransferController* t = m_transfer;
    connect(tran, &QPushButton::clicked, t, &TransferController::send);
    // A box set from code stores its state as a click does.
    connect(chktran, &QAbstractButton::toggled, t, &TransferController::setDeleteAfterSending);
    connect(t, &TransferController::reloadRequested, this, [this] { RefreshAfterEntry(); });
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
        if (!m_keys->submitting())
            RefreshAfterEntry(kinds);
    });
    connect(m_session, &Session::lineInputChosen, m_keys, &KeyLine::showLineInput);
    connect(m_session, &Session::rowsImported, this, &Tfminput::RefreshEntryTotals);
}

void Tfminput::f2cClick()
{
    const bool on = m_modes->f2c->isChecked();
    ui::runStep([&] {
        m_session->context().setTodGroupSplit(on);
        inform(on ? QStringLiteral("แยกกลุ่มตัวโต๊ด") : QStringLiteral("รวมกลุ่มตัวโต๊ด"));
    });
}

} // namespace entry
