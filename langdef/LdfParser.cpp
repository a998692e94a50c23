/*
 * Fills a TLangDefFile from an XML language definition, driven by SAX events. Parse starts the
 * reader, which calls startElement, characters and endElement in document order, while State
 * records where in the nesting the reader stands. Start tags build a G-code, M-code or keyword set
 * in an owned pointer and the end tag moves it into the model; syntax elements collect Text and
 * apply it when they close. Attribute order matters, since some values use those read before them.
 * A refusal travels as a SAX exception to RunSaxParse, and Parse throws it on as ELdfParseError.
 */
#include "langdef/LdfParser.h"

#include "langdef/GCodeBuilder.h"
#include "langdef/LangDefFile.h"
#include "langdef/XmlParse.h"
#include "langdef/XmlText.h"
#include "platform/NumberFormat.h"
#include "platform/Paths.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"

#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <limits>

using namespace xercesc;

namespace {

// What the parser is inside of. The values from 10 on are computed from the element table below,
// so a new state must not take a number in that range.
enum : std::uint8_t {
    stOutside = 0,
    stGCodes = 1,
    stMCodes = 2,
    stKeywords = 3,
    stSyntax = 4,
    stGCode = 5,
    stGroup = 6,
    stCase = 7,
    stMCode = 8,
    stKeywordSet = 9,
    stFirstSyntaxText = 10,
};

// The text elements of the syntax section; element i is read in state 10 + i.
constexpr std::array<const char*, 18> SyntaxTextElements = {
    "block",           "min_block_number", "max_block_number", "macro_call",      "modal_call",
    "macro",           "prog_start",       "prog_end",         "aux_func",        "default_feed",
    "default_spindle", "dec_point_before", "dec_point_after",  "use_dec_point",   "case_sens",
    "add_spaces",      "modal_codes",      "modal_addresses",
};
// With 18 elements this is 10 + 18 - 1 = 27, the last case label in ApplySyntaxText.
constexpr std::uint8_t stLastSyntaxText = stFirstSyntaxText + SyntaxTextElements.size() - 1;

// The state for a syntax text element, or -1 for another name: "macro" is element 5 and gives 15.
int SyntaxTextState(const std::string& name)
{
    for (std::size_t i = 0; i < SyntaxTextElements.size(); ++i)
        if (name == SyntaxTextElements[i]) return stFirstSyntaxText + static_cast<int>(i);
    return -1;
}

// The state a section element opens, or -1 when the name is no section. stOutside is never
// returned, so callers can test for >= 0.
int SectionState(const std::string& name)
{
    if (name == "g-codes") return stGCodes;
    if (name == "m-codes") return stMCodes;
    if (name == "keywords") return stKeywords;
    if (name == "syntax") return stSyntax;
    return -1;
}

// The attributes of a start tag in document order: lower-cased name, value as written.
template <typename Visit>
void ForEachAttribute(const Attributes& attrs, Visit visit)
{
    for (XMLSize_t i = 0; i < attrs.getLength(); ++i)
        visit(platform::LowerCase(XmlToUtf8(attrs.getLocalName(i))), XmlToUtf8(attrs.getValue(i)));
}

// Ext -1 stands for no extension: number 17 with ext 1 gives "G17.1", without ext "G17".
std::string GCodeWord(const TGCodeDescriptor& code)
{
    std::string word = "G" + std::to_string(code.Number);
    if (code.Ext != -1) word += "." + std::to_string(code.Ext);
    return word;
}

} // namespace

TLdfParser::TLdfParser(TLangDefFile* langDef, std::string fileName)
    : LangDef(langDef), Folder(platform::ExtractFilePath(fileName)), FileName(std::move(fileName))
{
}

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// declared and could not be deleted.
TLdfParser::~TLdfParser() = default;

