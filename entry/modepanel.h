#pragma once
// The entry-mode choice of the entry form: the four mode pages with their buttons and option boxes, the F-keys,
// arrow keys and page keys, the start-up mode and the entry menu. The form's fields follow through ModeFields.
#include "entry/entrymenu.h"
#include "entry/modes.h"

#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QColor;
class QPushButton;
class QTabWidget;

namespace entry {

class Session;

// Paints a button's caption.
void paintCaption(QAbstractButton* b, const QColor& c);
QColor captionColour(const QAbstractButton* b);

// What choosing a mode asks of the entry fields (num, n1, n2, nu3, their captions, Label1 and the half-mode
// boxes), which the form owns.
class ModeFields {
public:
    // A mode choice starts over: the LAN poll waits, the fields go back to their plain layout.
    virtual void startModeChoice() = 0;
    // n2 its full width, nu3 hidden, cancelling possible; n1 its width unless the mode takes an amount expression.
    virtual void resetFieldLayout() = 0;
    // The fields of a mode chosen by button, F-key or start-up setting; num focused and emptied, Label1 label1.
    virtual void showModeFields(const ModeInfo& m, const QString& label1) = 0;
    // The fields of an arrow-key item; wide: n1 takes the whole line (All in One).
    virtual void showArrowFields(const ArrowItem& a, const QString& label1, bool wide) = 0;
    // The combined mode's three amounts, and its captions alone.
    virtual void showCombinedFields(const CombinedCaptions& c) = 0;
    virtual void showCombinedCaptions(const CombinedCaptions& c) = 0;
    // A page shown: num focused, Label1 the page's name, the 100-number panel as the page wants it.
    virtual void showPageFields(MenuPage page, const QString& label1) = 0;
    virtual void setModeCaption(const QString& label1) = 0;
    virtual void setAmountCaption(const QString& l1) = 0;
    // num yellow while the mode takes its amount there, else blue.
    virtual void paintNumForAmount(bool amount) = 0;
    virtual void clearNumber() = 0;
    virtual void focusNumber() = 0;

protected:
    ~ModeFields() = default;
};

class ModePanel : public QWidget {
    Q_OBJECT
public:
    ModePanel(Session& session, ModeFields& fields, QWidget* parent);

    // The page shown as the F-keys read it, and the arrow-key item in force (0: none, 22 .. 29).
    MenuPage activePage() const { return m_page; }
    int arrowItem() const { return m_arrowItem; }
    // The page follows the shown tab (the clock does this every second).
    void followShownPage();

    MenuPage pageOf(int tabIndex) const;
    int tabOf(MenuPage page) const;
    void showPage(MenuPage page);
    // The page the form opens on: Normal, or Stock when that is the only one shown; no arrow item.
    void showStartPage();
    // The Normal buttons' captions as their tool tips.
    void showCaptionsAsTips();
    QPushButton* button(const char* name) const;

    // Keys of the number field that choose a mode or page; true when the key was taken.
    bool numKeyDown(int key);
    // The start-up entry menu (backc.back10).
    void ApplyStartupMode(int back10);
    // Which buttons and pages show, and the Normal buttons' captions.
    void applyEntryMenu(const EntryMenu& menu);
    // The Line-input mode, shown on All in One's button.
    void showLineInput();
    // f7's caption for the order of the combined amounts the box f7c sets.
    void showCombinedCaption();

    void ClearModeButtonMarks();
    void ClearSetButtonMarks();

    // The mode pages: Sets, Stock, Head, Normal.
    QTabWidget* p2;
    QWidget *TabSheet3, *TabSheet4, *TabSheet5, *TabSheet6;
    // Normal page.
    QPushButton *f1, *f2, *f3, *f4, *f5, *f6, *f7, *f81, *f91, *f100;
    QCheckBox *f4c, *f7c, *f2c, *f7c2;
    // Stock page; cb100 shows the 100-number panel.
    QPushButton *f8, *f9, *f10, *f111, *f112, *f113, *ft10, *ft11, *cb100;
    // Head page.
    QPushButton *hn1, *hn2, *hn3, *hn4, *hn5, *hn6, *hn7;
    // Sets page.
    QPushButton *f13, *f14, *f15, *f16, *f17, *f18, *f19, *f204;

signals:
    // All in One's button while the chat-line import is open: the form writes its fields as a chat line.
    void chatLinePressed();

private:
    void buildPages();
    void connectPages();
    void pageShown(MenuPage page);
    void p2Change();
    void ResetEntryMode();
    // Choosing a mode by button, F-key or start-up setting (Normal, Stock and Head pages).
    void chooseMode(EntryMode mode, QPushButton* by);
    void chooseSetMode(EntryMode mode, QPushButton* by);
    // What both choices share: the mode, its fields, the marked button.
    const ModeInfo* showChosenMode(EntryMode mode, QPushButton* by);
    // A button that says more than its mode when pressed, or the mode of an F-key.
    void pressButton(QPushButton* by, EntryMode mode);
    void f4Click();
    void f7Click();
    void f91Click();
    void f4cClick();
    void f7cClick();
    void f7c2Click();
    void applyArrowItem(int item);
    QList<QPushButton*> modeButtons() const;
    QList<QPushButton*> setButtons() const;

    Session& m_session;
    ModeFields& m_fields;
    MenuPage m_page = MenuPage::Normal;
    int m_arrowItem = 0;
};

} // namespace entry
