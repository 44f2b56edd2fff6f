#pragma once
// The parts the two cut windows (Tfmcut, Tfmcut2) are made of: a page control with button tabs on several lines
// over a stack of pages, and the cut and result pages of one kind, made from the kind table with the captions of the
// lottery variant. The pages only hold widgets; the windows run the engines.
#include "db/kinds.h"
#include "layoff/cutanalysis.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace layoff {

// Tabs as a flow of checkable buttons over a stack.
// The large bold caption over a cut window's pages.
QLabel* cutWindowTitle(const QString& text, QWidget* parent);

class CutPageControl : public QWidget {
    Q_OBJECT
public:
    explicit CutPageControl(QWidget* parent = nullptr);
    int addPage(QWidget* page, const QString& caption);
    int count() const;
    int currentIndex() const;
    // Shows page i; its show handler runs (currentChanged) also when it is the current page already hidden.
    void setCurrentIndex(int i);
    QString caption(int i) const;
    void setCaption(int i, const QString& caption);
    void setTabVisible(int i, bool visible);
    QAbstractButton* tab(int i) const;

signals:
    // Page i became the visible one.
    void currentChanged(int i);
    // The user picked page i by its tab.
    void tabChosen(int i);

private:
    QGridLayout* m_tabs = nullptr;
    QButtonGroup* m_group = nullptr;
    QStackedWidget* m_stack = nullptr;
};

// A cut page: the keep edit and its cut button, the kind's smallest, largest and average totals; as asked, the
// rounding of the sent amounts with its grid, the capital calculation, or the deduction's mode and swap.
class CutPage : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        bool rounding = false;
        bool capital = false;
        bool deduction = false;
    };
    CutPage(db::BetKind kind, int lotteryVariant, Parts parts, QWidget* parent = nullptr);

    const db::BetKind kind;
    QLabel* title = nullptr;
    QLineEdit* keep = nullptr;
    QPushButton* cut = nullptr;
    QLabel* smallest = nullptr;
    QLabel* largest = nullptr;
    QLabel* average = nullptr;
    // Rounding ("ปัดเศษ")
    QCheckBox* round = nullptr;
    QGroupBox* roundChoice = nullptr;
    QButtonGroup* roundItems = nullptr; // ids 0 .. 3: "5-10", "0-10", "50-100", "0-100"
    QTableWidget* sentGrid = nullptr;
    // Capital ("คำนวณสู้")
    QLineEdit* extra = nullptr;
    QLabel* net = nullptr;
    QLabel* rate = nullptr;
    QPushButton* fight = nullptr;
    // Deduction
    QRadioButton* baht = nullptr;
    QRadioButton* percent = nullptr;
    QCheckBox* swap = nullptr;

    // The chosen rounding item's text and choice; -1 when none.
    int roundingItem() const;
    QString roundingText() const;
    void showRange(const QString& smallestText, const QString& largestText, long long averageValue);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A result page: the title and the five lines of the analysis, the report and halving buttons, the sort box and,
// for the six kinds with one, the split box.
class ResultPage : public QWidget {
    Q_OBJECT
public:
    ResultPage(db::BetKind kind, int lotteryVariant, bool splitBox, QWidget* parent = nullptr);

    const db::BetKind kind;
    QLabel* title = nullptr;
    QLabel* highest = nullptr;
    QLabel* lowest = nullptr;
    QLabel* kept = nullptr;
    QLabel* atHighest = nullptr;
    QLabel* atLowest = nullptr;
    QPushButton* showKept = nullptr;
    QPushButton* showSent = nullptr;
    QPushButton* halve = nullptr;
    QCheckBox* byAmount = nullptr;
    QCheckBox* split = nullptr; // nullptr for the kinds without one

    void showAnalysis(const CutAnalysis& a);
};

} // namespace layoff
