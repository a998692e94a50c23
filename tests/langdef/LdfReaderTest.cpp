#include "langdef/LangDefFile.h"
#include "tests/langdef/LdfTestFiles.h"

#include "platform/MessageService.h"

#include <QImage>

#include <functional>

#include <gtest/gtest.h>

using namespace ldftest;

namespace {

// Each test gets a fixture of its own and with it a fresh folder. Several loads within one test
// use the same name, test.ldf, so picture files and expected messages can be named through dir.
class LdfReader : public testing::Test {
protected:
    Loaded Load(const std::string& content) { return LoadText(dir, Document(content)); }
    testsupport::TempDir dir;
};

// Spells the addresses of a table entry as letter and function number, each followed by a blank: X
// with 1 and Y with 2 become "X1 Y2 ". Order and count are thus compared in one go.
std::string Letters(const TPostProcElement& entry)
{
    std::string s;
    for (const auto& m : entry.Addresses) s += m.Letter + std::to_string(m.Function) + " ";
    return s;
}

} // namespace

TEST_F(LdfReader, MinimalFileLoadsWithEveryDefault)
{
    // This text bypasses Document, so the body is really empty.
    const Loaded r = LoadText(dir, "<?xml version=\"1.0\"?>\r\n<!DOCTYPE LDF>\r\n<body>\r\n</body>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    const TLangDefFile& lang = *r.lang;
    EXPECT_EQ(lang.Block, "N");
    EXPECT_EQ(lang.MaxBlockNumber, "65000");
    EXPECT_EQ(lang.ProgEnd, "M02");
    EXPECT_EQ(lang.RemarkBegin, "(");
    EXPECT_EQ(lang.DecPointBefore, 4);
    EXPECT_TRUE(lang.UseDecPoint);
    EXPECT_FALSE(lang.CaseSens);
    EXPECT_TRUE(lang.GCodes.empty());
    // Without a syntax section the load still builds the format, here from the default digits 4
    // and 3. An object that has not loaded has an empty one.
    EXPECT_EQ(lang.NumberFormat, "###0.###");
    EXPECT_EQ(lang.FileName, dir.File("test.ldf"));
}

TEST_F(LdfReader, SyntaxSectionSetsEveryField)
{
    // The values differ from the defaults, so a field that is not read shows up. The flags also
    // come as "YES" and "No", since their case does not matter, and the spindle speed is written
    // with an exponent.
    const Loaded r = Load(
        "<syntax>\r\n"
        "  <prog_start>%%</prog_start>\r\n  <prog_end>M30</prog_end>\r\n  <aux_func>A</aux_func>\r\n"
        "  <default_feed>250.5</default_feed>\r\n  <default_spindle>1e4</default_spindle>\r\n"
        "  <block>BL</block>\r\n  <min_block_number>10</min_block_number>\r\n"
        "  <max_block_number>9999</max_block_number>\r\n  <macro_call>M98</macro_call>\r\n"
        "  <modal_call>G166</modal_call>\r\n  <macro>PRG</macro>\r\n  <remark begin=\"/*\" end=\"\"/>\r\n"
        "  <dec_point_before>2</dec_point_before>\r\n  <dec_point_after>1</dec_point_after>\r\n"
        "  <use_dec_point>no</use_dec_point>\r\n  <case_sens>YES</case_sens>\r\n"
        "  <add_spaces>No</add_spaces>\r\n  <modal_codes>no</modal_codes>\r\n"
        "  <modal_addresses>no</modal_addresses>\r\n"
        "</syntax>\r\n");
    // The message of a failed load is printed if there is one; the check for an empty list keeps
    // the index valid on success.
    ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0].text);
    const TLangDefFile& lang = *r.lang;
    EXPECT_EQ(lang.ProgStart, "%%");
    EXPECT_EQ(lang.ProgEnd, "M30");
    EXPECT_EQ(lang.AuxFunc, "A");
    EXPECT_EQ(lang.DefaultFeed, 250.5);
    EXPECT_EQ(lang.DefaultSpindle, 10000.0);
    EXPECT_EQ(lang.Block, "BL");
    EXPECT_EQ(lang.BlockLength, 2);
    EXPECT_EQ(lang.MinBlockNumber, "10");
    EXPECT_EQ(lang.MaxBlockNumber, "9999");
    EXPECT_EQ(lang.MacroCall, "M98");
    EXPECT_EQ(lang.ModalCall, "G166");
    EXPECT_EQ(lang.Macro, "PRG");
    EXPECT_EQ(lang.MacroLength, 3);
    EXPECT_EQ(lang.RemarkBegin, "/*");
    EXPECT_EQ(lang.RemarkBeginLength, 2);
    // An empty attribute does replace the default ")", unlike an element without text, which
    // leaves its field alone.
    EXPECT_EQ(lang.RemarkEnd, "");
    EXPECT_EQ(lang.RemarkEndLength, 0);
    EXPECT_EQ(lang.DecPointBefore, 2);
    EXPECT_EQ(lang.DecPointAfter, 1);
    EXPECT_FALSE(lang.UseDecPoint);
    EXPECT_TRUE(lang.CaseSens);
    EXPECT_FALSE(lang.AddSpaces);
    EXPECT_FALSE(lang.ModalCodes);
    EXPECT_FALSE(lang.ModalAddresses);
    EXPECT_EQ(lang.NumberFormat, "#0.#");
}

