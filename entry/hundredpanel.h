#pragma once
// The 100-number panel of the entry form (Panel7): seven pages of the two-digit top totals side by side, each a
// grid of number and amount, painted from the totals model's pages; an amount over the h2 keep limit is red.
#include <QFrame>
#include <array>

class QTableView;

namespace entry {

class TotalsModel;

class HundredPanel : public QFrame {
    Q_OBJECT
public:
    explicit HundredPanel(const TotalsModel& model, QWidget* parent = nullptr);

    std::array<QTableView*, 7> grids{}; // DBGrid12 .. DBGrid18

private:
    void showPages();

    const TotalsModel& m_model;
};

} // namespace entry
