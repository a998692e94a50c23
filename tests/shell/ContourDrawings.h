#pragma once
// Small contour drawings for the program checks: a closed square, closed
// shapes with arcs both ways, a slot, a full circle and an open chain, each
// made a contour task with one automatic approach and escape, a compensation
// side and depth passes, run as drawn or reversed.
#include "contour/Contour.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace contourdrawings {

enum class Shape { Square, ArcsBothWays, FullCircle, OpenChain, Outline, Slot, Line, WideArcChain, LChain };
enum Side : int8_t { CompOff = -1, CompLeft = 0, CompRight = 1 };
enum Approach : int8_t { None = 0, Tangent = 1, Normal = 2, Arc = 3 };

struct Case {
    const char* name;
    Shape shape;
    Approach approach;
    Side side;
    double depth, perPass;
    bool reversed = false;  // the contour runs the drawing the other way round
};

// The drawn arcs of the shape with arcs both ways: start, end, centre.
struct DrawnArc {
    TPointEx start, end, centre;
};
inline const DrawnArc ArcsOfArcsBothWays[] = {{{30, 0, 0}, {30, 20, 0}, {30, 10, 0}},
                                              {{20, 20, 0}, {10, 20, 0}, {15, 20, 0}}};

class Builder {
public:
    explicit Builder(TDrawDocument& doc) : doc_(doc) {}

    // The shape's entities in the drawing, in chain order.
    std::vector<TGeomEntity*> Draw(Shape shape)
    {
        std::vector<TGeomEntity*> chain;
        auto line = [&](double x1, double y1, double x2, double y2) {
            chain.push_back(Add(std::make_unique<TLineEntity>(x1, y1, 0, x2, y2, 0)));
        };
        // dir 1 clockwise, -1 counter-clockwise.
        auto arc = [&](const DrawnArc& a, int dir) {
            chain.push_back(Add(std::make_unique<TArcEntity>(a.start, a.end, a.centre, dir, TArcObject::PlaneXY)));
        };
        switch (shape) {
        case Shape::Square:
            line(0, 0, 30, 0), line(30, 0, 30, 30), line(30, 30, 0, 30), line(0, 30, 0, 0);
            break;
        case Shape::ArcsBothWays:
            // A round end bulging out and a round notch cut in.
            line(0, 0, 30, 0);
            arc(ArcsOfArcsBothWays[0], -1);
            line(30, 20, 20, 20);
            arc(ArcsOfArcsBothWays[1], 1);
            line(10, 20, 0, 20), line(0, 20, 0, 0);
            break;
        case Shape::FullCircle:
            chain.push_back(Add(std::make_unique<TArcEntity>(TPointEx(15, 15, 0), 10.0, TArcObject::PlaneXY)));
            break;
        case Shape::OpenChain:
            line(0, 0, 20, 0);
            arc({{20, 0, 0}, {30, 10, 0}, {20, 10, 0}}, -1);
            line(30, 10, 30, 30);
            break;
        case Shape::Outline:
            // Counter-clockwise from the middle of its bottom edge, so that a
            // lead-in fits on either side: a round end bulging out, a round
            // notch cut in.
            line(15, 0, 30, 0);
            arc({{30, 0, 0}, {30, 20, 0}, {30, 10, 0}}, -1);
            line(30, 20, 20, 20);
            arc({{20, 20, 0}, {10, 20, 0}, {15, 20, 0}}, 1);
            line(10, 20, 0, 20), line(0, 20, 0, 0), line(0, 0, 15, 0);
            break;
        case Shape::Line:
            line(20, 40, 100, 40);
            break;
        case Shape::WideArcChain:
            // 283 degrees counter-clockwise round (0, 0) from its bottom,
            // then 6 on along the arc's end tangent.
            arc({{0, -10, 0}, {-9.743700648, -2.249510543, 0}, {0, 0, 0}}, -1);
            line(-9.743700648, -2.249510543, -8.393994322, -8.095730932);
            break;
        case Shape::LChain:
            line(0, 0, 40, 0), line(40, 0, 40, 30);
            break;
        case Shape::Slot:
            // 10 wide, its round ends 20 apart, counter-clockwise.
            line(0, 0, 20, 0);
            arc({{20, 0, 0}, {20, 10, 0}, {20, 5, 0}}, -1);
            line(20, 10, 0, 10);
            arc({{0, 10, 0}, {0, 0, 0}, {0, 5, 0}}, -1);
            break;
        }
        return chain;
    }

    // The case's shape as a contour task of the drawing (not yet in its task
    // list): tool 3 with offset 7, safe level 10, work level 0, plunge feed
    // 80, lead 5 at feed 200.
    std::unique_ptr<TContour> Make(const Case& c, const TLangDefFile* lang, const std::string& name = "Contour1")
    {
        auto contour = std::make_unique<TContour>(name, "", lang, &doc_);
        std::vector<TGeomEntity*> chain = Draw(c.shape);
        if (c.reversed) std::reverse(chain.begin(), chain.end());
        for (TGeomEntity* e : chain) EXPECT_TRUE(contour->AddEntity(e, false, true, true));
        contour->RegisterEntities();
        // A chain of one runs backwards by its direction flag alone.
        if (c.reversed && chain.size() == 1) chain[0]->SetSwap(contour.get(), 1);
        for (TAutoApproachData* r : {&contour->autoApproach, &contour->autoEscape}) {
            r->type = c.approach;
            r->z_safe = 10;
            r->z_work = 0;
            r->z_feed = 80;
            r->param = 5;
            r->feed = 200;
            r->normal_dir = c.side == CompRight ? 1 : 0;
            r->offset_side = c.side;
            r->tool_num = 3;
            r->offset_num = 7;
        }
        contour->depth = c.depth;
        contour->depthPerPass = c.perPass;
        contour->CalcApproach();
        contour->CalcEscape();
        return contour;
    }

private:
    TGeomEntity* Add(std::unique_ptr<TGeomEntity> entity)
    {
        return doc_.AddEntity(std::move(entity), doc_.Layers[0].get(), true);
    }

    TDrawDocument& doc_;
};

} // namespace contourdrawings
