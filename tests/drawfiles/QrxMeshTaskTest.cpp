// Mesh tasks in the native drawing file: the task names its mesh by the
// mesh's position, reads back bound to that mesh, and a position that names
// no mesh refuses the file without leaving a task or a mesh slot behind.
#include "QrxTestDrawing.h"

#include "drawfiles/QrxWriter.h"
#include "tasks/MeshTask.h"

using namespace qrxtest;
using testsupport::TempDir;

namespace {

// A mesh of one node at (x, 0, 0), with no faces.
std::unique_ptr<TMesh> OneNodeMesh(double x)
{
    // The node list and its count are separate fields, so both are set here and must agree. The
    // node number 1 is the one Doc writes for its nodes as well.
    auto mesh = std::make_unique<TMesh>();
    TTopData top;
    top.x = x;
    top.number = 1;
    mesh->tops.push_back(top);
    mesh->topCount = 1;
    return mesh;
}

// Two meshes, then the tasks.
std::string Doc(const std::string& tasks)
{
    std::string meshes;
    for (int x : {1, 2})
        meshes += "<mesh><faces base=\"0\" num=\"0\"/><node num=\"1\" face_num=\"0\"><point x=\"" + std::to_string(x) +
                  "\" y=\"0\" z=\"0\"/></node></mesh>\n";
    return "<?xml version=\"1.0\"?>\n<body>\n<meshes>\n" + meshes + "</meshes>\n<tasks>\n" + tasks +
           "\n</tasks>\n</body>\n";
}

} // namespace

TEST(QrxMeshTask, WrittenWithItsMeshPositionAndReadBackOnThatMesh)
{
    TDrawDocument drawing;
    drawing.NewDrawing(1);
    drawing.Meshes.push_back(OneNodeMesh(1));
    drawing.Meshes.push_back(OneNodeMesh(2));
    // The first task takes the second mesh and the second task the first, so a writer that used
    // the task's own position instead of the mesh's would fail.
    auto task = std::make_unique<TMeshTask>("Dome", "top <side>", drawing.Meshes[1].get(), &drawing);
    task->state = TTask::StateMarked;
    drawing.Tasks.push_back(std::move(task));
    drawing.Tasks.push_back(std::make_unique<TMeshTask>("Base", "", drawing.Meshes[0].get(), &drawing));
    IdentifyTasks(drawing);
    const std::string first = FormatQrxDrawing(drawing);
    // Mesh positions count from 0 while task ids count from 1: Dome has mesh_id 1 and task_id 1,
    // Base has mesh_id 0 and task_id 2.
    EXPECT_NE(first.find("  <mesh_task name=\"Dome\" description=\"top &lt;side&gt;\" mesh_id=\"1\">\r\n"
                         "    <state>marked</state>\r\n"
                         "    <task_id>1</task_id>\r\n"
                         "  </mesh_task>\r\n"
                         "  <mesh_task name=\"Base\" description=\"\" mesh_id=\"0\">\r\n"
                         "    <state>none</state>\r\n"
                         "    <task_id>2</task_id>\r\n"
                         "  </mesh_task>\r\n"),
              std::string::npos)
        << first;

    TempDir dir;
    TDrawDocument again;
    ASSERT_EQ(ReadInto(again, dir.Write("meshes.qrx", first)), "");
    // The file name is made equal so that only the contents can make the second save differ from
    // the first.
    again.FileName = drawing.FileName;
    ASSERT_EQ(again.Meshes.size(), 2u);
    ASSERT_EQ(again.Tasks.size(), 2u);
    const auto& dome = dynamic_cast<const TMeshTask&>(*again.Tasks[0]);
    EXPECT_EQ(dome.name, "Dome");
    EXPECT_EQ(dome.description, "top <side>");
    EXPECT_EQ(dome.state, TTask::StateMarked);
    // Compared as pointers: the task must refer to the very mesh object the new drawing owns, not
    // to one of the first drawing or to a copy.
    EXPECT_EQ(dome.mesh, again.Meshes[1].get());
    EXPECT_EQ(dome.drawing, &again);
    // Reading binds the task to its mesh but builds no path.
    EXPECT_FALSE(dome.PathBuilt());
    EXPECT_EQ(dynamic_cast<const TMeshTask&>(*again.Tasks[1]).mesh, again.Meshes[0].get());
    EXPECT_EQ(FormatQrxDrawing(again), first);
}

