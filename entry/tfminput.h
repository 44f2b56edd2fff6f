#pragma once
// The bet entry form "ป้อนข้อมูล": the only MDI child of the main window, at most one at a time.
#include "db/dataset.h"
#include "entry/enabledtimer.h"
#include "entry/modes.h"

#include <QWidget>
#include <array>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTextBrowser;

namespace shell {
class Tmain;
}

namespace entry {

class Tfminput : public QWidget {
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
    // The start hint goes after six seconds.
    void Timer1Timer();
    // The clock turns red while the mouse is over it.
    void Label5MouseEnter();
    void Label5MouseLeave();

    // Option boxes (connected to their toggled signals, so a change from code runs them too).
    void cbsoundClick();
    void autorunClick();
    void cipClick();
    void r1Click();
    void r2Click();
    void f2cClick();
    void f4cClick();
    void f7cClick();
    void f7c2Click();

    // Mode buttons.
    void f1Click();
    void f2Click();
    void f3Click();
    void f4Click();
    void f5Click();
    void f6Click();
    void f7Click();
    void f81Click();
    void f91Click();
    void f100Click();
    void f8Click();
    void f9Click();
    void f10Click();
    void f111Click();
    void f112Click();
    void f113Click();
    void ft10Click();
    void ft11Click();
    void hn1Click();
    void hn2Click();
    void hn3Click();
    void hn4Click();
    void hn5Click();
    void hn6Click();
    void hn7Click();
    void f13Click();
    void f14Click();
    void f15Click();
    void f16Click();
    void f17Click();
    void f18Click();
    void f19Click();
    void f204Click();

    // Keys of the number field; true when the key was taken (it does not reach the field).
    bool numKeyDown(int key);
    // Change of the number field: the switch between modes 7 and 70.
    void numChange();
    void CombinedSwitch();

    // Half modes.
    void cb1Click();
    void cb2Click();
    void n1DblClick();
    void n2DblClick();

    // Pages.
    void p2Change();
    void TabSheet3Show();
    void TabSheet4Show();
    void TabSheet5Show();
    void TabSheet6Show();
    void TabSheet3Enter();
    void TabSheet4Enter();
    void TabSheet5Enter();
    void TabSheet6Enter();

    void ResetEntryMode();
    void ResetEntryLayout();
    void ClearModeButtonMarks();
    void ClearSetButtonMarks();
    // Applies the start-up entry menu (backc.back10).
    void ApplyStartupMode(int back10);

    // Enter in an entry field: the field whose Enter writes in the current mode calls the mode's writer;
    // Enter in another field moves on to the next amount field.
    void EnterIn(Field field);
    // Calls the writer of the current mode; without one, the status line says that nothing was written.
    void DispatchWriter();

    // Grid and totals refresh; filled in with the grid and totals.
    void RefreshAfterEntry();
    void MarkOverLimitTotals();

    MenuPage pageOf(int tabIndex) const;
    int tabOf(MenuPage page) const;
    QPushButton* button(const char* name) const;

    shell::Tmain* mainForm;

    // ---- controls ------------------------------------------------------------------------------------------
    QWidget* pn8;
    QLineEdit *num, *n1, *n2, *nu3;
    QLabel *Label1, *Label2, *l1, *l2, *Label3, *Label4, *Label5, *Label16, *Label19, *Label21, *Label22, *Label24,
        *Label25;
    QProgressBar *pg1, *gu1, *pg2;
    QTabWidget* p2;
    QWidget *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6; // Sets, Stock, Head, Normal
    // Normal page.
    QPushButton *f1, *f2, *f3, *f4, *f5, *f6, *f7, *f81, *f91, *f100;
    QCheckBox *f4c, *f7c, *f2c, *f7c2;
    // Stock page.
    QPushButton *f8, *f9, *f10, *f111, *f112, *f113, *ft10, *ft11, *cb100;
    // Head page.
    QPushButton *hn1, *hn2, *hn3, *hn4, *hn5, *hn6, *hn7;
    // Sets page.
    QPushButton *f13, *f14, *f15, *f16, *f17, *f18, *f19, *f204;
    // Half-mode boxes and options.
    QCheckBox *cb1, *cb2, *cbsound, *autorun, *cip, *chktran;
    QGroupBox* nameGroup; // "เตือนการเลือกชื่อ"
    QRadioButton *r1, *r2;
    QComboBox *dbc1, *ComboBox1, *ComboBox2;
    QPushButton *BitBtn3, *tran;
    QTextBrowser* web1;
    QWidget *Panel5, *Panel7;
    // Grids and totals.
    QTabWidget* gridPages; // "ข้อมูลประมวลผล", "ข้อมูลสำรอง"
    QTableView *DBGrid1, *DBGrid2;
    QStandardItemModel *gridModel1, *gridModel2;
    QWidget *DBNavigator1, *DBNavigator2;
    std::array<QTableView*, 7> hundredGrids{}; // DBGrid12 .. DBGrid18
    QLabel *h3, *t3, *lt3, *t2, *h5, *h4, *h2, *ll2, *h1, *l11, *lsum;
    // Captions of the totals; Label9, Label10 and Label11 are those of t2, h5 and h4 that the lottery variant
    // relabels.
    QLabel *Label9, *Label10, *Label11, *capH3, *capT3, *capL3, *capH2, *capL2, *capH1, *capL1, *capSum;

    // ---- timers --------------------------------------------------------------------------------------------
    EnabledTimer *Timer1, *Timer2, *Timer4, *Timer5, *Timer6, *Timer7, *Timer8, *Timer9, *Timer10, *Timer11;

    // ---- datasets ------------------------------------------------------------------------------------------
    db::Dataset qip2, qcount, t1;
    db::Dataset asum1, qt3, ql3, qt2, qh5, qh4, qh2, ql2, qh1, ql1;
    db::Dataset qadd, qmenu, qauto, qiplan2, qiplan, qcus, qcus2, qchange1, ADOCommand1;
    std::array<db::Dataset, 7> tbh2; // tbh21 .. tbh27

    QString LocalString;   // the local file's connection string
    QString WorkingString; // the working file's connection string

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void connectHandlers();
    // Choosing a mode by button, F-key or start-up setting (Normal, Stock and Head pages).
    void chooseMode(quint8 code, QPushButton* by);
    // Choosing a mode of the Sets page.
    void chooseSetMode(quint8 code, QPushButton* by);
    void applyModeLayout(const ModeInfo& m);
    void applyBoxes(const ModeInfo& m);
    void applyArrowItem(int item);
    void applyCombinedThree();
    void applyCombinedOne(const char* label1);
    void applyHalfMode(int delta);
    void paintNumForAmount(bool amount);
    void applyEntryMenu();
    void lanResetOffer();
    void openNewsPage();
    void showPage(MenuPage page);
    QList<QPushButton*> modeButtons() const;
    QList<QPushButton*> setButtons() const;

    bool m_shown = false;
    bool m_inPageShow = false;
    QNetworkAccessManager* m_net = nullptr;
};

// Makes the main window create this form as its entry form (RecreateEntryForm).
void registerEntryForm();

// Paints a button's caption.
void paintCaption(QAbstractButton* b, const QColor& c);
QColor captionColour(const QAbstractButton* b);

} // namespace entry
