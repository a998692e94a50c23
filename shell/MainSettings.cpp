/*
 * Moves the main window's settings between plain structs and the registry. Bind ties a registry
 * name to a struct field, and the tables built from it list the values of a group; where a table
 * serves both directions, a value is read back under the name and type it was written with.
 * ReadGroup and WriteGroup open the key, run a table or a lambda on it and close it again. Callers
 * pass in the Registry object, and the functions share its open key, so one group has to be closed
 * before the next is opened. Read results go to the caller whole, either as stored or as defaults,
 * never half filled.
 */
#include "shell/MainSettings.h"

#include "platform/Registry.h"
#include "platform/SettingsKey.h"


namespace shell {

namespace {

// Used only for the macro library path; the other groups get their full key from
// platform::SettingsKey.
const std::string kFamily = "\\Software\\Brevantic\\Torvane\\4.0";

std::string Key(const char* sub) { return platform::SettingsKey(sub); }
// Each drawing element has a subkey of its own: element 3 is kept under "Drawing Colors\3".
std::string ColorKey(int element) { return Key("Drawing Colors") + "\\" + std::to_string(element); }

// Reading and writing one value by the type of its field. Numbers and flags
// are 32-bit registry numbers, floats 8-byte binaries.
void Get(const platform::Registry& r, const char* name, int& v) { v = r.ReadInteger(name); }
void Get(const platform::Registry& r, const char* name, bool& v) { v = r.ReadBool(name); }
void Get(const platform::Registry& r, const char* name, double& v) { v = r.ReadFloat(name); }
void Get(const platform::Registry& r, const char* name, std::string& v) { v = r.ReadString(name); }
void Get(const platform::Registry& r, const char* name, std::uint8_t& v)
{
    // The cast keeps the low eight bits, so a stored 257 arrives as 1. A range check made on the
    // field afterwards sees the 1, not the 257.
    v = static_cast<std::uint8_t>(r.ReadInteger(name));
}
void Get(const platform::Registry& r, const char* name, std::int8_t& v)
{
    // Stored numbers above 127 come out negative: 255 gives -1.
    v = static_cast<std::int8_t>(r.ReadInteger(name));
}
// Also serves the std::uint8_t and std::int8_t fields, which have a Get of their own but no Put:
// promotion to int is preferred to a conversion to bool or double. A field of -1 is thus written
// as the number -1.
void Put(platform::Registry& r, const char* name, int v) { r.WriteInteger(name, v); }
void Put(platform::Registry& r, const char* name, bool v) { r.WriteBool(name, v); }
void Put(platform::Registry& r, const char* name, double v) { r.WriteFloat(name, v); }
void Put(platform::Registry& r, const char* name, const std::string& v) { r.WriteString(name, v); }

// One stored value of a settings record: its registry name and its field.
template <class T>
struct Value {
    const char* name;
    // Plain function pointers, so that fields of different types can stand in one table of the
    // same record.
    void (*read)(const platform::Registry&, const char*, T&);
    void (*write)(platform::Registry&, const char*, const T&);
};

// Declared without a body: Bind on something that is not a pointer to a data member does not
// compile.
template <class>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
    using Class = C;
};

// The field is a template argument, not a captured value; the lambdas therefore capture nothing
// and convert to the plain pointers in Value. The field's type picks the Get and Put overloads, so
// changing that type in the struct may also change the registry type that is read and written.
template <auto Field>
Value<typename MemberOf<decltype(Field)>::Class> Bind(const char* name)
{
    using C = typename MemberOf<decltype(Field)>::Class;
    return {name, [](const platform::Registry& r, const char* n, C& out) { Get(r, n, out.*Field); },
            [](platform::Registry& r, const char* n, const C& in) { Put(r, n, in.*Field); }};
}

template <class T>
void ReadValues(const platform::Registry& reg, T& out, std::initializer_list<Value<T>> values)
{
    // A value that throws ends the loop, and the exception goes on to the guard in ReadGroup; the
    // values after it are not read.
    for (const auto& v : values) v.read(reg, v.name, out);
}

template <class T>
void WriteValues(platform::Registry& reg, const T& in, std::initializer_list<Value<T>> values)
{
    for (const auto& v : values) v.write(reg, v.name, in);
}

// Reads one group inside its guard: the values go into a copy that starts from
// the defaults, and only a complete read replaces out.
template <class T, class ReadAll>
bool ReadGroup(platform::Registry& reg, const std::string& key, T& out, ReadAll read)
{
    T value{};
    bool ok = false;
    if (reg.OpenKeyReadOnly(key)) {
        try {
            read(value);
            ok = true;
        } catch (const platform::RegistryError&) {
        }
        // Runs after a failed read as well as a complete one, since the exception has been caught
        // by then.
        reg.CloseKey();
    }
    // out is overwritten in both cases: what the caller had put there before the call does not
    // survive a failure.
    out = ok ? value : T{};
    return ok;
}

// Preferred for the tables because it is more specialised than the general form. The lambda it
// passes on is no initializer_list and selects the general form, so the call does not come back
// here.
template <class T>
bool ReadGroup(platform::Registry& reg, const std::string& key, T& out, std::initializer_list<Value<T>> values)
{
    return ReadGroup(reg, key, out, [&](T& value) { ReadValues(reg, value, values); });
}

template <class WriteAll>
void WriteGroup(platform::Registry& reg, const std::string& key, WriteAll write)
{
    // A key that cannot be opened or created skips the whole group without a report to the caller.
    if (!reg.OpenKey(key, true)) return;
    write();
    reg.CloseKey();
}

template <class T>
void WriteGroup(platform::Registry& reg, const std::string& key, const T& in, std::initializer_list<Value<T>> values)
{
    WriteGroup(reg, key, [&] { WriteValues(reg, in, values); });
}

// The value tables, in the order the values are read and written.
using P = TWindowPlacement;
// The list's backing array lives as long as this namespace-scope constant, so handing the list on
// by value copies no entries and leaves nothing dangling.
const std::initializer_list<Value<P>> kPlacement = {
    Bind<&P::State>("Window State"),
    Bind<&P::Top>("Top"),
    Bind<&P::Left>("Left"),
    Bind<&P::Height>("Height"),
    Bind<&P::Width>("Width"),
};

using S = TSplineProperties;
const std::initializer_list<Value<S>> kSpline = {
    Bind<&S::Type>("Type"),
    Bind<&S::Factor>("Factor"),
    Bind<&S::NumberOfSegments>("Number of Segments"),
    Bind<&S::Order>("Order"),
    Bind<&S::DeleteOriginal>("Delete Original"),
    Bind<&S::NewContour>("New Contour"),
    Bind<&S::ContourName>("Contour Name"),
};

using T = TTransform;
const std::initializer_list<Value<T>> kTransform = {
    Bind<&T::Type>("Type"),
    Bind<&T::BasePointX>("Base Point X"),
    Bind<&T::BasePointY>("Base Point Y"),
    Bind<&T::Angle>("Angle"),
    Bind<&T::ScaleFactor>("Scale Factor"),
    Bind<&T::OffsetValue>("Offset Value"),
    Bind<&T::DeltaX>("Delta X"),
    Bind<&T::DeltaY>("Delta Y"),
    Bind<&T::MirrorX>("Mirror X"),
    Bind<&T::MirrorY>("Mirror Y"),
    Bind<&T::OffsetSide>("Offset Side"),
    Bind<&T::DeleteOriginal>("Delete Original"),
    Bind<&T::UseOriginalLayers>("Use Original Layers"),
    Bind<&T::NewContour>("New Contour"),
    Bind<&T::ContourName>("Contour Name"),
};

// Wraps the single number so that it can go through the same tables and guard as the larger
// groups; 1.0 is what a failed read gives.
struct ChamferFillet {
    double Param = 1.0;
};
const std::initializer_list<Value<ChamferFillet>> kChamferFillet = {
    Bind<&ChamferFillet::Param>("Param"),
};

using O = TDrawingOptions;
const std::initializer_list<Value<O>> kDrawingOptions = {
    Bind<&O::ShowWorkpieceZero>("Show Workpiece Zero"),
    Bind<&O::ShowInitialPoint>("Show Initial Point"),
    Bind<&O::ShowContourDirection>("Show Contour Direction"),
    Bind<&O::AutoDisplayInitSettings>("AutoDisplayInitSettings"),
};

using R = TTranslateOptions;
// The strings are the stored names and must stay letter for letter, HighlighSelection included.
// Under another spelling an existing flag would not be found, and one missing flag gives all the
// options here their defaults.
const std::initializer_list<Value<R>> kTranslateOptions = {
    Bind<&R::VerboseOutput>("Verbose Output"),
    Bind<&R::PromptDeleteTranslation>("PromptDeleteTranslation"),
    Bind<&R::PromptDeleteTask>("PromptDeleteTask"),
    Bind<&R::HighlightSelection>("HighlighSelection"),
};

using L = TLeftPanelSettings;
// The names carry their panel because the bottom and assistant panels are kept under the same key.
// Task List Height is read with the others, so its absence also resets the whole left panel.
const std::initializer_list<Value<L>> kLeftPanel = {
    Bind<&L::Visible>("Left Panel Visible"),
    Bind<&L::Width>("Left Panel Width"),
    Bind<&L::EntityInspectorVisible>("Entity Inspector Visible"),
    Bind<&L::EntityInspectorHeight>("Entity Inspector Height"),
    Bind<&L::TaskListVisible>("Task List Visible"),
    Bind<&L::TaskListHeight>("Task List Height"),
};
// Apart from kLeftPanel because WriteAuxWindows writes these two after the other panels' values.
const std::initializer_list<Value<L>> kTaskListBars = {
    Bind<&L::TaskListToolBar>("Task List ToolBar"),
    Bind<&L::TaskListStatusBar>("Task List StatusBar"),
};

using B = TBottomPanelSettings;
const std::initializer_list<Value<B>> kBottomPanel = {
    Bind<&B::Visible>("Bottom Panel Visible"),
    Bind<&B::Height>("Bottom Panel Height"),
};

using A = TAssistantPanelSettings;
const std::initializer_list<Value<A>> kAssistantPanel = {
    Bind<&A::Visible>("Assistant Panel Visible"),
    Bind<&A::Width>("Assistant Panel Width"),
};

} // namespace

