#include "scenedit/DescriptionEditor.h"

namespace tessarok {

void DescriptionEditor(Library&, Scenario&) {}

}  // namespace tessarok
