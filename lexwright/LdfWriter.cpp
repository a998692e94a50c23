/*
 * Builds the XML text of a language definition in memory and prepares two details of a save:
 * usable block numbers and the name of the backup. FormatLangDefFile drives the output, passing
 * one TLineWriter through the syntax block and then through the lists of G codes, M codes and
 * keyword sets. An item is put together as a string of attributes and handed over as a whole line,
 * so indentation and line ends are decided in one place. The address tree of a G code is written
 * by a visitor that keeps its own indentation level. Nothing here touches the disk; the caller
 * saves the returned text.
 */
#include "lexwright/LdfWriter.h"

#include "langdef/GCodeSyntax.h"
#include "langdef/LangDefFile.h"
#include "platform/NumberFormat.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"

#include <cstdlib>

namespace Lexwright {

namespace {

// The model's program texts are Latin-1; the file is UTF-8.
using platform::FromProgramText;

// Text as XML character data or attribute value. Tabs and line breaks are
// written as references, since a reader folds them to blanks in attributes.
std::string Escape(std::string_view text)
{
    // Working byte by byte is fine for UTF-8, because the characters replaced are ASCII and never
    // occur inside a longer sequence. The reserved size is just a lower bound: "a<b" grows from 3
    // to 6 characters.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
    return out;
}

// The leading blank lets calls be chained straight after a tag name: "<g" + Attr("id", 1) gives <g
// id="1". The value is escaped but the name is not, so it must already be a valid XML name.
std::string Attr(std::string_view name, std::string_view value)
{
    return " " + std::string(name) + "=\"" + Escape(value) + "\"";
}

std::string Attr(std::string_view name, long value) { return Attr(name, std::to_string(value)); }

// An empty value still yields an opening and a closing tag, so the element is present in the file
// even when it has nothing to say.
std::string TextElement(std::string_view name, std::string_view value)
{
    const std::string tag(name);
    return "<" + tag + ">" + Escape(value) + "</" + tag + ">";
}

std::string YesNo(bool flag) { return flag ? "yes" : "no"; }

class TLineWriter {
public:
    void Line(int level, std::string_view text)
    {
        // Level 2 gives four blanks. The level must not be negative, since the cast would turn it
        // into an enormous length.
        Text.append(static_cast<std::size_t>(2 * level), ' ');
        Text += text;
        Text += "\r\n";
    }

    std::string Text;
};

// A code's address syntax, one level deeper for a case and again for its chain.
class TGCodeSyntaxWriter : public TGCodeSyntaxVisitor {
public:
    // The writer is held by reference and has to outlive the visitor.
    TGCodeSyntaxWriter(TLineWriter& writer, int level) : w(writer), Level(level) {}

