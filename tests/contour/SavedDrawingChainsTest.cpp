// Real drawings (the sample DXF sets and the bundled drawings) with their
// chains picked as a user picks them, each a contour cut with a tool:
// saved and read again, every drawing holds the same elements and
// translates to the same program. And a seeded family: the chains of the
// real drawings, and long chains of short lines whose ends meet within the
// tolerance, drawn again with lines of no length at their corners and
// copies of their elements run either way; picked, they are the chains
// drawn once, never asked about, and, saved and read again, translate to the
// program of the chain drawn once, which the interpreter runs.
//
// A failure of the family names each fault (what, which drawing, which
// chain, which seed); the counts of each fault are printed.
#include "contour/Contour.h"
#include "drawfiles/DxfParser.h"
#include "drawfiles/QrxParser.h"
#include "drawfiles/QrxWriter.h"
#include "drawing/DrawDocument.h"
#include "geometry/ArcEntity.h"
#include "geometry/LineEntity.h"
#include "tests/contour/CompensatedRun.h"
#include "tests/support/CasesThisRun.h"
#include "tests/support/ElementDifference.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The real drawings: every sample DXF file and the drawings the program
// comes with.
std::vector<fs::path> RealDrawings()
{
    std::vector<fs::path> files;
    const fs::path samples = fs::path(TORVANE_SAMPLES_DIR) / "dxf";
    if (fs::is_directory(samples))
        for (const auto& entry : fs::directory_iterator(samples)) files.push_back(entry.path());
    const fs::path data = fs::path(TORVANE_SOURCE_DIR) / "data";
    for (const char* bundled : {"Samples/Plate.dxf"})
        files.push_back(data / bundled);
    std::sort(files.begin(), files.end());
    return files;
}

bool IsDxf(const fs::path& file)
{
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".dxf";
}

std::string ReadDrawing(const fs::path& file, TDrawDocument& drawing, const TLangDefFile& lang)
{
    std::string error;
    if (IsDxf(file)) return ReadDxf(file.string(), drawing, {}, error) ? "" : error;
    try {
        TQrxParser parser(drawing, file.string(), &lang);
        return parser.Parse() ? "" : "not read";
    } catch (const EQrxParseError& e) {
        return e.what();
    }
}

// Answers every choice of the next entity with its first row, and counts
// how often it was asked.
struct FirstRow : TDrawingHost {
    int ChooseNextEntity(const std::vector<TGeomEntity*>&) override
    {
        ++asked;
        return 0;
    }
    int asked = 0;
};

const TGeomObject* InThePlane(const TGeomEntity* entity)
{
    if (const auto* line = dynamic_cast<const TLineObject*>(entity)) return line;
    const auto* arc = dynamic_cast<const TArcObject*>(entity);
    return arc && arc->plane == TArcObject::PlaneXY ? arc : nullptr;
}

// A chain picked as a user picks it: a click that hits the given entities
// (in the drawing's order), a second click on the entities given next when
// there are any, then the next entity until none follows.
void Pick(TContour& chain, const std::vector<TGeomEntity*>& first, const std::vector<TGeomEntity*>& second,
          const TDrawDocument& drawing)
{
    for (TGeomEntity* hit : first) chain.AddEntity(hit, false, true, true);
    for (TGeomEntity* hit : second) chain.AddEntity(hit, false, true, true);
    if (chain.GetElementCount() < 2) return;
    while (chain.SelectNextEntity(drawing.VertexTree(), true)) {
    }
}

// The entities at the point that meet the element there, but for itself.
std::vector<TGeomEntity*> MeetingAt(const TDrawDocument& drawing, const TPointEx& at, const TGeomEntity* element)
{
    std::vector<TGeomEntity*> meeting;
    if (const TVertex* vertex = drawing.FindVertex(at))
        for (TGeomEntity* entity : vertex->entities)
            if (entity != element && InThePlane(entity) &&
                std::find(meeting.begin(), meeting.end(), entity) == meeting.end())
                meeting.push_back(entity);
    return meeting;
}

// The chains of a drawing, picked from each element no chain holds yet: the
// element, then what meets its end (or else its start) that the chain
// takes, one after the other.
void PickChains(TDrawDocument& drawing, const TLangDefFile& lang, std::size_t most)
{
    std::set<const TGeomEntity*> held;
    std::vector<TGeomEntity*> elements;
    for (const auto& entity : drawing.Entities())
        if (InThePlane(entity.get())) elements.push_back(entity.get());
    int number = 0;
    for (TGeomEntity* element : elements) {
        if (held.count(element) || drawing.Tasks.size() >= most) continue;
        auto chain = std::make_unique<TContour>("Chain" + std::to_string(++number), "", &lang, &drawing);
        if (!chain->AddEntity(element, false, true, true)) continue;
        const TGeomObject* g = InThePlane(element);
        const auto* arc = dynamic_cast<const TArcObject*>(g);
        if (!(arc && arc->kind == TGeomObject::KindCircle)) {
            for (const TPointEx& at : {g->end, g->start}) {
                for (TGeomEntity* next : MeetingAt(drawing, at, element))
                    if (!chain->Contains(next) && TGeomEntity::CheckConnection(element, next, 0, false, chain.get()) &&
                        chain->AddEntity(next, false, true, true))
                        break;
                if (chain->GetElementCount() > 1) break;
            }
            Pick(*chain, {}, {}, drawing);
        }
        for (TGeomEntity* taken : chain->Elements()) held.insert(taken);
        chain->RegisterEntities();
        drawing.InsertTask(std::move(chain), -1);
    }
}

