// The menu items of the preview cut ("ตัดยอด+วิเคราะห์+คำนวณยอดเพิ่มทุน"), the deduction cut and its restore, the
// undo of cut rounds and the reports "8." and "9." of "(3)แสดงยอด"; and the reports those windows print, set as their
// hooks.
#include "db/sessioncontext.h"
#include "layoff/cutreporthooks.h"
#include "layoff/tcutover.h"
#include "layoff/tfmcut.h"
#include "layoff/tfmcut2.h"
#include "platform/platform.h"
#include "reports/cutreports.h"
#include "reports/reportwindow.h"
#include "reports/tfmshowcut.h"
#include "reports/trelogsent.h"
#include "reports/tsentout.h"
#include "shell/programstate.h"
#include "shell/safetycopy.h"
#include "shell/tmain.h"

namespace reports {

namespace {

// A closing cut window gives the main window back and shows the entry form the book as it now is.
template <class W>
void whenClosed(W* w, bool giveMainBack)
{
    // Without a main window nothing is connected: the cut window still works, and its closing has
    // no follow-up here.
    shell::Tmain* m = shell::mainWindow();
    if (!m)
        return;
    // The main window is the connection's context object, so the handler is dropped with it and
    // can't run on a destroyed window. The totals are refreshed even when giveMainBack is false.
    QObject::connect(w, &W::closed, m, [m, giveMainBack] {
        if (giveMainBack)
            maximiseMainWindow();
        m->refreshEntryTotals();
    });
}

// The one window of its class, made anew for this command (the earlier one closes first).
template <class W>
void replaceOpen()
{
    // close() rather than delete, so that the old window goes through its own closing and the
    // handler set by whenClosed() can run.
    if (W* open = W::instance())
        open->close();
}

// Runs the preview cut in a window of its own while the main window is minimised; whenClosed()
// brings the main window back.
void openPreviewCut(db::SessionContext& session)
{
    // The earlier window must go first: its close handler maximises the main window, which would
    // undo the minimising on the next line.
    replaceOpen<layoff::Tfmcut>();
    minimiseMainWindow();
    auto* w = new layoff::Tfmcut(session.workingConnectionString(), session.settings().lotteryVariant);
    // The switch as the new window holds it is taken into the session's settings, so that later
    // readers of the session see the same value.
    session.takeStored([on = w->halfLimitedNumbers()](db::SessionSettings& s) { s.halfLimitedNumbers = on; });
    whenClosed(w, true);
    w->showMaximized();
}

// One window class serves three menu items, told apart by mode. Cut alone is preceded by a safety
// copy, and without that copy no window is made.
void openDeductionCut(db::SessionContext& session, layoff::Tfmcut2::Mode mode)
{
    replaceOpen<layoff::Tfmcut2>();
    // Restore leaves the main window as it is, while Cut and Report minimise it. The close handler
    // below maximises it in each of these modes.
    const bool minimise = mode != layoff::Tfmcut2::Mode::Restore;
    if (minimise)
        minimiseMainWindow();
    if (mode == layoff::Tfmcut2::Mode::Cut) {
        // The cut changes the working file (on a LAN client the server's): its copy first.
        bool copied = false;
        // filePathOf() can throw before any copy is tried. The error is shown and copied stays
        // false, so a thrown error and a refused copy leave by the same exit.
        try {
            copied = shell::PreOperationCopy(QStringLiteral("N"), db::filePathOf(session.workingConnectionString()));
        } catch (const db::DbError& e) {
            platform::dialogs().message(e.text(), platform::BoxKind::Error);
        }
        if (!copied) {
            // No window exists yet whose closing could give the main window back, so it is done
            // here. Only Cut gets this far, and Cut has minimised it.
            maximiseMainWindow();
            return;
        }
    }
    auto* w = new layoff::Tfmcut2(session.workingConnectionString(), session.settings().lotteryVariant, mode);
    session.takeStored([on = w->halfLimitedNumbers()](db::SessionSettings& s) { s.halfLimitedNumbers = on; });
    whenClosed(w, true);
    w->show();
}

// Opens the undo of cut rounds; the two menu items differ only in whether the main window is
// minimised first. Either way it is maximised when the undo window closes.
void openRoundUndo(db::SessionContext& session, bool minimise)
{
    replaceOpen<layoff::Tcutover>();
    if (minimise)
        minimiseMainWindow();
    auto* w = new layoff::Tcutover(session.workingConnectionString());
    whenClosed(w, true);
    w->showMaximized();
}

// Fills the hook table through which the lay-off windows reach the reports. The table is shared by
// the whole program, so setting it again replaces the earlier functions.
void setHooks()
{
    layoff::CutReportHooks& h = layoff::cutReportHooks();
    h.newHolder = [](const QString& cs, int variant) { Tfmshowcut::create(cs, variant); };
    // The holder is released only if it reads the caller's file. One made meanwhile for another
    // file stays.
    h.releaseHolder = [](const QString& cs) {
        if (Tfmshowcut* holder = Tfmshowcut::instance(); holder && holder->file()->connectionString() == cs)
            Tfmshowcut::release();
    };
    h.tableReport = [](const layoff::CutTableReport& r) {
        Tfmshowcut* holder = Tfmshowcut::instance();
        // A holder already on this file is reused with its lottery variant and the tables and
        // orders set for other kinds. Another file needs a new holder, which starts from the
        // default tables.
        if (!holder || holder->file()->connectionString() != r.connectionString)
            holder = &Tfmshowcut::create(r.connectionString, r.lotteryVariant);
        const CutSide side = r.sent ? CutSide::Sent : CutSide::Kept;
        // Table and order must be set before preview(), which reads them when it builds its query.
        // They stay set for this kind and side afterwards.
        holder->setTableName(r.kind, side, r.table);
        holder->setOrder(r.kind, side,
                         r.byAmountDescending ? Tfmshowcut::Order::ByAmountDescending : Tfmshowcut::Order::ByNumber);
        holder->preview(r.kind, side);
    };
    h.roundReport = [](const layoff::CutRoundReport& r) {
        openRoundSent(r.connectionString, {.statement = r.rows.statement,
                                           .params = r.rows.params,
                                           .cutRoundText = r.cutRoundText,
                                           .cutRoundCount = r.cutRoundCount});
    };
    h.deductRoundReport = [](const layoff::DeductRoundReport& r) {
        openDeductionRound(r.connectionString, {.statement = r.rows.statement,
                                                .params = r.rows.params,
                                                .kindText = r.kindText,
                                                .roundItem = r.roundItem,
                                                .allItem = r.allItem});
    };
    // True lets the calling window go on. A path that can't be resolved is shown as an error and
    // counts as no copy.
    h.safetyCopy = [](const QString& cs) {
        try {
            return shell::PreOperationCopy(QStringLiteral("K"), db::filePathOf(cs));
        } catch (const db::DbError& e) {
            platform::dialogs().message(e.text(), platform::BoxKind::Error);
            return false;
        }
    };
}

} // namespace

// Connects the menu items and the hooks, and registers the reset that takes both windows and hooks
// away again.
void registerCutWindows()
{
    using Mode = layoff::Tfmcut2::Mode;
    menuCommand("N8", [](db::SessionContext& session) { openPreviewCut(session); });
    menuCommand("N72", [](db::SessionContext& session) { openDeductionCut(session, Mode::Cut); });
    menuCommand("N73", [](db::SessionContext& session) { openDeductionCut(session, Mode::Restore); });
    menuCommand("log1", [](db::SessionContext& session) { openDeductionCut(session, Mode::Report); });
    menuCommand("N51", [](db::SessionContext& session) { openRoundUndo(session, true); });
    menuCommand("N55", [](db::SessionContext& session) { openRoundUndo(session, false); });
    setHooks();
    // The reset deletes the windows directly, without close(); deleting a null instance does
    // nothing. The hooks are emptied last and stay empty until setHooks() runs again.
    shell::addProgramStateReset(QStringLiteral("cut-windows"), [] {
        delete layoff::Tfmcut::instance();
        delete layoff::Tfmcut2::instance();
        delete layoff::Tcutover::instance();
        layoff::cutReportHooks() = {};
    });
}

} // namespace reports
