# The information, saving and description units' own files.
target_sources(tessarok_scenedit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DescriptionText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveChoices.cpp)
