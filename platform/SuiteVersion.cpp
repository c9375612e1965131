/*
 * Gives the build's suite version and the --version line built from it.
 */
#include "platform/SuiteVersion.h"

namespace tessarok {

std::string SuiteVersion() { return TESSAROK_SUITE_VERSION; }

std::string VersionLine(const std::string& name) { return name + " (Tessarok) " + SuiteVersion(); }

}  // namespace tessarok