TEST_F(LdfReader, EmptyTextElementsKeepTheDefaults)
{
    // An element without text sets nothing. For the flag this also means that the missing text is
    // not refused, although text other than yes or no would be.
    const Loaded r = Load("<syntax>\r\n<block></block>\r\n<use_dec_point/>\r\n<macro_call></macro_call>\r\n</syntax>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lang->Block, "N");
    EXPECT_TRUE(r.lang->UseDecPoint);
    EXPECT_EQ(r.lang->MacroCall, "G65");
}

TEST_F(LdfReader, TextAroundEntityReferencesIsJoined)
{
    // The references &#78; and &#101; stand for "N" and "e". The text has to be put together
    // before it is used: the flag judged piece by piece would begin with "y", which is neither yes
    // nor no.
    const Loaded r = Load("<syntax>\r\n<prog_start>%&amp;&lt;x</prog_start>\r\n<block>&#78;B</block>\r\n"
                          "<use_dec_point>y&#101;s</use_dec_point>\r\n</syntax>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lang->ProgStart, "%&<x");
    EXPECT_EQ(r.lang->Block, "NB");
    EXPECT_EQ(r.lang->BlockLength, 2);
}

TEST_F(LdfReader, NamesAreMatchedWithoutRegardToCase)
{
    // Elements and attributes are found in whatever case they are written, but values such as "K"
    // and "X" keep theirs.
    const Loaded r = Load("<SYNTAX>\r\n<Block>K</Block>\r\n<REMARK Begin=\"[\" END=\"]\"/>\r\n</SYNTAX>\r\n"
                          "<G-Codes>\r\n<G ID=\"1\" PostProc=\"2\"><Addr Id=\"X\" POSTPROC=\"1\"/></G>\r\n</G-Codes>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lang->Block, "K");
    EXPECT_EQ(r.lang->RemarkBegin, "[");
    EXPECT_EQ(r.lang->RemarkEnd, "]");
    ASSERT_EQ(r.lang->GCodes.size(), 1u);
    EXPECT_EQ(r.lang->PostProcessor.Elements[2].Code, "G1");
    EXPECT_EQ(Letters(r.lang->PostProcessor.Elements[2]), "X1 ");
}

TEST_F(LdfReader, PostProcessorTableTakesCodeWordsAndAddressLetters)
{
    // The order of attributes matters here. Code 17 has ext before postproc, so entry 18 gets
    // "G17.1"; code 18 has them the other way round, and entry 19 is filled before the extension
    // is known. The address "Yaw" counts by its first letter, and E, which has no postproc, gets a
    // node but no place in the table.
    const Loaded r = Load("<g-codes>\r\n"
                          "  <g id=\"17\" ext=\"1\" name=\"Plane\" postproc=\"18\"/>\r\n"
                          "  <g id=\"1\" postproc=\"2\">\r\n"
                          "    <addr id=\"X\" postproc=\"1\"/>\r\n    <addr id=\"Yaw\" name=\"y\" postproc=\"2\"/>\r\n"
                          "    <addr id=\"F\" postproc=\"6\"/>\r\n    <addr id=\"E\"/>\r\n"
                          "  </g>\r\n"
                          "  <g id=\"18\" postproc=\"19\" ext=\"2\"/>\r\n"
                          "  <g id=\"5\"><addr id=\"Q\" postproc=\"3\"/></g>\r\n"
                          "</g-codes>\r\n"
                          "<m-codes>\r\n"
                          "  <m id=\"3\" name=\"Spindle\" postproc=\"12\"><addr id=\"S\" postproc=\"1\"/></m>\r\n"
                          "</m-codes>\r\n");
    ASSERT_TRUE(r.ok);
    const TPostProcessor& pp = r.lang->PostProcessor;
    EXPECT_EQ(pp.Elements[18].Code, "G17.1");
    EXPECT_EQ(pp.Elements[2].Code, "G1");
    EXPECT_EQ(Letters(pp.Elements[2]), "X1 Y2 F6 ");
    // postproc before ext: the code word has no extension yet.
    EXPECT_EQ(pp.Elements[19].Code, "G18");
    // An address under a code without a function goes to entry 0.
    EXPECT_EQ(Letters(pp.Elements[0]), "Q3 ");
    EXPECT_EQ(pp.Elements[12].Code, "M3");
    EXPECT_EQ(Letters(pp.Elements[12]), "S1 ");
    // The table is indexed by function, not by code number, so G5 without a function leaves entry
    // 5 empty.
    EXPECT_TRUE(pp.Elements[5].Code.empty());

    ASSERT_EQ(r.lang->GCodes.size(), 4u);
    const TGCodeDescriptor& g17 = *r.lang->GCodes[0];
    EXPECT_EQ(g17.Number, 17);
    EXPECT_EQ(g17.Ext, 1);
    EXPECT_EQ(g17.Name, "Plane");
    EXPECT_EQ(g17.Function, 18);
    // A code without addresses is kept, but has no root to start a walk from.
    EXPECT_EQ(g17.Root, nullptr);
    const TGCodeDescriptor& g1 = *r.lang->GCodes[1];
    // All four addresses become nodes, E included, although only three reached the table.
    ASSERT_EQ(g1.Nodes.size(), 4u);
    const auto* y = static_cast<const TGCodeAddr*>(g1.Nodes[1].get());
    EXPECT_EQ(y->Letter, 'Y');
    EXPECT_EQ(y->Name, "y");
    EXPECT_EQ(y->Function, 2);
    ASSERT_EQ(r.lang->MCodes.size(), 1u);
    const TMCodeDescriptor& m3 = *r.lang->MCodes[0];
    EXPECT_EQ(m3.Name, "Spindle");
    ASSERT_EQ(m3.Addresses.size(), 1u);
    EXPECT_EQ(m3.Addresses[0].Letter, 'S');
    EXPECT_EQ(m3.Addresses[0].Function, 1);
}

TEST_F(LdfReader, AddressGraphFollowsTheNestingOfGroupsAndCases)
{
    // The third case is empty and carries an attribute the reader does not know; it must still
    // count as a case and keep its text.
    const Loaded r = Load("<g-codes>\r\n"
                          "  <g id=\"2\" postproc=\"3\">\r\n"
                          "    <addr id=\"X\"/>\r\n"
                          "    <group name=\"Arc\">\r\n"
                          "      <case text=\"Radius\">\r\n        <addr id=\"R\"/>\r\n      </case>\r\n"
                          "      <case text=\"Center\">\r\n        <addr id=\"I\"/>\r\n        <addr id=\"J\"/>\r\n"
                          "      </case>\r\n"
                          "      <case text=\"dummy\" text2=\"x\"></case>\r\n"
                          "    </group>\r\n"
                          "    <addr id=\"F\"/>\r\n"
                          "  </g>\r\n"
                          "</g-codes>\r\n");
    ASSERT_TRUE(r.ok);
    const TGCodeDescriptor& code = *r.lang->GCodes[0];
    std::string order;
    // These addresses have no name attribute, so the text is made from their letters instead of
    // their names.
    for (const auto& node : code.Nodes)
        order += node->Kind == nkAddress ? std::string(1, static_cast<const TGCodeAddr*>(node.get())->Letter)
                                         : node->Kind == nkGroup ? node->Name : "+";
    EXPECT_EQ(order, "XArcRIJ+F");
    const TGCodeNode* group = code.Nodes[1].get();
    const TGCodeNode* join = code.Nodes[5].get();
    EXPECT_EQ(code.Root, code.Nodes[0].get());
    // The empty third case leads straight to the join node, and its link stays in third place to
    // match the case texts. The cast only makes the pointer types equal for the comparison.
    EXPECT_EQ(group->Successors, (std::vector<TGCodeNode*>{code.Nodes[2].get(), code.Nodes[3].get(),
                                                          const_cast<TGCodeNode*>(join)}));
    EXPECT_EQ(static_cast<const TGCodeGroup*>(group)->CaseTexts, (TStrArray{"Radius", "Center", "dummy"}));
    EXPECT_EQ(join->Successors, (std::vector<TGCodeNode*>{code.Nodes[6].get()}));
}

TEST_F(LdfReader, KeywordPartsAndDictionary)
{
    // The number after "word" or "spec" need not run on without gaps: WORD7 directly follows spec2
    // and becomes the fifth part. The second element has no attributes and still makes a set.
    const Loaded r = Load("<keywords>\r\n"
                          "  <kwrd name=\"Loop\" word1=\"WHILE\" spec1=\"[cond]\" word2=\"Do\" spec2=\"cr\" WORD7=\"End\"/>\r\n"
                          "  <kwrd/>\r\n"
                          "</keywords>\r\n");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.lang->KeywordSets.size(), 2u);
    const TKeywordSet& loop = *r.lang->KeywordSets[0];
    EXPECT_EQ(loop.Name, "Loop");
    ASSERT_EQ(loop.Parts.size(), 5u);
    EXPECT_TRUE(loop.Parts[0].IsWord);
    EXPECT_EQ(loop.Parts[0].Text, "WHILE");
    EXPECT_FALSE(loop.Parts[1].IsWord);
    EXPECT_EQ(loop.Parts[1].Text, "[cond]");
    EXPECT_TRUE(loop.Parts[4].IsWord);
    EXPECT_EQ(loop.Parts[4].Text, "End");
    // The language is not case-sensitive by default, so the dictionary holds the words in lower
    // case while the parts keep their spelling. A spec part such as "[cond]" does not enter the
    // dictionary.
    EXPECT_TRUE(r.lang->KeywordTree.Find("while"));
    EXPECT_TRUE(r.lang->KeywordTree.Find("do"));
    EXPECT_TRUE(r.lang->KeywordTree.Find("end"));
    EXPECT_FALSE(r.lang->KeywordTree.Find("WHILE"));
    EXPECT_FALSE(r.lang->KeywordTree.Find("[cond]"));
    EXPECT_EQ(r.lang->GetKeywordText(0, true), "WHILE [cond] Do <cr> End ");
}

// Every text the definition puts into programs is read as program text: a
// Latin-1 character becomes its one byte, a character beyond Latin-1 becomes
// '?' with one message for the first.
TEST_F(LdfReader, EveryProgramTextFieldIsReadAsLatin1)
{
    // In each body "@" stands for the character; value gives the field as read.
    struct Field {
        // One row per field: the label for failure output, the fragment, a function that fetches
        // the result, and the expected text with "@" in the same role as in the body.
        const char* name;
        const char* body;
        std::function<std::string(const TLangDefFile&)> value;
        const char* expected;
    };
    // Valid only for address nodes, since the cast is unchecked; the row that uses it has an
    // address as its root.
    const auto letterOf = [](const TGCodeNode* node) {
        return std::string(1, static_cast<const TGCodeAddr*>(node)->Letter);
    };
    const Field fields[] = {
        {"remark begin", "<syntax><remark begin=\"(@\" end=\")\"/></syntax>",
         [](const TLangDefFile& l) { return l.RemarkBegin; }, "(@"},
        {"remark end", "<syntax><remark begin=\"(\" end=\"@)\"/></syntax>",
         [](const TLangDefFile& l) { return l.RemarkEnd; }, "@)"},
        {"block", "<syntax><block>@</block></syntax>", [](const TLangDefFile& l) { return l.Block; }, "@"},
        {"min block number", "<syntax><min_block_number>1@</min_block_number></syntax>",
         [](const TLangDefFile& l) { return l.MinBlockNumber; }, "1@"},
        {"max block number", "<syntax><max_block_number>9@</max_block_number></syntax>",
         [](const TLangDefFile& l) { return l.MaxBlockNumber; }, "9@"},
        {"macro call", "<syntax><macro_call>G65@</macro_call></syntax>",
         [](const TLangDefFile& l) { return l.MacroCall; }, "G65@"},
        {"modal call", "<syntax><modal_call>G66@</modal_call></syntax>",
         [](const TLangDefFile& l) { return l.ModalCall; }, "G66@"},
        {"macro", "<syntax><macro>@</macro></syntax>", [](const TLangDefFile& l) { return l.Macro; }, "@"},
        {"program start", "<syntax><prog_start>%@</prog_start></syntax>",
         [](const TLangDefFile& l) { return l.ProgStart; }, "%@"},
        {"program end", "<syntax><prog_end>M30@</prog_end></syntax>",
         [](const TLangDefFile& l) { return l.ProgEnd; }, "M30@"},
        {"auxiliary function", "<syntax><aux_func>@</aux_func></syntax>",
         [](const TLangDefFile& l) { return l.AuxFunc; }, "@"},
        {"G address letter", "<g-codes><g id=\"1\" postproc=\"2\"><addr id=\"@\" postproc=\"1\"/></g></g-codes>",
         [&](const TLangDefFile& l) {
             // The letter is stored twice, in the node and in the post-processor entry, and both
             // have to be converted. The expected "@ @1 " therefore holds the character two times.
             return letterOf(l.GCodes[0]->Root) + " " + Letters(l.PostProcessor.Elements[bfLinearInterpolation]);
         },
         "@ @1 "},
        {"M address letter", "<m-codes><m id=\"3\" postproc=\"12\"><addr id=\"@\" postproc=\"1\"/></m></m-codes>",
         [](const TLangDefFile& l) {
             return std::string(1, l.MCodes[0]->Addresses[0].Letter) + " " +
                    Letters(l.PostProcessor.Elements[bfSpindleCW]);
         },
         "@ @1 "},
        {"keyword word", "<keywords><kwrd name=\"k\" word1=\"W@\"/></keywords>",
         [](const TLangDefFile& l) { return l.KeywordSets[0]->Parts[0].Text; }, "W@"},
        {"keyword part", "<keywords><kwrd name=\"k\" word1=\"W\" spec1=\"[@]\"/></keywords>",
         [](const TLangDefFile& l) { return l.KeywordSets[0]->Parts[1].Text; }, "[@]"},
    };
    // Puts the character in place of each "@". The search goes on behind the inserted bytes, so "@
    // @1 " with "?" becomes "? ?1 ".
    const auto with = [](std::string text, const std::string& character) {
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + character.size()))
            text.replace(at, 1, character);
        return text;
    };
    for (const Field& field : fields) {
        // Names the field in each failure reported from this pass of the loop.
        SCOPED_TRACE(field.name);
        // U+00E4 is one byte of program text.
        Loaded r = Load(with(field.body, "\xC3\xA4") + "\r\n");
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.messages.empty());
        // The file holds the character as the two UTF-8 bytes C3 A4; the field must hold the
        // single byte E4.
        EXPECT_EQ(field.value(*r.lang), with(field.expected, "\xE4"));

        // U+03A9 is none: '?' in its place, and the reader says so.
        r = Load(with(field.body, "\xCE\xA9") + "\r\n");
        // A character that does not fit is only a warning: the load succeeds and the language can
        // be used.
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(field.value(*r.lang), with(field.expected, "?"));
        // Exactly one message is wanted. The address rows store the letter in two places and must
        // not report it twice.
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].text, "Line 5 of " + dir.File("test.ldf") +
                                          " holds '\xCE\xA9' (U+03A9), which program text cannot hold: it holds "
                                          "Latin-1 characters only. It is read as '?'.");
        // The mask leaves only the icon bits, so the test says nothing about the buttons of the
        // box.
        EXPECT_EQ(r.messages[0].flags & platform::MB_ICONMASK, platform::MB_ICONWARNING);
    }
}

