/*
 * Holds the program editor's options and ties their storage to the life of a TEditorOptionsStruct:
 * the constructor reads them from the registry and the destructor writes them back. The general
 * options lie under one key, and each word type has a subkey for its colour and styles. If any
 * part of the reading fails, the defaults replace all values except style flags already set, to
 * which the default styles are added. ApplyEditorOptions copies the options an editor model takes.
 */
#include "progedit/EditorOptions.h"

#include "platform/Registry.h"
#include "platform/SettingsKey.h"
#include "progedit/ProgramEditModel.h"

using ProgEdit::TWordColor;
using ProgEdit::TWordType;
using ProgEdit::WordTypeCount;

namespace {

std::string OptionsKey()
{
    return platform::SettingsKey(TEditorOptionsStruct::kKey);
}

std::string CategoryKey(int category)
{
    // The word type's name is part of the key, so a change to what WordTypeName returns would
    // leave stored colours unfound and send Read to the defaults.
    return OptionsKey() + "\\Syntax Coloring\\" + ProgEdit::WordTypeName(static_cast<TWordType>(category));
}

void AddStyles(TWordColor& to, const TWordColor& from)
{
    // Styles are only switched on: one that is set in to stays set even where from has it off.
    to.Bold = to.Bold || from.Bold;
    to.Italic = to.Italic || from.Italic;
    to.Underline = to.Underline || from.Underline;
    to.StrikeOut = to.StrikeOut || from.StrikeOut;
}

} // namespace

// Blue is the high byte in this notation, the reverse of HTML colours: navy, 0x800000, is blue 128
// without green or red.
TWordColor DefaultWordColor(TWordType type)
{
    // Colours as 0x00BBGGRR.
    constexpr std::uint32_t black = 0, navy = 0x800000, teal = 0x808000, blue = 0xFF0000, purple = 0x800080,
                            green = 0x008000, gray = 0x808080, silver = 0xC0C0C0;
    TWordColor c;
    // There is no default label, so a word type without a case keeps the values of a fresh
    // TWordColor.
    switch (type) {
    case TWordType::RegularText: c.Color = black; break;
    case TWordType::Keyword: c.Color = black; c.Bold = c.Underline = true; break;
    case TWordType::GCode: c.Color = navy; c.Bold = c.Underline = true; break;
    case TWordType::Comment: c.Color = teal; c.Italic = true; break;
    case TWordType::Number: c.Color = blue; break;
    case TWordType::Variable: c.Color = purple; break;
    case TWordType::Label: c.Color = green; c.Bold = true; break;
    case TWordType::MstbCode: c.Color = navy; break;
    case TWordType::Address: c.Color = navy; break;
    case TWordType::SpecialComment: c.Color = gray; break;
    case TWordType::SelectedContour: c.Color = silver; break;
    }
    return c;
}

TEditorOptionsStruct::TEditorOptionsStruct()
{
    // The records start with empty styles: the stored flags are added to them.
    for (TWordColor& c : Colors) c = TWordColor{};
    platform::Registry reg;
    // The result can be ignored: after a RegistryError, Read has already filled in the defaults.
    Read(reg);
}

TEditorOptionsStruct::~TEditorOptionsStruct()
{
    try {
        platform::Registry reg;
        // Written at the end of every object's life, changed or not. Where two objects exist at
        // once, the one destroyed last writes last, and its values replace the other's.
        Write(reg);
    } catch (...) {
        // Nothing may escape a destructor; the options are simply not kept.
    }
}

void TEditorOptionsStruct::SetDefaults()
{
    // Clearing the records first leaves exactly the default styles; without it, flags set earlier
    // would survive the merge.
    for (TWordColor& c : Colors) c = TWordColor{};
    ApplyDefaultsKeepingStyles();
}

void TEditorOptionsStruct::ApplyDefaultsKeepingStyles()
{
    BlockNumberFrom = 10;
    BlockNumberStep = 10;
    AutoBlockNumbers = true;
    VisibleRightMargin = true;
    RightMarginColumn = 80;
    CreateBackup = true;
    UseColoring = true;
    UseTabChar = true;
    TabSize = 3;
    TrimSpaces = false;
    UndoAfterSave = true;
    AutoSave = true;
    PromptToCompile = false;
    Font = TEditorFont{};
    for (int i = 0; i < WordTypeCount; ++i) {
        const TWordColor def = DefaultWordColor(static_cast<TWordType>(i));
        Colors[i].Color = def.Color;
        // The colour is replaced but the styles are merged: a Number type that already had Italic
        // set becomes blue and stays italic.
        AddStyles(Colors[i], def);
    }
}

