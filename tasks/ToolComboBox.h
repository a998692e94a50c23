#pragma once
// The tool list of the task dialogs: the T codes of the tools database in
// table order.
class QComboBox;

// Fills the combo box (quietly) with every tool's T code; the position of
// the tool with toolNumber, 0 when there is none. The table stands on that
// tool afterwards, or where it stood.
int FillToolComboBox(QComboBox& combo, int toolNumber);