// Cut with the 3 mm tool on its right, no leads, at the work's top.
void SetCut(TContour& chain, const TDrawDocument& drawing)
{
    chain.autoApproach.tool_num = 3;
    chain.autoApproach.offset_side = 1;
    chain.autoApproach.type = chain.autoEscape.type = 0;
    chain.autoApproach.z_work = 0;
    chain.autoApproach.z_safe = chain.autoEscape.z_safe = drawing.Units ? 0.2 : 5;
    chain.CalcApproach();
    chain.CalcEscape();
}

// Each contour's program in the bundled dialect, or what its refusal says.
std::string Programs(TDrawDocument& drawing, const TLangDefFile& lang, testsupport::MessageScript& messages)
{
    std::string text;
    for (const auto& task : drawing.Tasks) {
        auto* chain = dynamic_cast<TContour*>(task.get());
        if (!chain) continue;
        chain->PrepareTranslation(lang);
        messages.Clear();
        text += "(" + chain->name + ")\n";
        if (chain->CheckTranslation())
            text += comprun::Program(*chain, lang, drawing.Units != 0);
        else
            for (const std::string& m : messages.Texts()) text += "refused: " + m + "\n";
    }
    return text;
}

// The first line where two texts differ, with its number.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t line = 1, from = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            const auto end = [&](const std::string& s) { return s.substr(from, s.find('\n', from) - from); };
            return "line " + std::to_string(line) + ": \"" + end(a) + "\" / \"" + end(b) + "\"";
        }
        if (a[i] == '\n') ++line, from = i + 1;
    }
    return a.size() == b.size() ? "" : "one is longer, from line " + std::to_string(line);
}

// The drawing saved to a file and read from it again, and what differs in
// its elements.
std::string SavedAndRead(const TDrawDocument& drawing, TDrawDocument& again, const TLangDefFile& lang,
                         const testsupport::TempDir& dir)
{
    const std::string read = ReadDrawing(dir.Write("again.qrx", FormatQrxDrawing(drawing)), again, lang);
    if (!read.empty()) return "not read: " + read;
    if (again.EntityCount() != drawing.EntityCount())
        return std::to_string(drawing.EntityCount()) + " elements read as " + std::to_string(again.EntityCount());
    for (int i = 0; i < drawing.EntityCount(); ++i)
        if (const std::string d = testsupport::ElementDifference(*drawing.Entity(i), *again.Entity(i)); !d.empty())
            return "element " + std::to_string(i + 1) + ":" + d;
    return "";
}

class SavedDrawingChains : public testing::Test {
protected:
    SavedDrawingChains() : previous_(fs::current_path()) { fs::current_path(traces_.Path()); }
    ~SavedDrawingChains() override { fs::current_path(previous_); }

    comprun::Bench bench;
    testsupport::MessageScript messages;

private:
    testsupport::TempDir traces_;  // the DXF reader's mesh traces go here
    fs::path previous_;
};

} // namespace

TEST_F(SavedDrawingChains, EveryRealDrawingSavedAndReadHoldsItsElementsAndTranslatesAlike)
{
    testsupport::TempDir dir;
    int chains = 0;
    for (const fs::path& file : RealDrawings()) {
        SCOPED_TRACE(file.filename().string());
        TDrawDocument drawing;
        ASSERT_EQ(ReadDrawing(file, drawing, bench.iso), "");
        PickChains(drawing, bench.iso, 300);
        for (const auto& task : drawing.Tasks) SetCut(dynamic_cast<TContour&>(*task), drawing);
        chains += int(drawing.Tasks.size());
        const std::string program = Programs(drawing, bench.iso, messages);

        TDrawDocument again;
        EXPECT_EQ(SavedAndRead(drawing, again, bench.iso, dir), "");
        ASSERT_EQ(again.Tasks.size(), drawing.Tasks.size());
        const std::string read = Programs(again, bench.iso, messages);
        EXPECT_EQ(FirstDifference(program, read), "");
    }
    EXPECT_GT(chains, 0);
}

