// The native drawing reader on small files: where each element may stand,
// refusals with their line, names in any case, the settings, line types,
// layers, entities, meshes and contours as the format reads them, and what a
// refused file leaves behind.
#include "QrxTestDrawing.h"

#include "drawing/Layer.h"
#include "drawing/LineType.h"
#include "platform/TextUtil.h"

using namespace qrxtest;
using testsupport::TempDir;

namespace {

// A drawing file with this body inside the root element.
std::string Doc(const std::string& body) { return "<?xml version=\"1.0\"?>\n<body>\n" + body + "</body>\n"; }

// One line entity, at position 0 (lines 3 to 8 of a Doc).
const std::string kOneLine = "<entities>\n<entity type=\"line\">\n<p1 x=\"0\" y=\"0\" z=\"0\"/>\n"
                             "<p2 x=\"1\" y=\"0\" z=\"0\"/>\n</entity>\n</entities>\n";

// A contour element around what is given, in a tasks section.
std::string InContour(const std::string& inside)
{
    return "<tasks>\n<contour name=\"c\" description=\"d\">\n" + inside + "</contour>\n</tasks>\n";
}

class QrxRead : public testing::Test {
protected:
    // Reads the text; "" when read, else the error (and its line).
    std::string Read(const std::string& text, long* line = nullptr)
    {
        return ReadInto(drawing_, dir_.Write("test.qrx", text), line);
    }
    TDrawDocument drawing_;
    TempDir dir_;
};

// The line of the text holding the marker.
long LineOf(const std::string& text, const std::string& marker)
{
    const auto lines = platform::SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(marker) != std::string::npos) return long(i + 1);
    return 0;
}

} // namespace

