// Every task kind in one native drawing file: the file as written, line by
// line for each kind; saved, read and saved again giving the same bytes with
// the backup kept; what the reader refuses across the kinds, and with which
// message and line; what it accepts.
#include "QrxAllKindsDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "platform/TextUtil.h"
#include "tasks/MeshTask.h"

#include <algorithm>
#include <filesystem>

using namespace qrxtest;
using Plenwork::NotSpecified;
using Plenwork::TProcedure;
using testsupport::TempDir;

namespace {

std::string AllKinds() { return TempDir::Read(DataFile("all-kinds.qrx")); }

// Whether the lines stand one after the other, each whole, in the text.
bool HasLines(const std::string& text, const std::vector<std::string>& expected)
{
    const auto lines = platform::SplitLines(text);
    const auto found = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
    return found != lines.end();
}

template <class Task>
const Task& TaskAt(const TDrawDocument& drawing, std::size_t index)
{
    return dynamic_cast<const Task&>(*drawing.Tasks.at(index));
}

// Two squares of lines (entities 0 to 7), then two meshes of one face each
// (entities 8 and 9).
std::string Doc(const std::string& tasks)
{
    std::string text = "<?xml version=\"1.0\"?>\n<body>\n<entities>\n";
    const auto line = [&](double x0, double y0, double x1, double y1) {
        text += "<entity type=\"line\"><p1 x=\"" + std::to_string(x0) + "\" y=\"" + std::to_string(y0) +
                "\" z=\"0\"/><p2 x=\"" + std::to_string(x1) + "\" y=\"" + std::to_string(y1) + "\" z=\"0\"/></entity>\n";
    };
    for (double x : {0.0, 20.0}) {
        line(x, 0, x + 10, 0);
        line(x + 10, 0, x + 10, 10);
        line(x + 10, 10, x, 10);
        line(x, 10, x, 0);
    }
    for (int i = 0; i < 2; ++i)
        text += "<entity type=\"face\"><p0 x=\"0\" y=\"0\" z=\"0\"/><p1 x=\"1\" y=\"0\" z=\"0\"/>"
                "<p2 x=\"1\" y=\"1\" z=\"0\"/><p3 x=\"0\" y=\"1\" z=\"0\"/></entity>\n";
    text += "</entities>\n<meshes>\n<mesh><faces base=\"8\" num=\"1\"/></mesh>\n"
            "<mesh><faces base=\"9\" num=\"1\"/></mesh>\n</meshes>\n";
    return text + "<tasks>\n" + tasks + "</tasks>\n</body>\n";
}

// A contour element of the given entities.
std::string ContourOf(std::initializer_list<int> ids)
{
    std::string text = "<contour name=\"\" description=\"\"><elements>";
    for (int id : ids) text += "<element><id>" + std::to_string(id) + "</id><swap>0</swap></element>";
    return text + "</elements></contour>";
}

} // namespace

TEST(QrxTaskKinds, WritesTheFileOfEveryKind)
{
    TempDir dir;
    TDrawDocument drawing;
    BuildAllKindsDrawing(drawing, dir.Path().string());
    // The file's own path aside, which the test file gives of a folder elsewhere.
    const std::string written = AtPath(FormatQrxDrawing(drawing), "/elsewhere/all-kinds.qrx");
    const auto a = platform::SplitLines(written), e = platform::SplitLines(AllKinds());
    for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) EXPECT_EQ(a[i], e[i]) << "line " << i + 1;
    EXPECT_EQ(a.size(), e.size());
    EXPECT_TRUE(written == AllKinds()) << "the bytes differ (line ends?)";
}

