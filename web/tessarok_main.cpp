#include "game/Game.h"
#include "platform/WebPlatform.h"

// The game in a page: as `tessarok` with no options.
int main() {
    return tessarok::RunInPage("tessarok", "Tessarok",
                               [](tessarok::Platform& platform) { tessarok::RunGame(platform, {}); });
}