void TLdfParser::Parse()
{
    std::optional<TXmlParseFailure> failure;
    try {
        // Validation is asked for, but it applies only to a document that brings a grammar.
        failure = RunSaxParse(*this, true, FileName);
    } catch (const EXmlInitError&) {
        // Callers of this class see only its own two exception types for a failed start or a
        // refused document, so the helper's error is translated.
        throw ELdfInitException();
    }
    if (failure) throw ELdfParseError(failure->message, failure->line, failure->column);
}

// The reader owns the locator and hands it over before the other events. It is valid only while
// the parse runs, so nothing may read it after Parse returns.
void TLdfParser::setDocumentLocator(const xercesc::Locator* const locator) { Locator = locator; }

void TLdfParser::startDocument() { State = stOutside; }

void TLdfParser::startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                              const Attributes& attrs)
{
    // Names are compared in lower case, so "G-Codes" opens the same section as "g-codes". A name
    // that matches no branch, such as an enclosing root element, changes nothing.
    const std::string name = platform::LowerCase(XmlToUtf8(localname));
    if (const int section = SectionState(name); section >= 0) {
        // Sections do not nest: one may open only after the previous one has closed.
        if (State != stOutside) Refuse();
        State = static_cast<std::uint8_t>(section);
    } else if (name == "g") {
        if (State != stGCodes) Refuse();
        StartGCode(attrs);
        State = stGCode;
    } else if (name == "m") {
        if (State != stMCodes) Refuse();
        StartMCode(attrs);
        State = stMCode;
    } else if (name == "kwrd") {
        StartKeywordSet(attrs);
        State = stKeywordSet;
    } else if (name == "addr") {
        // State stays as it is, because an address has no children to read; endElement therefore
        // has no branch for it either.
        if (State == stGCode || State == stCase)
            StartGCodeAddress(attrs);
        else if (State == stMCode)
            StartMCodeAddress(attrs);
        else
            Refuse();
    } else if (name == "group") {
        // A group is admitted in a code and in a case, so the two can nest to any depth: code,
        // group, case, group and so on. The builder keeps the position in that tree; State holds
        // only the kind of element.
        if (State != stGCode && State != stCase) Refuse();
        StartGroup(attrs);
        State = stGroup;
    } else if (name == "case") {
        if (State != stGroup) Refuse();
        StartCase(attrs);
        State = stCase;
    } else if (const int text = SyntaxTextState(name); text >= 0) {
        if (State != stSyntax) Refuse();
        // Drops the text of the previous syntax element, which would otherwise be joined to this
        // one's.
        Text.clear();
        State = static_cast<std::uint8_t>(text);
    } else if (name == "remark") {
        // The delimiters are attributes, so the remark is finished at its start tag and State
        // remains stSyntax.
        if (State != stSyntax) Refuse();
        ReadRemark(attrs);
    }
}

void TLdfParser::endElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const)
{
    const std::string name = platform::LowerCase(XmlToUtf8(localname));
    if (const int section = SectionState(name); section >= 0) {
        // The closing section must be the open one, with its codes or text elements already
        // closed.
        if (State != section) Refuse();
        State = stOutside;
    } else if (name == "g") {
        // Closing a group sets stGCode again, so a code that held groups passes this test as well.
        if (State != stGCode || !GCodeBuilder) Refuse();
        // A code without a number is dropped; what its postproc set stays.
        if (GCodeBuilder->Descriptor->Number != -1) LangDef->GCodes.push_back(std::move(GCodeBuilder->Descriptor));
        GCodeBuilder.reset();
        State = stGCodes;
    } else if (name == "m") {
        if (State != stMCode || !MCode) Refuse();
        // As with G-codes, an M-code that never got a number is not listed, though its entry in
        // the post-processor table remains.
        if (MCode->Number != -1) LangDef->MCodes.push_back(std::move(MCode));
        MCode.reset();
        State = stMCodes;
    } else if (name == "kwrd") {
        if (State != stKeywordSet || !KeywordSet) Refuse();
        // The move leaves KeywordSet null until the next start tag makes a new one.
        LangDef->KeywordSets.push_back(std::move(KeywordSet));
        State = stKeywords;
    } else if (name == "case") {
        // State is not compared here: when a group nested in this case has just closed, State is
        // stGCode and not stCase.
        if (!GCodeBuilder) Refuse();
        GCodeBuilder->EndCase();
        State = stGroup;
    } else if (name == "group") {
        if (!GCodeBuilder) Refuse();
        GCodeBuilder->EndGroup();
        // Also inside a case: a case admits the same children as a code.
        State = stGCode;
    } else if (const int text = SyntaxTextState(name); text >= 0) {
        // Text is applied only when its own element closes; ApplySyntaxText picks the field by
        // State, so State may change only afterwards.
        if (State != text) Refuse();
        ApplySyntaxText();
        State = stSyntax;
    }
}