TEST_F(LdfReader, NamesStayAsWrittenBesideProgramText)
{
    // The literals are split before "e" because a hexadecimal escape takes every hex digit that
    // follows; "\x9Fe" would be read as one escape.
    Loaded r = Load("<syntax><remark begin=\"(\xC3\xA4\" end=\"\xC3\xB6)\"/><block>\xC3\x91</block></syntax>\r\n"
                    "<g-codes><g id=\"1\" name=\"Ger\xC3\xA4t\" postproc=\"2\"><addr id=\"\xC3\x84\" postproc=\"1\"/></g></g-codes>\r\n"
                    "<keywords><kwrd name=\"Gr\xC3\xB6\xC3\x9F" "e\" word1=\"SOLANGE\" spec1=\"gr\xC3\xB6\xC3\x9F" "er\"/></keywords>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    // Lengths count the bytes of program text.
    EXPECT_EQ(r.lang->BlockLength, 1);
    // An opening bracket and one Latin-1 byte make 2; counted in UTF-8 it would be 3.
    EXPECT_EQ(r.lang->RemarkBeginLength, 2);
    // Names keep their UTF-8 bytes, whereas the block and remark texts in the same file are
    // converted.
    EXPECT_EQ(r.lang->GCodes[0]->Name, "Ger\xC3\xA4t");
    EXPECT_EQ(r.lang->KeywordSets[0]->Name, "Gr\xC3\xB6\xC3\x9F" "e");

    // Beyond Latin-1: one message for the first character of all.
    r = Load("<keywords>\r\n"
             "  <kwrd name=\"\xCE\xA9\" word1=\"\xCE\xA9MEGA\" spec1=\"\xE2\x82\xAC\"/>\r\n"
             "</keywords>\r\n");
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Line 6 of " + dir.File("test.ldf") +
                                      " holds '\xCE\xA9' (U+03A9), which program text cannot hold: it holds Latin-1 "
                                      "characters only. It is read as '?'.");
    EXPECT_EQ(r.lang->KeywordSets[0]->Name, "\xCE\xA9");   // a name is not program text
    EXPECT_EQ(r.lang->KeywordSets[0]->Parts[0].Text, "?MEGA");
    EXPECT_EQ(r.lang->KeywordSets[0]->Parts[1].Text, "?");
    // The dictionary gets the converted word, lowered afterwards: "?MEGA" becomes "?mega".
    EXPECT_TRUE(r.lang->KeywordTree.Find("?mega"));
}