bool TEditorOptionsStruct::Read(platform::Registry& reg)
{
    // Values are read straight into the fields, in the stored order; the first
    // one that cannot be read ends the reading and brings the defaults.
    try {
        // A key that cannot be opened joins the path of an unreadable value, so both end in the
        // catch block below.
        if (!reg.OpenKeyReadOnly(OptionsKey())) throw platform::RegistryError("no editor options");
        BlockNumberFrom = reg.ReadInteger("BlockNumberFrom");
        BlockNumberStep = reg.ReadInteger("BlockNumberStep");
        VisibleRightMargin = reg.ReadBool("VisibleRightMargin");
        RightMarginColumn = reg.ReadInteger("RightMarginColumn");
        AutoBlockNumbers = reg.ReadBool("AutoBlockNumbers");
        CreateBackup = reg.ReadBool("CreateBackup");
        UseColoring = reg.ReadBool("UseColoring");
        UseTabChar = reg.ReadBool("UseTabChar");
        TabSize = static_cast<std::int16_t>(reg.ReadInteger("TabSize"));
        TrimSpaces = reg.ReadBool("TrimSpaces");
        UndoAfterSave = reg.ReadBool("UndoAfterSave");
        AutoSave = reg.ReadBool("AutoSave");
        PromptToCompile = reg.ReadBool("PromptToCompile");
        Font.Name = reg.ReadString("FontName");  // a missing name reads as ""
        Font.Size = reg.ReadInteger("FontSize");
        // The same Registry object opens one key per word type next, so the general key is closed
        // first.
        reg.CloseKey();
        for (int i = 0; i < WordTypeCount; ++i) {
            if (!reg.OpenKeyReadOnly(CategoryKey(i))) throw platform::RegistryError("no colour record");
            Colors[i].Color = static_cast<std::uint32_t>(reg.ReadInteger("Color"));
            // A stored false does not clear a flag, it only leaves it alone. The stored styles
            // therefore come out exactly only if the records were empty before, as the constructor
            // makes them.
            if (reg.ReadBool("Bold")) Colors[i].Bold = true;
            if (reg.ReadBool("Italic")) Colors[i].Italic = true;
            if (reg.ReadBool("Underline")) Colors[i].Underline = true;
            reg.CloseKey();
        }
        return true;
    } catch (const platform::RegistryError&) {
        // The exception skipped the CloseKey calls above, so the key that was open at that point
        // is closed here.
        reg.CloseKey();
        // This also overwrites the options read before the failure, so stored and default values
        // do not mix, apart from the style flags.
        ApplyDefaultsKeepingStyles();
        return false;
    }
}

void TEditorOptionsStruct::Write(platform::Registry& reg) const
{
    // Names and types here have to match those in Read: a single number or flag it cannot read
    // makes it drop the whole stored set for the defaults.
    reg.OpenKey(OptionsKey(), true);
    reg.WriteInteger("BlockNumberFrom", BlockNumberFrom);
    reg.WriteInteger("BlockNumberStep", BlockNumberStep);
    reg.WriteBool("VisibleRightMargin", VisibleRightMargin);
    reg.WriteInteger("RightMarginColumn", RightMarginColumn);
    reg.WriteBool("AutoBlockNumbers", AutoBlockNumbers);
    reg.WriteBool("CreateBackup", CreateBackup);
    reg.WriteBool("UseColoring", UseColoring);
    reg.WriteBool("UseTabChar", UseTabChar);
    reg.WriteInteger("TabSize", TabSize);
    reg.WriteString("FontName", Font.Name);
    reg.WriteInteger("FontSize", Font.Size);
    reg.WriteBool("TrimSpaces", TrimSpaces);
    reg.WriteBool("UndoAfterSave", UndoAfterSave);
    reg.WriteBool("AutoSave", AutoSave);
    reg.WriteBool("PromptToCompile", PromptToCompile);
    reg.CloseKey();
    for (int i = 0; i < WordTypeCount; ++i) {
        reg.OpenKey(CategoryKey(i), true);
        // The cast to signed here and the cast back in Read keep all 32 bits of the colour.
        reg.WriteInteger("Color", static_cast<std::int32_t>(Colors[i].Color));
        reg.WriteBool("Bold", Colors[i].Bold);
        reg.WriteBool("Italic", Colors[i].Italic);
        reg.WriteBool("Underline", Colors[i].Underline);
        reg.CloseKey();
    }
}

void ApplyEditorOptions(const TEditorOptionsStruct& options, bool addSpaces, ProgEdit::TProgramEditModel& editor)
{
    editor.CreateBackup = options.CreateBackup;
    editor.SyntaxColoring = options.UseColoring;
    editor.VisibleRightMargin = options.VisibleRightMargin;
    editor.RightMargin = options.RightMarginColumn;
    // Both numbers start from the same option, so numbering in the editor begins at its own first
    // number.
    editor.BlockNumberFrom = editor.BlockNumberFirst = options.BlockNumberFrom;
    editor.BlockNumberStep = options.BlockNumberStep;
    editor.AutoBlockNumbers = options.AutoBlockNumbers;
    // This value comes from the caller, not from the options. UseTabChar, Font, AutoSave and
    // PromptToCompile are not copied here either, so code that needs them has to take them from
    // the options.
    editor.AddSpaces = addSpaces;
    editor.TrimSpaces = options.TrimSpaces;
    editor.UndoAfterSave = options.UndoAfterSave;
    editor.TabSize = options.TabSize;
    // Both arrays are indexed by the value of TWordType, so the entries match one to one.
    for (int i = 0; i < WordTypeCount; ++i) editor.Colors[i] = options.Colors[i];
}
