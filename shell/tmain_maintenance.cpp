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

// Menu "(2)ตั้งค่า" (settings).
void Tmain::N75Click() { showMenuSetup(*this); }
void Tmain::LAN1Click() { switchAutomaticRefresh(*this); }
void Tmain::loadcon1Click() { showSettingsImport(*this); }
// Menu "(7)การตัดยอด" (the cuts).
void Tmain::half1Click() { halveLatestLayoffs(*this); }
// Menu "(8)ลบข้อมูล" (deleting data).
void Tmain::N17Click() { deleteAllData(*this); }
void Tmain::delover1Click() { clearAccumulatedLayoffs(*this); }
void Tmain::optiond1Click() { showConditionalDelete(*this); }

// Menu "(9)การบำรุงรักษา" (maintenance).
void Tmain::copytomain1Click() { copyEnteredBetsBack(*this); }
void Tmain::loadsent1Click() { loadSentBets(*this); }
void Tmain::updatetb1Click() { showTableRebuild(*this); }

// Menu "(11)ช่วยเหลือ" (help).
void Tmain::load1Click() { loadSampleBets(*this); }
void Tmain::copy1Click() { showDriveCopy(nullptr); }

void Tmain::fontedit1Click()
{
    shellOpen(QStringLiteral("all.reg"));
    platform::dialogs().message(QStringLiteral("Restartnow"), platform::BoxKind::Information);
}

// Menu "(12)updateโปรแกรม" (updates).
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
