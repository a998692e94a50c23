#pragma once
// The six fields of a range (the drawing limits, the display range): min
// and max of X, Y and Z in two columns, each label's accelerator focusing
// its field.
#include <array>

class QGridLayout;
class QLineEdit;
class QWidget;

// edits in the order min X, max X, min Y, max Y, min Z, max Z.
QGridLayout* NewRangeFieldsGrid(QWidget* parent, const std::array<QLineEdit*, 6>& edits);