void TLdfParser::characters(const XMLCh* const chars, const XMLSize_t length)
{
    // An element's text may come in several pieces (around entity references).
    if (State >= stFirstSyntaxText && State <= stLastSyntaxText) Text += XmlToUtf8(chars, length);
}

void TLdfParser::ApplySyntaxText()
{
    // An element without text keeps the default.
    if (Text.empty()) return;
    // The labels below are 10 plus the position in SyntaxTextElements: "default_feed" is element
    // 9, hence case 19. Moving or inserting a name in the table shifts the labels after it.
    TLangDefFile& lang = *LangDef;
    switch (State) {
    case 10: lang.SetBlock(ToProgramText(Text)); break;
    case 11: lang.MinBlockNumber = ToProgramText(Text); break;
    case 12: lang.MaxBlockNumber = ToProgramText(Text); break;
    case 13: lang.MacroCall = ToProgramText(Text); break;
    case 14: lang.ModalCall = ToProgramText(Text); break;
    case 15: lang.SetMacro(ToProgramText(Text)); break;
    case 16: lang.ProgStart = ToProgramText(Text); break;
    case 17: lang.ProgEnd = ToProgramText(Text); break;
    case 18: lang.AuxFunc = ToProgramText(Text); break;
    case 19: lang.DefaultFeed = ToDouble(Text); break;
    case 20: lang.DefaultSpindle = ToDouble(Text); break;
    case 21: lang.DecPointBefore = ToInt(Text); break;
    case 22: lang.DecPointAfter = ToInt(Text); break;
    case 23: lang.UseDecPoint = ToFlag(Text); break;
    case 24:
        lang.CaseSens = ToFlag(Text);
        // Keywords already read are folded to lower case now, and StartKeywordSet folds those that
        // follow. With "no", the keywords section may thus stand before or after this element.
        if (!lang.CaseSens) lang.KeywordTree.Apply([](const std::string& w) { return platform::LowerCase(w); });
        break;
    case 25: lang.AddSpaces = ToFlag(Text); break;
    case 26: lang.ModalCodes = ToFlag(Text); break;
    case 27: lang.ModalAddresses = ToFlag(Text); break;
    default: break;
    }
}

void TLdfParser::StartGCode(const Attributes& attrs)
{
    // A fresh builder for each code; it owns the descriptor until the end tag moves it into the
    // model.
    GCodeBuilder = std::make_unique<TGCodeBuilder>();
    TGCodeDescriptor& code = *GCodeBuilder->Descriptor;
    // The code word takes the id and ext read before postproc, as the builder writes them.
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "id") {
            code.Number = ToInt16(value);
        } else if (name == "ext") {
            code.Ext = ToInt16(value);
        } else if (name == "name") {
            code.Name = value;
        } else if (name == "postproc") {
            code.Function = ToFunction(value);
            // ToFunction has checked the range, so the value can index the table. When several
            // codes name the same function, the last one read supplies the code word.
            LangDef->PostProcessor.Elements[static_cast<std::size_t>(code.Function)].Code = GCodeWord(code);
        } else if (name == "button") {
            ReadPicture(false, value, code.ButtonFile, code.ButtonIndex, false);
        } else if (name == "image") {
            // Only here does a picture of the wrong size give the general format message; the
            // other callers of ReadPicture pass on the picture list's own message.
            ReadPicture(true, value, code.ImageFile, code.ImageIndex, true);
        }
    });
}

