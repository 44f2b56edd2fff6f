#pragma once
// The bet entry form "ป้อนข้อมูล": the only MDI child of the main window, at most one at a time.
#include "db/dataset.h"
#include "entry/bookgrids.h"
#include "entry/customerchoice.h"
#include "entry/entryoptions.h"
#include "entry/hundredpanel.h"
#include "entry/keyrules.h"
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

    // The typed character of a field: may replace it, or drop it by making it null. Enter ('\r') runs the
    // field's Enter steps.
    void numKeyPress(QChar& key);
    void n1KeyPress(QChar& key);
    void n2KeyPress(QChar& key);
    void nu3KeyPress(QChar& key);
    void PlayKeySound(QChar key);
    // Changes of the fields (also of text set from code; the live cap warnings only for typed text).
    void numChange();
    void n1Change();
    void n2Change();
    void CombinedSwitch();
    // num := its number plus one, while the box autorun is ticked.
    void AutorunStep();

    // Half modes.
    void cb1Click();
    void cb2Click();
    void n1DblClick();
    void n2DblClick();

    // Submits the form's entry to the session and shows what came of it. False when the entry was refused or
    // failed (and said why): the key handler stops there. Without a writer the status line says that nothing was
    // written.
    bool DispatchWriter();
    QLineEdit* fieldOf(Field field) const;

    // Grid and totals.
    void RefreshAfterEntry();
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

    // ---- datasets ------------------------------------------------------------------------------------------
    db::Dataset qcount;
    db::Dataset qadd, qmenu, qiplan;

    // The ten totals, the marks and the 100-number panel the form paints; the automatic cut and its countdown.
    TotalsModel* totalsModel;
    AutoCutController* autoCut;

    // The files the form works on, shared by its datasets.
    db::FileRef localFile, workingFile;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void connectHandlers();
    void connectKeyHandlers();
    void connectGridHandlers();
    void connectAutoCutHandlers();
    void connectTransferHandlers();
    // The form follows its session: entries and imports written by other windows, the chosen Line-input mode.
    void connectSessionHandlers();
    void showLineInput();
    // Enter in a field, in the order of its steps.
    // The key filter of one field and its Enter.
    void fieldKeyPress(Field field, QChar& key);
    void numEnter();
    void n1Enter();
    void n2Enter();
    void nu3Enter();
    // The closed-number check on Enter; false when it refused the number or failed (the key press ends).
    bool closedNumbersAllow();
    // The amount cap on Enter: true (after the warning) when one of the amounts is over it.
    bool capRefuses(std::initializer_list<const QLineEdit*> amounts);
    // What Enter in an amount field does with the fields the mode shows now.
    keyrules::AmountEnter amountEnter(Field field) const;
    // A refused Enter: the status line says the input is wrong, the warning, the focus back in num.
    void refuseInput(const QString& warning);
    // pg1 after a field's change, by the length of the number.
    void showChangeProgress(Field changed);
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
    // All in One's button while the chat-line import is open: the fields written as one chat line.
    void writeChatLine();
    void applyCombinedThree();
    void applyCombinedOne(const char* label1);
    // A half-mode box (nullptr: a double-click on the field): in, the field's amount is back; out, the mode moves
    // to its derived code without that amount (delta 30 the second, 40 the first).
    void applyHalfMode(QCheckBox* box, QLineEdit* field, QLabel* caption, int delta);
    void showLotteryVariant(int variant);

    // The result of a submitted entry on the form's labels and fields; false when it was refused or failed.
    bool showSubmitted(const SubmitResult& r);

    Session* m_session;
    MenuPage m_activeMenuPage = MenuPage::Normal;
    int m_arrowMenuItem = 0;
    BookGrids* m_grids = nullptr;
    ModePanel* m_modes = nullptr;
    EntryOptions* m_options = nullptr;
    StatusStrip* m_status = nullptr;
    NewsPage* m_news = nullptr;
    TotalsPanel* m_totals = nullptr;
    CustomerChoice* m_customers = nullptr;
    // Set while the form's own entry is submitted: the form refreshes after it in the key handler's order.
    bool m_submitting = false;
    bool m_shown = false;
    // Set by typing, read by the change handlers: text set from code gives no live cap warning.
    bool m_n1Typed = false, m_n2Typed = false;
    // The kinds the latest entry's plan touched; none: the entry carried no plan and the mode table decides.
    std::optional<KindSet> m_entryKinds;
    lan::TransferController* m_transfer;
    ui::SingleInstance<Tfminput> m_instance{this};
};


} // namespace entry
