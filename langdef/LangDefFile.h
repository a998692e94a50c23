#pragma once
// The dialect of one CNC control, as read from its language definition file:
// syntax strings, number format and flags of NC blocks, G-codes with their
// address syntax, M-codes, keyword sets with a dictionary of their words,
// pictures and the post-processor table.
//
// Consumers read the fields directly and never change them; only the reader
// (while loading) and the language-definition builder write them. Whoever
// sets VariablePrefix, Block, Macro, RemarkBegin or RemarkEnd sets its cached
// length with it (the Set... helpers below do both).
//
// The texts that go into programs (the syntax strings, the remark delimiters,
// the keyword parts and the address letters) are program text, Latin-1 one
// byte a character, converted once as the file is read; windows show them
// through platform::FromProgramText. Names and descriptions are UTF-8.
#include "langdef/BuiltInFunctions.h"
#include "langdef/GCodeDescriptor.h"
#include "langdef/ImageList.h"
#include "langdef/KeywordSet.h"
#include "langdef/MCodeDescriptor.h"
#include "langdef/PostProcessor.h"
#include "langdef/StringTree.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

using TGCodeArray = std::vector<std::unique_ptr<TGCodeDescriptor>>;
using TMCodeArray = std::vector<std::unique_ptr<TMCodeDescriptor>>;
using TKeywordArray = std::vector<std::unique_ptr<TKeywordSet>>;

class TLangDefFile {
public:
    // Reads nothing: the object holds the defaults below until Load. With an
    // empty name it stays so and serves as the empty language.
    explicit TLangDefFile(std::string fileName = {});
    ~TLangDefFile();
    TLangDefFile(TLangDefFile&&) noexcept;
    TLangDefFile& operator=(TLangDefFile&&) noexcept;
    TLangDefFile(const TLangDefFile&) = delete;
    TLangDefFile& operator=(const TLangDefFile&) = delete;

    // Reads FileName. A file that cannot be read is reported in a message box
    // (owned by owner) and leaves the object exactly as it was; false then.
    bool Load(QWidget* owner);
    // A value as the text of an NC word in the language's number format.
    std::string FormatNumber(double value) const;
    // The picture of lengths and positions in a program of the unit: the
    // language's; in inches with one decimal more, as inch controls read a
    // tenth of a thousandth of an inch where metric ones read a thousandth of
    // a millimetre (a thousandth of an inch is 0.0254 mm). Empty while
    // NumberFormat is.
    std::string LengthFormat(bool inches) const;
    // A length or position as the text of an NC word in that picture.
    std::string FormatLength(double value, bool inches) const;
    // The default feed in the unit of a drawing (units 0 millimetres, 1
    // inches); in inches a minute to a thousandth, as a user types it.
    double DefaultFeedInUnits(int units) const;
    // The parts of keyword set index as the text that goes into a program;
    // "" for an index outside KeywordSets.
    std::string GetKeywordText(int index, bool addSpaces) const;

    void SetBlock(std::string s);
    void SetMacro(std::string s);
    void SetRemarkBegin(std::string s);
    void SetRemarkEnd(std::string s);
    void SetVariablePrefix(std::string s);

    std::string FileName;
    TImageList Images{64, 64};   // pictures of codes and keyword sets
    TImageList Buttons{16, 16};  // small pictures of the same
    TPostProcessor PostProcessor;
    TGCodeArray GCodes;          // in file order
    TMCodeArray MCodes;          // in file order
    TKeywordArray KeywordSets;   // in file order
    // Every word part of every keyword set; in lower case unless CaseSens.
    TStringTree KeywordTree;

    std::string Block = "N";
    std::string MinBlockNumber = "0";
    std::string MaxBlockNumber = "65000";
    std::string MacroCall = "G65";
    std::string ModalCall = "G66";
    std::string Macro = "O";
    std::string RemarkBegin = "(";
    std::string RemarkEnd = ")";
    std::string ProgStart = "%";
    std::string ProgEnd = "M02";
    std::string AuxFunc = "B";
    // Millimetres a minute, whatever the unit of the drawing that takes it
    // (DefaultFeedInUnits).
    double DefaultFeed = 1000.0;
    double DefaultSpindle = 1000.0;
    std::string VariablePrefix = "#";   // fixed; not in the file
    std::string MstbLetters = "MSTB";   // fixed; not in the file
    int DecPointBefore = 4;
    int DecPointAfter = 3;
    int VariablePrefixLength = 1;
    bool UseDecPoint = true;   // whole numbers get a trailing '.'
    bool CaseSens = false;
    bool AddSpaces = true;
    bool ModalCodes = true;
    bool ModalAddresses = true;
    int BlockLength = 1;
    int MacroLength = 1;
    int RemarkBeginLength = 1;
    int RemarkEndLength = 1;
    // Picture format of NC numbers ("###0.###"); empty until a load succeeds,
    // and then numbers are written in the general form.
    std::string NumberFormat;
};
