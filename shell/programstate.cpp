/*
 * Brings global state back in layers: shell's own values, the window instances of shell and
 * layoff, then the resets registered by name from the libraries above. The list of instances is
 * kept by hand, so a new SingleInstance class in shell or layoff needs its line here, or its
 * pointer outlives the reset. The registered resets run last and find the lower layers already
 * fresh.
 */
#include "shell/programstate.h"

#include "layoff/dm2code.h"
#include "layoff/tautocut.h"
#include "layoff/tcu3.h"
#include "layoff/tcutend.h"
#include "layoff/tnumlimitf.h"
#include "shell/appstate.h"
#include "shell/tablerebuild.h"
#include "shell/tchange.h"
#include "shell/tchangepass.h"
#include "shell/tcuschange.h"
#include "shell/tcuss.h"
#include "shell/tdeloption.h"
#include "shell/tloadcon.h"
#include "shell/tlogin2.h"
#include "shell/tmain.h"
#include "shell/tmenusetup.h"
#include "shell/tprinterset.h"
#include "shell/tusbdetec.h"
#include "ui/failures.h"

#include <QList>
#include <utility>

namespace shell {

namespace {

struct NamedReset {
    QString name;
    std::function<void()> reset;
};

QList<NamedReset>& addedResets()
{
    static QList<NamedReset> resets;
    return resets;
}

} // namespace

void addProgramStateReset(const QString& name, std::function<void()> reset)
{
    for (NamedReset& r : addedResets()) {
        if (r.name == name) {
            // Replaced in place to keep its turn: adding A, B and then A again runs the new A
            // before B.
            r.reset = std::move(reset);
            return;
        }
    }
    addedResets().append({name, std::move(reset)});
}

void resetProgramState()
{
    app() = AppState{};
    ui::resetFailures();
    Tmain::setEntryFormFactory(nullptr);
    Tmain::clearMenuCommands();
    ui::SingleInstance<Tmain>::forget();
    ui::SingleInstance<Tlogin2>::forget();
    ui::SingleInstance<Tchangepass>::forget();
    ui::SingleInstance<Tprinterset>::forget();
    ui::SingleInstance<Tcuss>::forget();
    ui::SingleInstance<Tcuschange>::forget();
    ui::SingleInstance<Tchange>::forget();
    ui::SingleInstance<Tdeloption>::forget();
    ui::SingleInstance<Tmenusetup>::forget();
    ui::SingleInstance<Tupdateform>::forget();
    ui::SingleInstance<Tloadcon>::forget();
    ui::SingleInstance<TUSBDetec>::forget();
    // The lay-off library sits below shell: its state is reset from here.
    ui::SingleInstance<layoff::Tdm2c>::forget();
    ui::SingleInstance<layoff::Tcutend>::forget();
    ui::SingleInstance<layoff::Tautocut>::forget();
    ui::SingleInstance<layoff::Tcu3>::forget();
    ui::SingleInstance<layoff::Tnumlimitf>::forget();
    ui::SingleInstance<layoff::Tnumlimitf2>::forget();
    // A copy: a reset may add another.
    const QList<NamedReset> resets = addedResets();
    // A reset added during this loop first runs at the next call. An empty function is skipped, so
    // registering a name again with one switches its reset off.
    for (const NamedReset& r : resets)
        if (r.reset)
            r.reset();
}

} // namespace shell
