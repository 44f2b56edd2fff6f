/*
 * Holds the one shared hook set, built on first call.
 */
#include "layoff/cutreporthooks.h"

namespace layoff {

CutReportHooks& cutReportHooks()
{
    static CutReportHooks hooks;
    return hooks;
}

} // namespace layoff