// Each kind's element exactly as the format lays it out, indentation and
// value forms included.
TEST(QrxTaskKinds, ExactLines)
{
    const std::string text = AllKinds();
    const std::vector<std::vector<std::string>> table = {
        // The state words, one per task, each followed by the task's
        // identity.
        {"  <contour name=\"Outline\" description=\"Outer &lt;edge&gt; &amp; &quot;rim&quot;\">",
         "    <state>marked</state>"},
        {"  <contour name=\"Hole\" description=\"\">", "    <state>none</state>"},
        {"  <procedure name=\"Peck\" description=\"\">", "    <state>translated</state>"},
        // A custom command: its text in prm2, escaped.
        {"        <tech type=\"custom\" prm1=\"0\" prm2=\"(A&lt;B &amp; &quot;C&quot;)\" nf=\"1\"/>"},
        // A procedure with an empty value among three.
        {"  <procedure name=\"Face\" description=\"top face\">", "    <state>none</state>", "    <task_id>5</task_id>",
         "    <tool>4</tool>",
         "    <cut_cond feed=\"250.5\" spindle=\"-1800\"/>", "    <type>0</type>", "    <params_num>3</params_num>",
         "    <param>1.5</param>", "    <param> </param>", "    <param>2</param>", "  </procedure>"},
        // A drilling cycle without a tool change; reals in the general form.
        {"    <tool>-1</tool>", "    <cut_cond feed=\"120\" spindle=\"1000\"/>", "    <type>26</type>",
         "    <params_num>6</params_num>", "    <param>10</param>", "    <param>20</param>", "    <param>1E-6</param>",
         "    <param>-12.5</param>", "    <param>3</param>", "    <param> </param>", "  </procedure>"},
        // A pocket with boundary and island: the parameters in their order,
        // the boundary in <external>, the contours one level deeper.
        {"  <pocket name=\"Pocket &amp; &lt;1&gt;\" description=\"boundary &quot;and&quot; island\">",
         "    <state>marked</state>", "    <task_id>3</task_id>",
         "    <params tool_diam=\"6.35\" tool_num=\"2\" cut_width=\"60\" cut_feed=\"300.25\" z_feed=\"90\" "
         "fin_all=\"0.2\" safe_level=\"5\" depth=\"4.5\" top=\"0\" fin_bot=\"0.1\" dpp=\"1.5\" uni_dir=\"0\" low=\"1\"/>",
         "    <cut_cond feed=\"300.25\" spindle=\"2400\"/>", "    <external>",
         "      <contour name=\"\" description=\"\">", "        <state>none</state>"},
        // The boundary's first entity runs backwards and keeps its commands.
        {"            <swap>1</swap>", "            <tech type=\"coolant\" prm1=\"1\" prm2=\"0\" nf=\"1\"/>",
         "            <tech type=\"custom\" prm1=\"2\" prm2=\"(x &lt; 1 &amp; y &gt; &quot;2&quot;)\" nf=\"0\"/>",
         "          </element>"},
        {"            <tech type=\"dwell\" prm1=\"0\" prm2=\"0.75\" nf=\"1\"/>"},
        {"      </contour>", "    </external>", "    <internal>", "      <contour name=\"\" description=\"\">"},
        // Without a boundary: no <external>, the <internal> pair all the same.
        {"  <pocket name=\"Pocket2\" description=\"\">", "    <state>none</state>", "    <task_id>4</task_id>",
         "    <params tool_diam=\"0\" tool_num=\"0\" cut_width=\"0\" cut_feed=\"0\" z_feed=\"0\" fin_all=\"0\" "
         "safe_level=\"0\" depth=\"0\" top=\"0\" fin_bot=\"0\" dpp=\"0\" uni_dir=\"0\" low=\"0\"/>",
         "    <cut_cond feed=\"0\" spindle=\"0\"/>", "    <internal>", "    </internal>", "  </pocket>"},
        // The code text right after its tag, the closing tag at the start of
        // the line after the last code line.
        {"  <codeblock name=\"Start &lt;code&gt;\" description=\"a &amp; b\">", "    <state>none</state>",
         "    <task_id>7</task_id>",
         "    <code>G90 (a &lt; b &amp; c &gt; \"d\")", "", "  M03 S1000", "</code>", "  </codeblock>"},
        {"  <codeblock name=\"Empty\" description=\"\">", "    <state>none</state>", "    <task_id>8</task_id>",
         "    <code></code>",
         "  </codeblock>"},
        // Mesh tasks name their mesh by its place among the meshes.
        {"  <mesh_task name=\"Mesh1\" description=\"first &lt;mesh&gt;\" mesh_id=\"0\">", "    <state>marked</state>",
         "    <task_id>9</task_id>", "  </mesh_task>"},
        {"  <mesh_task name=\"Mesh2\" description=\"\" mesh_id=\"1\">", "    <state>none</state>",
         "    <task_id>10</task_id>", "  </mesh_task>", "</tasks>"},
    };
    for (const auto& lines : table) EXPECT_TRUE(HasLines(text, lines)) << lines.front();
    // Every line ends in CR LF, and nothing but the code text starts a line
    // with something other than a blank or a tag.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(text.begin(), text.end(), '\r'));
}