bool ReadWindowPlacement(platform::Registry& reg, TWindowPlacement& out)
{
    return ReadGroup(reg, Key("Windows\\Main Window"), out, kPlacement);
}

std::string ReadNewestLangDefFile(platform::Registry& reg)
{
    struct History {
        int count = 0;
        std::string first;
    } history;
    // The result can be ignored, as a failed read leaves first empty. With a Count of 0 the entry
    // "0" is not looked at, even if one is stored.
    ReadGroup(reg, Key("LDF History"), history, [&](History& h) {
        h.count = reg.ReadInteger("Count");
        if (h.count > 0) h.first = reg.ReadString("0");
    });
    return history.first;
}

bool ReadShortcutTexts(platform::Registry& reg, std::size_t count, std::vector<std::string>& out)
{
    return ReadGroup(reg, Key("ShortCuts"), out, [&](std::vector<std::string>& texts) {
        // On success out has exactly count entries, and stored texts beyond that are ignored. On
        // failure out is an empty vector, so check the result before indexing by command.
        texts.resize(count);
        for (std::size_t i = 0; i < count; ++i) texts[i] = reg.ReadString(std::to_string(i));
    });
}

bool ReadSplineProperties(platform::Registry& reg, TSplineProperties& out)
{
    // Values the spline command cannot use give the defaults, as an
    // unreadable group does.
    const bool ok = ReadGroup(reg, Key("Spline Properties"), out, kSpline);
    // One unusable value resets the whole group: a Type of 2 or 0 segments also drops the stored
    // contour name. The negated comparison refuses a NaN factor too, which Factor <= 0 would let
    // through. The result still speaks only of the registry read.
    if (out.Type > 1 || out.NumberOfSegments < 1 || !(out.Factor > 0)) out = TSplineProperties{};
    return ok;
}

