#pragma once
// A drawing holding a task of every kind, beside the golden drawing's two
// contours (one with a custom command full of markup characters): a pocket
// with a boundary and an island whose entities carry their own direction and
// commands, a pocket without a boundary and with every parameter zero, a
// procedure with an empty value and a drilling cycle, a code block with the
// characters XML gives a meaning and an empty one, and mesh tasks on the
// first and on a second mesh. Its file is tests/drawfiles/data/all-kinds.qrx.
#include "QrxTestDrawing.h"

#include "tasks/CodeBlock.h"
#include "tasks/MeshTask.h"
#include "tasks/Pocket.h"
#include "tasks/Procedure.h"

namespace qrxtest {

// A closed square of four new lines as an unnamed contour of the drawing.
inline std::unique_ptr<TContour> SquareContour(TDrawDocument& drawing, double x, double y, double side)
{
    auto contour = std::make_unique<TContour>("", "", nullptr, &drawing);
    const TPointEx corners[4] = {{x, y, 0}, {x + side, y, 0}, {x + side, y + side, 0}, {x, y + side, 0}};
    for (int i = 0; i < 4; ++i)
        contour->AppendEntity(
            Add(drawing, std::make_unique<TLineEntity>(corners[i], corners[(i + 1) % 4]), "Default"));
    return contour;
}

inline void AddSecondMesh(TDrawDocument& drawing)
{
    auto mesh = std::make_unique<TMesh>();
    auto* face = static_cast<TFaceEntity*>(Add(drawing,
                                               std::make_unique<TFaceEntity>(TPointEx(5, 0, 1), TPointEx(6, 0, 1),
                                                                             TPointEx(6, 1, 1.5), TPointEx(5, 1, 1.5)),
                                               "Default"));
    mesh->faces.Add(face);
    face->mesh = mesh.get();
    TTopData top;
    top.x = 5, top.y = 0, top.z = 1;
    top.nz = 1;
    top.number = 1;
    top.faceCount = 1;
    top.faces = {1, -1, -1, -1};
    mesh->tops.push_back(top);
    mesh->topCount = 1;
    drawing.Meshes.push_back(std::move(mesh));
}

inline void BuildAllKindsDrawing(TDrawDocument& drawing, const std::string& folder)
{
    BuildGoldenDrawing(drawing, folder);
    drawing.FileName = folder + "/all-kinds.qrx";
    AddSecondMesh(drawing);

    auto pocket = std::make_unique<TPocket>("Pocket & <1>", "boundary \"and\" island", nullptr, &drawing);
    pocket->state = TTask::StateMarked;
    pocket->tool_diam = 6.35;
    pocket->tool_num = 2;
    pocket->cut_width = 60;
    pocket->cut_feed = 300.25;
    pocket->z_feed = 90;
    pocket->fin_all = 0.2;
    pocket->safe_level = 5;
    pocket->depth = 4.5;
    pocket->top = 0;
    pocket->fin_bot = 0.1;
    pocket->dpp = 1.5;
    pocket->uni_dir = false;
    pocket->cutCond.feed = 300.25;
    pocket->cutCond.spindle = 2400;
    pocket->boundary = SquareContour(drawing, 20, 0, 40);
    pocket->boundary->pocketMember = true;
    pocket->islands.push_back(SquareContour(drawing, 35, 15, 10));
    pocket->islands.back()->pocketMember = true;
    // The pocket's own contours keep a direction and commands per entity.
    for (TContour* contour : {pocket->boundary.get(), pocket->islands.back().get()}) {
        contour->persistent = true;
        contour->RegisterEntities();
    }
    SetRecord(pocket->boundary->Elements()[0], *pocket->boundary, 1,
              {Command(TTechCommand::Coolant, 1, 0, 1), Command(TTechCommand::Custom, 2, 0, 0, "(x < 1 & y > \"2\")")});
    SetRecord(pocket->islands.back()->Elements()[2], *pocket->islands.back(), 0,
              {Command(TTechCommand::Dwell, 0, 0.75, 1)});
    drawing.Tasks.push_back(std::move(pocket));

    // Nothing set: no boundary, every number and both flags zero.
    auto bare = std::make_unique<TPocket>("Pocket2", "", nullptr, &drawing);
    bare->uni_dir = false;
    bare->low = false;
    bare->cutCond.feed = 0;
    bare->cutCond.spindle = 0;
    drawing.Tasks.push_back(std::move(bare));

    auto face = std::make_unique<Plenwork::TProcedure>("Face", "top face", &drawing);
    face->toolNumber = 4;
    face->cutCond.feed = 250.5;
    face->cutCond.spindle = -1800;
    face->procedureNumber = 0;
    face->SetParams({1.5, Plenwork::NotSpecified, 2});
    drawing.Tasks.push_back(std::move(face));

    auto peck = std::make_unique<Plenwork::TProcedure>("Peck", "", &drawing);
    peck->state = TTask::StateTranslated;
    peck->toolNumber = -1;
    peck->cutCond.feed = 120;
    peck->cutCond.spindle = 1000;
    peck->procedureNumber = 26;
    peck->SetParams({10, 20, 0.000001, -12.5, 3, Plenwork::NotSpecified});
    drawing.Tasks.push_back(std::move(peck));

    auto code = std::make_unique<TCodeBlock>("Start <code>", "a & b");
    code->lines = {"G90 (a < b & c > \"d\")", "", "  M03 S1000"};
    drawing.Tasks.push_back(std::move(code));
    drawing.Tasks.push_back(std::make_unique<TCodeBlock>("Empty", ""));

    auto surface = std::make_unique<TMeshTask>("Mesh1", "first <mesh>", drawing.Meshes[0].get(), &drawing);
    surface->state = TTask::StateMarked;
    drawing.Tasks.push_back(std::move(surface));
    drawing.Tasks.push_back(std::make_unique<TMeshTask>("Mesh2", "", drawing.Meshes[1].get(), &drawing));
    IdentifyTasks(drawing);
}

} // namespace qrxtest
