#pragma once
// A drawing with something of every kind the native drawing file holds: two
// line types and layers (one with characters XML must escape), lines, an arc,
// a circle, two faces and a mesh over them, and two contours with
// technology commands, manual moves and automatic approach and escape
// blocks. Its file is tests/drawfiles/data/golden.qrx, written from the
// format's description; the tests compare the writer and the reader with it.
#include "contour/Contour.h"
#include "drawfiles/QrxParser.h"
#include "drawing/DisplaySettings.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/FaceEntity.h"
#include "geometry/LineEntity.h"
#include "platform/TextUtil.h"
#include "tasks/Mesh.h"
#include "tests/support/DrawingFileBytes.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qrxtest {

inline std::string DataFile(const std::string& name) { return std::string(TORVANE_TEST_DATA_DIR) + "/" + name; }

inline TTechCommand Command(std::uint8_t type, int prm1, double prm2, std::uint8_t nf, const std::string& text = {})
{
    TTechCommand command(0);
    command.type = type;
    command.prm1 = prm1;
    command.prm2 = prm2;
    command.nf = nf;
    command.text = text;
    return command;
}

// The contour's record on the entity gets these commands and this direction.
inline void SetRecord(TGeomEntity* entity, const TContour& contour, std::uint8_t swap,
                      std::initializer_list<TTechCommand> commands)
{
    TTechCommandArrayStruct* record = entity->FindOwnerStruct(&contour);
    ASSERT_NE(record, nullptr);
    record->swap = swap;
    record->commands.clear();
    for (const TTechCommand& command : commands) record->commands.push_back(std::make_unique<TTechCommand>(command));
}

inline TGeomEntity* Add(TDrawDocument& drawing, std::unique_ptr<TGeomEntity> entity, const char* layer)
{
    return drawing.AddEntity(std::move(entity), drawing.FindLayer(layer), false);
}

