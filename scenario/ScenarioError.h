#pragma once

#include <stdexcept>
#include <string>

namespace tessarok {

// A scenario file that cannot be loaded. The message is the exact text the
// load-error report shows.
struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace tessarok
