#pragma once

#include <string>
#include <vector>

#include "scenario/Scenario.h"
#include "scenario/ScenarioWriter.h"

namespace tessarok {

// What `orvane --new ID WIDTH HEIGHT [SIDES]` asks for.
struct BlankScenarioRequest {
    std::string Id;  // four letters or digits, checked against the folder
    int Width = 0, Height = 0;
    int Sides = 2;
};

// The data files a blank scenario starts from: our learning scenario's, built
// into the program (generated from scenarios/SCEN0001.DAT and .SQR).
DataFileBytes DefaultDataFiles();

// Where each side's one piece stands, side 1 first: the corners, then the
// middle, so that pieces of different sides start apart. Empty when the board
// has no room for them all on squares of their own.
std::vector<BoardPosition> BlankPiecePlaces(int width, int height, int sides);

// The scenario's .INF text: every square of the first square type, the sides
// "Side 1" to "Side N" with one piece of the first piece type each (a side
// without pieces could not be saved), no victory squares, no rules, no round
// limit and no description.
std::string BlankInfText(const BlankScenarioRequest& request);

// Reads the blank scenario into s as Orvane reads a file: SCEN<ID>.INF with
// its own data files, from memory. Nothing is written.
void MakeBlankScenario(Scenario& s, const BlankScenarioRequest& request);

}  // namespace tessarok
