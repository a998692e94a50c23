/*
 * Checks the text that FormatLangDefFile makes of a definition, by comparing it byte for byte with
 * files on disk and by building small definitions in memory and looking for exact lines. The
 * G-code tests link their node graphs by hand: the code's Nodes list owns the nodes, while Root,
 * Successors and NoCaseNext are plain pointers that give the order of writing. Two more tests
 * cover the repair of block numbers and the naming of backup files.
 */
#include "langdef/LangDefFile.h"
#include "lexwright/LdfWriter.h"
#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <memory>
#include <string>

using Lexwright::FormatLangDefFile;
using testsupport::TempDir;

namespace {

const std::string kData = TORVANE_TEST_DATA_DIR;

std::unique_ptr<TLangDefFile> Load(const std::string& path)
{
    // The script has to exist before Load runs, so that message boxes are recorded and the first
    // one can be added to the failure output.
    testsupport::MessageScript script;
    auto lang = std::make_unique<TLangDefFile>(path);
    // A failed load only marks the test as failed. The object is still returned and is never null,
    // so callers can dereference it.
    EXPECT_TRUE(lang->Load(nullptr)) << path << (script.Texts().empty() ? "" : "\n" + script.Texts().front());
    return lang;
}

// The definition that uses every element and attribute, in a folder with the
// pictures it names.
std::string EveryElementFile(const TempDir& dir)
{
    for (const char* picture : {"g01.bmp", "m03.bmp", "loop.bmp"}) {
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 170));
        image.save(QString::fromStdString(dir.File(picture)), "BMP");
    }
    return dir.Write("EveryElement.ldf", TempDir::Read(kData + "/EveryElement.ldf"));
}

// The lines of the text of one G-code written alone, without the document frame.
std::string GCodeLines(std::unique_ptr<TGCodeDescriptor> code)
{
    TLangDefFile lang("x.ldf");
    lang.GCodes.push_back(std::move(code));
    const std::string text = FormatLangDefFile(lang);
    // 11 is the length of the opening tag with its line end, 9 + 2 characters, so the result
    // starts with the indentation of the first code.
    const std::size_t begin = text.find("<g-codes>\r\n") + 11;
    return text.substr(begin, text.find("</g-codes>") - begin);
}

// Hands the node over to the code's Nodes list, which deletes it, and returns a plain pointer of
// the node's own type for filling in and linking. Being in the list does not make a node part of
// the syntax; it must also be reached from Root.
template <class Node>
Node* Add(TGCodeDescriptor& code, Node* node)
{
    code.Nodes.emplace_back(node);
    return node;
}

TGCodeAddr* Address(TGCodeDescriptor& code, char letter)
{
    auto* address = Add(code, new TGCodeAddr);
    address->Letter = letter;
    return address;
}

} // namespace

TEST(LdfWriter, NewDocumentGivesTheGoldenFile)
{
    // Nothing is loaded into this object, so the golden file pins its default values as well as
    // the document frame.
    EXPECT_EQ(FormatLangDefFile(TLangDefFile("untitled.ldf")), TempDir::Read(kData + "/Empty.ldf"));
}

TEST(LdfWriter, BundledDefinitionRoundTripsByteForByte)
{
    const std::string path = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";
    EXPECT_EQ(FormatLangDefFile(*Load(path)), TempDir::Read(path));
}

TEST(LdfWriter, EveryElementRoundTripsByteForByte)
{
    TempDir dir;
    const std::string path = EveryElementFile(dir);
    const auto lang = Load(path);
    ASSERT_EQ(lang->GCodes.size(), 5u);
    const std::string written = FormatLangDefFile(*lang);
    EXPECT_EQ(written, TempDir::Read(path));

    // And what was written reads back to the same values.
    const auto again = Load(dir.Write("again.ldf", written));
    // These texts hold characters that XML has to escape, so they come back unchanged only if
    // writing and reading agree on the escapes.
    EXPECT_EQ(again->GCodes[1]->Name, "Feed & <speed> \"fast\"");
    EXPECT_EQ(again->ProgStart, "%<start>");
    EXPECT_EQ(again->KeywordSets[4]->Parts[0].Text, "<=");
    EXPECT_EQ(FormatLangDefFile(*again), written);
}