TEST_F(LdfReader, CaseSensitivityDecidesTheDictionarysCase)
{
    const std::string keywords = "<keywords>\r\n<kwrd word1=\"GoTo\"/>\r\n</keywords>\r\n";
    // The flag stands before the keywords, so the words enter the dictionary as written.
    const Loaded before = Load("<syntax>\r\n<case_sens>yes</case_sens>\r\n</syntax>\r\n" + keywords);
    ASSERT_TRUE(before.ok);
    EXPECT_TRUE(before.lang->KeywordTree.Find("GoTo"));
    EXPECT_FALSE(before.lang->KeywordTree.Find("goto"));

    // Words read while the language still looked case-sensitive are lowered when "no" arrives.
    const Loaded after = Load("<syntax>\r\n<case_sens>yes</case_sens>\r\n</syntax>\r\n" + keywords +
                              "<syntax>\r\n<case_sens>no</case_sens>\r\n</syntax>\r\n");
    ASSERT_TRUE(after.ok);
    EXPECT_TRUE(after.lang->KeywordTree.Find("goto"));
    EXPECT_FALSE(after.lang->KeywordTree.Find("GoTo"));
    // Only the dictionary is lowered; the parts keep the spelling used when the keyword is written
    // out.
    EXPECT_EQ(after.lang->KeywordSets[0]->Parts[0].Text, "GoTo");
}