TEST(QrxTaskKinds, SavedReadAndSavedAgainGivesTheSameBytes)
{
    TempDir dir;
    const std::string path = dir.File("all-kinds.qrx");
    {
        TDrawDocument drawing;
        BuildAllKindsDrawing(drawing, dir.Path().string());
        std::string error;
        ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
        EXPECT_FALSE(std::filesystem::exists(dir.File("all-kinds.~qr")));
    }
    const std::string first = TempDir::Read(path);
    EXPECT_EQ(AtPath(first, "/elsewhere/all-kinds.qrx"), AllKinds());

    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, path), "");
    again.FileName = path;
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(again, error)) << error;
    EXPECT_EQ(testsupport::FileNumberAside(TempDir::Read(path)), testsupport::FileNumberAside(first));
    // The file replaced is kept as the backup.
    EXPECT_EQ(TempDir::Read(dir.File("all-kinds.~qr")), first);

    ASSERT_EQ(again.Tasks.size(), 10u);
    const auto& pocket = TaskAt<TPocket>(again, 2);
    EXPECT_EQ(pocket.name, "Pocket & <1>");
    ASSERT_TRUE(pocket.boundary);
    ASSERT_EQ(pocket.islands.size(), 1u);
    EXPECT_TRUE(pocket.boundary->pocketMember);
    EXPECT_TRUE(pocket.islands[0]->pocketMember);
    EXPECT_FALSE(pocket.uni_dir);
    EXPECT_TRUE(pocket.low);
    // A pocket contour keeps the direction and commands of its entities.
    TGeomEntity* first_ = pocket.boundary->Elements()[0];
    EXPECT_EQ(first_->GetSwap(pocket.boundary.get()), 1);
    const TTechCommandArray* commands = first_->GetTechCommands(pocket.boundary.get());
    ASSERT_NE(commands, nullptr);
    ASSERT_EQ(commands->size(), 2u);
    EXPECT_EQ((*commands)[1]->text, "(x < 1 & y > \"2\")");
    const auto& bare = TaskAt<TPocket>(again, 3);
    EXPECT_FALSE(bare.boundary);
    EXPECT_TRUE(bare.islands.empty());
    EXPECT_FALSE(bare.uni_dir);
    EXPECT_FALSE(bare.low);
    EXPECT_EQ(TaskAt<TProcedure>(again, 4).Params(), (std::vector<double>{1.5, NotSpecified, 2}));
    EXPECT_EQ(TaskAt<TProcedure>(again, 5).procedureNumber, 26);
    EXPECT_EQ(TaskAt<TCodeBlock>(again, 6).lines,
              (std::vector<std::string>{"G90 (a < b & c > \"d\")", "", "  M03 S1000"}));
    EXPECT_TRUE(TaskAt<TCodeBlock>(again, 7).lines.empty());
    EXPECT_EQ(TaskAt<TMeshTask>(again, 8).mesh, again.Meshes.at(0).get());
    EXPECT_EQ(TaskAt<TMeshTask>(again, 8).state, TTask::StateMarked);
    EXPECT_EQ(TaskAt<TMeshTask>(again, 9).mesh, again.Meshes.at(1).get());
    EXPECT_FALSE(TaskAt<TMeshTask>(again, 9).PathBuilt());
    // Opening builds no path.
    EXPECT_FALSE(pocket.pathBuilt);
    EXPECT_FALSE(TaskAt<TProcedure>(again, 4).PathBuilt());
}

