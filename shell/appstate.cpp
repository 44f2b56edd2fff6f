/*
 * Keeps the single AppState, built at the first call of app().
 */
#include "shell/appstate.h"

namespace shell {

AppState& app()
{
    static AppState state;
    return state;
}

} // namespace shell
