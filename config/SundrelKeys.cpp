/*
 * Builds the text that Sundrel's --keys prints: the window keys shared with other screens, the
 * menu's keys and clicks, and the one screen of a failed save, all rendered by RenderKeyList under
 * one heading.
 */
#include "config/SundrelKeys.h"

#include "services/KeyList.h"

namespace tessarok {

std::string SundrelKeyList() {
    const std::vector<KeyScreen> screens{
        WindowKeys(),
        {"Menu",
         {{"a, A", "mouse on or off"},
          {"b, B", "sound on or off"},
          {"c, C", "informational messages on or off"},
          {"y, Y", "save TESSAROK.CFG, then leave"},
          {"z, Z", "leave without saving"},
          {"left click on a menu line", "the same as its letter (when a mouse is present)"}}},
        {"When the save fails", {{"any key, left click", "leave; the file stays as it was", true}}},
    };
    return RenderKeyList("sundrel: every key and click of the configuration editor.", screens);
}

}  // namespace tessarok
