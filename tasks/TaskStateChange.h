#pragma once
// The state the contour dialog sets. Leaving the translated state takes the
// task's text out of the program after asking; without an open program the
// text cannot be taken out, and the user decides whether the state changes
// all the same. Answering No keeps the state. (The other task dialogs take
// the state chosen in every case: TakeTaskState.)
#include <cstdint>

class QWidget;
class TTask;
namespace ProgEdit {
class TProgramEditModel;
}

void SetChosenTaskState(TTask& task, int8_t chosen, ProgEdit::TProgramEditModel* editor, QWidget* owner);