// Every refusal names the line where the reader stood.
TEST_F(QrxRead, MalformedFilesAreRefusedWithTheirLine)
{
    const std::string invalid = "Invalid file format.";
    struct Case {
        const char* what;
        std::string body;  // the error stands on the line marked <!--X-->
        std::string message;
    };
    const Case cases[] = {
        {"limits inside show", "<show>\n<limits><!--X-->\n</limits>\n</show>\n", invalid},
        {"limits inside limits", "<limits>\n<limits/><!--X-->\n</limits>\n", invalid},
        {"view data outside display", "<view_data id=\"0\"/><!--X-->\n", invalid},
        {"a value outside its parent", "<min_x>1</min_x><!--X-->\n", invalid},
        {"a name directly in line types", "<linetypes>\n<name>a</name><!--X-->\n</linetypes>\n", invalid},
        {"a state word in other letters", InContour("<state>None</state><!--X-->\n"), invalid},
        {"a state word with a blank", InContour("<state> none</state><!--X-->\n"), invalid},
        {"an unknown task counter", "<def_task_num contour=\"1\" text=\"2\"/><!--X-->\n", invalid},
        {"a view number above 3", "<display views=\"1\">\n<view_data id=\"4\" solid=\"1\"/><!--X-->\n</display>\n",
         invalid},
        {"a negative view number", "<display views=\"1\">\n<view_data id=\"-1\"/><!--X-->\n</display>\n", invalid},
        {"an entity index past the entities",
         kOneLine + InContour("<elements>\n<element>\n<id>1</id><!--X-->\n</element>\n</elements>\n"), invalid},
        {"a negative entity index",
         kOneLine + InContour("<elements>\n<element>\n<id>-1</id><!--X-->\n</element>\n</elements>\n"), invalid},
        {"an entity twice in a chain",
         kOneLine + InContour("<elements>\n<element><id>0</id></element>\n<element><id>0</id><!--X-->\n"
                              "</element>\n</elements>\n"),
         invalid},
        {"a face in a chain",
         "<entities>\n<entity type=\"face\"></entity>\n</entities>\n" +
             InContour("<elements>\n<element>\n<id>0</id><!--X-->\n</element>\n</elements>\n"),
         invalid},
        {"a chain element outside the chain", InContour("<element><!--X-->\n</element>\n"), invalid},
        {"a manual move of another type",
         InContour("<man_approach>\n<element>\n<type>jump</type><!--X-->\n</element>\n</man_approach>\n"), invalid},
        {"a direction in a circle", "<entities>\n<entity type=\"circle\">\n<dir>1</dir><!--X-->\n</entity>\n</entities>\n",
         invalid},
        {"a radius in an arc", "<entities>\n<entity type=\"arc\">\n<rad>1</rad><!--X-->\n</entity>\n</entities>\n",
         invalid},
        {"mesh faces past the entities", "<meshes>\n<mesh>\n<faces base=\"0\" num=\"1\"/><!--X-->\n</mesh>\n</meshes>\n",
         invalid},
        {"mesh faces that are lines", kOneLine + "<meshes>\n<mesh>\n<faces base=\"0\" num=\"1\"/><!--X-->\n</mesh>\n"
                                                 "</meshes>\n",
         invalid},
        {"a number with a comma", "<limits>\n<min_x>1,5</min_x><!--X-->\n</limits>\n",
         "'1,5' is not a valid floating point value"},
        {"a limit that is infinite", "<limits>\n<min_x>inf</min_x><!--X-->\n</limits>\n",
         "'inf' is not a valid floating point value"},
        {"a point that is nan",
         "<entities>\n<entity type=\"line\">\n<p0 x=\"0\" y=\"NaN\" z=\"0\"/><!--X-->\n</entity>\n</entities>\n",
         "'NaN' is not a valid floating point value"},
        {"a radius beyond a double",
         "<entities>\n<entity type=\"circle\">\n<rad>-1e999</rad><!--X-->\n</entity>\n</entities>\n",
         "'-1e999' is not a valid floating point value"},
        // Angles and the scale of a view are floats: what would be infinite there is no number.
        {"a view angle beyond a float",
         "<display views=\"1\">\n<view_data id=\"0\" rot_x=\"1e39\"/><!--X-->\n</display>\n",
         "'1e39' is not a valid floating point value"},
        {"a view scale that is infinite",
         "<display views=\"1\">\n<view_data id=\"0\" scale=\"-Infinity\"/><!--X-->\n</display>\n",
         "'-Infinity' is not a valid floating point value"},
        {"an index that is no number",
         kOneLine + InContour("<elements>\n<element>\n<id>first</id><!--X-->\n</element>\n</elements>\n"),
         "'first' is not a valid integer value"},
        {"a command of an unknown word",
         kOneLine + InContour("<elements>\n<element>\n<id>0</id>\n<tech type=\"jog\"/><!--X-->\n</element>\n"
                              "</elements>\n"),
         "'jog' is not a valid integer value"},
        {"an attribute that is no number", "<def_task_num contour=\"x\"/><!--X-->\n", "'x' is not a valid integer value"},
        // Whole numbers for byte and 16-bit fields: what the field cannot
        // hold is refused, not cut to its low bits.
        {"a view count beyond a byte", "<display views=\"260\"/><!--X-->\n", invalid},
        {"a view type beyond a byte", "<display views=\"1\">\n<view_data id=\"0\" type=\"263\"/><!--X-->\n</display>\n",
         invalid},
        {"a negative view type", "<display views=\"1\">\n<view_data id=\"0\" type=\"-1\"/><!--X-->\n</display>\n",
         invalid},
        {"a line type scale beyond a byte", "<linetypes>\n<linetype>\n<scale>300</scale><!--X-->\n</linetype>\n</linetypes>\n",
         invalid},
        {"a negative line type scale", "<linetypes>\n<linetype>\n<scale>-1</scale><!--X-->\n</linetype>\n</linetypes>\n",
         invalid},
        {"a pattern beyond 16 bits", "<linetypes>\n<linetype>\n<pattern>70000</pattern><!--X-->\n</linetype>\n</linetypes>\n",
         invalid},
        {"a negative pattern", "<linetypes>\n<linetype>\n<pattern>-1</pattern><!--X-->\n</linetype>\n</linetypes>\n",
         invalid},
        {"an arc direction beyond a signed byte",
         "<entities>\n<entity type=\"arc\">\n<dir>255</dir><!--X-->\n</entity>\n</entities>\n", invalid},
        {"an arc plane beyond a byte",
         "<entities>\n<entity type=\"arc\">\n<plane>259</plane><!--X-->\n</entity>\n</entities>\n", invalid},
        {"an approach side beyond a signed byte",
         InContour("<auto_approach>\n<offset_side>128</offset_side><!--X-->\n</auto_approach>\n"), invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TDrawDocument drawing;
        const std::string text = Doc(c.body);
        long line = 0;
        EXPECT_EQ(ReadInto(drawing, dir_.Write("bad.qrx", text), &line), c.message);
        EXPECT_EQ(line, LineOf(text, "<!--X-->"));
    }

    // Not well-formed XML: the parser's own words, with the line.
    long line = 0;
    const std::string text = Doc("<limits>\n<min_x>1</max_x>\n</limits>\n");
    const std::string message = Read(text, &line);
    EXPECT_FALSE(message.empty());
    EXPECT_NE(message, invalid);
    EXPECT_EQ(line, 4);
}

TEST_F(QrxRead, NamesMatchInAnyCaseValuesDoNot)
{
    ASSERT_EQ(Read("<?xml version=\"1.0\"?>\n<BODY>\n<SHOW>\n<Zero>0</Zero>\n</SHOW>\n<Entities>\n"
                   "<ENTITY Type=\"line\"><P2 X=\"4\" y=\"0\" z=\"0\"/></ENTITY>\n"
                   "<entity TYPE=\"CIRCLE\"></entity>\n</Entities>\n"
                   "<TASKS><Contour NAME=\"c\" Description=\"d\"><STATE>marked</STATE></Contour></TASKS>\n</BODY>\n"),
              "");
    EXPECT_FALSE(drawing_.ShowZero);
    // CIRCLE is not the word circle: the second entity is a line again.
    ASSERT_EQ(drawing_.EntityCount(), 2);
    EXPECT_EQ(drawing_.Entity(1)->GetType(), TGeomEntity::TypeLine);
    EXPECT_EQ(dynamic_cast<const TLineObject&>(*drawing_.Entity(0)).end.x, 4);
    ASSERT_EQ(drawing_.Tasks.size(), 1u);
    EXPECT_EQ(drawing_.Tasks[0]->name, "c");
    EXPECT_EQ(drawing_.Tasks[0]->description, "d");
    EXPECT_EQ(drawing_.Tasks[0]->state, TTask::StateMarked);
}

TEST_F(QrxRead, UnknownElementsArePassedOver)
{
    ASSERT_EQ(Read("<drawing><extra a=\"1\"><version>3.5</version><prog_name>p.gcd</prog_name></extra>"
                   "<limits><notes>x</notes><max_x>7</max_x></limits></drawing>"),
              "");
    EXPECT_EQ(drawing_.ProgramFileName, "p.gcd");
    EXPECT_EQ(drawing_.Limits.MaxX, 7);
    // Only the root element: nothing changes.
    TDrawDocument empty;
    ASSERT_EQ(ReadInto(empty, dir_.Write("empty.qrx", "<body/>")), "");
    EXPECT_EQ(empty.EntityCount(), 0);
    EXPECT_EQ(empty.Limits, TViewportRange());
}

TEST_F(QrxRead, MissingFileIsNotRead)
{
    TQrxParser parser(drawing_, dir_.File("absent.qrx"), nullptr);
    EXPECT_FALSE(parser.Parse());
}

TEST_F(QrxRead, SettingsAsWritten)
{
    ASSERT_EQ(Read(Doc("<def_task_num contour=\"3\" mesh=\"1\"/>\n"
                       "<limits><min_x>5</min_x><max_x>-5</max_x></limits>\n"
                       "<show><axes>0</axes><grid>1</grid><grid_x>2.5</grid_x></show>\n"
                       "<display views=\"4\" other=\"x\">\n<view_data solid=\"1\" id=\"1\" />\n"
                       "<view_data id=\"2\" axes=\"1\" type=\"7\" rot_x=\"0.1\" scale=\"1.2\" shift_y=\"-3\" foo=\"1\"/>\n"
                       "</display>\n"
                       "<workpiece><init_point><x>1</x><z>-2</z></init_point><safety_level>7.5</safety_level>"
                       "<units>mm</units></workpiece>\n")),
              "");
    drawing_.ProcedureCounter = 1;  // as it was: not in the file
    EXPECT_EQ(drawing_.ContourCounter, 3);
    EXPECT_EQ(drawing_.MeshTaskCounter, 1);
    EXPECT_EQ(drawing_.Limits.MinX, 5);  // kept as written
    EXPECT_EQ(drawing_.Limits.MaxX, -5);
    EXPECT_EQ(drawing_.DisplaySettings.ViewCount, 4);
    const auto& views = drawing_.DisplaySettings.Views;
    EXPECT_TRUE(views[0].Solid);  // before any id
    EXPECT_FALSE(views[1].Solid);
    for (int i : {0, 1, 3}) EXPECT_FALSE(views[std::size_t(i)].Axes) << i;
    EXPECT_TRUE(views[2].Axes);
    for (const auto& view : views) {
        EXPECT_TRUE(view.Grid);
        EXPECT_EQ(view.GridX, 2.5);
    }
    EXPECT_EQ(views[2].ViewType, vtCustom3D);
    EXPECT_EQ(views[2].RotationX, 0.1f);
    EXPECT_EQ(views[2].Scale, 1.2f);
    EXPECT_EQ(views[2].ShiftY, -3);
    EXPECT_EQ(drawing_.InitialPoint.x, 1);
    EXPECT_EQ(drawing_.InitialPoint.y, 0);
    EXPECT_EQ(drawing_.InitialPoint.z, -2);
    EXPECT_EQ(drawing_.SafetyLevel, 7.5);
    EXPECT_EQ(drawing_.Units, 1);
}

TEST_F(QrxRead, OnlyTheWordMetricIsMetric)
{
    const std::pair<const char*, int> cases[] = {{"metric", 0}, {"inches", 1}, {"mm", 1}, {"Metric", 1}, {"metric ", 1}};
    for (const auto& [text, units] : cases) {
        TDrawDocument drawing;
        drawing.Units = 7;
        ASSERT_EQ(ReadInto(drawing, dir_.Write("u.qrx", Doc(std::string("<workpiece><units>") + text +
                                                            "</units></workpiece>"))),
                  "");
        EXPECT_EQ(drawing.Units, units) << "'" << text << "'";
    }
}

TEST_F(QrxRead, LineTypesAndLayers)
{
    ASSERT_EQ(Read(Doc("<layers>\n<layer><name>Early</name><linetype>Dashed</linetype><color>-1</color>"
                       "<visible>0</visible></layer>\n</layers>\n"
                       "<linetypes>\n<linetype><name>Dashed</name><scale>255</scale><pattern>61680</pattern>"
                       "<description></description></linetype>\n"
                       "<linetype><name>Full</name><scale>0</scale><pattern>65535</pattern></linetype>\n</linetypes>\n"
                       "<layers>\n<layer><name>A &amp; B</name><linetype>Dashed</linetype></layer>\n"
                       "<layer><name>A &amp; B</name></layer>\n</layers>\n")),
              "");
    // The largest and smallest values the fields hold are read as written.
    ASSERT_EQ(drawing_.LineTypes.size(), 2u);
    EXPECT_EQ(drawing_.LineTypes[0]->scale, 255);
    EXPECT_EQ(drawing_.LineTypes[0]->pattern, 0xF0F0);
    EXPECT_EQ(drawing_.LineTypes[1]->scale, 0);
    EXPECT_EQ(drawing_.LineTypes[1]->pattern, 0xFFFF);
    ASSERT_EQ(drawing_.Layers.size(), 3u);
    // Named before its line type was read: drawn solid, the name kept.
    EXPECT_EQ(drawing_.Layers[0]->lineTypeName, "Dashed");
    EXPECT_EQ(drawing_.Layers[0]->stipplePattern, 0xFFFF);
    EXPECT_EQ(drawing_.Layers[0]->stippleScale, 1);
    EXPECT_EQ(drawing_.Layers[0]->color, 0xFFFFFFFFu);
    EXPECT_FALSE(drawing_.Layers[0]->visible);
    EXPECT_EQ(drawing_.Layers[1]->stipplePattern, 0xF0F0);
    EXPECT_EQ(drawing_.Layers[1]->stippleScale, 255);
    // A name the parser delivers in pieces is read whole; equal names give
    // two layers.
    EXPECT_EQ(drawing_.Layers[1]->name, "A & B");
    EXPECT_EQ(drawing_.Layers[2]->name, "A & B");
    EXPECT_EQ(drawing_.Layers[2]->color, 0xFFFFFFu);
}

TEST_F(QrxRead, EntitiesTakeWhatTheyLeaveOutFromTheOneBefore)
{
    ASSERT_EQ(Read(Doc("<layers><layer><name>Default</name></layer></layers>\n<entities>\n"
                       "<entity><p1 x=\"9\" y=\"9\" z=\"0\"/></entity>\n"  // no kind yet: nothing
                       "<entity type=\"arc\"><p1 x=\"1\" y=\"0\" z=\"0\"/><p2 x=\"0\" y=\"1\" z=\"0\"/>"
                       "<p0 x=\"0\" y=\"0\" z=\"0\"/><dir>1</dir><plane>3</plane><layer>Default</layer></entity>\n"
                       "<entity type=\"arc\"><p2 x=\"-1\" y=\"0\" z=\"0\"/></entity>\n"
                       "<entity type=\"Line\"><p3 x=\"5\" y=\"5\" z=\"5\"/><layer>default</layer></entity>\n"
                       "<entity type=\"circle\"><rad>2</rad><layer>Default</layer></entity>\n"
                       "</entities>\n")),
              "");
    ASSERT_EQ(drawing_.EntityCount(), 4);
    TLayer* layer = drawing_.Layers[0].get();
    const auto& second = dynamic_cast<const TArcObject&>(*drawing_.Entity(1));
    EXPECT_EQ(second.dir, 1);  // from the arc before
    EXPECT_EQ(second.start.x, 1);
    EXPECT_EQ(second.end.x, -1);
    // The layer carries over too.
    EXPECT_EQ(drawing_.Entity(1)->layer, layer);
    // "Line" is not a kind: an arc again, on no layer ("default" is not "Default").
    EXPECT_EQ(drawing_.Entity(2)->GetType(), TGeomEntity::TypeArc);
    EXPECT_EQ(drawing_.Entity(2)->layer, nullptr);
    const auto& circle = dynamic_cast<const TArcObject&>(*drawing_.Entity(3));
    EXPECT_EQ(drawing_.Entity(3)->GetType(), TGeomEntity::TypeCircle);
    EXPECT_EQ(circle.radius, 2);
    EXPECT_EQ(circle.centre.x, 0);
    EXPECT_EQ(layer->entities.Count(), 3);
}

TEST_F(QrxRead, MeshNodes)
{
    ASSERT_EQ(Read(Doc("<entities>\n<entity type=\"face\"></entity>\n<entity type=\"face\"></entity>\n</entities>\n"
                       "<meshes>\n<mesh>\n<faces base=\"1\" num=\"1\" extra=\"1\"/>\n"
                       "<node num=\"1\" face_num=\"2\"><point x=\"1\" y=\"2\" z=\"3\"/><normal z=\"1\"/>"
                       "<face f0=\"3\" f1=\"4\"/></node>\n"
                       "<node num=\"2\"><face/></node>\n</mesh>\n<mesh></mesh>\n</meshes>\n")),
              "");
    ASSERT_EQ(drawing_.Meshes.size(), 2u);
    const TMesh& mesh = *drawing_.Meshes[0];
    ASSERT_EQ(mesh.faces.Count(), 1);
    EXPECT_EQ(mesh.faces[0], drawing_.Entity(1));
    EXPECT_EQ(dynamic_cast<TFaceEntity&>(*drawing_.Entity(0)).mesh, nullptr);
    ASSERT_EQ(mesh.topCount, 2);
    EXPECT_EQ(mesh.Top(1).faces, (std::array<std::int32_t, 4>{3, 4, -1, -1}));
    EXPECT_EQ(mesh.Top(1).faceCount, 2);
    EXPECT_EQ(mesh.Top(1).y, 2);
    EXPECT_EQ(mesh.Top(1).nz, 1);
    EXPECT_EQ(mesh.Top(2).faces, (std::array<std::int32_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(drawing_.Meshes[1]->topCount, 0);
}

TEST_F(QrxRead, ContourDetails)
{
    ASSERT_EQ(Read(Doc(kOneLine + "<entities><entity type=\"line\"><p1 x=\"1\" y=\"0\" z=\"0\"/>"
                                  "<p2 x=\"1\" y=\"1\" z=\"0\"/></entity></entities>\n" +
                       InContour("<state>contour</state>\n<elements>\n"
                                 "<element><tech type=\"coolant\"/><swap>1</swap><id>0</id>"
                                 "<tech prm2=\"7\" type=\"custom\" prm1=\"2\"/><tech type=\"12\" nf=\"3\"/></element>\n"
                                 "<element><id>1</id><swap>1</swap></element>\n</elements>\n"
                                 "<man_approach><element/></man_approach>\n"
                                 "<auto_escape><type>1</type><tool_num>9</tool_num></auto_escape>\n"
                                 "<auto_approach><type>1</type></auto_approach>\n"
                                 "<auto_approach><type>0</type><tool>5</tool></auto_approach>\n") +
                       "<tasks><contour/></tasks>\n")),
              "");
    ASSERT_EQ(drawing_.Tasks.size(), 2u);
    const auto& contour = static_cast<const TContour&>(*drawing_.Tasks[0]);
    EXPECT_EQ(contour.state, TTask::StateNotMarked);
    ASSERT_EQ(contour.GetElementCount(), 2);
    // The command and the direction before the id had nothing to go to.
    EXPECT_EQ(drawing_.Entity(0)->GetSwap(&contour), 0);
    EXPECT_EQ(drawing_.Entity(1)->GetSwap(&contour), 1);
    const TTechCommandArray* commands = drawing_.Entity(0)->GetTechCommands(&contour);
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->size(), 2u);
    // prm2 before type: read as a number.
    EXPECT_EQ((*commands)[0]->type, TTechCommand::Custom);
    EXPECT_EQ((*commands)[0]->prm2, 7);
    EXPECT_EQ((*commands)[0]->text, "");
    EXPECT_EQ((*commands)[0]->prm1, 2);
    EXPECT_EQ((*commands)[1]->type, 12);
    EXPECT_EQ((*commands)[1]->nf, 1);
    // An element without commands has none.
    EXPECT_TRUE(drawing_.Entity(1)->GetTechCommands(&contour)->empty());
    ASSERT_EQ(contour.manualApproach.size(), 1u);
    EXPECT_TRUE(contour.manualApproach[0].rapid);
    EXPECT_EQ(contour.manualApproach[0].z, 0);
    EXPECT_EQ(contour.autoEscape.tool_num, 9);
    EXPECT_EQ(contour.autoApproach.type, 0);  // the second block wins
    // Up, across above the work, in along the chain, down at rapid and at
    // the plunge feed.
    EXPECT_EQ(contour.autoApproachPath.size(), 5u);
    // A contour with nothing but its tag.
    const auto& bare = static_cast<const TContour&>(*drawing_.Tasks[1]);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.GetElementCount(), 0);
    EXPECT_TRUE(bare.autoApproachPath.empty());
}

// A chain an earlier version stored with an element of no length (a line
// whose ends are one point) runs without it; the drawing keeps it, and its
// commands but its move are written where it stood: before the next
// element's, or after the last one's at the chain's end.
TEST_F(QrxRead, AChainRunsWithoutTheElementsOfNoLengthItWasStoredWith)
{
    // Entity 0 runs from (0, 0) to (1, 0), 1 is the point (1, 0), 2 runs on
    // to (1, 1).
    const std::string entities =
        "<entities>\n"
        "<entity type=\"line\"><p1 x=\"0\" y=\"0\" z=\"0\"/><p2 x=\"1\" y=\"0\" z=\"0\"/></entity>\n"
        "<entity type=\"line\"><p1 x=\"1\" y=\"0\" z=\"0\"/><p2 x=\"1\" y=\"0\" z=\"0\"/></entity>\n"
        "<entity type=\"line\"><p1 x=\"1\" y=\"0\" z=\"0\"/><p2 x=\"1\" y=\"1\" z=\"0\"/></entity>\n"
        "</entities>\n";
    // An element with its move between two remarks named after it.
    const auto element = [](int id) {
        const std::string n = std::to_string(id);
        return "<element><id>" + n + "</id><tech type=\"custom\" prm2=\"(B" + n +
               ")\"/><tech type=\"motion\"/><tech type=\"custom\" prm2=\"(A" + n + ")\"/></element>\n";
    };
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<int> chain;
        // Each element of the chain's commands, motion as "M".
        std::vector<std::string> commands;
    };
    const Case cases[] = {
        {"in the middle", {0, 1, 2}, {0, 2}, {"(B0) M (A0)", "(B1) (A1) (B2) M (A2)"}},
        {"at the start", {1, 2}, {2}, {"(B1) (A1) (B2) M (A2)"}},
        {"at the end", {0, 1}, {0}, {"(B0) M (A0) (B1) (A1)"}},
        {"alone", {1}, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        std::string chain;
        for (int id : k.stored) chain += element(id);
        TDrawDocument drawing;
        ASSERT_EQ(ReadInto(drawing, dir_.Write("stored.qrx", Doc(entities + InContour("<elements>\n" + chain +
                                                                                      "</elements>\n"))),
                           nullptr),
                  "");
        ASSERT_EQ(drawing.EntityCount(), 3);
        ASSERT_EQ(drawing.Tasks.size(), 1u);
        const auto& contour = static_cast<const TContour&>(*drawing.Tasks[0]);
        ASSERT_EQ(contour.GetElementCount(), int(k.chain.size()));
        EXPECT_EQ(drawing.Entity(1)->useCount, 0);
        for (std::size_t i = 0; i < k.chain.size(); ++i) {
            EXPECT_EQ(contour.GetElement(int(i)), drawing.Entity(k.chain[i]));
            std::string words;
            for (const auto& command : *contour.GetElement(int(i))->GetTechCommands(&contour))
                words += (words.empty() ? "" : " ") +
                         (command->type == TTechCommand::Motion ? std::string("M") : command->text);
            EXPECT_EQ(words, k.commands[i]);
        }
    }
}

// A refused file leaves no contour registered on the drawing's entities:
// the contour being read gives back what it took.
TEST_F(QrxRead, ARefusedContourGivesItsEntitiesBack)
{
    const std::string text = Doc(kOneLine + InContour("<elements><element><id>0</id></element></elements>\n"
                                                      "<auto_approach><type>0</type></auto_approach>\n"
                                                      "<state>later</state>\n"));
    EXPECT_EQ(Read(text), "Invalid file format.");
    ASSERT_EQ(drawing_.EntityCount(), 1);
    EXPECT_EQ(drawing_.Entity(0)->useCount, 0);
    EXPECT_TRUE(drawing_.Entity(0)->ownerCommands.empty());
    EXPECT_TRUE(drawing_.Tasks.empty());
    // The drawing can still delete the entity.
    EXPECT_TRUE(drawing_.DeleteEntity(drawing_.Entity(0)));
}

// Every number of a contour task, given as text, empty, too large for its
// kind or negative where it cannot be, refuses the file at its line. The
// contour is not kept and gives its entities back.
TEST_F(QrxRead, ContourNumbersThatAreNoNumbersAreRefused)
{
    // Where each field stands ($ is the value) and what kind of number it is.
    enum Kind { Real, Whole, Positive };
    struct Field {
        const char* what;
        std::string form;
        Kind kind;
    };
    const Field fields[] = {
        {"depth", "<depth contour=\"$\" pass=\"1\"/>", Real},
        {"depth per pass", "<depth contour=\"1\" pass=\"$\"/>", Real},
        {"feed", "<cut_cond feed=\"$\" spindle=\"1\"/>", Real},
        {"spindle", "<cut_cond feed=\"1\" spindle=\"$\"/>", Real},
        {"element id", "<elements><element><id>$</id></element></elements>", Positive},
        {"swap", "<elements><element><id>0</id><swap>$</swap></element></elements>", Whole},
        {"command type", "<elements><element><id>0</id><tech type=\"$\"/></element></elements>", Positive},
        {"command parameter", "<elements><element><id>0</id><tech type=\"coolant\" prm1=\"$\"/></element></elements>",
         Whole},
        {"command value", "<elements><element><id>0</id><tech type=\"dwell\" prm2=\"$\"/></element></elements>", Real},
        {"command flag", "<elements><element><id>0</id><tech type=\"coolant\" nf=\"$\"/></element></elements>", Whole},
        {"move x", "<man_approach><element><x>$</x></element></man_approach>", Real},
        {"move z", "<man_escape><element><z>$</z></element></man_escape>", Real},
        {"move feed", "<man_approach><element><type>feed</type><feedrate>$</feedrate></element></man_approach>", Real},
        {"approach type", "<auto_approach><type>$</type></auto_approach>", Positive},
        {"safe level", "<auto_approach><type>1</type><z_safe>$</z_safe></auto_approach>", Real},
        {"approach feed", "<auto_approach><type>1</type><feed>$</feed></auto_approach>", Real},
        {"offset side", "<auto_approach><type>1</type><offset_side>$</offset_side></auto_approach>", Whole},
        {"tool", "<auto_approach><type>1</type><tool_num>$</tool_num></auto_approach>", Whole},
        {"offset number", "<auto_escape><type>2</type><offset_num>$</offset_num></auto_escape>", Whole},
        {"normal side", "<auto_escape><type>2</type><normal_dir>$</normal_dir></auto_escape>", Whole},
    };
    const std::vector<std::string> values = {"ten", "", "1e999", "inf", "nan", "99999999999", "-1"};
    for (const Field& field : fields) {
        for (const std::string& value : values) {
            // Values that are sound for the field.
            if (value == "-1" && field.kind != Positive) continue;
            if (value == "99999999999" && field.kind == Real) continue;
            SCOPED_TRACE(std::string(field.what) + " = '" + value + "'");
            std::string body = field.form;
            body.replace(body.find('$'), 1, value);
            const std::string text = Doc(kOneLine + InContour(body + "<!--X-->\n"));
            TDrawDocument drawing;
            long line = 0;
            EXPECT_NE(ReadInto(drawing, dir_.Write("bad.qrx", text), &line), "");
            EXPECT_EQ(line, LineOf(text, "<!--X-->"));
            EXPECT_TRUE(drawing.Tasks.empty());
            ASSERT_EQ(drawing.EntityCount(), 1);
            EXPECT_TRUE(drawing.Entity(0)->ownerCommands.empty());
        }
    }
}

TEST_F(QrxRead, ProgressClimbsToTheEnd)
{
    std::string body = "<entities>\n";
    for (int i = 0; i < 4000; ++i)
        body += "<entity type=\"line\"><p1 x=\"" + std::to_string(i) + "\" y=\"0\" z=\"0\"/><p2 x=\"0\" y=\"1\" z=\"0\"/>"
                "</entity>\n";
    body += "</entities>\n";
    const std::string path = dir_.Write("long.qrx", Doc(body));
    std::vector<int> shown;
    TQrxParser parser(drawing_, path, nullptr);
    parser.SetProgress([&](int percent) { shown.push_back(percent); });
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(drawing_.EntityCount(), 4000);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

// The drawing's identity where the file keeps one; a file without one, or
// with one that is none, is a file of an earlier version: the drawing is
// known by the file's name and bytes, and goes on with the texts its path
// stood for.
TEST_F(QrxRead, TheDrawingsIdentityIsReadWhereTheFileKeepsOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<drawing_id>3F09A6C2D41E7B58</drawing_id>\n", "3F09A6C2D41E7B58"},
        {"<DRAWING_ID>3f09a6c2d41e7b58</DRAWING_ID>\n", "3f09a6c2d41e7b58"},
        {"", ""},
        {"<drawing_id></drawing_id>\n", ""},
        {"<drawing_id>3F09A6C2</drawing_id>\n", ""},
        {"<drawing_id>3F09A6C2D41E7B58 </drawing_id>\n", ""},
        {"<drawing_id>(^Written by X^)</drawing_id>\n", ""},
    };
    for (const auto& [element, kept] : cases) {
        SCOPED_TRACE(element);
        TDrawDocument drawing;
        drawing.FileName = dir_.File("test.qrx");
        ASSERT_EQ(ReadInto(drawing, dir_.Write("test.qrx", Doc(std::string("<version>4.0</version>\n") + element))),
                  "");
        TDrawDocument byPath;
        byPath.FileName = drawing.FileName;
        if (*kept) {
            EXPECT_EQ(drawing.KeptIdentity, kept);
            EXPECT_TRUE(drawing.Continues.empty());
        } else {
            EXPECT_TRUE(IsDrawingIdentity(drawing.KeptIdentity));
            EXPECT_NE(drawing.KeptIdentity, byPath.Identity());
            ASSERT_EQ(drawing.Continues.size(), 1u);
            EXPECT_EQ(drawing.Continues[0].identity, byPath.Identity());
            EXPECT_TRUE(drawing.Continues[0].all);
        }
    }
}