TEST_F(LdfReader, CodeWithoutIdIsDroppedButItsFunctionStays)
{
    // The number is -1 until an id is read. A code still at -1 when it ends is not kept, but its
    // postproc attribute has already written a code word to the table, hence "G-1" and "M-1".
    const Loaded r = Load("<g-codes>\r\n<g name=\"x\" postproc=\"7\"/>\r\n</g-codes>\r\n"
                          "<m-codes>\r\n<m postproc=\"11\"/>\r\n<m id=\"5\"/>\r\n</m-codes>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.lang->GCodes.empty());
    EXPECT_EQ(r.lang->PostProcessor.Elements[7].Code, "G-1");
    EXPECT_EQ(r.lang->PostProcessor.Elements[11].Code, "M-1");
    ASSERT_EQ(r.lang->MCodes.size(), 1u);
    EXPECT_EQ(r.lang->MCodes[0]->Number, 5);
}

TEST_F(LdfReader, SectionsInAnyOrderAndUnknownElementsAreAccepted)
{
    // Keywords come first and syntax last, with unknown elements at the top level, inside an m and
    // inside syntax, and an unknown attribute on the m. None of them stops the load or disturbs
    // the known elements around them.
    const Loaded r = Load("<keywords><kwrd word1=\"IF\"/></keywords>\r\n"
                          "<extra a=\"1\"><g-codes-like/></extra>\r\n"
                          "<m-codes><m id=\"30\" colour=\"red\"><note/></m></m-codes>\r\n"
                          "<syntax><block>Q</block><unknown>z</unknown></syntax>\r\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.lang->KeywordSets.size(), 1u);
    EXPECT_EQ(r.lang->MCodes.size(), 1u);
    EXPECT_EQ(r.lang->Block, "Q");
}

// Every refusal shows the parse error box with the file and the line of the fault.
TEST_F(LdfReader, RefusedFilesAreReportedWithFileAndLine)
{
    // Faults of nesting, flags and function numbers share the text "Invalid file format."; bad
    // numbers quote the offending text, and malformed XML brings the parser's own words. Flags are
    // not trimmed, so " yes" is refused. Function numbers must lie in the table, so 20 and -1
    // fail, and an id must fit in 16 signed bits, at most 32767. The texts "inf" and "-nan" are
    // refused as well.
    struct Case {
        const char* what;
        const char* content;   // inside <body>, from line 5 on
        const char* message;
        int line;
    } cases[] = {
        {"section inside a section", "<syntax>\r\n<g-codes>\r\n</g-codes>\r\n</syntax>\r\n", "Invalid file format.", 6},
        {"g outside g-codes", "<m-codes>\r\n<g id=\"1\"/>\r\n</m-codes>\r\n", "Invalid file format.", 6},
        {"m inside g-codes", "<g-codes>\r\n\r\n<m id=\"1\"/>\r\n</g-codes>\r\n", "Invalid file format.", 7},
        {"addr directly in group", "<g-codes>\r\n<g id=\"1\">\r\n<group>\r\n<addr id=\"X\"/>\r\n</group>\r\n</g>\r\n</g-codes>\r\n",
         "Invalid file format.", 8},
        {"case outside group", "<g-codes>\r\n<g id=\"1\">\r\n<case/>\r\n</g>\r\n</g-codes>\r\n", "Invalid file format.", 7},
        {"group in an m", "<m-codes>\r\n<m id=\"1\">\r\n<group/>\r\n</m>\r\n</m-codes>\r\n", "Invalid file format.", 7},
        {"addr outside a code", "<g-codes>\r\n<addr id=\"X\"/>\r\n</g-codes>\r\n", "Invalid file format.", 6},
        {"syntax child outside syntax", "<block>N</block>\r\n", "Invalid file format.", 5},
        {"remark outside syntax", "<g-codes>\r\n<remark begin=\"(\"/>\r\n</g-codes>\r\n", "Invalid file format.", 6},
        {"kwrd outside keywords leaves the section open",
         "<syntax>\r\n<kwrd word1=\"x\"/>\r\n</syntax>\r\n", "Invalid file format.", 7},
        {"bad flag text", "<syntax>\r\n<add_spaces>true</add_spaces>\r\n</syntax>\r\n", "Invalid file format.", 6},
        {"flag with a blank", "<syntax>\r\n<case_sens> yes</case_sens>\r\n</syntax>\r\n", "Invalid file format.", 6},
        {"postproc beyond the table", "<g-codes>\r\n<g id=\"1\" postproc=\"20\"/>\r\n</g-codes>\r\n", "Invalid file format.", 6},
        {"negative postproc", "<m-codes>\r\n<m id=\"1\" postproc=\"-1\"/>\r\n</m-codes>\r\n", "Invalid file format.", 6},
        {"number that is not a number", "<syntax>\r\n<default_feed>1,5</default_feed>\r\n</syntax>\r\n",
         "'1,5' is not a valid floating point value", 6},
        {"number that is infinite", "<syntax>\r\n<default_feed>inf</default_feed>\r\n</syntax>\r\n",
         "'inf' is not a valid floating point value", 6},
        {"number that is nan", "<syntax>\r\n\r\n<default_spindle>-nan</default_spindle>\r\n</syntax>\r\n",
         "'-nan' is not a valid floating point value", 7},
        {"integer that is not one", "<syntax>\r\n\r\n<dec_point_after>three</dec_point_after>\r\n</syntax>\r\n",
         "'three' is not a valid integer value", 7},
        {"code id beyond 16 bits", "<g-codes>\r\n<g id=\"40000\"/>\r\n</g-codes>\r\n",
         "'40000' is not a valid 16-bit integer value", 6},
        {"address function that is not a number", "<g-codes>\r\n<g id=\"1\">\r\n<addr id=\"X\" postproc=\"x\"/>\r\n</g>\r\n</g-codes>\r\n",
         "'x' is not a valid integer value", 7},
        {"malformed XML", "<syntax>\r\n<block>N</blok>\r\n</syntax>\r\n", "expected end of tag 'block'", 6},
    };
    for (const Case& c : cases) {
        const std::string name = "bad.ldf";
        const Loaded r = Load(c.content);
        EXPECT_FALSE(r.ok) << c.what;
        // The assertion ends the test if there is no message, so the index 0 below is valid.
        ASSERT_EQ(r.messages.size(), 1u) << c.what;
        EXPECT_EQ(r.messages[0].text, ParseErrorText(c.message, dir.File("test.ldf"), c.line)) << c.what;
        EXPECT_EQ(r.messages[0].caption, "LDF Parsing Error");
        // The whole value is compared here, so the buttons count as well as the icon.
        EXPECT_EQ(r.messages[0].flags, platform::MB_OK | platform::MB_ICONEXCLAMATION);
    }
}

TEST_F(LdfReader, MissingFileIsReportedAsAParseError)
{
    const std::string path = dir.File("nowhere.ldf");
    const Loaded r = LoadFile(path);
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text,
              ParseErrorText("unable to open primary document entity '" + path + "'", path, 0));
    EXPECT_EQ(r.messages[0].caption, "LDF Parsing Error");
}

TEST_F(LdfReader, FailedLoadLeavesTheObjectAsItWas)
{
    // The bad flag comes last on purpose. By then a block, a macro, a code with its table entry
    // and a keyword have been read without fault, and none of them may reach the object.
    const Loaded r = Load("<syntax>\r\n<block>Q</block>\r\n<macro>P</macro>\r\n</syntax>\r\n"
                          "<g-codes>\r\n<g id=\"1\" postproc=\"2\"/>\r\n</g-codes>\r\n"
                          "<keywords>\r\n<kwrd word1=\"IF\"/>\r\n</keywords>\r\n"
                          "<syntax>\r\n<use_dec_point>maybe</use_dec_point>\r\n</syntax>\r\n");
    EXPECT_FALSE(r.ok);
    const TLangDefFile& lang = *r.lang;
    // The file name is the exception: it is set although the load failed.
    EXPECT_EQ(lang.FileName, dir.File("test.ldf"));
    EXPECT_EQ(lang.Block, "N");
    // The cached length must fall back together with its text, or it would no longer match the
    // macro word.
    EXPECT_EQ(lang.MacroLength, 1);
    EXPECT_TRUE(lang.GCodes.empty());
    EXPECT_TRUE(lang.KeywordSets.empty());
    EXPECT_EQ(lang.KeywordTree.Count(), 0u);
    EXPECT_TRUE(lang.PostProcessor.Elements[2].Code.empty());
    // A fresh object has no format, and the failed load must not leave one behind, not even one
    // made from the default digits.
    EXPECT_TRUE(lang.NumberFormat.empty());
    // Numbers then take the general form.
    EXPECT_EQ(lang.FormatNumber(0.1), "0.1");
}

namespace {

// Writes a square one-coloured picture and returns its path. The tests choose the size to be right
// or wrong for the place where the picture is used: 64 for images, 16 for buttons.
std::string WriteBitmap(const testsupport::TempDir& dir, const std::string& name, int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::red);
    const std::string path = dir.File(name);
    // The format is given by name, so it does not depend on how the file name ends.
    EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
    return path;
}

} // namespace

