#include "platform/SdlPlatform.h"
#include "scenedit/Orvane.h"

int main() { return tessarok::RunInWindow("orvane", "Tessarok Editor", &tessarok::RunOrvane); }
