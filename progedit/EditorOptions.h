#pragma once
// The program editor's options, held by the main window for the whole run:
// loaded from the user's settings when made, written back when destroyed.
// The options and syntax colours themselves join as the editor grows.

struct TEditorOptionsStruct {
    // Registry key of the options below the base key.
    static constexpr const char* kKey = "ProgEdit\\Editor Options";

    TEditorOptionsStruct();
    ~TEditorOptionsStruct();
    TEditorOptionsStruct(const TEditorOptionsStruct&) = delete;
    TEditorOptionsStruct& operator=(const TEditorOptionsStruct&) = delete;
};