TEST(LdfWriter, EveryLineEndsInCrLfAndTheLastIsTheBodyEnd)
{
    const std::string text = FormatLangDefFile(TLangDefFile("untitled.ldf"));
    // On a text shorter than 9 characters, size() - 9 would wrap around and substr would throw.
    ASSERT_GE(text.size(), 9u);
    EXPECT_EQ(text.substr(text.size() - 9), "</body>\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_EQ(text[i - 1], '\r') << "at " << i;
        }
    }
}

TEST(LdfWriter, CodeAttributesAreWrittenOnlyWhenSetAndInTheirOrder)
{
    auto bare = std::make_unique<TGCodeDescriptor>();
    // The number 0 is written like any other, while attributes left at their defaults are omitted.
    // A code without nodes becomes a single self-closing element.
    bare->Number = 0;
    EXPECT_EQ(GCodeLines(std::move(bare)), "  <g id=\"0\"/>\r\n");

    auto full = std::make_unique<TGCodeDescriptor>();
    full->Number = 17;
    full->Ext = 1;
    full->Name = "Plane";
    full->Function = 3;
    // Only the file name goes into the attribute; the folder is dropped.
    full->ImageFile = "/some/folder/plane.bmp";
    full->ButtonFile = "/some/folder/button.bmp";   // never written
    EXPECT_EQ(GCodeLines(std::move(full)),
              "  <g id=\"17\" ext=\"1\" name=\"Plane\" postproc=\"3\" image=\"plane.bmp\"/>\r\n");
}

// A group with two cases of one address each, followed by one more address.
TEST(LdfWriter, GroupCasesAndTheirChainsAreIndentedOneAndTwoLevelsDeeper)
{
    auto code = std::make_unique<TGCodeDescriptor>();
    code->Number = 2;
    TGCodeDescriptor& c = *code;
    auto* group = Add(c, new TGCodeGroup);
    group->Name = "Arc";
    group->CaseTexts = {"Radius", ""};
    auto* join = Add(c, new TGCodeNode(nkJoin));
    TGCodeAddr* r = Address(c, 'R');
    TGCodeAddr* i = Address(c, 'I');
    TGCodeAddr* f = Address(c, 'F');
    f->Function = 12;
    c.Root = group;
    // Successors run parallel to CaseTexts: "Radius" starts at R and the case with the empty text
    // at I.
    group->Successors = {r, i};
    // Both chains meet in the join node, which writes nothing itself but marks where a case stops.
    // That is why F appears once, behind the group, and not inside each case.
    r->Successors = {join};
    i->Successors = {join};
    join->Successors = {f};
    EXPECT_EQ(GCodeLines(std::move(code)), "  <g id=\"2\">\r\n"
                                           "    <group name=\"Arc\">\r\n"
                                           "      <case text=\"Radius\">\r\n"
                                           "        <addr id=\"R\"/>\r\n"
                                           "      </case>\r\n"
                                           "      <case>\r\n"
                                           "        <addr id=\"I\"/>\r\n"
                                           "      </case>\r\n"
                                           "    </group>\r\n"
                                           "    <addr id=\"F\" postproc=\"12\"/>\r\n"
                                           "  </g>\r\n");
}

TEST(LdfWriter, GroupWithoutCasesGoesOnAfterItsJoinNode)
{
    auto code = std::make_unique<TGCodeDescriptor>();
    code->Number = 4;
    TGCodeDescriptor& c = *code;
    auto* group = Add(c, new TGCodeGroup);
    auto* join = Add(c, new TGCodeNode(nkJoin));
    TGCodeAddr* x = Address(c, 'X');
    c.Root = group;
    // With no cases there is no chain that leads to the join node, so NoCaseNext points there. The
    // group still gets its opening and closing tags, and X follows them.
    group->NoCaseNext = join;
    join->Successors = {x};
    EXPECT_EQ(GCodeLines(std::move(code)), "  <g id=\"4\">\r\n"
                                           "    <group>\r\n"
                                           "    </group>\r\n"
                                           "    <addr id=\"X\"/>\r\n"
                                           "  </g>\r\n");
}

