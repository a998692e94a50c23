#include "drawfiles/DrawingFileIdentity.h"

#include "drawing/DrawDocument.h"
#include "platform/FileStamp.h"
#include "platform/Fingerprint.h"
#include "platform/ProgramText.h"
#include "platform/TextUtil.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The part of a drawing file its header stands in: after the version and
// the program's name, which a path bounds.
constexpr std::size_t kHead = 64 * 1024;

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec) || platform::SameFileKey(a) == platform::SameFileKey(b);
}

std::string FileBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file of an earlier version: its name, its bytes and which file it is
// (platform::FileNumberOf), all of which a move of its folder leaves as
// they are; identical files in two places are two drawings.
std::string IdentityOfEarlierFile(const std::string& fileName)
{
    const std::optional<std::string> number = platform::FileNumberOf(fileName);
    return platform::HexDigits16(platform::Fingerprint("drawing file\n" + platform::ExtractFileName(fileName) + "\n" +
                                                       (number ? "file " + *number + "\n" : std::string()) +
                                                       FileBytes(fileName)));
}

// The head of the drawing file; none where it is not a regular file.
std::optional<std::string> HeadOf(const std::string& fileName)
{
    std::error_code ec;
    if (fileName.empty() || !fs::is_regular_file(fileName, ec)) return std::nullopt;
    std::ifstream in(fileName, std::ios::binary);
    std::string head(kHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return head;
}

// The text of the head's first element of the name, as it stands in the
// file; element names are read in any case.
std::optional<std::string> ElementText(const std::string& head, const std::string& name)
{
    const std::string lower = platform::LowerCase(head);
    const std::string open = "<" + name + ">";
    const std::size_t at = lower.find(open);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + open.size();
    const std::size_t to = lower.find('<', from);
    if (to == std::string::npos) return std::nullopt;
    return head.substr(from, to - from);
}

std::optional<std::string> IdentityInHead(const std::string& head)
{
    std::optional<std::string> identity = ElementText(head, "drawing_id");
    if (!identity || !IsDrawingIdentity(*identity)) return std::nullopt;
    return identity;
}

// The character a numbered reference stands for (decimal, or hexadecimal
// after 'x'); none where it is no character.
std::optional<char32_t> NumberedCharacter(std::string_view digits)
{
    const bool hex = !digits.empty() && (digits.front() == 'x' || digits.front() == 'X');
    if (hex) digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9'                ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16u : 10u) + static_cast<std::uint32_t>(digit);
    }
    if (value == 0 || value > 0x10FFFF) return std::nullopt;
    return static_cast<char32_t>(value);
}

// Element text as the file holds it, its references read.
std::string XmlTextRead(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    // Each round takes at least one character.
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t semicolon = text[i] == '&' ? text.find(';', i) : std::string_view::npos;
        if (semicolon == std::string_view::npos) {
            out += text[i++];
            continue;
        }
        const std::string_view reference = text.substr(i + 1, semicolon - i - 1);
        const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                        [&](const auto& entry) { return entry.first == reference; });
        const std::optional<char32_t> numbered =
            reference.size() > 1 && reference.front() == '#' ? NumberedCharacter(reference.substr(1)) : std::nullopt;
        if (named != std::end(kNamed))
            out += named->second;
        else if (numbered)
            platform::AppendUtf8(out, *numbered);
        else
            out += text.substr(i, semicolon + 1 - i);
        i = semicolon + 1;
    }
    return out;
}

// The head of the file where it is a file of the drawing of the identity
// itself and not a copy of it: it keeps the identity, and it lies where it
// was last saved or is the very file that save wrote (moved since, or a
// hard link of it).
std::optional<std::string> HeadOfDrawingsOwnFile(const fs::path& path, const std::string& identity)
{
    std::optional<std::string> head = HeadOf(path.string());
    const std::optional<std::string> kept = head ? IdentityInHead(*head) : std::nullopt;
    if (!kept || !platform::SameTextNoCase(*kept, identity)) return std::nullopt;
    const std::optional<std::string> savedAt = ElementText(*head, "drawing_path");
    const std::optional<std::string> savedAs = ElementText(*head, "drawing_file");
    const std::optional<std::string> number = platform::FileNumberAndBirthOf(path.string());
    const bool there = savedAt && SameFile(XmlTextRead(*savedAt), path.string());
    const bool saved = savedAs && number && platform::SameFileNumber(*savedAs, *number);
    if (!there && !saved) return std::nullopt;
    return head;
}

// As many entries of a folder as are looked at for a folder renamed in it.
constexpr int kMostFoldersBeside = 4096;

