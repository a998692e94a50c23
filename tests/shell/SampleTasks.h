#pragma once
// Tasks the workbench tests put in a drawing, each in its own place and with
// values its properties dialog keeps as they are: a face-milling procedure
// and a 60 x 40 pocket at x 100.
#include "drawing/DrawDocument.h"
#include "geometry/LineEntity.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

#include <memory>
#include <string>

namespace sampletasks {

inline std::unique_ptr<Plenwork::TProcedure> Face(TDrawDocument& doc, const TLangDefFile* lang,
                                                  const std::string& name = "Face")
{
    auto face = std::make_unique<Plenwork::TProcedure>(name, "", &doc, lang);
    face->procedureNumber = 0;
    face->toolNumber = 1;
    face->SetParams({0, 60, 80, 40, 0, 5, 10, 50, Plenwork::NotSpecified, -1, 5, 300});
    return face;
}

inline std::unique_ptr<TPocket> Pocket(TDrawDocument& doc, const TLangDefFile* lang,
                                       const std::string& name = "Pocket")
{
    auto pocket = std::make_unique<TPocket>(name, "", lang, &doc);
    pocket->tool_num = 1;
    pocket->tool_diam = 10;
    pocket->cut_width = 50;
    pocket->cut_feed = pocket->cutCond.feed = 300;
    pocket->z_feed = 100;
    pocket->safe_level = 5;
    pocket->depth = 2;
    pocket->dpp = 1;
    pocket->boundary = std::make_unique<TContour>("", "", nullptr, &doc);
    const TPointEx corners[] = {{100, 0, 0}, {160, 0, 0}, {160, 40, 0}, {100, 40, 0}};
    for (int i = 0; i < 4; ++i)
        pocket->boundary->AppendEntity(
            doc.AddEntity(std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % 4]), nullptr, false));
    return pocket;
}

} // namespace sampletasks
