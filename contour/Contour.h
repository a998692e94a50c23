#pragma once
// The contour task: a chain of drawing entities that the tool follows.
#include "tasks/Task.h"

class TContour : public TTask {
public:
    // A contour made with an empty name (the drawing's selection, the working
    // copies of the dialogs) never counts as a user of its entities.
    TContour(std::string name, std::string description);
    ~TContour() override;

    bool persistent;  // the name was not empty at construction
};
