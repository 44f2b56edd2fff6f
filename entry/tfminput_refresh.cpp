// The visible book of the entry form: the refresh after an entry and its grids, the totals panel, the 100-number
// panel, and what the choice of the customer, the sheet and the rows shown does to them.
#include "db/settings.h"
#include "entry/formutil.h"
#include "entry/tfminput.h"
#include "entry/totalsmodel.h"
#include "lan/transfercontroller.h"

#include "platform/platform.h"
#include "reports/totalsreports.h"
#include "shell/appstate.h"
#include "shell/safetycopy.h"
#include "shell/tmain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <algorithm>

namespace entry {

namespace {

using db::BetKind;


constexpr KindSet kAllKinds = 0x3ff;

} // namespace

void Tfminput::connectGridHandlers()
{
    connect(BitBtn3, &QPushButton::clicked, this, &Tfminput::BitBtn3Click);
    connect(m_grids, &BookGrids::rowsDeleted, this, &Tfminput::RefreshEntryTotals);
    connect(m_grids, &BookGrids::deleteDialogClosed, this, [this] { BitBtn3->setEnabled(true); });
    connect(m_totals, &TotalsPanel::totalClicked, this,
            [this](BetKind kind) { reports::openKindTotals(mainForm->context(), kind); });
    // The book chooser, as the main window's command for it opens it.
    connect(m_totals, &TotalsPanel::grandTotalClicked, this, [this] { mainForm->runCommand(QStringLiteral("lsum")); });
    connect(m_totals, &TotalsPanel::marksRead, this, [this] { setBarValue(pg1, 0); });
    connect(m_totals, &TotalsPanel::recolouredAfterTyping, this, [this] {
        QPalette p = Label4->palette();
        p.setColor(QPalette::Window, Qt::green);
        Label4->setAutoFillBackground(true);
        Label4->setPalette(p);
        m_grids->gridPages->setCurrentIndex(0);
    });
    connect(Timer9, &QTimer::timeout, this, &Tfminput::Timer9Timer);
    connect(Timer10, &QTimer::timeout, this, &Tfminput::Timer10Timer);
    connect(m_modes->cb100, &QPushButton::clicked, this, &Tfminput::cb100Click);
    connect(m_customers, &CustomerChoice::customerChosen, m_session, &Session::setCustomer);
    connect(m_customers, &CustomerChoice::customerChanged, this, [this](const QString& name) {
        m_session->setCustomerPicked(true);
        num->clear();
        Label4->setText(QStringLiteral("สร้างแผ่นงานของ") + name);
    });
    connect(m_customers, &CustomerChoice::sheetOpened, this, [this](const QString& sheet, bool created) {
        if (created)
            ui::ignoreFailure("the row count shows the last count", [&] { totalsModel->readRowCount(); });
        Label4->setText(QStringLiteral("สร้างแผ่นงานของ") + sheet);
        num->setFocus();
    });
    connect(m_customers, &CustomerChoice::rowsShownChanged, this, [this](int rows) {
        GridMarks& s = m_grids->marks();
        s.RowsShown = rows;
        const int current = m_grids->DBGrid1->currentIndex().row();
        const BetGridModel& grid = *m_grids->gridModel1;
        const double id = current >= 0 && current < grid.count() ? grid.at(current).id : s.LastIdAfterEntry;
        s.GridStartId = id - s.RowsShown;
        RefreshAfterEntry();
    });
    connect(totalsModel, &TotalsModel::rowCountChanged, this,
            [this] { Label16->setText(totalsModel->rowCountText()); });
}

// ---- refresh ------------------------------------------------------------------------------------------------

void Tfminput::showProgress(int percent)
{
    setBarValue(pg1, percent);
    setBarValue(gu1, percent);
}

void Tfminput::RefreshAfterEntry(std::optional<KindSet> planKinds)
{
    const bool lan = m_session->context().isLanClient();
    GridMarks& s = m_grids->marks();
    // The bars show how far the refresh got, once, with the frame painted after it.
    int reached = 0;
    const auto progress = [&](int percent) { reached = percent; };
    try {
        progress(10);
        totalsModel->readHundredPanelSetting();
        progress(20);
        progress(30);
        progress(40);

        // A start of 0 (no refresh yet) shows the book from its first row.
        if (!lan) {
            m_grids->setWindow({BookGrids::Window::After, s.GridStartId});
        } else if (m_transfer->autoSendMode() != QLatin1String("2")) {
            // The client's own file holds only its unsent rows.
            m_grids->setWindow({BookGrids::Window::All});
        } else {
            m_grids->setWindow({BookGrids::Window::After, s.LanAutoStartId});
            // The server reloads at its next poll; without the flag it reloads when another client sets it.
            ui::ignoreFailure("the server is not told of this client's rows", [&] {
                db::Settings(workingFile).setArrivalFlag(true);
            });
        }
        progress(45);
        if (lan)
            totalsModel->readTotals(kAllKinds);

        ui::ignoreFailure("the grid shows no rows until the next refresh", [&] { m_grids->readWindow(); });
        m_grids->reloadGrid();
        progress(70);

        if (!lan) {
            // Only the totals the entry can have changed.
            totalsModel->readTotals(planKinds ? *planKinds
                                              : touchedKinds(m_session->mode(), num->text().size(),
                                                             m_session->lastAllInOne()));
            if (db::Settings(localFile).arrivalFlag()) {
                // A LAN client has delivered rows.
                platform::sounds().play(QStringLiteral("sound\\sound.wav"));
                totalsModel->readTotals(kAllKinds);
                shell::PreOperationCopy(QStringLiteral("L"));
                // Only a flag still standing is cleared: one a client sets meanwhile is kept for the next refresh.
                ui::ignoreFailure("the arrival is taken again at the next refresh", [&] {
                    db::Settings(localFile).clearArrivalFlag();
                });
            }
        }
        progress(80);

        ui::ignoreFailure("the row count shows the last count", [&] { totalsModel->readRowCount(); });
        const double id = m_grids->gridWindowEnd();
        s.GridStartId = id - s.RowsShown;
        s.LanAutoStartId = id - 50;
        progress(90);
        s.LastIdAfterEntry = m_grids->lastGridId();
        m_grids->gridModel1->repaint();
        progress(100);
    } catch (const db::DbError& e) {
        showProgress(reached);
        ui::showFailure(e);
        return;
    }
    showProgress(reached);
}

void Tfminput::RefreshEntryTotals()
{
    // pg1 runs from 0 to 100 and back to 0; it shows once where it stopped.
    int reached = 0;
    try {
        // The latest rows of the book, as many as the grid keeps; a LAN client's own file holds its unsent rows.
        m_grids->showLatestRows(m_session->context().isLanClient() &&
                                m_transfer->autoSendMode() != QLatin1String("2"));
        totalsModel->readTotals(kAllKinds, [&](int read) { reached = 10 * std::min(read, 8); });
        totalsModel->readRowCount();
        reached = 0;
    } catch (const db::DbError& e) {
        setBarValue(pg1, reached);
        ui::showFailure(e);
        return;
    }
    setBarValue(pg1, reached);
}

// ---- the bet grid ---------------------------------------------------------------------------------------------

void Tfminput::BitBtn3Click()
{
    GridMarks& s = m_grids->marks();
    s.DeleteModeArmed = 1;
    if (s.PickedRowRecNo != 0) {
        m_grids->openDeleteDialog();
        return;
    }
    m_grids->stampOpenBatch();
    setBarValue(pg1, 100);
    inform(QStringLiteral("กรุณาเลือกข้อมูลที่ต้องการลบ"));
}

void Tfminput::Timer9Timer() { m_grids->clickPauseTick(); }

// ---- the 100-number panel -------------------------------------------------------------------------------------

void Tfminput::Timer10Timer()
{
    try {
        totalsModel->readHundredPanel();
    } catch (const db::DbError& e) {
        Timer10->setEnabled(false);
        ui::showFailure(e);
    }
}

void Tfminput::cb100Click()
{
    const bool shown = m_modes->cb100->text() == QStringLiteral("ปิด100ตัวเลข");
    try {
        db::Settings(localFile).setHundredPanel(!shown);
    } catch (const db::DbError& e) {
        ui::showFailure(e);
        return;
    }
    Panel7->setVisible(!shown);
    Timer10->setEnabled(!shown);
    m_modes->cb100->setText(shown ? QStringLiteral("แสดง100ตัวเลข") : QStringLiteral("ปิด100ตัวเลข"));
    paintCaption(m_modes->cb100, shown ? QColor(Qt::blue) : QColor(Qt::black));
}

} // namespace entry
