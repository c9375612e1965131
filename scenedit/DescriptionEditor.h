#pragma once

#include "scenario/Scenario.h"
#include "services/Library.h"

namespace tessarok {

void DescriptionEditor(Library& lib, Scenario& s);

}  // namespace tessarok
