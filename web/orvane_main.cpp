#include "platform/WebPlatform.h"
#include "scenedit/Orvane.h"

// The editor in a page: as `orvane` with no options.
int main() {
    return tessarok::RunInPage("orvane", "Tessarok Editor",
                               [](tessarok::Platform& platform) { tessarok::RunOrvane(platform); });
}
