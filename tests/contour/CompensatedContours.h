#pragma once
// A drawing for tests of compensated contours: lines and arcs added to it,
// contours finished from them with a tool, its side, the leads and the depth
// passes, translated and run through the interpreter, and what the
// translation tells the user when it refuses one.
#include "contour/Contour.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/contour/CompensatedRun.h"
#include "tests/support/Rs274.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace comprun {

enum : int8_t { NoLead = 0, Tangent = 1, Normal = 2, ArcLead = 3 };
enum : int8_t { Left = 0, Right = 1 };

// A lead of the automatic approach or escape.
struct Lead {
    int8_t type = NoLead;
    double param = 0;
    int8_t side = Left;
};

// A circle of the drawing that starts at the angle (degrees) and runs the
// way asked.
inline std::unique_ptr<TArcEntity> CircleFrom(TPointEx centre, double radius, double degrees, bool clockwise)
{
    const double a = degrees * Pi / 180;
    const TPointEx start(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a), 0);
    return std::make_unique<TArcEntity>(start, start, centre,
                                        clockwise ? TArcObject::Clockwise : TArcObject::Counterclockwise,
                                        TArcObject::PlaneXY);
}

class CompensatedContours : public PlateDrawing {
protected:
    TGeomEntity* Line(double x1, double y1, double x2, double y2)
    {
        return Add(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0));
    }
    TGeomEntity* Arc(double x1, double y1, double x2, double y2, double cx, double cy, bool clockwise)
    {
        return Add(std::make_unique<TArcEntity>(TPointEx(x1, y1, 0), TPointEx(x2, y2, 0), TPointEx(cx, cy, 0),
                                                clockwise ? TArcObject::Clockwise : TArcObject::Counterclockwise,
                                                TArcObject::PlaneXY));
    }

    // A finished contour with the tool, its offset side, the leads and the
    // depth passes; the safe level 5 above the work at 0 (0.2 in inches).
    TContour& Finish(const std::vector<TGeomEntity*>& chain, int tool, int8_t side, Lead approach, Lead escape,
                     double depth = 0, double perPass = 0)
    {
        contours.push_back(std::make_unique<TContour>("Contour" + std::to_string(contours.size() + 1), "",
                                                      &bench.iso, &doc));
        TContour& c = *contours.back();
        for (TGeomEntity* e : chain) EXPECT_TRUE(c.AddEntity(e, false, true, true));
        c.RegisterEntities();
        c.depth = depth;
        c.depthPerPass = perPass;
        Set(c, tool, side, approach, escape);
        return c;
    }
    void Set(TContour& c, int tool, int8_t side, Lead approach, Lead escape)
    {
        c.autoApproach.tool_num = tool;
        c.autoApproach.offset_side = side;
        c.autoApproach.type = approach.type;
        c.autoApproach.param = approach.param;
        c.autoApproach.normal_dir = approach.side;
        c.autoEscape.type = escape.type;
        c.autoEscape.param = escape.param;
        c.autoEscape.normal_dir = escape.side;
        c.autoApproach.z_work = 0;
        c.autoApproach.z_safe = c.autoEscape.z_safe = doc.Units ? 0.2 : 5;
        c.CalcApproach();
        c.CalcEscape();
    }

    testsupport::Rs274Result Run(TContour& c)
    {
        return testsupport::RunRs274(Program(c, bench.iso, doc.Units != 0), testsupport::BundledEndMills());
    }

    // How deep the interpreter's tool centre cuts into the contour's drawn
    // chain at or below the work, rapids too (negative: it stays clear).
    double GougeDepth(const testsupport::Rs274Result& run, TContour& c, double radius)
    {
        const double tolerance = doc.Units ? 0.002 : 0.05;
        const double step = std::min(radius / 20, tolerance / 4);
        return testsupport::DeepestGouge(run, Drawn(c), radius, step, testsupport::CutMoves::FeedsAndRapids).depth;
    }

    // The contour's refusal, as the translation tells it: the check holds
    // the path as the dialect writes it.
    std::string Refusal(TContour& c)
    {
        c.PrepareTranslation(bench.iso);
        messages.Clear();
        EXPECT_FALSE(c.CheckTranslation());
        return messages.Texts().empty() ? std::string() : messages.Texts().front();
    }

    // The square hole of a plate, 40 by 40, drawn from its corner (130, 508)
    // round counter-clockwise: the tool on the left cuts it on its inside,
    // and its chain closes in an inside corner.
    std::vector<TGeomEntity*> SquareHole()
    {
        return {Line(130, 508, 130, 548), Line(130, 548, 90, 548), Line(90, 548, 90, 508), Line(90, 508, 130, 508)};
    }

    // Translated, run, and held against the drawing: the interpreter runs it
    // and the tool's centre keeps its radius off the chain (to within 0.05)
    // on every move at or below the work, rapids too.
    void ExpectCutsClean(TContour& c, double radius, bool whole = true)
    {
        c.PrepareTranslation(bench.iso);
        messages.Clear();
        ASSERT_TRUE(c.CheckTranslation()) << (messages.Texts().empty() ? "" : messages.Texts().front());
        const auto run = Run(c);
        ASSERT_TRUE(run.ok) << run;
        EXPECT_LE(GougeDepth(run, c, radius), 0.05);
        if (whole) ExpectCutWhole(run, c, radius);
    }

    // Every point of the drawn chain that the tool can touch from its side
    // lies within the radius of a cut at the contour's depth (to within
    // 0.05 mm, 0.002 in), but for the corner a square lead leaves at an
    // open end.
    void ExpectCutWhole(const testsupport::Rs274Result& run, const TContour& c, double radius)
    {
        const double tolerance = doc.Units ? 0.002 : 0.05;
        const testsupport::Uncut uncut =
            FarthestUncut(run, c, radius, std::min(radius / 20, tolerance / 4), tolerance);
        EXPECT_LE(uncut.beyond, tolerance) << "uncut at (" << uncut.at.x << ", " << uncut.at.y << ") on element "
                                           << uncut.piece;
    }
};

// Sets the contour as a refusal's advice names the settings ("With these
// settings it fits: ...", or with otherSide "To cut it on its other side
// instead, these settings fit: ..."), each item as the properties dialog
// names its field and page, and recomputes its leads. False, with a failure
// for an item it cannot read, when the refusal names no such settings.
bool FollowAdvice(TContour& c, const std::string& refusal, bool otherSide = false);

} // namespace comprun
