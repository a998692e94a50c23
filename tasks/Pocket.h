#pragma once
// The pocket task: clears the area inside one closed boundary contour around
// any number of closed island contours, level by level down to the pocket's
// depth, in zig-zag passes over the triangle strips of the region, then runs
// finishing passes along the boundary and round every island.
#include "contour/Contour.h"
#include "polyclip/Polygon.h"
#include "tasks/BuiltSettings.h"
#include "tasks/PocketWalls.h"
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
    // for parameters that make no path: a tool diameter, depth or allowance
    // that is no number or without end, a tool diameter or depth not above
    // 0, a cutting width outside 1 to 100, a negative allowance, or more
    // than pathBound elements (counted before any is made), a safety level
    // not above the workpiece level, a boundary or island that is no closed
    // shape or whose offset cannot be followed round (each said in a message
    // naming the task and the island, once for the values: a task list
    // selection builds again without a word). A boundary too narrow for the tool
    // gives no element at all. Where the region the tool centre may reach
    // falls into pieces, each is cut; the walls the tool cannot reach are
    // named in the translation note.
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
    // The boundary offset inwards and each island outwards by the radius
    // and the allowance, into the loops each falls into or closes.
    TPocketWalls offsetWalls;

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
    // A path of more elements than this is refused: MaxPathElements, or
    // less where a test looks at a path's size without building millions.
    long long pathBound = MaxPathElements;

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
    // How many elements RapidOver(x, y) adds as the path's first move.
    double FirstRapidSize(double x, double y) const;
    // The boundary and the islands offset by the distance; false, after
    // saying why, when one is no closed shape or its offset cannot be
    // followed round.
    bool OffsetWalls(double distance, TPocketWalls& walls);
    // One contour offset by the distance to the side: its loops followed
    // round, or its sweep where they cannot be; false when neither bounds
    // an area.
    bool OffsetContour(TContour& contour, int side, double distance, TWallLoops& walls) const;
    // "Boss" with its quotes, or the island's place when it has no name.
    std::string IslandName(std::size_t index) const;
    // One round of finishing passes: the walls at one allowance and the
    // outline the passes follow (PocketPath.cpp).
    struct TFinishRound;
    using TFinishRounds = std::vector<std::unique_ptr<TFinishRound>>;
    // The rounds of finishing loops, as many as the allowance needs, from
    // the walls in; false after saying why when they make no path, or when
    // with the elements before them the path would pass pathBound.
    bool PlanFinish(const std::vector<double>& levels, double before, TFinishRounds& rounds);
    // Names the stretches of wall and island beside floor that the passes
    // round the walls at the radius (atRadius) leave uncut.
    void NameUnreachedWalls(const TPocketWalls& atRadius);
    // Round the walls of the round at every level.
    void FinishWalls(const TFinishRound& round, const std::vector<double>& levels);
    void FinishChain(const TIGeomEntitiesArray& chain, const std::vector<double>& levels);
    void FinishPolygon(const polyclip::VertexList& corners, const std::vector<double>& levels);
    // Says why the values make no path, unless it has been said for them.
    void SayRefusal(const std::string& text);
    // The path would have more than pathBound elements.
    void SayTooLarge();
    // Tells buildProgress that the build has come so far, in percent, when
    // the bar would show it.
    void BuildReached(double percent);

    bool refusalSaid_ = false;
    int shownProgress_ = -1;  // the build's percent buildProgress was last told
    // The walls and islands beside floor the tool cannot reach, as the note
    // names them.
    std::vector<std::string> unreachedWalls_;
    TBuiltSettings builtFrom_;  // of the drawing, when the path was last built
};
