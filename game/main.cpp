#include "game/Game.h"
#include "platform/SdlPlatform.h"

int main() { return tessarok::RunInWindow("tessarok", "Tessarok", &tessarok::RunGame); }