void TLdfParser::StartMCode(const Attributes& attrs)
{
    MCode = std::make_unique<TMCodeDescriptor>();
    TMCodeDescriptor& code = *MCode;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "id") {
            code.Number = ToInt16(value);
        } else if (name == "name") {
            code.Name = value;
        } else if (name == "postproc") {
            code.Function = ToFunction(value);
            // Uses the number read so far, so id has to precede postproc: id 3 gives "M3".
            LangDef->PostProcessor.Elements[static_cast<std::size_t>(code.Function)].Code =
                "M" + std::to_string(code.Number);
        } else if (name == "button") {
            ReadPicture(false, value, code.ButtonFile, code.ButtonIndex, false);
        } else if (name == "image") {
            ReadPicture(true, value, code.ImageFile, code.ImageIndex, false);
        }
    });
}

void TLdfParser::StartKeywordSet(const Attributes& attrs)
{
    KeywordSet = std::make_unique<TKeywordSet>();
    TKeywordSet& set = *KeywordSet;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        // An element cannot repeat an attribute name, so the parts carry suffixes, such as word1,
        // spec1, word2. Only the first four letters count; the order of the parts is that of the
        // attributes, not of the suffixes.
        const std::string prefix = name.substr(0, 4);
        if (prefix == "word") {
            const std::string word = ToProgramText(value);
            set.Parts.push_back({true, word});
            // The set keeps the word's own spelling for output, while the look-up tree gets the
            // folded form when case does not matter.
            LangDef->KeywordTree.Insert(LangDef->CaseSens ? word : platform::LowerCase(word));
        } else if (prefix == "spec") {
            // Special parts stay out of the look-up tree. The part "cr" is the one GetKeywordText
            // shows as "<cr>".
            set.Parts.push_back({false, ToProgramText(value)});
        } else if (name == "button") {
            ReadPicture(false, value, set.ButtonFile, set.ButtonIndex, false);
        } else if (name == "image") {
            ReadPicture(true, value, set.ImageFile, set.ImageIndex, false);
        } else if (name == "name") {
            set.Name = value;
        }
    });
}

void TLdfParser::StartGCodeAddress(const Attributes& attrs)
{
    auto address = std::make_unique<TGCodeAddr>();
    // The enclosing code's function chooses the table entry, so the code's own postproc must have
    // been read; its start tag is complete by now.
    const int codeFunction = GCodeBuilder->Descriptor->Function;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "id") {
            // An empty id leaves the default letter; indexing the empty text would give no letter.
            // Of a longer id only the first character counts.
            if (!value.empty()) address->Letter = ToProgramText(value)[0];
        } else if (name == "name") {
            address->Name = value;
        } else if (name == "postproc") {
            // This number is stored as a value and not used as an index, so it needs no check
            // against the table size.
            address->Function = ToInt(value);
            AddMatch(codeFunction, address->Function, address->Letter);
        }
    });
    // No position is passed: the builder knows whether the code itself or a case is open.
    GCodeBuilder->AddNode(std::move(address));
}

void TLdfParser::StartMCodeAddress(const Attributes& attrs)
{
    TMCodeAddr address;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "id") {
            if (!value.empty()) address.Letter = ToProgramText(value)[0];
        } else if (name == "name") {
            address.Name = value;
        } else if (name == "postproc") {
            address.Function = ToInt(value);
            // A code without postproc has Function 0, so its matches go to entry 0.
            AddMatch(MCode->Function, address.Function, address.Letter);
        }
    });
    // M-codes have no groups or cases, so the address goes straight into a flat list.
    MCode->Addresses.push_back(std::move(address));
}

