/*
 * Compacts the current book kind by kind through layoff::CutStore, behind a small progress window.
 * showTableRebuild takes the safety copy and opens the window, whose timer then runs rebuildBook
 * once in a transaction, reports success and closes. The rebuild blocks the event loop, so the
 * progress bar is drawn from the callback that rebuildBook calls after each kind.
 */
#include "shell/tablerebuild.h"

#include "db/dataset.h"
#include "db/kinds.h"
#include "layoff/cutstore.h"
#include "platform/platform.h"
#include "shell/safetycopy.h"
#include "shell/tmain.h"
#include "ui/failures.h"
#include "ui/onewindow.h"

#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace shell {

namespace {

using db::BetKind;

// beepsAfter tests places in this order by number, so moving a kind here moves its beep too.
constexpr BetKind kOrder[10] = {BetKind::H3, BetKind::T3, BetKind::L3, BetKind::H2, BetKind::L2,
                                BetKind::T2, BetKind::H1, BetKind::L1, BetKind::H4, BetKind::H5};

// The places after which the window beeps: h2, l2, t2, h1, h4 and h5.
bool beepsAfter(int place) { return place == 4 || place == 5 || place == 6 || place == 7 || place == 9 || place == 10; }

} // namespace

void rebuildBook(db::Connection& c, const std::function<void(int place)>& done)
{
    // An exception from one kind skips the commit below and goes on to the caller, so the kinds
    // done before it are not kept on their own.
    db::Transaction t(c, db::Transaction::Join);
    int place = 0;
    for (BetKind kind : kOrder) {
        layoff::CutStore(c).keepWholeTotal(kind, RebuildMarker);
        if (done)
            done(++place);
    }
    t.commit();
}

void showTableRebuild(Tmain& main)
{
    // A failed copy ends the command before the window exists, so no rebuild starts without a copy
    // to go back to.
    if (!PreOperationCopy(QStringLiteral("U")))
        return;
    ui::showOneWindow<Tupdateform>(main.context().localConnectionString(), nullptr);
}

Tupdateform::Tupdateform(const QString& localConnectionString, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("ปรับปรุงตารางข้อมูล"));
    pg1 = new QProgressBar(this);
    pg1->setRange(0, 100);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pg1);
    resize(400, 60);
    // Nothing is typed or clicked while the rebuild runs.
    setEnabled(false);
    Timer1 = new QTimer(this);
    Timer1->setInterval(4000);
    connect(Timer1, &QTimer::timeout, this, &Tupdateform::Timer1Timer);
    FormCreate(localConnectionString);
}

void Tupdateform::FormCreate(const QString& localConnectionString)
{
    platform::dialogs().beep();
    m_local = db::File::make(localConnectionString);
    // The rebuild waits for the first tick, so that the window can appear before the event loop is
    // blocked.
    Timer1->start();
}

void Tupdateform::Timer1Timer()
{
    // Once: the kept tables are work tables of this one run.
    Timer1->stop();
    pg1->setValue(1);
    platform::dialogs().beep();
    const bool done = ui::changeInOneTransaction(m_local, [&](db::Connection& c) {
        rebuildBook(c, [&](int place) {
            // Ten kinds fill the range of 100: place 3 gives 30 and place 10 gives 100.
            pg1->setValue(10 * place);
            // repaint draws at once, while update would wait for the event loop.
            pg1->repaint();
            if (beepsAfter(place))
                platform::dialogs().beep();
        });
    });
    if (done) {
        platform::dialogs().message(QStringLiteral("ปรับปรุงตารางข้อมูลเรียบร้อย"), platform::BoxKind::Information);
        if (Tmain* main = mainWindow())
            main->refreshEntryTotals();
    }
    // Reached after success and failure alike; WA_DeleteOnClose then deletes the window.
    close();
}

} // namespace shell
