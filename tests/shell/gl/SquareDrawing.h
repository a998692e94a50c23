#pragma once
// The drawing the command tests work on: a 40 by 30 square of four lines.
#include "drawing/DrawForm.h"
#include "geometry/LineEntity.h"

#include <array>
#include <memory>

// Adds the square to the drawing window's document and shows it.
inline void DrawSquare(TDrawForm& form)
{
    TDrawDocument& doc = form.Document;
    for (auto [x1, y1, x2, y2] : {std::array{0, 0, 40, 0}, {40, 0, 40, 30}, {40, 30, 0, 30}, {0, 30, 0, 0}})
        doc.AddEntity(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0), doc.Layers[0].get(), true);
    doc.DisplaySettings.Range = {-10, 50, -10, 40, -10, 10};
    form.ApplyViewSettings();
    form.RebuildDisplayLists(true);
}