bool ReadContourTransform(platform::Registry& reg, TTransform& out)
{
    return ReadGroup(reg, Key("Contour Transformation"), out, kTransform);
}

bool ReadChamferFillet(platform::Registry& reg, double& out)
{
    ChamferFillet value;
    const bool ok = ReadGroup(reg, Key("ChamferFillet"), value, kChamferFillet);
    out = value.Param;
    return ok;
}

bool ReadDrawingOptions(platform::Registry& reg, TDrawingOptions& out)
{
    return ReadGroup(reg, Key("Drawing Options"), out, kDrawingOptions);
}

bool ReadTranslateOptions(platform::Registry& reg, TTranslateOptions& out)
{
    return ReadGroup(reg, Key("Translate Options"), out, kTranslateOptions);
}

bool ReadDrawingColors(platform::Registry& reg, TDrawingColors& out)
{
    // One guard over the twelve keys: any failure resets all twelve.
    TDrawingColors value;
    try {
        for (int i = 0; i < kDrawingElementCount; ++i) {
            // A missing key is turned into the exception a bad value raises, so both end in the
            // one handler below. If element 7 fails, the colors already read for 0 to 6 are
            // dropped with value.
            if (!reg.OpenKeyReadOnly(ColorKey(i))) throw platform::RegistryError("missing key");
            value.DrawingColors[static_cast<std::size_t>(i)] = static_cast<platform::TColor>(reg.ReadInteger("Color"));
            value.DrawingLineTypes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(reg.ReadInteger("Style"));
            reg.CloseKey();
        }
    } catch (const platform::RegistryError&) {
        // After a bad value the element's key is still open here; after a missing key there is
        // none to close, and the call is made all the same.
        reg.CloseKey();
        out = TDrawingColors{};
        return false;
    }
    out = value;
    return true;
}

