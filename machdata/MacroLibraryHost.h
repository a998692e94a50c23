#pragma once
// What the macro library windows need of the main window, and nothing more:
// program windows to show a macro-program's source in, and the active
// program saved as a macro-program's source. The main window implements it.
#include <string>

class TMacroLibraryHost {
public:
    // Opens the file in a new program window that belongs to no drawing,
    // captioned with the file's path, read-only. A file that cannot be read
    // is reported and the window stays, empty.
    virtual void ViewMacroSource(const std::string& fileName) = 0;
    // Whether a program window is active.
    virtual bool HasActiveProgram() = 0;
    // Saves the active program window's program as fileName, which the window
    // edits from then on. False when nothing was written (the failure has
    // been reported); the window then keeps its old name.
    virtual bool SaveActiveProgramAs(const std::string& fileName) = 0;

protected:
    ~TMacroLibraryHost() = default;
};
