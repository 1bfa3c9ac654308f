#include "devtools/console/ConsoleManifest.h"

#include "devtools/entries/ConsoleEntries.h"

// One line per registration block, in the order of the console's table; listings (cmdlist,
// auto-complete) follow it.
#define ZELT_CONSOLE_MANIFEST(X)                                                \
    X(console)       /* help, cmdlist, clear_history, print, clear */           \
    X(snapshot)      /* snapshot */                                             \
    X(currency)      /* add_currency, remove_currency, infinite_currency */     \
    X(player_level)  /* level_up; the property player_level */                  \
    X(save)          /* reset_game */                                           \
    X(tutorial)      /* disable_tutorial, next_tutorial_step */                 \
    X(new_area_text) /* new_area_text */                                        \
    X(generic)       /* generic */                                              \
    X(shop)          /* shop */                                                 \
    X(safe_area)     /* safe_area */                                            \
    X(debug_panel)   /* debug_panel */                                          \
    X(timescale)     /* timescale */

#define ZELT_CONSOLE_DECLARE(name) ZELT_CONSOLE_ENTRIES(name);
ZELT_CONSOLE_MANIFEST(ZELT_CONSOLE_DECLARE)
#undef ZELT_CONSOLE_DECLARE

namespace Zelt::Dev::Console {

void ConsoleManifest::RegisterAll(ConsoleRegistrar& r) {
#define ZELT_CONSOLE_CALL(name) ZeltConsoleEntries_##name(r);
    ZELT_CONSOLE_MANIFEST(ZELT_CONSOLE_CALL)
#undef ZELT_CONSOLE_CALL
}

}  // namespace Zelt::Dev::Console
