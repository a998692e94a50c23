#pragma once
// The list of a good compile's outputs that are ready to be put in place. It
// is written whole beside them (a temporary file renamed into place) before
// the first of them is renamed, and removed after the last. A compile killed
// between two of its renames leaves the list behind: whoever comes next to
// the outputs (the next compile of the source, the check whether the outputs
// are current) first finishes it, so that the outputs are again all of one
// compile. A list cut short by a kill was never renamed into place: it is
// never read, and the next comer removes it.
#include "platform/SafeSave.h"

#include <string>
#include <vector>

namespace GCComp {

// One step: the temporary file renamed over its output, or, without a
// temporary file, the output removed.
struct TOutputStep {
    std::string Temp;
    std::string Output;
};

// ".<name>.outputs" beside the outputs of a source; any of the outputs or
// the source itself names it.
std::string OutputListPath(const std::string& sourceOrOutput);

class TOutputList {
public:
    // Writes the steps to path and holds the list (locked) until Remove, so
    // that a reader that comes meanwhile waits for the compile's own steps.
    bool Write(const std::string& path, const std::vector<TOutputStep>& steps, std::string& error);
    // The steps are done (or given up): the list goes.
    void Remove();

private:
    platform::SafeFileWriter file_;
    std::string path_;
};

// Finishes the list found beside the outputs of sourceOrOutput, if there is
// one: each temporary file still there is renamed over its output, each
// output to go is removed, then the list goes; a list cut short by a kill
// goes too. While a compile does its steps itself, this waits for it.
void FinishOutputList(const std::string& sourceOrOutput);

} // namespace GCComp
