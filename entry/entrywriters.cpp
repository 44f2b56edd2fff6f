#include "entry/entrywriters.h"

#include "entry/modes.h"
#include "entry/tfminput.h"
#include "writers/setgroup.h"

namespace entry {

namespace {
void registerPlan(EntryMode mode, writers::Writer writer)
{
    registerWriter(mode, [writer](Tfminput& form) { return form.RunPlanWriter(writer); });
}
} // namespace

void registerCoreWriters() { registerPlan(EntryMode::SetGroup, writers::WriteSetGroup); }

} // namespace entry
