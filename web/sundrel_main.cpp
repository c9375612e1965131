/*
 * Runs Sundrel in a page under kSundrelTitle, with no options.
 */
#include "config/Sundrel.h"
#include "platform/WebPlatform.h"

int main() { return tessarok::RunInPage("sundrel", tessarok::kSundrelTitle, &tessarok::RunSundrel); }
