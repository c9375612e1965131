/*
 * Runs a program on a scripted platform under a watchdog and turns how it ends into a status: its
 * own exit code (0 when it returns), or the script-done or script-error status when the script
 * runs out or fails.
 */
#include "platform/HeadlessRun.h"

#include "platform/ProgramExit.h"
#include "platform/ScriptedPlatform.h"
#include "platform/Watchdog.h"

namespace tessarok {

HeadlessResult RunHeadless(const ProgramEntry& program, const Script& script, const std::filesystem::path& outputFolder,
                           std::chrono::seconds hangLimit) {
    ScriptedPlatform platform(script, outputFolder);
    Watchdog watchdog(platform, hangLimit);
    try {
        int code = 0;
        try {
            // A ProgramExit still writes the final screen, but a script ending anywhere here skips
            // the remaining output.
            program(platform);
        } catch (const ProgramExit& exit) {
            code = exit.code;
        }
        platform.writeFinalScreen();
        platform.runRemainingOutput();
        return {code, {}};
    } catch (const ScriptExhausted&) {
        return {kStatusScriptDone, {}};
    } catch (const ScriptError& error) {
        return {kStatusScriptError, error.what()};
    }
}

}  // namespace tessarok