namespace {

// One element of a chain drawn again, and what is drawn with it.
struct Sprinkle {
    bool zeroBefore = false;  // a line of no length where it starts
    int copies = 0;           // drawn again, each either way
    bool copyFirst = false;   // a copy listed before it
};

struct FamilyChain {
    std::string name;
    std::vector<std::unique_ptr<TGeomEntity>> elements;  // as the chain runs them
};

// The element's geometry as a new entity of no drawing and no layer.
std::unique_ptr<TGeomEntity> Plain(const TGeomEntity& element)
{
    if (const auto* line = dynamic_cast<const TLineObject*>(&element))
        return std::make_unique<TLineEntity>(line->start, line->end);
    return std::make_unique<TArcEntity>(dynamic_cast<const TArcObject&>(element));
}

// A closed chain of n short lines round (cx, cy), each corner moved up to
// `jitter` off where both lines meet, so that the ends meet only within the
// tolerance.
FamilyChain ShortLines(std::mt19937& random, int n, double radius, double jitter)
{
    std::uniform_real_distribution<double> off(-jitter, jitter);
    FamilyChain chain;
    chain.name = std::to_string(n) + " short lines";
    std::vector<TPointEx> corners;
    for (int i = 0; i < n; ++i) {
        const double a = TwoPi * i / n;
        corners.emplace_back(radius * std::cos(a), radius * std::sin(a), 0);
    }
    for (int i = 0; i < n; ++i) {
        const TPointEx from = corners[std::size_t(i)] + TPointEx(off(random), off(random), 0);
        const TPointEx to = corners[std::size_t((i + 1) % n)];
        chain.elements.push_back(std::make_unique<TLineEntity>(from, to));
    }
    return chain;
}

struct Drawn {
    TDrawDocument drawing;
    std::vector<std::vector<TGeomEntity*>> under;  // by element: what a click on it hits, in the drawing's order
    std::vector<TGeomEntity*> originals;           // by element: the element itself
};

// The chain drawn into a new drawing, sprinkled as given (nothing when
// sprinkles is empty).
void Draw(const FamilyChain& chain, const std::vector<Sprinkle>& sprinkles, std::mt19937& random, Drawn& out)
{
    out.drawing.NewDrawing(1);
    TLayer* layer = out.drawing.Layers[0].get();
    std::bernoulli_distribution eitherWay(0.5);
    for (std::size_t i = 0; i < chain.elements.size(); ++i) {
        const TGeomEntity& element = *chain.elements[i];
        const Sprinkle s = sprinkles.empty() ? Sprinkle() : sprinkles[i];
        std::vector<TGeomEntity*> under;
        const auto copy = [&] {
            auto made = Plain(element);
            if (eitherWay(random)) made->Reverse();
            under.push_back(out.drawing.AddEntity(std::move(made), layer, true));
        };
        if (s.zeroBefore) {
            const TPointEx at = dynamic_cast<const TGeomObject&>(element).start;
            under.push_back(out.drawing.AddEntity(std::make_unique<TLineEntity>(at, at), layer, true));
        }
        if (s.copyFirst && s.copies > 0) copy();
        under.push_back(out.drawing.AddEntity(Plain(element), layer, true));
        out.originals.push_back(under.back());
        for (int k = s.copyFirst ? 1 : 0; k < s.copies; ++k) copy();
        out.under.push_back(std::move(under));
    }
}

// The chain as it runs, element by element.
std::vector<std::unique_ptr<TGeomEntity>> AsRun(const TContour& chain)
{
    std::vector<std::unique_ptr<TGeomEntity>> run;
    for (const TGeomEntity* element : chain.Elements()) run.push_back(element->Clone(&chain));
    return run;
}

} // namespace