TEST_F(LdfReader, PicturesAreReadFromTheFilesFolder)
{
    // On disk the name is "G01.bmp", while the definition asks for "g01.BMP". The picture has to
    // be found even where the file system tells upper case from lower case.
    WriteBitmap(dir, "G01.bmp", 64);
    WriteBitmap(dir, "m3.bmp", 64);
    WriteBitmap(dir, "small.bmp", 16);
    WriteBitmap(dir, "loop.bmp", 64);
    const Loaded r = Load("<g-codes>\r\n<g id=\"1\" image=\"g01.BMP\" button=\"small.bmp\"/>\r\n</g-codes>\r\n"
                          "<m-codes>\r\n<m id=\"3\" image=\"m3.bmp\"/>\r\n</m-codes>\r\n"
                          "<keywords>\r\n<kwrd image=\"loop.bmp\" button=\"small.bmp\"/>\r\n</keywords>\r\n");
    ASSERT_TRUE(r.ok) << (r.messages.empty() ? "" : r.messages[0].text);
    const TGCodeDescriptor& g = *r.lang->GCodes[0];
    EXPECT_EQ(g.ImageIndex, 0);
    // The stored path joins the folder with the name as the definition spells it, not as the disk
    // does.
    EXPECT_EQ(g.ImageFile, dir.File("g01.BMP"));
    EXPECT_EQ(g.ButtonIndex, 0);
    EXPECT_EQ(g.ButtonFile, dir.File("small.bmp"));
    // G codes, M codes and keywords put their pictures into one shared list in reading order, so
    // the indexes run 0, 1, 2 across the three kinds.
    EXPECT_EQ(r.lang->MCodes[0]->ImageIndex, 1);
    EXPECT_EQ(r.lang->KeywordSets[0]->ImageIndex, 2);
    // Buttons have a list of their own. The same file used a second time is added again, which
    // gives index 1 and a count of 2.
    EXPECT_EQ(r.lang->KeywordSets[0]->ButtonIndex, 1);
    EXPECT_EQ(r.lang->Images.Count(), 3);
    EXPECT_EQ(r.lang->Buttons.Count(), 2);
}

