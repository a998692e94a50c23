#pragma once
// The program editor's options, held by the main window for the whole run:
// read from the user's settings when made, written back when destroyed. The
// options dialog edits the fields; each program window copies them into its
// editor (ApplyEditorOptions).
#include "progedit/WordType.h"

#include <cstdint>
#include <string>

namespace platform {
class Registry;
}
namespace ProgEdit {
class TProgramEditModel;
}

// The editor font as stored: family name and size in points.
struct TEditorFont {
    std::string Name = "Courier New";
    int Size = 10;
};

struct TEditorOptionsStruct {
    // Registry key of the options below the base key; one subkey per syntax
    // category lies below its subkey "Syntax Coloring".
    static constexpr const char* kKey = "ProgEdit\\Editor Options";

    // Reads the options (the defaults where the stored ones cannot be read).
    TEditorOptionsStruct();
    // Writes the options.
    ~TEditorOptionsStruct();
    TEditorOptionsStruct(const TEditorOptionsStruct&) = delete;
    TEditorOptionsStruct& operator=(const TEditorOptionsStruct&) = delete;

    // False when a value could not be read: the fields then hold the defaults,
    // except the style flags read before the failure, which stay.
    bool Read(platform::Registry& reg);
    void Write(platform::Registry& reg) const;
    // Every field to its default, styles included.
    void SetDefaults();

    std::int32_t BlockNumberFrom = 10;
    std::int32_t BlockNumberStep = 10;
    bool AutoBlockNumbers = true;
    bool VisibleRightMargin = true;
    std::int32_t RightMarginColumn = 80;
    bool CreateBackup = true;
    bool UseColoring = true;
    bool UseTabChar = true;        // stored and restored only
    std::int16_t TabSize = 3;
    bool TrimSpaces = false;
    bool UndoAfterSave = true;
    bool AutoSave = true;          // stored and restored only
    bool PromptToCompile = false;  // stored and restored only
    TEditorFont Font;
    ProgEdit::TWordColor Colors[ProgEdit::WordTypeCount];

private:
    // The scalar fields, the font and the colours to their defaults, the
    // default styles added to what the records hold.
    void ApplyDefaultsKeepingStyles();
};

// The default colour record of a category.
ProgEdit::TWordColor DefaultWordColor(ProgEdit::TWordType type);

// Copies the options into an editor, all but the font, which the control
// takes (ChangeFont). addSpaces: the language definition's flag, true when
// there is none.
void ApplyEditorOptions(const TEditorOptionsStruct& options, bool addSpaces, ProgEdit::TProgramEditModel& editor);
