#pragma once
// The six spreading windows: one kind's per-number totals shown in a grid; Start spreads the book's rows of that kind
// as they stand then (runSpread), after the safety copy of the window's letter. The tod and two-top windows keep their
// margin percent in backc; the running-top window can take the running-top discount off first.
#include "db/connection.h"
#include "exchange/spreadengine.h"
#include "ui/singleinstance.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace exchange {

class SpreadWindow : public QWidget {
    Q_OBJECT
public:
    QTableWidget* grid = nullptr;
    QPushButton* b1 = nullptr;        // Start
    QProgressBar* pg1 = nullptr;      // the windows whose button reads "Start"
    QCheckBox* c1 = nullptr;          // tod: "กระจายเฉพาะเลข3ประตู"
    QPushButton* BitBtn1 = nullptr;   // tod, two top: "ตั้งค่า%ส่วนต่าง"
    QLabel* st1 = nullptr;            // the margin
    QRadioButton* r2Full = nullptr;   // running top: "คิดเต็มจำนวน"
    QRadioButton* r2Deduct = nullptr; // running top: "หัก%ส่วนลด"
    QLabel* sst2 = nullptr;           // running top: the discount
    QLabel* sst3 = nullptr;           // running top: the amount per number of the latest source number
    QTableWidget* grid2 = nullptr;    // running top: the three-digit numbers

    Spread which() const { return m_which; }
    QString margin() const { return m_margin; }

    void b1Click();
    void BitBtn1Click();

signals:
    // A run wrote into the book.
    void bookChanged();

protected:
    SpreadWindow(Spread which, const QString& localConnectionString, QWidget* parent);
    void showEvent(QShowEvent* e) override;

private:
    void FormCreate();
    void showMarginText();

    Spread m_which;
    db::FileRef m_book;
    QString m_margin;
    int m_discount = 0;
};

// One window class per spreading, each kept once.
template <Spread S>
class SpreadWindowOf : public SpreadWindow {
public:
    explicit SpreadWindowOf(const QString& localConnectionString, QWidget* parent = nullptr)
        : SpreadWindow(S, localConnectionString, parent), m_instance(this)
    {
    }
    static SpreadWindowOf* instance() { return ui::SingleInstance<SpreadWindowOf>::instance(); }

private:
    ui::SingleInstance<SpreadWindowOf> m_instance;
};

using Tinverttot = SpreadWindowOf<Spread::TodToTop>;
using Th1toh3 = SpreadWindowOf<Spread::RunTopToTop>;
using Tinvert2h = SpreadWindowOf<Spread::TwoTopToTop>;
using Tinvert4h23t = SpreadWindowOf<Spread::FourToTod>;
using Tinvert5h = SpreadWindowOf<Spread::FiveToTod>;
using Tl1tol2 = SpreadWindowOf<Spread::RunBottomToTwo>;

// Fills a two-column grid ("เลข", "จำนวน") with totals.
void showTotals(QTableWidget* grid, const QVector<NumberTotal>& totals);
// A read-only grid with those two columns.
QTableWidget* totalsGrid(QWidget* parent);

} // namespace exchange
