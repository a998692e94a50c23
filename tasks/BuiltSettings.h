#pragma once
// The drawing settings a task's path was built from. The kinds that keep a
// built path build it again, before it is shown or translated, once the
// drawing's initial point or safety level differ from these: a program must
// not depend on when its paths were built.
#include "drawing/DrawDocument.h"

#include <optional>

class TBuiltSettings {
public:
    // The path is being built from the drawing's settings as they are now.
    void Take(const TDrawDocument* drawing) { settings_ = Of(drawing); }
    // Whether a path was built and the drawing still holds its settings.
    bool Current(const TDrawDocument* drawing) const { return settings_ && *settings_ == Of(drawing); }

private:
    // A task without a drawing builds from zeros.
    static TPathSettings Of(const TDrawDocument* drawing) { return drawing ? drawing->PathSettings() : TPathSettings{}; }

    std::optional<TPathSettings> settings_;
};
