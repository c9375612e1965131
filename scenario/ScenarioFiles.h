#pragma once

#include <map>
#include <string>

#include "platform/FileReading.h"

namespace tessarok {

// Where the scenario reader finds its files: the current folder for the
// programs, memory for the tests and the fuzzer (which must not touch the disk).
class ScenarioFiles {
public:
    virtual ~ScenarioFiles() = default;
    // The name of an existing file that matches without regard to letter case;
    // the name itself when it exists as written or nothing matches.
    virtual std::string Match(const std::string& name) = 0;
    virtual FileContents Read(const std::string& name) = 0;
};

// The files of the current folder, read whole and only when regular.
class FolderFiles : public ScenarioFiles {
public:
    std::string Match(const std::string& name) override;
    FileContents Read(const std::string& name) override;
};

// Files held in memory by name.
class MemoryFiles : public ScenarioFiles {
public:
    std::string Match(const std::string& name) override;
    FileContents Read(const std::string& name) override;

    std::map<std::string, std::string> Files;
};

}  // namespace tessarok
