/*
 * Runs Pelliton in a page under kPellitonTitle, with no options.
 */
#include "picedit/Pelliton.h"
#include "platform/WebPlatform.h"

int main() { return tessarok::RunInPage("pelliton", tessarok::kPellitonTitle, &tessarok::RunPelliton); }
