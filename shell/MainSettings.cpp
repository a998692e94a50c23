#include "shell/MainSettings.h"

#include "platform/Registry.h"

namespace shell {

namespace {

const std::string kBase = std::string("\\") + platform::kBaseKey;
const std::string kFamily = "\\Software\\Brevantic\\Torvane\\4.0";

std::string Key(const char* sub) { return kBase + "\\" + sub; }

// Reads one group inside its guard: the values go into a copy that starts from
// the defaults, and only a complete read replaces out.
template <class T, class ReadValues>
bool ReadGroup(platform::Registry& reg, const std::string& key, T& out, ReadValues read)
{
    T value{};
    bool ok = false;
    if (reg.OpenKeyReadOnly(key)) {
        try {
            read(value);
            ok = true;
        } catch (const platform::RegistryError&) {
        }
        reg.CloseKey();
    }
    out = ok ? value : T{};
    return ok;
}

template <class WriteValues>
void WriteGroup(platform::Registry& reg, const std::string& key, WriteValues write)
{
    if (!reg.OpenKey(key, true)) return;
    write();
    reg.CloseKey();
}

std::string ColorKey(int element) { return Key("Drawing Colors") + "\\" + std::to_string(element); }

} // namespace

bool ReadWindowPlacement(platform::Registry& reg, TWindowPlacement& out)
{
    return ReadGroup(reg, Key("Windows\\Main Window"), out, [&](TWindowPlacement& p) {
        p.Top = reg.ReadInteger("Top");
        p.Left = reg.ReadInteger("Left");
        p.Height = reg.ReadInteger("Height");
        p.Width = reg.ReadInteger("Width");
        p.State = reg.ReadInteger("Window State");
    });
}

std::string ReadNewestLangDefFile(platform::Registry& reg)
{
    struct History {
        int count = 0;
        std::string first;
    } history;
    ReadGroup(reg, Key("LDF History"), history, [&](History& h) {
        h.count = reg.ReadInteger("Count");
        if (h.count > 0) h.first = reg.ReadString("0");
    });
    return history.first;
}

bool ReadShortcutTexts(platform::Registry& reg, std::size_t count, std::vector<std::string>& out)
{
    return ReadGroup(reg, Key("ShortCuts"), out, [&](std::vector<std::string>& texts) {
        texts.resize(count);
        for (std::size_t i = 0; i < count; ++i) texts[i] = reg.ReadString(std::to_string(i));
    });
}

bool ReadSplineProperties(platform::Registry& reg, TSplineProperties& out)
{
    return ReadGroup(reg, Key("Spline Properties"), out, [&](TSplineProperties& s) {
        s.Type = static_cast<std::uint8_t>(reg.ReadInteger("Type"));
        s.Factor = reg.ReadFloat("Factor");
        s.NumberOfSegments = reg.ReadInteger("Number of Segments");
        s.Order = reg.ReadInteger("Order");
        s.DeleteOriginal = reg.ReadBool("Delete Original");
        s.NewContour = reg.ReadBool("New Contour");
        s.ContourName = reg.ReadString("Contour Name");
    });
}

bool ReadContourTransform(platform::Registry& reg, TTransform& out)
{
    return ReadGroup(reg, Key("Contour Transformation"), out, [&](TTransform& t) {
        t.Type = static_cast<std::uint8_t>(reg.ReadInteger("Type"));
        t.BasePointX = reg.ReadFloat("Base Point X");
        t.BasePointY = reg.ReadFloat("Base Point Y");
        t.Angle = reg.ReadFloat("Angle");
        t.ScaleFactor = reg.ReadFloat("Scale Factor");
        t.OffsetValue = reg.ReadFloat("Offset Value");
        t.DeltaX = reg.ReadFloat("Delta X");
        t.DeltaY = reg.ReadFloat("Delta Y");
        t.MirrorX = reg.ReadBool("Mirror X");
        t.MirrorY = reg.ReadBool("Mirror Y");
        t.OffsetSide = static_cast<std::int8_t>(reg.ReadInteger("Offset Side"));
        t.DeleteOriginal = reg.ReadBool("Delete Original");
        t.UseOriginalLayers = reg.ReadBool("Use Original Layers");
        t.NewContour = reg.ReadBool("New Contour");
        t.ContourName = reg.ReadString("Contour Name");
    });
}

bool ReadChamferFillet(platform::Registry& reg, double& out)
{
    struct Param {
        double value = 1.0;
    } param;
    const bool ok = ReadGroup(reg, Key("ChamferFillet"), param, [&](Param& p) { p.value = reg.ReadFloat("Param"); });
    out = param.value;
    return ok;
}

bool ReadDrawingOptions(platform::Registry& reg, TDrawingOptions& out)
{
    return ReadGroup(reg, Key("Drawing Options"), out, [&](TDrawingOptions& o) {
        o.ShowWorkpieceZero = reg.ReadBool("Show Workpiece Zero");
        o.ShowInitialPoint = reg.ReadBool("Show Initial Point");
        o.ShowContourDirection = reg.ReadBool("Show Contour Direction");
        o.AutoDisplayInitSettings = reg.ReadBool("AutoDisplayInitSettings");
    });
}

bool ReadTranslateOptions(platform::Registry& reg, TTranslateOptions& out)
{
    return ReadGroup(reg, Key("Translate Options"), out, [&](TTranslateOptions& o) {
        o.VerboseOutput = reg.ReadBool("Verbose Output");
        o.PromptDeleteTranslation = reg.ReadBool("PromptDeleteTranslation");
        o.PromptDeleteTask = reg.ReadBool("PromptDeleteTask");
        o.HighlightSelection = reg.ReadBool("HighlighSelection");
    });
}

bool ReadDrawingColors(platform::Registry& reg, TDrawingColors& out)
{
    // One guard over the twelve keys: any failure resets all twelve.
    TDrawingColors value;
    try {
        for (int i = 0; i < kDrawingElementCount; ++i) {
            if (!reg.OpenKeyReadOnly(ColorKey(i))) throw platform::RegistryError("missing key");
            value.DrawingColors[static_cast<std::size_t>(i)] = static_cast<platform::TColor>(reg.ReadInteger("Color"));
            value.DrawingLineTypes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(reg.ReadInteger("Style"));
            reg.CloseKey();
        }
    } catch (const platform::RegistryError&) {
        reg.CloseKey();
        out = TDrawingColors{};
        return false;
    }
    out = value;
    return true;
}

bool ReadAssistantPanel(platform::Registry& reg, TAssistantPanelSettings& out)
{
    return ReadGroup(reg, Key("Aux Windows"), out, [&](TAssistantPanelSettings& a) {
        a.Visible = reg.ReadBool("Assistant Panel Visible");
        a.Width = reg.ReadInteger("Assistant Panel Width");
    });
}

bool ReadLeftPanel(platform::Registry& reg, TLeftPanelSettings& out)
{
    return ReadGroup(reg, Key("Aux Windows"), out, [&](TLeftPanelSettings& l) {
        l.Visible = reg.ReadBool("Left Panel Visible");
        l.Width = reg.ReadInteger("Left Panel Width");
        l.EntityInspectorVisible = reg.ReadBool("Entity Inspector Visible");
        l.EntityInspectorHeight = reg.ReadInteger("Entity Inspector Height");
        l.TaskListVisible = reg.ReadBool("Task List Visible");
        l.TaskListHeight = reg.ReadInteger("Task List Height");
        l.TaskListToolBar = reg.ReadBool("Task List ToolBar");
        l.TaskListStatusBar = reg.ReadBool("Task List StatusBar");
    });
}

std::string ReadMacroLibraryPath(platform::Registry& reg)
{
    struct Path {
        std::string value;
    } path;
    ReadGroup(reg, kFamily, path, [&](Path& p) { p.value = reg.ReadString("OvraPath"); });
    return path.value;
}

void WriteWindowPlacement(platform::Registry& reg, const TWindowPlacement& p)
{
    WriteGroup(reg, Key("Windows\\Main Window"), [&] {
        reg.WriteInteger("Window State", p.State);
        reg.WriteInteger("Top", p.Top);
        reg.WriteInteger("Left", p.Left);
        reg.WriteInteger("Height", p.Height);
        reg.WriteInteger("Width", p.Width);
    });
}

void WriteShortcutTexts(platform::Registry& reg, const std::vector<std::string>& texts)
{
    WriteGroup(reg, Key("ShortCuts"), [&] {
        for (std::size_t i = 0; i < texts.size(); ++i) reg.WriteString(std::to_string(i), texts[i]);
    });
}

void WritePanelChecks(platform::Registry& reg, bool entityInspector, bool contourList)
{
    WriteGroup(reg, Key("Windows"), [&] {
        reg.WriteInteger("Entity Inspector", entityInspector ? 1 : 0);
        reg.WriteInteger("Contour List", contourList ? 1 : 0);
    });
}

void WriteSplineProperties(platform::Registry& reg, const TSplineProperties& s)
{
    WriteGroup(reg, Key("Spline Properties"), [&] {
        reg.WriteInteger("Type", s.Type);
        reg.WriteFloat("Factor", s.Factor);
        reg.WriteInteger("Number of Segments", s.NumberOfSegments);
        reg.WriteInteger("Order", s.Order);
        reg.WriteInteger("Delete Original", s.DeleteOriginal ? 1 : 0);
        reg.WriteInteger("New Contour", s.NewContour ? 1 : 0);
        reg.WriteString("Contour Name", s.ContourName);
    });
}

void WriteContourTransform(platform::Registry& reg, const TTransform& t)
{
    WriteGroup(reg, Key("Contour Transformation"), [&] {
        reg.WriteInteger("Type", t.Type);
        reg.WriteFloat("Base Point X", t.BasePointX);
        reg.WriteFloat("Base Point Y", t.BasePointY);
        reg.WriteFloat("Angle", t.Angle);
        reg.WriteFloat("Scale Factor", t.ScaleFactor);
        reg.WriteFloat("Offset Value", t.OffsetValue);
        reg.WriteFloat("Delta X", t.DeltaX);
        reg.WriteFloat("Delta Y", t.DeltaY);
        reg.WriteInteger("Mirror X", t.MirrorX ? 1 : 0);
        reg.WriteInteger("Mirror Y", t.MirrorY ? 1 : 0);
        reg.WriteInteger("Offset Side", t.OffsetSide);
        reg.WriteInteger("Delete Original", t.DeleteOriginal ? 1 : 0);
        reg.WriteInteger("Use Original Layers", t.UseOriginalLayers ? 1 : 0);
        reg.WriteInteger("New Contour", t.NewContour ? 1 : 0);
        reg.WriteString("Contour Name", t.ContourName);
    });
}

void WriteChamferFillet(platform::Registry& reg, double value)
{
    WriteGroup(reg, Key("ChamferFillet"), [&] { reg.WriteFloat("Param", value); });
}

void WriteDrawingOptions(platform::Registry& reg, const TDrawingOptions& o)
{
    WriteGroup(reg, Key("Drawing Options"), [&] {
        reg.WriteBool("Show Workpiece Zero", o.ShowWorkpieceZero);
        reg.WriteBool("Show Initial Point", o.ShowInitialPoint);
        reg.WriteBool("Show Contour Direction", o.ShowContourDirection);
        reg.WriteBool("AutoDisplayInitSettings", o.AutoDisplayInitSettings);
    });
}

void WriteDrawingColors(platform::Registry& reg, const TDrawingColors& c)
{
    for (int i = 0; i < kDrawingElementCount; ++i) {
        WriteGroup(reg, ColorKey(i), [&] {
            reg.WriteInteger("Color", static_cast<std::int32_t>(c.DrawingColors[static_cast<std::size_t>(i)]));
            reg.WriteInteger("Style", c.DrawingLineTypes[static_cast<std::size_t>(i)]);
        });
    }
}

void WriteTranslateOptions(platform::Registry& reg, const TTranslateOptions& o)
{
    WriteGroup(reg, Key("Translate Options"), [&] {
        reg.WriteBool("Verbose Output", o.VerboseOutput);
        reg.WriteBool("PromptDeleteTranslation", o.PromptDeleteTranslation);
        reg.WriteBool("PromptDeleteTask", o.PromptDeleteTask);
        reg.WriteBool("HighlighSelection", o.HighlightSelection);
    });
}

void WriteAuxWindows(platform::Registry& reg, const TLeftPanelSettings& left, const TBottomPanelSettings& bottom,
                     const TAssistantPanelSettings& assistant)
{
    WriteGroup(reg, Key("Aux Windows"), [&] {
        reg.WriteBool("Left Panel Visible", left.Visible);
        reg.WriteInteger("Left Panel Width", left.Width);
        reg.WriteBool("Entity Inspector Visible", left.EntityInspectorVisible);
        reg.WriteInteger("Entity Inspector Height", left.EntityInspectorHeight);
        reg.WriteBool("Task List Visible", left.TaskListVisible);
        reg.WriteInteger("Task List Height", left.TaskListHeight);
        reg.WriteBool("Bottom Panel Visible", bottom.Visible);
        reg.WriteInteger("Bottom Panel Height", bottom.Height);
        reg.WriteBool("Assistant Panel Visible", assistant.Visible);
        reg.WriteInteger("Assistant Panel Width", assistant.Width);
        reg.WriteBool("Task List ToolBar", left.TaskListToolBar);
        reg.WriteBool("Task List StatusBar", left.TaskListStatusBar);
    });
}

} // namespace shell
