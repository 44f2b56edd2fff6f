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
            r.reset = std::move(reset);
            return;
        }
    }
    addedResets().append({name, std::move(reset)});
}

void resetProgramState()
{
    app() = AppState{};
    Tmain::setEntryFormFactory(nullptr);
    Tmain::clearMenuCommands();
    SingleInstance<Tmain>::forget();
    SingleInstance<Tlogin2>::forget();
    SingleInstance<Tchangepass>::forget();
    SingleInstance<Tprinterset>::forget();
    SingleInstance<Tcuss>::forget();
    SingleInstance<Tcuschange>::forget();
    SingleInstance<Tchange>::forget();
    SingleInstance<Tdeloption>::forget();
    SingleInstance<Tmenusetup>::forget();
    SingleInstance<Tupdateform>::forget();
    SingleInstance<Tloadcon>::forget();
    SingleInstance<TUSBDetec>::forget();
    // The lay-off library sits below shell: its state is reset from here.
    SingleInstance<layoff::Tdm2c>::forget();
    SingleInstance<layoff::Tcutend>::forget();
    SingleInstance<layoff::Tautocut>::forget();
    SingleInstance<layoff::Tcu3>::forget();
    SingleInstance<layoff::Tnumlimitf>::forget();
    SingleInstance<layoff::Tnumlimitf2>::forget();
    // A copy: a reset may add another.
    const QList<NamedReset> resets = addedResets();
    for (const NamedReset& r : resets)
        if (r.reset)
            r.reset();
}

} // namespace shell
