# The saved game's reader, with the scenario reader under it, on its own: its
# sources, its seeds (seeds/saved_game) and its share of the fuzzing time.
add_executable(saved_game_reader_fuzz SavedGameReaderFuzz.cpp
  ${top}/game/ComputerLevel.cpp
  ${top}/game/GameRules.cpp
  ${top}/game/PlayState.cpp
  ${top}/game/SavedGame.cpp
  ${top}/platform/AtomicFile.cpp
  ${top}/platform/FileReading.cpp
  ${top}/platform/FilesChangedHere.cpp
  ${top}/platform/FilesTogether.cpp
  ${top}/scenario/FileNames.cpp
  ${top}/scenario/Invariants.cpp
  ${top}/scenario/Letters.cpp
  ${top}/scenario/Scenario.cpp
  ${top}/scenario/ScenarioFiles.cpp
  ${top}/scenario/ScenarioReader.cpp
  ${top}/scenario/TextFileReader.cpp
  ${top}/services/Random.cpp)
target_link_options(saved_game_reader_fuzz PRIVATE -fsanitize=fuzzer)
math(EXPR saved_game_seconds "${TESSAROK_FUZZ_SECONDS} / 4")
add_test(NAME fuzz_saved_game_reader
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/run_fuzz.sh $<TARGET_FILE:saved_game_reader_fuzz>
                 ${CMAKE_CURRENT_SOURCE_DIR}/seeds/saved_game ${top}/scenarios ${CMAKE_BINARY_DIR}/saved_game
                 ${saved_game_seconds})
set_tests_properties(fuzz_saved_game_reader PROPERTIES TIMEOUT 900)