// Where the file of the drawing a copy was made from may be: where it was
// saved; beside the copy (a folder holding both moved); in a folder beside
// the one it was saved in, where that folder is gone (the folder renamed).
// In each, under the name it was saved as or under the copy's name: a file
// of two names (a hard link) is the drawing under the other name once a
// save split it, and a copy of that name was copied from it.
std::vector<fs::path> PlacesOfOriginal(const std::string& savedAt, const std::string& copy)
{
    std::error_code ec;
    const fs::path saved = fs::path(savedAt).lexically_normal();
    const fs::path copyPath = fs::absolute(copy, ec).lexically_normal();
    std::vector<fs::path> names = {saved.filename()};
    if (!ec && copyPath.filename() != saved.filename()) names.push_back(copyPath.filename());
    std::vector<fs::path> folders = {saved.parent_path()};
    if (!ec) folders.push_back(copyPath.parent_path());
    const fs::path folder = saved.parent_path();
    if (!folder.empty() && folder != folder.parent_path() && !fs::exists(folder, ec)) {
        fs::directory_iterator entry(folder.parent_path(), ec);
        // Each round looks at one more entry, at most kMostFoldersBeside.
        for (int looked = 0; !ec && entry != fs::directory_iterator() && looked < kMostFoldersBeside; ++looked) {
            if (entry->is_directory(ec)) folders.push_back(entry->path());
            entry.increment(ec);
        }
    }
    std::vector<fs::path> places;
    for (const fs::path& each : folders)
        for (const fs::path& name : names) places.push_back(each / name);
    return places;
}

// Whether a file of the drawing a copy was made from is left, where it was
// saved or where a move took it, and which program it names.
void LookUpOriginal(TContinuedWriter& original, const std::string& copy)
{
    original.originalLeft = false;
    original.originalProgram.clear();
    for (const fs::path& place : PlacesOfOriginal(original.copiedFrom, copy)) {
        if (SameFile(place.string(), copy)) continue;
        const std::optional<std::string> head = HeadOfDrawingsOwnFile(place, original.identity);
        if (!head) continue;
        original.originalLeft = true;
        const std::string program = XmlTextRead(ElementText(*head, "prog_name").value_or(""));
        if (!program.empty()) original.originalProgram = ProgramFileNamedBy(place.string(), program);
        return;
    }
}

} // namespace

std::optional<std::string> IdentityKeptIn(const std::string& fileName)
{
    const std::optional<std::string> head = HeadOf(fileName);
    return head ? IdentityInHead(*head) : std::nullopt;
}

void SettleIdentityOfFile(TDrawDocument& drawing, const std::string& fileName)
{
    if (drawing.KeptIdentity.empty()) {
        drawing.KeptIdentity = IdentityOfEarlierFile(fileName);
        drawing.Continues = {{IdentityOfPath(fileName), platform::ExtractFileName(fileName), true, {}}};
        return;
    }
    if (!drawing.KeptPath.empty() && !SameFile(drawing.KeptPath, fileName)) {
        const std::optional<std::string> there = IdentityKeptIn(drawing.KeptPath);
        const std::optional<std::string> number = platform::FileNumberOf(fileName);
        // Moved: where it was saved, no file of it is left, and the file is
        // the one saved (a move within a file system keeps its number; a
        // number of another device may be the file moved across).
        // (A file made after the saved one was deleted may have its inode.)
        const bool copied =
            there ? platform::SameTextNoCase(*there, drawing.KeptIdentity)
                  : platform::OtherFileOnSameDevice(drawing.KeptFileNumber,
                                                    platform::FileNumberAndBirthOf(fileName).value_or(""));
        if (copied) {
            const std::string original = drawing.KeptIdentity;
            // Its own from the file it is, which a move of it keeps.
            drawing.KeptIdentity = number ? DerivedIdentityOfFileNumber(original, *number)
                                          : DerivedIdentity(original, fileName);
            // It goes on with the texts of the drawing it was copied from,
            // and with those that drawing, a copy too, went on with so; not
            // with those a variant had not yet written.
            std::erase_if(drawing.Continues, [&](const TContinuedWriter& c) {
                return c.copiedFrom.empty() || platform::SameTextNoCase(c.identity, original);
            });
            TContinuedWriter from{original, platform::ExtractFileName(drawing.KeptPath), true, {}};
            from.copiedFrom = drawing.KeptPath;
            drawing.Continues.push_back(std::move(from));
        }
    }
    for (TContinuedWriter& continued : drawing.Continues)
        if (!continued.copiedFrom.empty()) LookUpOriginal(continued, fileName);
}
