#include "progedit/EditorOptions.h"

// Nothing is stored yet: every option still has its built-in value.
TEditorOptionsStruct::TEditorOptionsStruct() = default;
TEditorOptionsStruct::~TEditorOptionsStruct() = default;
