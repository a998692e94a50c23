#pragma once
// The main window's settings in the registry, one group of values per key.
// Reading a group opens its key without creating it; a missing key, or a
// missing or mistyped number, flag or float, gives the whole group its
// defaults (a missing string reads as ""). Writing creates the keys.
#include "contour/ContourTransform.h"
#include "drawing/DrawingSettings.h"
#include "tasks/TranslateOptions.h"

#include <string>
#include <vector>

namespace platform {
class Registry;
}

namespace shell {

// Window state values as stored.
enum : int { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };

struct TWindowPlacement {
    int Top = 0;
    int Left = 0;
    int Height = 600;
    int Width = 800;
    int State = wsNormal;
};

struct TAssistantPanelSettings {
    bool Visible = true;
    int Width = 100;
};

struct TLeftPanelSettings {
    bool Visible = true;
    int Width = 170;
    bool EntityInspectorVisible = true;
    int EntityInspectorHeight = -1;   // -1: half the left panel
    bool TaskListVisible = true;
    int TaskListHeight = -1;          // written only; the task list fills the rest
    bool TaskListToolBar = true;
    bool TaskListStatusBar = true;
};

// What the close writes under "Aux Windows" besides the two groups above.
struct TBottomPanelSettings {
    bool Visible = false;
    int Height = 100;
};

// Each Read returns false when the group fell back to its defaults.
bool ReadWindowPlacement(platform::Registry& reg, TWindowPlacement& out);
// The newest language definition file of the history, "" when there is none.
std::string ReadNewestLangDefFile(platform::Registry& reg);
// The stored shortcut texts by command index ("" where none is stored); false
// when the key is missing or unreadable (the defaults apply then).
bool ReadShortcutTexts(platform::Registry& reg, std::size_t count, std::vector<std::string>& out);
bool ReadSplineProperties(platform::Registry& reg, TSplineProperties& out);
bool ReadContourTransform(platform::Registry& reg, TTransform& out);
bool ReadChamferFillet(platform::Registry& reg, double& out);
bool ReadDrawingOptions(platform::Registry& reg, TDrawingOptions& out);
bool ReadTranslateOptions(platform::Registry& reg, TTranslateOptions& out);
bool ReadDrawingColors(platform::Registry& reg, TDrawingColors& out);
bool ReadAssistantPanel(platform::Registry& reg, TAssistantPanelSettings& out);
bool ReadLeftPanel(platform::Registry& reg, TLeftPanelSettings& out);
// The macro-library folder, kept under the family key; "" when missing.
std::string ReadMacroLibraryPath(platform::Registry& reg);

void WriteWindowPlacement(platform::Registry& reg, const TWindowPlacement& placement);
void WriteShortcutTexts(platform::Registry& reg, const std::vector<std::string>& texts);
// The View menu's panel check marks; written for others, never read back.
void WritePanelChecks(platform::Registry& reg, bool entityInspector, bool contourList);
void WriteSplineProperties(platform::Registry& reg, const TSplineProperties& value);
void WriteContourTransform(platform::Registry& reg, const TTransform& value);
void WriteChamferFillet(platform::Registry& reg, double value);
void WriteDrawingOptions(platform::Registry& reg, const TDrawingOptions& value);
void WriteDrawingColors(platform::Registry& reg, const TDrawingColors& value);
void WriteTranslateOptions(platform::Registry& reg, const TTranslateOptions& value);
void WriteAuxWindows(platform::Registry& reg, const TLeftPanelSettings& left, const TBottomPanelSettings& bottom,
                     const TAssistantPanelSettings& assistant);

} // namespace shell
