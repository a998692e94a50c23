// Text from a language definition goes into programs as program text: a
// remark delimiter, a keyword or an auxiliary-function letter beyond ASCII
// arrives as its one Latin-1 byte, and a character Latin-1 cannot hold is
// read as '?' with one message naming the file, the line and the character.
#include "tasks/CodeBlock.h"

#include "langdef/LangDefFile.h"
#include "tests/support/MessageScript.h"
#include "tests/support/Rs274.h"
#include "tests/support/TempDir.h"
#include "tests/tasks/NcTestDialect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const std::string Bundled = std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf";

// The bundled definition with its remark delimiters and auxiliary function
// replaced (UTF-8, as the file holds them).
std::string Variant(const testsupport::TempDir& dir, const std::string& name, const std::string& begin,
                    const std::string& aux)
{
    std::string text = testsupport::TempDir::Read(Bundled);
    const auto replace = [&text](const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    };
    replace("<remark begin=\"(\"", "<remark begin=\"" + begin + "\"");
    replace("<aux_func>B</aux_func>", "<aux_func>" + aux + "</aux_func>");
    return dir.Write(name, text);
}

// The line of the file that holds text, counted from 1.
int LineOf(const std::string& file, const std::string& text)
{
    const std::string content = testsupport::TempDir::Read(file);
    const std::size_t at = content.find(text);
    int line = 1;
    for (std::size_t i = 0; i < at && i < content.size(); ++i)
        if (content[i] == '\n') ++line;
    return line;
}

// Two bytes that read as one UTF-8 character beyond ASCII.
bool HoldsUtf8Sequence(const std::string& bytes)
{
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        if (lead >= 0xC2 && lead <= 0xF4 && next >= 0x80 && next <= 0xBF) return true;
    }
    return false;
}

// A program of a code block between the definition's start and end, and
// the line the NC writer makes for an auxiliary function.
struct Program {
    std::string text;
    std::string aux;
};

Program Translate(const TLangDefFile& lang)
{
    Program program;
    {
        nctest::Target target(lang);
        target.editor.InsertStringEx(lang.ProgStart, true, false, false, false);
        TCodeBlock block("Start", "", &lang);
        block.lines = {"G90 G21", "G00 X10 Y5"};
        int done = 0;
        block.Translate(target.out, done, block.GetOutputCount());
        target.editor.InsertStringEx(lang.ProgEnd, true, false, false, false);
        for (const std::string& line : target.Lines()) program.text += line + "\r\n";
    }
    nctest::Target target(lang);
    TTechCommand aux(0);
    aux.type = TTechCommand::AuxFunc;
    aux.prm1 = 7;
    aux.nf = 1;
    TTask::WriteTechCommand(aux, target.out);
    for (const std::string& line : target.Lines()) program.aux += line;
    return program;
}

} // namespace

TEST(DefinitionTextNc, LatinOneCharactersOfTheDefinitionArriveAsTheirOneByte)
{
    testsupport::TempDir dir;
    // "(ä" opens every remark; the auxiliary function is "Ä".
    TLangDefFile lang(Variant(dir, "umlaut.ldf", "(\xC3\xA4", "\xC3\x84"));
    testsupport::MessageScript messages;
    ASSERT_TRUE(lang.Load(nullptr));
    EXPECT_TRUE(messages.Texts().empty());
    EXPECT_EQ(lang.RemarkBegin, "(\xE4");
    EXPECT_EQ(lang.RemarkBeginLength, 2);
    EXPECT_EQ(lang.AuxFunc, "\xC4");

    const Program program = Translate(lang);
    EXPECT_NE(program.text.find("(\xE4^Task Start: Start^)\r\n"), std::string::npos) << program.text;
    EXPECT_NE(program.text.find("(\xE4^Task End: Start^)"), std::string::npos) << program.text;
    EXPECT_FALSE(HoldsUtf8Sequence(program.text)) << program.text;
    EXPECT_TRUE(testsupport::Rs274Accepts(program.text));
    EXPECT_EQ(program.aux.substr(0, 2), "\xC4" "7") << program.aux;
}

TEST(DefinitionTextNc, ACharacterLatinOneCannotHoldIsReadAsAQuestionMarkAndSaidOnce)
{
    testsupport::TempDir dir;
    // Omega twice: one message, for the first place.
    const std::string file = Variant(dir, "omega.ldf", "(\xCE\xA9", "\xCE\xA9");
    TLangDefFile lang(file);
    testsupport::MessageScript messages;
    ASSERT_TRUE(lang.Load(nullptr));
    const int line = LineOf(file, "<aux_func>");
    ASSERT_LT(line, LineOf(file, "<remark"));
    EXPECT_EQ(messages.Texts(),
              Lines{"Line " + std::to_string(line) + " of " + file +
                    " holds '\xCE\xA9' (U+03A9), which program text cannot hold: it holds Latin-1 characters only. "
                    "It is read as '?'."});
    EXPECT_EQ(lang.RemarkBegin, "(?");
    EXPECT_EQ(lang.AuxFunc, "?");

    const Program program = Translate(lang);
    EXPECT_NE(program.text.find("(?^Task Start: Start^)\r\n"), std::string::npos) << program.text;
    EXPECT_FALSE(HoldsUtf8Sequence(program.text)) << program.text;
    EXPECT_FALSE(HoldsUtf8Sequence(program.aux)) << program.aux;
    EXPECT_EQ(program.aux.substr(0, 2), "?7") << program.aux;
    // The remark keeps its "(" opening, so the control still reads a comment.
    EXPECT_TRUE(testsupport::Rs274Accepts(program.text));
}