bool ReadAssistantPanel(platform::Registry& reg, TAssistantPanelSettings& out)
{
    // Shares its key with the left panel but has its own guard: a bad value in one panel's group
    // leaves the other's settings in force.
    return ReadGroup(reg, Key("Aux Windows"), out, kAssistantPanel);
}

bool ReadLeftPanel(platform::Registry& reg, TLeftPanelSettings& out)
{
    // Both tables are read under one guard, so a missing toolbar flag also resets the panel's
    // widths and heights.
    return ReadGroup(reg, Key("Aux Windows"), out, [&](TLeftPanelSettings& left) {
        ReadValues(reg, left, kLeftPanel);
        ReadValues(reg, left, kTaskListBars);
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

void WriteWindowPlacement(platform::Registry& reg, const TWindowPlacement& placement)
{
    WriteGroup(reg, Key("Windows\\Main Window"), placement, kPlacement);
}

void WriteShortcutTexts(platform::Registry& reg, const std::vector<std::string>& texts)
{
    WriteGroup(reg, Key("ShortCuts"), [&] {
        // The position in texts is the registry name, and ReadShortcutTexts takes it as the
        // command index: reordering the commands would hand stored shortcuts to other commands.
        // Entries stored beyond texts.size() are not removed.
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

void WriteSplineProperties(platform::Registry& reg, const TSplineProperties& value)
{
    WriteGroup(reg, Key("Spline Properties"), value, kSpline);
}

void WriteContourTransform(platform::Registry& reg, const TTransform& value)
{
    WriteGroup(reg, Key("Contour Transformation"), value, kTransform);
}

void WriteChamferFillet(platform::Registry& reg, double value)
{
    WriteGroup(reg, Key("ChamferFillet"), ChamferFillet{value}, kChamferFillet);
}

void WriteDrawingOptions(platform::Registry& reg, const TDrawingOptions& value)
{
    WriteGroup(reg, Key("Drawing Options"), value, kDrawingOptions);
}

void WriteDrawingColors(platform::Registry& reg, const TDrawingColors& c)
{
    for (int i = 0; i < kDrawingElementCount; ++i) {
        // The key is opened and closed once per element. An element whose key cannot be opened is
        // skipped and the rest are still written.
        WriteGroup(reg, ColorKey(i), [&] {
            reg.WriteInteger("Color", static_cast<std::int32_t>(c.DrawingColors[static_cast<std::size_t>(i)]));
            reg.WriteInteger("Style", c.DrawingLineTypes[static_cast<std::size_t>(i)]);
        });
    }
}

void WriteTranslateOptions(platform::Registry& reg, const TTranslateOptions& value)
{
    WriteGroup(reg, Key("Translate Options"), value, kTranslateOptions);
}

void WriteAuxWindows(platform::Registry& reg, const TLeftPanelSettings& left, const TBottomPanelSettings& bottom,
                     const TAssistantPanelSettings& assistant)
{
    // All the panels are written in one opening of the key, so if it fails none of them is stored.
    WriteGroup(reg, Key("Aux Windows"), [&] {
        WriteValues(reg, left, kLeftPanel);
        WriteValues(reg, bottom, kBottomPanel);
        WriteValues(reg, assistant, kAssistantPanel);
        WriteValues(reg, left, kTaskListBars);
    });
}

} // namespace shell
