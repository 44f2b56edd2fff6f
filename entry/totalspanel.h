#pragma once
// The entry form's totals: the ten kinds' totals with their captions and the grand total, painted from the totals
// model. A kind's total is red while one of its numbers is over its keep limit; the marks are read again once the
// clerk pauses typing and after the keep limits changed. A click on a total asks for the kind's report.
#include "db/kinds.h"
#include "ui/enabledtimer.h"
#include "writers/plan.h"

#include <QStringList>
#include <QWidget>

class QLabel;

namespace entry {

class TotalsModel;

class TotalsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TotalsPanel(TotalsModel& model, QWidget* parent = nullptr);

    // The kind's total.
    QLabel* totalLabel(db::BetKind kind) const;
    // backc.back13: variant 1 shows the five- and four-digit groups and the pair tod as head bets, variant 2 the
    // pair tod as the two-digit x.
    void showLotteryVariant(int variant);

    // The marks read again, a failure shown; marksRead follows either way.
    void MarkOverLimitTotals();
    // A key restarts the pause after which the totals are recoloured.
    void restartRecolouring();
    void Timer8Timer();  // delayed recolouring of the totals after typing
    void Timer11Timer(); // one recolouring after the keep limits changed
    // Keep limits read by the keep-limit window: the model's limits, and the totals coloured against them now.
    void applyKeepLimits(const QStringList& limits);
    // The grand total turns red under the mouse and green when it leaves.
    void lsumMouseEnter();
    void lsumMouseLeave();

    QLabel *h3, *t3, *lt3, *t2, *h5, *h4, *h2, *ll2, *h1, *l11, *lsum;
    // Label9, Label10 and Label11 are the captions of t2, h5 and h4 that the lottery variant relabels.
    QLabel *Label9, *Label10, *Label11, *capH3, *capT3, *capL3, *capH2, *capL2, *capH1, *capL1, *capSum;
    ui::EnabledTimer *Timer8, *Timer11;

signals:
    // A click on one of the ten totals (h3Click .. l11Click).
    void totalClicked(db::BetKind kind);
    // A click on the grand total lsum.
    void grandTotalClicked();
    // The marks were read, or their read failed and was shown.
    void marksRead();
    // The pause in typing was long enough and the totals were recoloured.
    void recolouredAfterTyping();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showTotals();
    void showMarks(writers::KindSet kinds);

    TotalsModel& m_model;
};

} // namespace entry
