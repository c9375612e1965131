/*
 * Runs a program against a script instead of a user: each input query polls, and the polls measure
 * how long the program has gone without anything new. After kSettlePolls idle polls, the output
 * commands up to the next input are carried out and that input is handed over as pending. The
 * program's key reads and pointer queries then take it, and an input left untaken for more than
 * kIgnorePolls polls is dropped. Waits, delays and tones run on a virtual millisecond clock, and
 * output files go into the output folder.
 */
#include "platform/ScriptedPlatform.h"

#include <fstream>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/ScreenImage.h"

namespace tessarok {

ScriptedPlatform::ScriptedPlatform(Script script, std::filesystem::path outputFolder)
    : ScriptedPlatform(std::make_shared<WholeScript>(std::move(script)), 0, std::move(outputFolder)) {}

ScriptedPlatform::ScriptedPlatform(std::shared_ptr<CommandFeed> feed, size_t firstCommand,
                                   std::filesystem::path outputFolder)
    : feed_(std::move(feed)),
      next_(firstCommand),
      outputFolder_(std::move(outputFolder)),
      lastPoll_(std::chrono::steady_clock::now()) {}

void ScriptedPlatform::poll() {
    lastPoll_.store(std::chrono::steady_clock::now());
    // While an input waits to be taken, no idle polls are counted, so settling starts only once it
    // is taken or dropped.
    if (pending_) {
        if (++pendingPolls_ > kIgnorePolls) {
            // Not taken: the program ignored it, as a real one ignores a click on nothing.
            if (pending_->kind == ScriptCommand::Kind::Key) keys_.clear();
            pending_.reset();
            idlePolls_ = 0;
        }
        return;
    }
    if (++idlePolls_ >= kSettlePolls) advance();
}

void ScriptedPlatform::advance() {
    idlePolls_ = 0;
    if (settledHook_) settledHook_();
    // Output commands run at once, one after another, until the next input; when the feed has
    // nothing left, the run ends with ScriptExhausted.
    while (const ScriptCommand* next = feed_->At(next_)) {
        // Copied before the feed is asked again, because its pointer is valid only until the next
        // call.
        const ScriptCommand command = *next;
        ++next_;
        if (!command.isInput()) {
            runOutput(command);
            continue;
        }
        pending_ = command;
        pendingPolls_ = 0;
        if (command.kind == ScriptCommand::Kind::Key) {
            // An extended key reaches the program as two bytes: zero, then the scan code.
            if (command.extended) keys_.push_back(0);
            keys_.push_back(command.character);
        }
        return;
    }
    throw ScriptExhausted{};
}

void ScriptedPlatform::writeFinalScreen() {
    // The last screen in all three forms, as the text, screen and shot commands write them.
    for (const auto& [kind, file] : {std::pair{ScriptCommand::Kind::Text, "final.txt"},
                                     std::pair{ScriptCommand::Kind::Screen, "final.bin"},
                                     std::pair{ScriptCommand::Kind::Shot, "final.png"}}) {
        ScriptCommand command;
        command.kind = kind;
        command.file = file;
        runOutput(command);
    }
}

void ScriptedPlatform::runRemainingOutput() {
    while (const ScriptCommand* next = feed_->At(next_)) {
        const ScriptCommand command = *next;
        ++next_;
        if (!command.isInput()) runOutput(command);
    }
}

void ScriptedPlatform::runOutput(const ScriptCommand& command) {
    std::string bytes;
    switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            // Writes nothing; only timeOfDay and tone lengths see the time that passes.
            clock_ += command.milliseconds;
            return;
        case ScriptCommand::Kind::Shot:
            bytes = EncodePng(RenderDisplay(*this));
            break;
        case ScriptCommand::Kind::Screen:
            // In graphics mode the screen's bytes are copied unchanged, one palette index a pixel;
            // in text mode each cell gives two bytes, the character and then the attribute.
            if (displayMode() == DisplayMode::Graphics) {
                bytes.assign(screen().begin(), screen().end());
            } else {
                for (const TextCell& cell : textCells()) {
                    bytes += static_cast<char>(cell.character);
                    bytes += static_cast<char>(cell.attribute);
                }
            }
            break;
        case ScriptCommand::Kind::Text:
            bytes = TextDump(textCells());
            break;
        default:
            return;
    }
    // A failed write ends the run with ScriptError naming the command's line.
    const std::string failure = WriteFileAtomically(outputFolder_ / command.file, bytes);
    if (!failure.empty()) throw ScriptError(command.line, "cannot write " + command.file + ": " + failure);
}

