#pragma once

#include <string>

namespace tessarok {

class Pelliton;
class Random;

// Random input aimed at the picture editor: its keys, the picture, the palette
// and the buttons, and drags across the picture.
std::string RandomPellitonEvent(Random& random);

// Watches a Pelliton run: after every event, Block within its kind, the cursor
// inside the picture, the type counts within 0 to 100 and the special pictures at
// two; and whenever the data files have changed, that they read back to exactly
// the data the editor holds. Throws std::runtime_error with what is wrong.
class PellitonWatch {
public:
    void Check(const Pelliton& editor);
    // Runs the editor to its end and checks once more (a save on the way out).
    void Run(Pelliton& editor);

private:
    std::string dat_, sqr_;
    bool seen_ = false;
};

}  // namespace tessarok