TEST_F(SavedDrawingChains, ChainsDrawnWithElementsOfNoLengthAndCopiesArePickedOnceAndCutAlike)
{
    // The chains of the real drawings, and chains of short lines.
    std::vector<FamilyChain> chains;
    for (const fs::path& file : RealDrawings()) {
        TDrawDocument drawing;
        ASSERT_EQ(ReadDrawing(file, drawing, bench.iso), "") << file;
        PickChains(drawing, bench.iso, 40);
        for (const auto& task : drawing.Tasks) {
            const auto& chain = dynamic_cast<const TContour&>(*task);
            FamilyChain family;
            family.name = file.filename().string() + " " + chain.name;
            for (auto& element : AsRun(chain)) family.elements.push_back(Plain(*element));
            chains.push_back(std::move(family));
        }
    }
    constexpr unsigned ShortLineChains = 6, Seeds = 50001;
    for (unsigned k = 0; k < ShortLineChains; ++k) {
        std::mt19937 random(Seeds + 1000 + k);
        chains.push_back(ShortLines(random, 300 + int(k) * 500, 20 + 15 * k, 0.0004));
    }

    const unsigned count = testsupport::CasesThisRun(unsigned(chains.size()));
    std::map<std::string, int> faults;
    int cases = 0, run = 0;
    testsupport::TempDir dir;
    for (unsigned c = 0; c < count; ++c) {
        const FamilyChain& chain = chains[c];
        const unsigned seed = Seeds + c;
        std::mt19937 random(seed);
        const std::string where = chain.name + " (seed " + std::to_string(seed) + ")";
        // Every corner may get a line of no length, every element copies;
        // each case at its own density.
        const double density = std::uniform_real_distribution<double>(0.1, 1)(random);
        std::bernoulli_distribution maybe(density);
        std::vector<Sprinkle> sprinkles(chain.elements.size());
        for (Sprinkle& s : sprinkles) {
            s.zeroBefore = maybe(random);
            s.copies = maybe(random) ? 1 + int(random() % 2) : 0;
            s.copyFirst = maybe(random);
        }
        ++cases;
        auto fault = [&](const std::string& kind, const std::string& text) {
            ++faults[kind];
            ADD_FAILURE() << kind << ": " << where << ": " << text;
        };

        // Drawn once and drawn sprinkled, each picked from its first element.
        FirstRow onceHost, sprinkledHost;
        Drawn once, sprinkled;
        std::mt19937 copies(seed);
        Draw(chain, {}, copies, once);
        Draw(chain, sprinkles, copies, sprinkled);
        once.drawing.SetHost(&onceHost);
        sprinkled.drawing.SetHost(&sprinkledHost);
        auto onceChain = std::make_unique<TContour>("Chain", "", &bench.iso, &once.drawing);
        auto sprinkledChain = std::make_unique<TContour>("Chain", "", &bench.iso, &sprinkled.drawing);
        const bool alone = chain.elements.size() == 1;
        Pick(*onceChain, once.under[0], alone ? std::vector<TGeomEntity*>{} : once.under[1], once.drawing);
        // A click takes the element itself before what lies under it too: a
        // chain of two elements that meet at both ends runs the way
        // the element clicked first runs, and a copy run the other way would
        // turn it round.
        auto click = [&](std::size_t i) {
            std::vector<TGeomEntity*> hits = sprinkled.under[i];
            std::stable_partition(hits.begin(), hits.end(),
                                  [&](const TGeomEntity* e) { return e == sprinkled.originals[i]; });
            return hits;
        };
        Pick(*sprinkledChain, click(0), alone ? std::vector<TGeomEntity*>{} : click(1), sprinkled.drawing);

        const auto a = AsRun(*onceChain), b = AsRun(*sprinkledChain);
        std::string differs;
        if (a.size() != b.size())
            differs = std::to_string(a.size()) + " elements picked as " + std::to_string(b.size());
        for (std::size_t i = 0; differs.empty() && i < a.size(); ++i)
            if (const std::string d = testsupport::ElementDifference(*a[i], *b[i]); !d.empty())
                differs = "element " + std::to_string(i + 1) + ":" + d;
        if (!differs.empty()) fault("another chain picked", differs);
        if (sprinkledHost.asked > onceHost.asked)
            fault("asked where the chain drawn once is not",
                  std::to_string(sprinkledHost.asked) + " choices against " + std::to_string(onceHost.asked));

        for (auto [drawn, picked] : {std::pair{&once, &onceChain}, std::pair{&sprinkled, &sprinkledChain}}) {
            SetCut(**picked, drawn->drawing);
            (*picked)->RegisterEntities();
            drawn->drawing.InsertTask(std::move(*picked), -1);
        }
        const std::string expected = Programs(once.drawing, bench.iso, messages);
        // The sprinkled drawing is saved and read again before it is cut.
        TDrawDocument again;
        if (const std::string d = SavedAndRead(sprinkled.drawing, again, bench.iso, dir); !d.empty())
            fault("an element changed by a save", d);
        if (again.Tasks.size() != 1) {
            fault("the contour lost by a save", std::to_string(again.Tasks.size()) + " tasks read");
            continue;
        }
        const std::string program = Programs(again, bench.iso, messages);
        if (const std::string d = FirstDifference(expected, program); !d.empty()) fault("another program", d);
        if (program.find("refused: ") != std::string::npos) continue;
        ++run;
        const auto result = testsupport::RunRs274(program.substr(program.find('\n') + 1),
                                                  testsupport::BundledEndMills());
        if (!result.ok) fault("stopped by the control", result.message + " at \"" + result.lineText + "\"");
    }
    std::string counts;
    for (const auto& [kind, n] : faults) counts += "  " + kind + ": " + std::to_string(n) + "\n";
    std::printf("%d chains, %d run through the interpreter; faults:\n%s", cases, run,
                counts.empty() ? "  none\n" : counts.c_str());
    EXPECT_GT(run, 0);
}
