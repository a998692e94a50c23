#pragma once
// The layer drop-down of the drawing's editing dialogs.
#include <string>

class QComboBox;
class TDrawDocument;

// Fills the box with the drawing's layer names in layer order and selects
// the first whose name equals `preselect` exactly, else the first entry.
void FillLayerBox(QComboBox* box, const TDrawDocument& drawing, const std::string& preselect);