void TLdfParser::StartGroup(const Attributes& attrs)
{
    auto group = std::make_unique<TGCodeGroup>();
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "name") group->Name = value;
    });
    GCodeBuilder->AddNode(std::move(group));
}

void TLdfParser::StartCase(const Attributes& attrs)
{
    // A case without a text attribute is still added, with an empty text.
    std::string text;
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "text") text = value;
    });
    GCodeBuilder->AddCase(std::move(text));
}

void TLdfParser::ReadRemark(const Attributes& attrs)
{
    // Each delimiter is set only when its attribute is present; the other keeps its value.
    ForEachAttribute(attrs, [&](const std::string& name, const std::string& value) {
        if (name == "begin")
            LangDef->SetRemarkBegin(ToProgramText(value));
        else if (name == "end")
            LangDef->SetRemarkEnd(ToProgramText(value));
    });
}

// Matches are appended, never replaced, so an entry gathers the addresses of all codes that name
// its function, repeated ones included.
void TLdfParser::AddMatch(int codeFunction, int addressFunction, char letter)
{
    // The letter read so far: the writer puts id before postproc.
    LangDef->PostProcessor.Elements[static_cast<std::size_t>(codeFunction)].Addresses.push_back(
        {addressFunction, std::string(1, letter)});
}

void TLdfParser::ReadPicture(bool large, const std::string& value, std::string& file, int& index,
                             bool refuseWrongSize)
{
    // The model keeps the name as the file spells it; the resolved path serves only for loading
    // and the error message.
    file = Folder + value;
    // Pictures lie beside the file; names written on another system may differ in case.
    const std::string path = platform::ResolvePath(Folder, value);
    QImage image;
    if (!image.load(QString::fromStdString(path))) Fail("Cannot open file \"" + path + "\".");
    try {
        // The index is that of the list chosen by large, so an image index has no meaning in
        // Buttons.
        index = (large ? LangDef->Images : LangDef->Buttons).Add(image);
    } catch (const EInvalidOperation& e) {
        if (refuseWrongSize) Refuse();
        Fail(e.what());
    }
}

std::string TLdfParser::ToProgramText(const std::string& text)
{
    char32_t unfit = 0;
    std::string converted = platform::ToProgramText(text, &unfit);
    if (unfit != 0 && Unfit.Character == 0) Unfit = {Locator ? static_cast<long>(Locator->getLineNumber()) : 0, unfit};
    return converted;
}

std::int16_t TLdfParser::ToInt16(const std::string& text) const
{
    const int value = ToInt(text);
    // Checked before the cast, which would otherwise change the number: 40000 is refused instead
    // of becoming -25536.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        Fail("'" + text + "' is not a valid 16-bit integer value");
    return static_cast<std::int16_t>(value);
}

int TLdfParser::ToInt(const std::string& text) const { return XmlTextToInt(Locator, text); }

double TLdfParser::ToDouble(const std::string& text) const { return XmlTextToDouble(Locator, text); }

bool TLdfParser::ToFlag(const std::string& text) const
{
    // "Yes" and "NO" are accepted too; any other word, such as "1" or "true", refuses the file.
    // Refuse does not return, so no value is needed after it.
    const std::string flag = platform::LowerCase(text);
    if (flag == "yes") return true;
    if (flag == "no") return false;
    Refuse();
}

int TLdfParser::ToFunction(const std::string& text) const
{
    // The post-processor table has one entry per built-in function and no more.
    const int function = ToInt(text);
    if (function < 0 || function >= BuiltInFunctionCount) Refuse();
    return function;
}

void TLdfParser::Refuse() const { Fail("Invalid file format."); }

// Throws at the locator's present position, so that the message carries the line being read. It
// may be called only during a parse, where RunSaxParse catches the exception.
void TLdfParser::Fail(const std::string& message) const { RefuseXml(Locator, message); }
