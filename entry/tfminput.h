#pragma once
// The bet entry form "ป้อนข้อมูล": the only MDI child of the main window, at most one at a time.
#include "entry/bookgrids.h"
#include "entry/customerchoice.h"
#include "entry/entryoptions.h"
#include "entry/hundredpanel.h"
#include "entry/keyline.h"
#include "entry/modepanel.h"
#include "entry/modes.h"
#include "entry/newspage.h"
#include "entry/session.h"
#include "entry/statusstrip.h"
#include "entry/totalspanel.h"
#include "ui/enabledtimer.h"
#include "ui/singleinstance.h"
#include "writers/plan.h"

#include <QWidget>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;

namespace lan {
class TransferController;
}
namespace shell {
class Tmain;
}

namespace entry {

using ui::EnabledTimer;

class AutoCutController;
class TotalsModel;

class Tfminput : public QWidget, private ModeFields {
    Q_OBJECT
public:
    // Runs the creation handler; the show handler runs when the window is first shown.
    explicit Tfminput(shell::Tmain* main, QWidget* parent = nullptr);
    ~Tfminput() override;

    // The one entry form while it is open, else nullptr.
    static Tfminput* instance();

    // Creation, show, close.
    void FormCreate();
    void FormShow();
    void FormClose();

    // The one-second clock.
    void Timer2Timer();
    // The tod grouping box (connected to its toggled signal, so a change from code runs it too).
    void f2cClick();

    // The entry line: the keys of num, n1, n2 and nu3, their Enter steps and the submit to the session.
    KeyLine& keys() const { return *m_keys; }

    // The grid and the totals after an entry; kinds: what its plan touched (none: the mode table decides).
    void RefreshAfterEntry(std::optional<KindSet> kinds = std::nullopt);
    void RefreshEntryTotals();
    void BitBtn3Click();
    void Timer9Timer();
    void Timer10Timer();
    void cb100Click();
    // The customer, the sheet and the rows shown.
    CustomerChoice& customers() const { return *m_customers; }
    // The LAN transfer: the send button, the automatic sending, the poll and its pause.
    lan::TransferController& transfer() const { return *m_transfer; }

    // The entry-mode choice: the mode pages, their buttons and keys.
    ModePanel& modes() const { return *m_modes; }
    // The option boxes; the version, clock and start hint; the news page.
    EntryOptions& options() const { return *m_options; }
    StatusStrip& status() const { return *m_status; }
    NewsPage& news() const { return *m_news; }

    shell::Tmain* mainForm;
    // The entry session of the main window's context: it outlives the form.
    Session& session() const { return *m_session; }

    // ---- controls ------------------------------------------------------------------------------------------
    QWidget* pn8;
    QLineEdit *num, *n1, *n2, *nu3;
    QLabel *Label1, *Label2, *l1, *l2, *Label4, *Label16, *Label21, *Label25;
    QProgressBar *pg1, *gu1, *pg2;
    // Half-mode boxes and the box for deleting what was sent.
    QCheckBox *cb1, *cb2, *chktran;
    QPushButton *BitBtn3, *tran;
    // The bet grid and the backup grid with their pages and navigators; the totals; the 100-number panel.
    BookGrids& grids() const { return *m_grids; }
    TotalsPanel& totals() const { return *m_totals; }
    HundredPanel* Panel7;

    // ---- timers --------------------------------------------------------------------------------------------
    ui::EnabledTimer *Timer2, *Timer9, *Timer10;

    // The ten totals, the marks and the 100-number panel the form paints; the automatic cut and its countdown.
    TotalsModel* totalsModel;
    AutoCutController* autoCut;

    // The files the form works on.
    db::FileRef localFile, workingFile;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void connectHandlers();
    void connectGridHandlers();
    void connectAutoCutHandlers();
    void connectTransferHandlers();
    // The form follows its session: entries and imports written by other windows, the chosen Line-input mode.
    void connectSessionHandlers();
    // Refresh steps. The bars pg1 and gu1 show percent (painted with the next frame).
    void showProgress(int percent);
    // The fields as the chosen mode lays them out.
    void startModeChoice() override;
    void resetFieldLayout() override;
    void showModeFields(const ModeInfo& m, const QString& label1) override;
    void showArrowFields(const ArrowItem& a, const QString& label1, bool wide) override;
    void showCombinedFields(const CombinedCaptions& c) override;
    void showCombinedCaptions(const CombinedCaptions& c) override;
    void showPageFields(MenuPage page, const QString& label1) override;
    void setModeCaption(const QString& label1) override;
    void setAmountCaption(const QString& l1) override;
    void paintNumForAmount(bool amount) override;
    void clearNumber() override;
    void focusNumber() override;
    void showLotteryVariant(int variant);

    Session* m_session;
    BookGrids* m_grids = nullptr;
    ModePanel* m_modes = nullptr;
    EntryOptions* m_options = nullptr;
    StatusStrip* m_status = nullptr;
    NewsPage* m_news = nullptr;
    TotalsPanel* m_totals = nullptr;
    CustomerChoice* m_customers = nullptr;
    bool m_shown = false;
    KeyLine* m_keys = nullptr;
    lan::TransferController* m_transfer;
    ui::SingleInstance<Tfminput> m_instance{this};
};


} // namespace entry