// The name a task's text was last written under travels with the task where
// its state does not tell it (the program file may still hold it so), right
// after the state: without it, a translated task's text stands under its own
// name, and another task has none. A task whose file tells nothing more
// writes none, so the drawings above keep their bytes.
TEST(QrxTaskKinds, TheNameATasksTextHasInTheProgramFileIsKeptWhereItDiffers)
{
    struct Case {
        std::size_t task;
        std::int8_t state;
        std::string written;  // set before the save
        std::string line;     // its line after the state, "" for none
        std::string read;     // the name read back
    };
    const std::int8_t none = TTask::StateNotMarked, marked = TTask::StateMarked,
                      translated = TTask::StateTranslated;
    const Case cases[] = {
        {0, marked, "Outline A", "    <written_name>Outline A</written_name>", "Outline A"},
        {1, translated, "Hole", "", "Hole"},
        {2, marked, "Pocket & <0>", "    <written_name>Pocket &amp; &lt;0&gt;</written_name>", "Pocket & <0>"},
        {3, none, "", "", ""},
        // Left by a task no longer translated.
        {4, none, "Face", "    <written_name>Face</written_name>", "Face"},
        {5, translated, "Drill", "    <written_name>Drill</written_name>", "Drill"},
        {6, none, "Start \"code\"", "    <written_name>Start \"code\"</written_name>", "Start \"code\""},
        // A task's text the program's file does not hold: its state tells.
        {7, translated, "", "", "Empty"},
        {8, marked, "Surface", "    <written_name>Surface</written_name>", "Surface"},
    };
    TempDir dir;
    const std::string path = dir.File("all-kinds.qrx");
    {
        TDrawDocument drawing;
        BuildAllKindsDrawing(drawing, dir.Path().string());
        // What the program's file holds: the window's names may differ.
        for (const Case& c : cases) {
            drawing.Tasks.at(c.task)->state = c.state;
            drawing.Tasks.at(c.task)->fileTextName = c.written;
            drawing.Tasks.at(c.task)->writtenName = "in the window";
        }
        std::string error;
        ASSERT_TRUE(SaveQrxDrawing(drawing, error)) << error;
    }
    const std::string text = TempDir::Read(path);
    const auto lines = platform::SplitLines(text);
    long written = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        if (c.line.empty()) continue;
        ++written;
        const auto at = std::find(lines.begin(), lines.end(), c.line);
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(at[-1].find("    <state>"), 0u);
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("written_name") != std::string::npos; }),
              written);

    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, path), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(again.Tasks.at(c.task)->fileTextName, c.read);
        EXPECT_EQ(again.Tasks.at(c.task)->writtenName, c.read);
    }
    // The pocket's own contours have no text of their own.
    const auto& pocket = TaskAt<TPocket>(again, 2);
    EXPECT_EQ(pocket.boundary->writtenName, "");
    again.FileName = path;
    std::string error;
    ASSERT_TRUE(SaveQrxDrawing(again, error)) << error;
    EXPECT_EQ(testsupport::FileNumberAside(TempDir::Read(path)), testsupport::FileNumberAside(text));
}

