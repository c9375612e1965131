#include "platform/WebPlatform.h"
#include "scenedit/Orvane.h"

int main() { return tessarok::RunInPage("orvane", "Tessarok Editor", &tessarok::RunOrvane); }