TEST(LdfWriter, KeywordPartsAreNumberedPerKindAndMCodesCloseTheirAddresses)
{
    TLangDefFile lang("x.ldf");
    auto set = std::make_unique<TKeywordSet>();
    // The flag picks the attribute, true for word and false for spec, and each kind counts for
    // itself: IF is word1, cond spec1, the empty text word2 and cr spec2. An empty word is still
    // written, so the numbering keeps its place.
    set->Parts = {{true, "IF"}, {false, "cond"}, {true, ""}, {false, "cr"}};
    lang.KeywordSets.push_back(std::move(set));
    auto m = std::make_unique<TMCodeDescriptor>();
    m->Number = 6;
    m->Addresses.push_back({'T', "Tool", 1});
    // An empty name and a function of 0 are left out, so only the id remains.
    m->Addresses.push_back({'H', "", 0});
    lang.MCodes.push_back(std::move(m));
    const std::string text = FormatLangDefFile(lang);
    EXPECT_NE(text.find("  <kwrd word1=\"IF\" spec1=\"cond\" word2=\"\" spec2=\"cr\"/>\r\n"), std::string::npos);
    EXPECT_NE(text.find("  <m id=\"6\">\r\n    <addr id=\"T\" name=\"Tool\" postproc=\"1\"/>\r\n"
                        "    <addr id=\"H\"/>\r\n  </m>\r\n"),
              std::string::npos);
}

TEST(LdfWriter, ModalAddressesFollowTheirOwnFlag)
{
    TLangDefFile lang("x.ldf");
    // The two flags differ on purpose: if one value were used for both elements, the test would
    // fail.
    lang.ModalCodes = true;
    lang.ModalAddresses = false;
    const std::string text = FormatLangDefFile(lang);
    EXPECT_NE(text.find("  <modal_codes>yes</modal_codes>\r\n  <modal_addresses>no</modal_addresses>\r\n"),
              std::string::npos);
}

TEST(LdfWriter, NumbersAreWrittenWithAPointWhateverTheLocale)
{
    TLangDefFile lang("x.ldf");
    lang.DefaultFeed = 1250.5;
    // The exponent is expected with a capital E and without a plus sign.
    lang.DefaultSpindle = 1e20;
    const std::string text = FormatLangDefFile(lang);
    EXPECT_NE(text.find("<default_feed>1250.5</default_feed>"), std::string::npos);
    EXPECT_NE(text.find("<default_spindle>1E20</default_spindle>"), std::string::npos);
}

TEST(LdfWriter, BlockNumbersAreRepairedBeforeWriting)
{
    struct Case {
        const char* min;
        const char* max;
        bool minRepaired;
        bool maxRepaired;
        const char* minAfter;
        const char* maxAfter;
    };
    // A minimum below 0 becomes 1, and a maximum below the minimum becomes 65535; equal values are
    // left alone. The minimum is repaired first: with -5 and 0 it becomes 1, and 0 is then too
    // small for a maximum. Only leading digits count, so "12abc" reads as 12 and a maximum of 11
    // is replaced, while texts that need no repair stay as typed.
    const Case cases[] = {
        {"-5", "10", true, false, "1", "10"},
        {"20", "10", false, true, "20", "65535"},
        {"10", "10", false, false, "10", "10"},
        {"-5", "0", true, true, "1", "65535"},
        {"abc", "", false, false, "abc", ""},   // no digits reads as 0
        {"12abc", "11", false, true, "12abc", "65535"},
    };
    for (const Case& c : cases) {
        TLangDefFile lang("x.ldf");
        lang.MinBlockNumber = c.min;
        lang.MaxBlockNumber = c.max;
        // The repair changes the definition in place and reports which of the two values it
        // replaced.
        const Lexwright::TBlockNumberRepair repair = Lexwright::RepairBlockNumbers(lang);
        EXPECT_EQ(repair.Minimum, c.minRepaired) << c.min << " " << c.max;
        EXPECT_EQ(repair.Maximum, c.maxRepaired) << c.min << " " << c.max;
        EXPECT_EQ(lang.MinBlockNumber, c.minAfter);
        EXPECT_EQ(lang.MaxBlockNumber, c.maxAfter);
    }
}

TEST(LdfWriter, BackupNameReplacesTheExtension)
{
    // A tilde goes in front of the extension and its last character is dropped: ldf gives ~ld. An
    // extension of one letter, or none, leaves just the tilde.
    EXPECT_EQ(Lexwright::BackupFileName("/a/b/Iso.ldf"), "/a/b/Iso.~ld");
    EXPECT_EQ(Lexwright::BackupFileName("/a/b/Iso.xml"), "/a/b/Iso.~xm");
    EXPECT_EQ(Lexwright::BackupFileName("/a/b/Iso"), "/a/b/Iso.~");
    EXPECT_EQ(Lexwright::BackupFileName("/a/b.c/Iso.x"), "/a/b.c/Iso.~");
}