// Each refusal stands on the line marked <!--X--> and leaves no task.
TEST(QrxTaskKinds, RefusedAcrossTheKindsWithTheirLine)
{
    const std::string invalid = "Invalid file format.";
    const auto notInteger = [](const std::string& text) { return "'" + text + "' is not a valid integer value"; };
    const auto notNumber = [](const std::string& text) { return "'" + text + "' is not a valid floating point value"; };
    const std::string procedure = "<procedure name=\"p\" description=\"\">";
    const std::string pocket = "<pocket name=\"k\" description=\"\">";
    struct Case {
        const char* what;
        std::string tasks;
        std::string message;
    };
    const Case cases[] = {
        {"a contour state word", "<contour name=\"c\"><state>done</state><!--X-->\n</contour>\n", invalid},
        {"a procedure state word", procedure + "<state>Marked</state><!--X-->\n</procedure>\n", invalid},
        {"a pocket state word", pocket + "<state>1</state><!--X-->\n</pocket>\n", invalid},
        {"a code block state word", "<codeblock name=\"b\"><state></state><!--X-->\n</codeblock>\n", invalid},
        {"a mesh task state word", "<mesh_task name=\"m\" mesh_id=\"0\"><state>none </state><!--X-->\n</mesh_task>\n",
         invalid},
        {"a param beyond params_num",
         procedure + "<params_num>1</params_num><param>1</param><param>2</param><!--X-->\n</procedure>\n", invalid},
        {"a param before params_num", procedure + "<param>1</param><!--X--><params_num>1</params_num>\n</procedure>\n",
         invalid},
        {"a param after params_num -1", procedure + "<params_num>-1</params_num><!--X--><param>1</param>\n</procedure>\n",
         invalid},
        {"text in params_num", procedure + "<params_num>3x</params_num><!--X-->\n</procedure>\n", notInteger("3x")},
        {"text in param", procedure + "<params_num>1</params_num><param>one</param><!--X-->\n</procedure>\n",
         notNumber("one")},
        {"text in tool", procedure + "<tool>T4</tool><!--X-->\n</procedure>\n", notInteger("T4")},
        {"text in type", procedure + "<type>drill</type><!--X-->\n</procedure>\n", notInteger("drill")},
        {"text in mesh_id", "<mesh_task name=\"m\" mesh_id=\"first\"><!--X-->\n</mesh_task>\n", invalid},
        {"mesh_id -1", "<mesh_task name=\"m\" mesh_id=\"-1\"><!--X-->\n</mesh_task>\n", invalid},
        {"mesh_id equal to the mesh count", "<mesh_task name=\"m\" mesh_id=\"2\"><!--X-->\n</mesh_task>\n", invalid},
        {"no mesh_id", "<mesh_task name=\"m\"><!--X-->\n</mesh_task>\n", invalid},
        {"a procedure type of 300", procedure + "<type>300</type><!--X-->\n</procedure>\n", invalid},
        {"text in a procedure's cut_cond", procedure + "<cut_cond feed=\"fast\"/><!--X-->\n</procedure>\n",
         notNumber("fast")},
        {"text in a pocket's cut_cond", pocket + "<cut_cond spindle=\"1,800\"/><!--X-->\n</pocket>\n",
         notNumber("1,800")},
        {"text in a contour's cut_cond", "<contour name=\"c\"><cut_cond feed=\"x\"/><!--X-->\n</contour>\n",
         notNumber("x")},
        {"params with cutwidth", pocket + "<params cutwidth=\"50\"/><!--X-->\n</pocket>\n", invalid},
        {"params with a cut_width of 50.5", pocket + "<params cut_width=\"50.5\"/><!--X-->\n</pocket>\n",
         notInteger("50.5")},
        {"params with a tool_num of x", pocket + "<params tool_diam=\"6\" tool_num=\"x\"/><!--X-->\n</pocket>\n",
         notInteger("x")},
        {"two contours in one external",
         pocket + "<external>" + ContourOf({0, 1, 2, 3}) + "\n<contour name=\"\"><!--X-->\n</contour></external></pocket>\n",
         invalid},
        {"a procedure inside a pocket", pocket + "<procedure name=\"p\"><!--X-->\n</procedure></pocket>\n", invalid},
        {"a contour directly inside a pocket", pocket + "<contour name=\"\"><!--X-->\n</contour></pocket>\n", invalid},
        {"code outside a code block", "<code>G90</code><!--X-->\n", invalid},
        {"code inside a procedure", procedure + "<code><!--X-->\nG90</code></procedure>\n", invalid},
        // Children of a task kind while no task of that kind is open.
        {"params outside a pocket", "<params tool_num=\"1\"/><!--X-->\n", invalid},
        {"params_num inside a pocket", pocket + "<params_num><!--X-->\n1</params_num></pocket>\n", invalid},
        {"a param inside a code block", "<codeblock name=\"b\"><param>1</param><!--X-->\n</codeblock>\n", invalid},
        {"internal outside a pocket", "<internal><!--X-->\n</internal>\n", invalid},
        {"a state directly in the task list", "<state>none</state><!--X-->\n", invalid},
        {"a mesh task inside a code block", "<codeblock name=\"b\"><mesh_task mesh_id=\"0\"><!--X-->\n"
         "</mesh_task></codeblock>\n", invalid},
        {"code inside a mesh task", "<mesh_task name=\"m\" mesh_id=\"1\"><code>M05</code><!--X-->\n</mesh_task>\n",
         invalid},
        {"external inside a procedure", procedure + "<external><!--X-->\n</external></procedure>\n", invalid},
        {"a written name directly in the task list", "<written_name>c</written_name><!--X-->\n", invalid},
        {"a written name inside an element of a contour",
         "<contour name=\"c\"><elements><element><written_name><!--X-->\nc</written_name></element></elements>"
         "</contour>\n",
         invalid},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = Doc(c.tasks);
        TDrawDocument drawing;
        long line = 0;
        EXPECT_EQ(ReadInto(drawing, dir.Write("bad.qrx", text), &line), c.message);
        EXPECT_EQ(line, MarkedLine(text));
        EXPECT_TRUE(drawing.Tasks.empty());
    }
}