// The drawing of golden.qrx, as the file at folder/part.qrx with its
// program beside it.
inline void BuildGoldenDrawing(TDrawDocument& drawing, const std::string& folder)
{
    drawing.FileName = folder + "/part.qrx";
    drawing.ProgramFileName = folder + "/part.gcd";
    drawing.ContourCounter = 3;
    drawing.MeshTaskCounter = 2;
    drawing.Limits = {-3, 12.5, 0, 10, -1, 1};
    drawing.ShowInitialPoint = false;
    TDisplaySettings& display = drawing.DisplaySettings;
    display.ViewCount = 2;
    display.Views.fill(DrawingDefaultView());
    display.Views[1].ViewType = vtIsometric;
    display.Views[1].RotationX = -45.0f;
    display.Views[1].RotationZ = 45.0f;
    display.Views[1].Scale = 1.2f;
    display.Views[1].ShiftX = -2.25;
    display.Views[1].Grid = true;
    display.Views[1].GridX = 0.5;
    drawing.InitialPoint = TPointEx(0, 0, 50);
    drawing.SafetyLevel = 5;

    drawing.NewDrawing(1);
    drawing.KeptIdentity = "3F09A6C2D41E7B58";
    drawing.Untitled = false;
    drawing.FileName = folder + "/part.qrx";
    auto dashed = std::make_unique<TLineTypeStruct>();
    dashed->name = "Dashed";
    dashed->description = "- - <dash> & \"gap\"";
    dashed->scale = 2;
    dashed->pattern = 0x0F0F;
    drawing.LineTypes.push_back(std::move(dashed));
    auto holes = std::make_unique<TLayer>();
    holes->name = "Holes & Slots";
    holes->lineTypeName = "Dashed";
    holes->color = 255;
    holes->visible = false;
    drawing.Layers.push_back(std::move(holes));

    TGeomEntity* bottom = Add(drawing, std::make_unique<TLineEntity>(0, 0, 0, 10, 0, 0), "Default");
    TGeomEntity* right = Add(drawing,
                             std::make_unique<TArcEntity>(TPointEx(10, 0, 0), TPointEx(10, 10, 0), TPointEx(10, 5, 0),
                                                          -1, TArcObject::PlaneXY),
                             "Default");
    TGeomEntity* top = Add(drawing, std::make_unique<TLineEntity>(10, 10, 0, 0, 10, 0), "Default");
    TGeomEntity* left = Add(drawing, std::make_unique<TLineEntity>(0, 10, 0, 0, 0, 0), "Default");
    TGeomEntity* hole = Add(drawing, std::make_unique<TArcEntity>(TPointEx(5, 5, 0), 2.5, TArcObject::PlaneXY),
                            "Holes & Slots");
    auto* face1 = static_cast<TFaceEntity*>(Add(drawing,
                                                std::make_unique<TFaceEntity>(TPointEx(0, 0, 0), TPointEx(1, 0, 0),
                                                                              TPointEx(1, 1, 0.000001),
                                                                              TPointEx(0, 1, 0)),
                                                "Default"));
    auto* face2 = static_cast<TFaceEntity*>(Add(drawing,
                                                std::make_unique<TFaceEntity>(TPointEx(1, 0, 0), TPointEx(2, 0, 0),
                                                                              TPointEx(2, 1, 0),
                                                                              TPointEx(1, 1, 0.000001)),
                                                "Default"));

    auto mesh = std::make_unique<TMesh>();
    for (TFaceEntity* face : {face1, face2}) {
        mesh->faces.Add(face);
        face->mesh = mesh.get();
    }
    const auto node = [&](int number, double x, double y, double z, std::int32_t faceCount,
                          std::array<std::int32_t, 4> faces) {
        TTopData top;
        top.x = x, top.y = y, top.z = z;
        top.nz = 1;
        top.number = number;
        top.faceCount = faceCount;
        top.faces = faces;
        mesh->tops.push_back(top);
    };
    node(1, 0, 0, 0, 1, {1, -1, -1, -1});
    node(2, 1, 0, 0, 2, {1, 2, -1, -1});
    node(3, 1, 1, 0.000001, 5, {1, 2, 3, 4});
    node(4, 2, 1, 0, 0, {-1, -1, -1, -1});
    mesh->topCount = 4;
    drawing.Meshes.push_back(std::move(mesh));

    auto outline = std::make_unique<TContour>("Outline", "Outer <edge> & \"rim\"", nullptr, &drawing);
    for (TGeomEntity* entity : {bottom, right, top, left}) outline->AppendEntity(entity);
    outline->RegisterEntities();
    SetRecord(bottom, *outline, 0, {Command(TTechCommand::Motion, 0, 250, 1), Command(TTechCommand::Coolant, 1, 0, 0)});
    SetRecord(right, *outline, 1,
              {Command(TTechCommand::Motion, 0, 250, 1), Command(TTechCommand::Custom, 0, 0, 1, "(A<B & \"C\")")});
    SetRecord(top, *outline, 0, {Command(TTechCommand::Motion, 0, 250, 1), Command(TTechCommand::Spindle, 1, 1200.5, 1)});
    SetRecord(left, *outline, 0, {Command(TTechCommand::Motion, 0, 250, 1), Command(12, 3, 0.5, 0)});
    outline->state = TTask::StateMarked;
    outline->depth = 3;
    outline->depthPerPass = 1;
    outline->cutCond.feed = 250;
    outline->cutCond.spindle = 1200;
    outline->manualApproach.push_back({0, -10, 50, true, true, true, true, 0});
    outline->manualApproach.push_back({0, -10, 5, true, true, true, false, 100});
    outline->manualEscape.push_back({0, -10, 50, true, true, true, true, 0});
    outline->autoApproach = {3, 5, 0, 100, 2, 1, 250, 1, 4, 4};
    outline->autoEscape = {1, 5, 0, 100, 2, 0, 250, 0, 0, 4};
    outline->CalcApproach();
    outline->CalcEscape();
    outline->identity = 1;
    drawing.Tasks.push_back(std::move(outline));

    auto circle = std::make_unique<TContour>("Hole", "", nullptr, &drawing);
    circle->AppendEntity(hole);
    circle->RegisterEntities();
    SetRecord(hole, *circle, 0, {Command(TTechCommand::Motion, 0, 80, 1)});
    circle->cutCond.feed = 80;
    circle->cutCond.spindle = -3000;
    // No approach path, but the contour's tool and levels.
    circle->autoApproach = {0, 5, -2, 60, 0, 0, 80, 1, 7, 7};
    circle->autoEscape = {2, 5, -1.5, 60, 0.000001, 0, 80, 1, 0, -1};
    circle->identity = 2;
    drawing.Tasks.push_back(std::move(circle));
    drawing.NextTaskIdentity = 3;
    drawing.SetModified(true);
}

// Reads the file into the drawing; the reader's error, or "" when read.
using testsupport::AtPath;

// The drawing's tasks with identities of their own, as the workbench gives
// them where it adds a task.
inline void IdentifyTasks(TDrawDocument& drawing)
{
    for (const auto& task : drawing.Tasks) drawing.IdentifyTask(*task);
}

inline std::string ReadInto(TDrawDocument& drawing, const std::string& path, long* line = nullptr)
{
    try {
        TQrxParser parser(drawing, path, nullptr);
        if (!parser.Parse()) return "not read";
    } catch (const EQrxParseError& e) {
        if (line) *line = e.Line;
        return e.what();
    }
    return {};
}

// The identity of the drawing read from the file, as the workbench opens it.
inline std::string IdentityRead(const std::string& file)
{
    TDrawDocument drawing;
    drawing.FileName = file;
    drawing.Untitled = false;
    EXPECT_EQ(ReadInto(drawing, file), "") << file;
    return drawing.Identity();
}

// The line (from 1) of the last line of the text marked <!--X-->, where a
// refusal is expected; 0 when none is.
inline long MarkedLine(const std::string& text)
{
    const auto lines = platform::SplitLines(text);
    long marked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("<!--X-->") != std::string::npos) marked = long(i + 1);
    return marked;
}

} // namespace qrxtest
