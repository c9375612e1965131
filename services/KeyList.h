#pragma once

#include <string>
#include <vector>

namespace tessarok {

// One line of a program's --keys: the keys or clicks and what they do.
struct KeyAction {
    std::string Keys;    // such as "q, a" or "left click on a piece"
    std::string Action;  // what happens
    bool Extra = false;  // one of our additions, which the program's own help pages do not show
};

// The keys and clicks of one screen or mode.
struct KeyScreen {
    std::string Name;
    std::vector<KeyAction> Actions;
};

// The plain text that --keys prints: the heading, the legend and each screen
// with its lines, the keys in a column of their own.
std::string RenderKeyList(const std::string& heading, const std::vector<KeyScreen>& screens);

// Screens that several programs share.
KeyScreen WindowKeys();
KeyScreen TitleScreenKeys();
KeyScreen ScenarioListKeys();
KeyScreen QuestionAndMessageKeys();
KeyScreen FormKeys();

}  // namespace tessarok