bool ScriptedPlatform::keyWaiting() {
    poll();
    return !keys_.empty();
}

uint8_t ScriptedPlatform::readKeyByte() {
    while (keys_.empty()) poll();
    const uint8_t byte = keys_.front();
    keys_.pop_front();
    // A key input counts as taken only when all its bytes are read, so the second byte of an
    // extended key still belongs to it.
    if (keys_.empty() && pending_ && pending_->kind == ScriptCommand::Kind::Key) {
        pending_.reset();
        idlePolls_ = 0;
    }
    return byte;
}

void ScriptedPlatform::takePointerEvent() {
    // Only a pointer input is taken here; a pending key waits for the key reads.
    if (!pending_ || pending_->kind == ScriptCommand::Kind::Key) return;
    const ScriptCommand event = *pending_;
    pending_.reset();
    idlePolls_ = 0;
    // Without a mouse the event is still taken, so the script moves on, but the device never sees
    // it.
    if (!feed_->mousePresent) return;
    pointer_.moveTo(event.x, event.y);
    if (event.kind == ScriptCommand::Kind::Down || event.kind == ScriptCommand::Kind::Tap) pointer_.press(event.button);
    if (event.kind == ScriptCommand::Kind::Up || event.kind == ScriptCommand::Kind::Tap) pointer_.release(event.button);
}

bool ScriptedPlatform::resetPointer() {
    pointer_.reset();
    pointerVisible_ = false;
    return feed_->mousePresent;
}

PointerReport ScriptedPlatform::queryPointer() {
    poll();
    takePointerEvent();
    return pointer_.state();
}

PointerReport ScriptedPlatform::queryPresses(int button) {
    poll();
    takePointerEvent();
    return pointer_.takePresses(button);
}

PointerReport ScriptedPlatform::queryReleases(int button) {
    poll();
    takePointerEvent();
    return pointer_.takeReleases(button);
}

void ScriptedPlatform::startTone(uint16_t hertz) {
    // A tone still sounding is ended first, so its line goes into the log before the new one
    // starts.
    if (toneOn_) stopTone();
    toneOn_ = true;
    toneHertz_ = hertz;
    toneStart_ = clock_;
}

void ScriptedPlatform::stopTone() {
    if (!toneOn_) return;
    toneOn_ = false;
    // A link planted in the output folder is not written through; a log that
    // cannot be written fails the run, which would otherwise seem silent.
    const std::string failure = AppendToFile(outputFolder_ / "sound.log",
                                             std::to_string(toneHertz_) + ' ' + std::to_string(clock_ - toneStart_) + '\n');
    if (!failure.empty()) throw ScriptError("cannot write sound.log: " + failure);
}

TimeOfDay ScriptedPlatform::timeOfDay() {
    const TimeOfDay& start = feed_->time;
    const uint64_t startCentis =
        ((static_cast<uint64_t>(start.hour) * 60 + start.minute) * 60 + start.second) * 100 + start.hundredths;
    // The start time in hundredths plus the virtual clock, wrapped at a day: a 12:00:00 start with
    // 1500 ms gone gives 4,320,150, read as 12:00:01.50.
    const uint64_t now = (startCentis + clock_ / 10) % (24ULL * 60 * 60 * 100);
    TimeOfDay t;
    t.hundredths = static_cast<uint8_t>(now % 100);
    t.second = static_cast<uint8_t>(now / 100 % 60);
    t.minute = static_cast<uint8_t>(now / 6000 % 60);
    t.hour = static_cast<uint8_t>(now / 360000);
    return t;
}

}  // namespace tessarok
