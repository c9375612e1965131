/*
 * Sets up the picture editor. The constructor lays out its buttons and the picture and palette
 * areas. RunPelliton starts the library, shows the title and the optional help, loads the chosen
 * scenario, checks that it fits the picture storage, and runs the editor loop before ending the
 * program.
 */
#include "picedit/Pelliton.h"

#include "picedit/EditorHelp.h"
#include "picedit/PictureOps.h"
#include "picedit/TypeOps.h"
#include "services/ChooseScenario.h"
#include "services/ErrorReport.h"
#include "services/TitleScreen.h"

namespace tessarok {

Pelliton::Pelliton(Platform& platform) : lib(platform), scenario(std::make_unique<Scenario>()) {
    constexpr int top = 158, second = 171;
    PrevButton = CreateButton("Prev", 15, 3, 14, 0, top);
    NextTypeButton = CreateButton("Next Type", 15, 9, 14, 38, top);
    NextButton = CreateButton("Next", 15, 3, 14, 116, top);
    CopyButton = CreateButton("Copy ", 15, 9, 7, 154, top);
    FillButton = CreateButton("Fill", 15, 9, 11, 200, top);
    QuitButton = CreateButton("Quit", 15, 9, 10, 0, second);
    HelpButton = CreateButton("Help", 15, 9, 12, 38, second);
    SaveButton = CreateButton("Save", 15, 9, 10, 78, second);
    EditButton = CreateButton("Edit", 15, 9, 14, 116, second);
    PasteButton = CreateButton("Paste", 15, 9, 7, 154, second);
    // Covers the 80 by 80 enlarged picture view.
    PictureArea = CreateArea(0, 0, 79, 79);
    // Matches the 16 by 16 palette grid of 6 pixel cells drawn at (208, 46).
    PaletteArea = CreateArea(208, 46, 303, 141);
}

void Pelliton::RunPelliton() {
    StartLibrary(lib);
    StartSettingsAndSeed(lib);
    lib.ProgramTitle = kPellitonTitle;
    lib.platform.setTitle(lib.ProgramTitle);
    lib.Buffer();
    // The help pages are shown only when TitleScreen returns true.
    if (TitleScreen(lib)) ShowEditorHelpPages(lib);
    infFileName = ChooseScenario(lib);

    HideMouse(lib);
    ShowStandardTextScreen(lib);
    LoadScenario(lib, *scenario, infFileName, ReaderProgram::Pelliton);
    // There is picture storage for 100 types of each kind only.
    if (const std::string problem = PictureCapacityProblem(*scenario); !problem.empty()) FatalError(lib, problem);

    // Editing starts on square pictures.
    state.CurrentKind = PictureKind::SquarePictures;
    RunPictureEditor();
    EndProgram(lib);
}

void RunPelliton(Platform& platform) { Pelliton(platform).RunPelliton(); }

}  // namespace tessarok
