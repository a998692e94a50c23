#pragma once
// The pocket task: clears the area inside one closed boundary contour around
// any number of closed island contours, level by level down to the pocket's
// depth, in zig-zag passes over the triangle strips of the region, then runs
// finishing passes along the boundary and round every island.
#include "contour/Contour.h"
#include "polyclip/Polygon.h"
#include "tasks/BuiltSettings.h"
#include "tasks/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TDrawDocument;
class TriangleStrip;
class TLangDefFile;

class TPocket : public TTask {
public:
    // Above this many path elements no path is built.
    static constexpr long long MaxPathElements = 5000000;

    TPocket(std::string name, std::string description, const TLangDefFile* langDef = nullptr,
            TDrawDocument* drawing = nullptr);
    ~TPocket() override;

    // Start marker, a Z-only rapid to the drawing's safety level, tool change,
    // an empty line, the spindle, the path, an empty line, the end marker.
    void Translate(TNcOutput& out, int& done, int total) override;
    int GetToolNumber() const override { return tool_num; }
    bool EditProperties(TTaskPropertiesEditor& editor) override { return editor.EditPocket(*this); }

    // A copy of source (deep: contours of its own), its path built afresh.
    // For a pocket just made. A refusal of the values that the source has
    // said already is not said again.
    void Assign(const TPocket& source, bool copyName);

    // The roughing and finishing passes into the element list, in place of
    // any path built before, from the drawing's safety level as it is now;
    // path-built set when they are there. Nothing without a boundary, or
    // for parameters that make no path: a tool diameter or depth not above
    // 0, a cutting width outside 1 to 100, a negative allowance, or more
    // than MaxPathElements elements, or a safety level not above the
    // workpiece level (both said in a message naming the task, once for
    // the values: a task list selection builds again without a word). A
    // boundary too narrow for the tool gives no element at all.
    void BuildPath();
    // New values were stored: a refusal of them is said again.
    void ValuesStored() { refusalSaid_ = false; }
    // Whether the parameters make a path (see BuildPath).
    bool ParametersMakeAPath() const;
    // The cutting levels' offsets from the workpiece level, top down.
    std::vector<double> Levels() const;

    TDrawDocument* drawing;  // whose global safety level the first approach crosses at
    std::unique_ptr<TContour> boundary;
    std::vector<std::unique_ptr<TContour>> islands;
    TIGeomEntitiesArray offsetBoundary;             // boundary offset inwards
    std::vector<TIGeomEntitiesArray> offsetIslands;  // each island offset outwards

    int32_t tool_num = 0;
    double tool_diam = 0.0;
    int32_t cut_width = 0;  // percent of the tool radius: the step is 0.005 x width x diameter
    double cut_feed = 0.0;
    double fin_all = 0.0;
    double safe_level = 0.0;
    double depth = 0.0;
    double top = 0.0;
    double dpp = 0.0;
    double z_feed = 0.0;
    double fin_bot = 0.0;
    bool uni_dir = true;
    bool low = true;
    bool pathBuilt = false;

    // Builds the path when it is not built yet, or was built before the
    // drawing's initial point or safety level changed.
    void PrepareTranslation(const TLangDefFile& lang) override;
    // A pocket without a path is written as its frame alone: said at every
    // translation, not only when its values were first found to build none.
    std::vector<std::string> TranslationNotes(const TLangDefFile& lang,
                                              const ToolDiameterLookup& toolDiameter) const override;

private:
    // A feed of 0 takes the language's default feed.
    double CutFeed() const;
    double PlungeFeed() const;
    bool BuildRegionPasses(const TriangleStrip& strips);
    // The level the pocket's text goes up to before it moves in the plane:
    // the drawing's safety level (the pocket's own without a drawing).
    double CrossingLevel() const;
    // Over (x, y) and down at rapid to the safety level of the pocket, from
    // where it feeds into the work. The path's first move crosses at the
    // drawing's safety level; later ones rise to the pocket's own first.
    void RapidOver(double x, double y);
    void Finish(const std::vector<double>& levels);
    void FinishChain(const TIGeomEntitiesArray& chain, const std::vector<double>& levels);
    void FinishPolygon(const polyclip::VertexList& corners, const std::vector<double>& levels);
    // Says why the values make no path, unless it has been said for them.
    void SayRefusal(const std::string& text);

    bool refusalSaid_ = false;
    TBuiltSettings builtFrom_;  // of the drawing, when the path was last built
};
