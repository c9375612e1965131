#include "config/Sundrel.h"
#include "platform/SdlPlatform.h"

int main() { return tessarok::RunInWindow("sundrel", tessarok::kSundrelTitle, &tessarok::RunSundrel); }