    void Address(const TGCodeAddr& address) override
    {
        std::string line = "<addr" + Attr("id", FromProgramText(std::string(1, address.Letter)));
        if (!address.Name.empty()) line += Attr("name", address.Name);
        if (address.Function != 0) line += Attr("postproc", address.Function);
        w.Line(Level, line + "/>");
    }
    // A group takes two levels, one for its cases and one for what they contain. With the group at
    // level 2, its cases stand at 3 and their addresses at 4, and Level is 4 while the content is
    // visited.
    void BeginGroup(const TGCodeGroup& group) override
    {
        std::string line = "<group";
        if (!group.Name.empty()) line += Attr("name", group.Name);
        w.Line(Level, line + ">");
        Level += 2;
    }
    void BeginCase(const TGCodeGroup& group, std::size_t index) override
    {
        // CaseTexts must have an entry at this index. An empty text drops the attribute, not the
        // case.
        std::string line = "<case";
        if (!group.CaseTexts[index].empty()) line += Attr("text", group.CaseTexts[index]);
        w.Line(Level - 1, line + ">");
    }
    // Lands on the level of the matching BeginCase, because a group nested in between has put
    // Level back by then.
    void EndCase() override { w.Line(Level - 1, "</case>"); }
    void EndGroup() override
    {
        // Lowered before writing, so that the closing tag lines up with the opening one.
        Level -= 2;
        w.Line(Level, "</group>");
    }

private:
    TLineWriter& w;
    int Level;
};

void WriteSyntax(TLineWriter& w, const TLangDefFile& lang)
{
    w.Line(0, "<!--Syntax Description-->");
    w.Line(0, "<syntax>");
    w.Line(1, TextElement("prog_start", FromProgramText(lang.ProgStart)));
    w.Line(1, TextElement("prog_end", FromProgramText(lang.ProgEnd)));
    w.Line(1, TextElement("aux_func", FromProgramText(lang.AuxFunc)));
    w.Line(1, TextElement("default_feed", platform::FloatToStr(lang.DefaultFeed)));
    w.Line(1, TextElement("default_spindle", platform::FloatToStr(lang.DefaultSpindle)));
    w.Line(1, TextElement("block", FromProgramText(lang.Block)));
    w.Line(1, TextElement("min_block_number", FromProgramText(lang.MinBlockNumber)));
    w.Line(1, TextElement("max_block_number", FromProgramText(lang.MaxBlockNumber)));
    w.Line(1, TextElement("macro_call", FromProgramText(lang.MacroCall)));
    w.Line(1, TextElement("modal_call", FromProgramText(lang.ModalCall)));
    w.Line(1, TextElement("macro", FromProgramText(lang.Macro)));
    // Both attributes are written even when empty, unlike the optional ones of the codes below.
    w.Line(1, "<remark" + Attr("begin", FromProgramText(lang.RemarkBegin)) + Attr("end", FromProgramText(lang.RemarkEnd)) + "/>");
    w.Line(1, TextElement("dec_point_before", std::to_string(lang.DecPointBefore)));
    w.Line(1, TextElement("dec_point_after", std::to_string(lang.DecPointAfter)));
    w.Line(1, TextElement("use_dec_point", YesNo(lang.UseDecPoint)));
    w.Line(1, TextElement("case_sens", YesNo(lang.CaseSens)));
    w.Line(1, TextElement("add_spaces", YesNo(lang.AddSpaces)));
    w.Line(1, TextElement("modal_codes", YesNo(lang.ModalCodes)));
    w.Line(1, TextElement("modal_addresses", YesNo(lang.ModalAddresses)));
    w.Line(0, "</syntax>");
}

void WriteGCode(TLineWriter& w, const TGCodeDescriptor& code)
{
    std::string line = "<g" + Attr("id", code.Number);
    // -1 means that the code has no extension. Zero is a real one and is written: number 54 with
    // extension 0 gives id="54" ext="0".
    if (code.Ext != -1) line += Attr("ext", code.Ext);
    if (!code.Name.empty()) line += Attr("name", code.Name);
    if (code.Function != 0) line += Attr("postproc", code.Function);
    // The folder is dropped, so the file does not depend on where the picture was chosen.
    if (!code.ImageFile.empty()) line += Attr("image", platform::ExtractFileName(code.ImageFile));
    if (!code.Root) {
        w.Line(1, line + "/>");
        return;
    }
    w.Line(1, line + ">");
    // The code itself stands at level 1, so its syntax starts at 2.
    TGCodeSyntaxWriter syntax(w, 2);
    WalkGCodeSyntax(code.Root, syntax);
    w.Line(1, "</g>");
}

void WriteMCode(TLineWriter& w, const TMCodeDescriptor& code)
{
    std::string line = "<m" + Attr("id", code.Number);
    if (!code.Name.empty()) line += Attr("name", code.Name);
    if (code.Function != 0) line += Attr("postproc", code.Function);
    if (!code.ImageFile.empty()) line += Attr("image", platform::ExtractFileName(code.ImageFile));
    // The addresses of an M code are a flat list without groups or cases, so a plain loop replaces
    // the visitor used for G codes.
    if (code.Addresses.empty()) {
        w.Line(1, line + "/>");
        return;
    }
    w.Line(1, line + ">");
    for (const TMCodeAddr& address : code.Addresses) {
        std::string addr = "<addr" + Attr("id", FromProgramText(std::string(1, address.Letter)));
        if (!address.Name.empty()) addr += Attr("name", address.Name);
        if (address.Function != 0) addr += Attr("postproc", address.Function);
        w.Line(2, addr + "/>");
    }
    w.Line(1, "</m>");
}

void WriteKeywordSet(TLineWriter& w, const TKeywordSet& set)
{
    std::string line = "<kwrd";
    if (!set.Name.empty()) line += Attr("name", set.Name);
    if (!set.ImageFile.empty()) line += Attr("image", platform::ExtractFileName(set.ImageFile));
    // XML forbids repeating an attribute name within an element, so words and specs are numbered,
    // each kind from 1. The parts word, spec, word become word1, spec1, word2, and their place in
    // the line keeps the order of the parts.
    unsigned words = 0;
    unsigned specs = 0;
    for (const TKeyword& part : set.Parts)
        line += part.IsWord ? Attr("word" + std::to_string(++words), FromProgramText(part.Text))
                            : Attr("spec" + std::to_string(++specs), FromProgramText(part.Text));
    w.Line(1, line + "/>");
}

// One of the lists after the syntax: an empty line, its comment, its element
// and each item one level deeper.
template <class List, class Item>
void WriteSection(TLineWriter& w, const char* comment, const char* tag, const List& items,
                  void (*write)(TLineWriter&, const Item&))
{
    const auto line = [&w](const char* open, const char* text, const char* close) {
        std::string s = open;
        s += text;
        s += close;
        w.Line(0, s);
    };
    // An empty list still gets its comment and its pair of tags.
    w.Line(0, "");
    line("<!--", comment, "-->");
    line("<", tag, ">");
    for (const auto& item : items) write(w, *item);
    line("</", tag, ">");
}

} // namespace

std::string FormatLangDefFile(const TLangDefFile& lang)
{
    TLineWriter w;
    // No encoding is named, which an XML reader takes as UTF-8.
    w.Line(0, "<?xml" + Attr("version", "1.0") + "?>");
    w.Line(0, "<!DOCTYPE LDF>");
    w.Line(0, "");
    w.Line(0, "<body>");
    w.Line(0, "");
    WriteSyntax(w, lang);
    WriteSection(w, "G-Code Section", "g-codes", lang.GCodes, WriteGCode);
    WriteSection(w, "M-Code Section", "m-codes", lang.MCodes, WriteMCode);
    WriteSection(w, "Keywords Section", "keywords", lang.KeywordSets, WriteKeywordSet);
    w.Line(0, "</body>");
    // Text is a member of a local, so without the move the whole document would be copied on
    // return.
    return std::move(w.Text);
}

long BlockNumberValue(const std::string& text)
{
    // Beyond the range of long the value saturates, which keeps the comparisons right.
    return std::strtol(text.c_str(), nullptr, 10);
}

TBlockNumberRepair RepairBlockNumbers(TLangDefFile& lang)
{
    TBlockNumberRepair repair;
    // Zero stays, and so does a text without leading digits, because it reads as 0.
    if (BlockNumberValue(lang.MinBlockNumber) < 0) {
        lang.MinBlockNumber = "1";
        repair.Minimum = true;
    }
    // Must follow the repair of the minimum. With "-5" and "0" the minimum becomes "1", and only
    // then is the maximum seen to be too small and set to "65535".
    if (BlockNumberValue(lang.MaxBlockNumber) < BlockNumberValue(lang.MinBlockNumber)) {
        lang.MaxBlockNumber = "65535";
        repair.Maximum = true;
    }
    return repair;
}

std::string BackupFileName(const std::string& fileName)
{
    const std::string ext = platform::ExtractFileExt(fileName);
    // The extension includes its dot, so ".ldf" gives "ld". The size test keeps the unsigned
    // subtraction from wrapping when there is no extension; a single letter leaves just ".~".
    const std::string middle = ext.size() > 2 ? ext.substr(1, ext.size() - 2) : std::string();
    return platform::ChangeFileExt(fileName, ".~" + middle);
}

} // namespace Lexwright
