#pragma once
// The checks of a name and description given to a contour about to be made
// by a drawing command (transformation, spline).
#include <memory>
#include <string>
#include <vector>

class TLangDefFile;
class TTask;

// The message that refuses them, or "" when they pass: an empty name, a name
// a task's markers could not hold, a name a task of the drawing has, "&" in
// the description or a character program text cannot hold in either.
// descriptionAtFault tells which field is meant.
std::string NewContourFault(const std::string& name, const std::string& description,
                            const std::vector<std::unique_ptr<TTask>>& tasks, const TLangDefFile* lang,
                            bool& descriptionAtFault);
