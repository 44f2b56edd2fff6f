// The main window's maintenance commands: each item's handler, over the commands of shell/maintenance.h and the
// windows they open.
#include "platform/platform.h"
#include "shell/appstate.h"
#include "shell/maintenance.h"
#include "shell/systemhelpers.h"
#include "shell/tablerebuild.h"
#include "shell/tdeloption.h"
#include "shell/tloadcon.h"
#include "shell/tmain.h"
#include "shell/tmenusetup.h"
#include "shell/tusbdetec.h"

namespace shell {

// (2)
void Tmain::N75Click() { showMenuSetup(*this); }
void Tmain::LAN1Click() { switchAutomaticRefresh(*this); }
void Tmain::loadcon1Click() { showSettingsImport(*this); }
// (7)
void Tmain::half1Click() { halveLatestLayoffs(*this); }
// (8)
void Tmain::N17Click() { deleteAllData(*this); }
void Tmain::delover1Click() { clearAccumulatedLayoffs(*this); }
void Tmain::optiond1Click() { showConditionalDelete(*this); }

// (9)
void Tmain::copytomain1Click() { copyEnteredBetsBack(*this); }
void Tmain::loadsent1Click() { loadSentBets(*this); }
void Tmain::updatetb1Click() { showTableRebuild(*this); }

// (11)
void Tmain::load1Click() { loadSampleBets(*this); }
void Tmain::copy1Click() { showDriveCopy(nullptr); }

void Tmain::fontedit1Click()
{
    shellOpen(QStringLiteral("all.reg"));
    platform::dialogs().message(QStringLiteral("Restartnow"), platform::BoxKind::Information);
}

// (12)
void Tmain::RepairFont1Click()
{
    fontedit1Click();
    // The restart ends the program from outside: what an orderly end keeps is kept first.
    exitSteps();
    if (!RestartWindows()) {
        platform::dialogs().message(QStringLiteral("เริ่มระบบใหม่ไม่สำเร็จ\n") + platform::system().lastError(),
                                    platform::BoxKind::Error);
        return;
    }
    KillProcessesByName(app().ExeFileName);
}

// The popup menu.
void Tmain::tot11Click() { switchTodGroup(*this, true); }
void Tmain::tot21Click() { switchTodGroup(*this, false); }

} // namespace shell
