#include "drawfiles/DrawingFileIdentity.h"

#include "drawing/DrawDocument.h"
#include "platform/FileStamp.h"
#include "platform/Fingerprint.h"
#include "platform/TextUtil.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The part of a drawing file its identity stands in: after the version and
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

// A file of an earlier version: its name and bytes, which a move of its
// folder leaves as they are.
std::string IdentityOfEarlierFile(const std::string& fileName)
{
    return platform::HexDigits16(
        platform::Fingerprint("drawing file\n" + platform::ExtractFileName(fileName) + "\n" + FileBytes(fileName)));
}

} // namespace

std::optional<std::string> IdentityKeptIn(const std::string& fileName)
{
    std::error_code ec;
    if (fileName.empty() || !fs::is_regular_file(fileName, ec)) return std::nullopt;
    std::ifstream in(fileName, std::ios::binary);
    std::string head(kHead, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    // Element names are read in any case.
    const std::string lower = platform::LowerCase(head);
    const std::string open = "<drawing_id>";
    const std::size_t at = lower.find(open);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + open.size();
    const std::size_t to = lower.find('<', from);
    if (to == std::string::npos) return std::nullopt;
    const std::string identity = head.substr(from, to - from);
    if (!IsDrawingIdentity(identity)) return std::nullopt;
    return identity;
}

void SettleIdentityOfFile(TDrawDocument& drawing, const std::string& fileName)
{
    if (drawing.KeptIdentity.empty()) {
        drawing.KeptIdentity = IdentityOfEarlierFile(fileName);
        drawing.Continues = {{IdentityOfPath(fileName), platform::ExtractFileName(fileName), true, {}}};
        return;
    }
    if (drawing.KeptPath.empty() || SameFile(drawing.KeptPath, fileName)) return;
    const std::optional<std::string> there = IdentityKeptIn(drawing.KeptPath);
    const std::optional<std::string> number = platform::FileNumberOf(fileName);
    // Moved: where it was saved, no file of it is left, and the file is the
    // one saved (a move within a file system keeps its number; a number of
    // another device may be the file moved across).
    const bool copied = there ? platform::SameTextNoCase(*there, drawing.KeptIdentity)
                              : platform::OtherFileOnSameDevice(drawing.KeptFileNumber, number.value_or(""));
    if (!copied) return;
    // Its own from the file it is, which a move of it keeps.
    drawing.KeptIdentity = number ? DerivedIdentityOfFileNumber(drawing.KeptIdentity, *number)
                                  : DerivedIdentity(drawing.KeptIdentity, fileName);
    drawing.Continues.clear();
}
