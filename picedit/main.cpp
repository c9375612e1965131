#include "picedit/Pelliton.h"
#include "platform/SdlPlatform.h"

int main() { return tessarok::RunInWindow("pelliton", tessarok::kPellitonTitle, &tessarok::RunPelliton); }