TEST(QrxTaskKinds, AcceptedAsTheFormatAllows)
{
    TempDir dir;
    const auto read = [&](const std::string& tasks, TDrawDocument& drawing) {
        ASSERT_EQ(ReadInto(drawing, dir.Write("good.qrx", Doc(tasks))), "") << tasks;
    };
    {
        // Element names in any case; state words "contour" and "none".
        TDrawDocument drawing;
        read("<CodeBlock Name=\"b\"><STATE>contour</STATE><Code>M05</Code></CodeBlock>\n"
             "<Procedure name=\"p\"><state>contour</state></Procedure>\n"
             "<MESH_TASK name=\"m\" MESH_ID=\"1\"><tool>3</tool><state>none</state></MESH_TASK>\n",
             drawing);
        ASSERT_EQ(drawing.Tasks.size(), 3u);
        EXPECT_EQ(TaskAt<TMeshTask>(drawing, 2).mesh, drawing.Meshes.at(1).get());
        EXPECT_EQ(TaskAt<TCodeBlock>(drawing, 0).name, "b");
        EXPECT_EQ(TaskAt<TCodeBlock>(drawing, 0).lines, std::vector<std::string>{"M05"});
        EXPECT_EQ(drawing.Tasks[0]->state, TTask::StateNotMarked);
        EXPECT_EQ(drawing.Tasks[1]->state, TTask::StateNotMarked);
    }
    {
        // Only "1" sets a flag; a tool inside a pocket is passed over with
        // its text; the boundary and islands in file order.
        TDrawDocument drawing;
        read("<pocket name=\"k\"><tool>9</tool><params uni_dir=\"true\" low=\"1\" tool_num=\"3\"/>"
             "<external>" + ContourOf({0, 1, 2, 3}) + "</external><internal>" + ContourOf({4, 5}) +
                 ContourOf({6, 7}) + "</internal></pocket>\n",
             drawing);
        const auto& pocket = TaskAt<TPocket>(drawing, 0);
        EXPECT_FALSE(pocket.uni_dir);
        EXPECT_TRUE(pocket.low);
        EXPECT_EQ(pocket.tool_num, 3);
        ASSERT_TRUE(pocket.boundary);
        EXPECT_EQ(pocket.boundary->GetElementCount(), 4);
        ASSERT_EQ(pocket.islands.size(), 2u);
        EXPECT_EQ(pocket.islands[0]->Elements()[0], drawing.Entity(4));
        EXPECT_EQ(pocket.islands[1]->Elements()[0], drawing.Entity(6));
    }
    {
        // Texts split by character references are read whole: a value
        // counts once, a code text keeps every piece.
        TDrawDocument drawing;
        read("<procedure name=\"p\"><params_num>2</params_num><param>1&#46;5</param><param>-&#50;</param>"
             "<tool>1&#50;</tool></procedure>\n"
             "<codeblock name=\"b\"><code>G1&#32;X1&#13;&#10;(a &lt; b)&#10;M&#48;5&#13;&#10;</code></codeblock>\n",
             drawing);
        EXPECT_EQ(TaskAt<TProcedure>(drawing, 0).Params(), (std::vector<double>{1.5, -2}));
        EXPECT_EQ(TaskAt<TProcedure>(drawing, 0).toolNumber, 12);
        EXPECT_EQ(TaskAt<TCodeBlock>(drawing, 1).lines, (std::vector<std::string>{"G1 X1", "(a < b)", "M05"}));
    }
    {
        // A tool where it does not belong goes with its text, also inside a
        // value; one inside a procedure's own tool does not end that tool.
        TDrawDocument drawing;
        read("<codeblock name=\"b\"><code>G1<tool>5</tool>X2</code></codeblock>\n"
             "<procedure name=\"p\"><tool>7<tool>8</tool></tool><state>marked</state></procedure>\n",
             drawing);
        EXPECT_EQ(TaskAt<TCodeBlock>(drawing, 0).lines, std::vector<std::string>{"G1X2"});
        EXPECT_EQ(TaskAt<TProcedure>(drawing, 1).toolNumber, 7);
        EXPECT_EQ(drawing.Tasks[1]->state, TTask::StateMarked);
    }
    {
        // A written name in any case, anywhere among its task's children, the
        // last one read; an empty one names none. Without one, a translated
        // task's text stands under its own name, and another task has none:
        // a text under its name is another's.
        TDrawDocument drawing;
        read("<codeblock name=\"b\"><state>translated</state><Written_Name>a</Written_Name>"
             "<written_name></written_name></codeblock>\n"
             "<mesh_task name=\"m\" mesh_id=\"0\"><state>none</state><WRITTEN_NAME> m 2 </WRITTEN_NAME></mesh_task>\n"
             "<codeblock name=\"c\"><state>translated</state></codeblock>\n"
             "<codeblock name=\"d\"><state>marked</state></codeblock>\n"
             "<codeblock name=\"e\"></codeblock>\n",
             drawing);
        const std::vector<std::string> written = {"b", " m 2 ", "c", "", ""};
        ASSERT_EQ(drawing.Tasks.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            SCOPED_TRACE(drawing.Tasks[i]->name);
            EXPECT_EQ(drawing.Tasks[i]->writtenName, written[i]);
            EXPECT_EQ(drawing.Tasks[i]->fileTextName, written[i]);
        }
    }
}