TEST(QrxMeshTask, ReadFromWhatTheFormatAllows)
{
    struct Case {
        const char* what;
        std::string element;
        std::size_t mesh;
        std::int8_t state;
    };
    // The state may be absent, which gives a task that is not marked, and so may the description.
    // Element and attribute names match in any case, a blank before the number is accepted, and an
    // element closed in its own tag is a whole task.
    const Case cases[] = {
        {"state", "<mesh_task name=\"m\" mesh_id=\"1\"><state>translated</state></mesh_task>", 1,
         TTask::StateTranslated},
        {"no state", "<mesh_task name=\"m\" mesh_id=\"0\"></mesh_task>", 0, TTask::StateNotMarked},
        {"any case, tool ignored", "<Mesh_Task NAME=\"m\" Mesh_ID=\"1\"><tool>4</tool><STATE>marked</STATE></Mesh_Task>", 1,
         TTask::StateMarked},
        {"other attributes ignored", "<mesh_task name=\"m\" mesh_id=\" 0\" colour=\"red\"/>", 0, TTask::StateNotMarked},
    };
    for (const Case& c : cases) {
        TempDir dir;
        TDrawDocument drawing;
        ASSERT_EQ(ReadInto(drawing, dir.Write("m.qrx", Doc(c.element))), "") << c.what;
        ASSERT_EQ(drawing.Tasks.size(), 1u) << c.what;
        const auto& task = dynamic_cast<const TMeshTask&>(*drawing.Tasks[0]);
        EXPECT_EQ(task.name, "m") << c.what;
        EXPECT_EQ(task.mesh, drawing.Meshes[c.mesh].get()) << c.what;
        EXPECT_EQ(task.state, c.state) << c.what;
    }
}

TEST(QrxMeshTask, MeshIdThatNamesNoMeshIsRefused)
{
    const std::string good = "<codeblock name=\"b\"><state>none</state></codeblock>\n";
    // Besides text that is no whole number, these are positions out of range: with two meshes the
    // valid ones are 0 and 1, so 2 is the first past the end. The last value does not fit a 32-bit
    // integer, so it must not wrap round to a position that exists.
    for (const std::string id : {"", "mesh_id=\"\"", "mesh_id=\"one\"", "mesh_id=\"1.0\"", "mesh_id=\"-1\"",
                                 "mesh_id=\"2\"", "mesh_id=\"99999999999\""}) {
        TempDir dir;
        TDrawDocument drawing;
        long line = 0;
        EXPECT_EQ(ReadInto(drawing, dir.Write("m.qrx", Doc(good + "<mesh_task name=\"m\" " + id + "/>")), &line),
                  "Invalid file format.")
            << id;
        EXPECT_EQ(line, 9) << id;
        // What came before stays; no task and no mesh slot for it.
        EXPECT_EQ(drawing.Tasks.size(), 1u) << id;
        EXPECT_EQ(drawing.Meshes.size(), 2u) << id;
    }
    // Here the position 0 does name a mesh, so the refusal comes from the content or the nesting
    // alone: an unknown state word, code inside a mesh task, and a mesh task inside a code block.
    for (const std::string misplaced :
         {"<mesh_task name=\"m\" mesh_id=\"0\"><state>done</state></mesh_task>",
          "<mesh_task name=\"m\" mesh_id=\"0\"><code>G90</code></mesh_task>",
          "<codeblock name=\"b\"><mesh_task name=\"m\" mesh_id=\"0\"/></codeblock>"}) {
        TempDir dir;
        TDrawDocument drawing;
        long line = 0;
        EXPECT_EQ(ReadInto(drawing, dir.Write("m.qrx", Doc(misplaced)), &line), "Invalid file format.") << misplaced;
        EXPECT_EQ(line, 8) << misplaced;
        // A task whose element fails before it is closed is not kept, and neither is the code
        // block around the nested one. The block in the loop above stays because it was complete
        // before the error.
        EXPECT_TRUE(drawing.Tasks.empty()) << misplaced;
    }
}