TEST_F(LdfReader, PicturesThatCannotBeUsedAreReportedWithTheirLine)
{
    // At 32 by 32 the picture exists and can be read, but it does not have the 64 by 64 of the
    // image list.
    WriteBitmap(dir, "big.bmp", 32);
    const Loaded wrongG = Load("<g-codes>\r\n<g id=\"1\" image=\"big.bmp\"/>\r\n</g-codes>\r\n");
    ASSERT_EQ(wrongG.messages.size(), 1u);
    EXPECT_EQ(wrongG.messages[0].text, ParseErrorText("Invalid file format.", dir.File("test.ldf"), 6));

    const Loaded wrongM = Load("<m-codes>\r\n<m id=\"1\" image=\"big.bmp\"/>\r\n</m-codes>\r\n");
    ASSERT_EQ(wrongM.messages.size(), 1u);
    // The same wrong size is reported with a different text for an M code than for a G code; the
    // file and line are given in the same way.
    EXPECT_EQ(wrongM.messages[0].text, ParseErrorText("Invalid image size", dir.File("test.ldf"), 6));

    const Loaded missing = Load("<keywords>\r\n<kwrd image=\"none.bmp\"/>\r\n</keywords>\r\n");
    // A picture that cannot be found makes the whole load fail. The report names two files: the
    // picture with its full path in the reason, and the definition with the line that asked for
    // it.
    EXPECT_FALSE(missing.ok);
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].text,
              ParseErrorText("Cannot open file \"" + dir.File("none.bmp") + "\".", dir.File("test.ldf"), 6));
}
