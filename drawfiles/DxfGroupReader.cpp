/*
 * Pulls a file through three stages, each asking the one below for more: buffered bytes become
 * lines, lines become code and value pairs, pairs become records. Lines and pair values are views
 * into one shared buffer whose contents move when it is refilled, so the record stage copies each
 * value into the record's own text. A record is known to be complete only once the next code 0 has
 * been read, so that group is held over between calls. The end of the data is reported as false,
 * malformed input as a thrown TDxfError.
 */
#include "drawfiles/DxfGroupReader.h"

#include "platform/NumberFormat.h"
#include "platform/TextUtil.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Lines are read in blocks of this size; no line of a DXF text file comes
// near it, so a longer one means the file is something else.
constexpr std::size_t kBlockSize = 1 << 20;

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A value quoted in a message, cut short when long.
std::string Quoted(std::string_view value)
{
    constexpr std::size_t kShown = 40;
    std::string text(value.substr(0, kShown));
    if (value.size() > kShown) text += "...";
    return "\"" + text + "\"";
}

} // namespace

TDxfGroupReader::TDxfGroupReader(std::FILE* file, std::uint64_t size, TDxfProgress progress)
    : file_(file), size_(size), progress_(std::move(progress)), buffer_(kBlockSize)
{
}

// Moves the unread bytes to the front and fills the space behind them, so every view handed out
// earlier is invalid afterwards. The sum of consumed_ and begin_ is the same before and after the
// move, which keeps the progress position right.
bool TDxfGroupReader::Refill()
{
    if (atEnd_) return false;
    const std::size_t rest = end_ - begin_;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, rest);
        consumed_ += begin_;
        begin_ = 0;
        end_ = rest;
    }
    // The unread part starts at 0 by now, so a full buffer is one line whose end has not been
    // found. Without this check fread would be asked for 0 bytes, and its 0 would pass for the end
    // of the file.
    if (end_ == buffer_.size())
        throw TDxfError(lineNumber_ + 1, platform::Format("Line %d is longer than %zu bytes: this is not a DXF text file.",
                                                          lineNumber_ + 1, kBlockSize));
    const std::size_t n = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
    if (n == 0) {
        // fread returns 0 both at the end and on failure; only ferror tells them apart.
        if (std::ferror(file_)) throw TDxfError(0, "The file cannot be read.");
        atEnd_ = true;
        return false;
    }
    end_ += n;
    return true;
}

bool TDxfGroupReader::NextLine(std::string_view& line)
{
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const std::size_t available = end_ - begin_;
        if (lineEnd_ == 0) {
            // The first line break tells how the file ends its lines.
            const char* lf = static_cast<const char*>(std::memchr(start, '\n', available));
            // Only a CR before the first LF counts. A CR that is the last byte available decides
            // nothing, since its LF may come with the next block; lineEnd_ then stays 0 until more
            // bytes arrive or the file ends.
            const char* cr = static_cast<const char*>(std::memchr(start, '\r', lf ? std::size_t(lf - start) : available));
            if (lf && !cr)
                lineEnd_ = '\n';
            else if (cr && cr + 1 < start + available)
                lineEnd_ = cr[1] == '\n' ? '\n' : '\r';
            else if (atEnd_)
                lineEnd_ = cr ? '\r' : '\n';
        }
        if (lineEnd_ != 0) {
            const char* hit = static_cast<const char*>(std::memchr(start, lineEnd_, available));
            if (hit || (atEnd_ && available > 0)) {
                std::size_t length = hit ? std::size_t(hit - start) : available;
                begin_ += hit ? length + 1 : length;
                if (lineEnd_ == '\n' && length > 0 && start[length - 1] == '\r') --length;
                line = std::string_view(start, length);
                if (++lineNumber_ == 1) {
                    // A byte-order mark says UTF-8; the text is taken as it is.
                    if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
                    if (line.substr(0, 18) == "AutoCAD Binary DXF")
                        throw TDxfError(0, "This is a binary DXF file; only DXF text files can be read.");
                }
                ReportProgress();
                return true;
            }
        }
        // A failed refill still goes round again while bytes remain: atEnd_ is set by then, so
        // they are handed out as a last line without a line break.
        if (!Refill() && end_ == begin_) return false;
    }
}

void TDxfGroupReader::ReportProgress()
{
    // Most lines stay within the percent in hand: one comparison for them.
    const std::uint64_t position = consumed_ + begin_;
    if (position < nextReport_ || !progress_ || size_ == 0) return;
    // With a size of 250, position 7 gives 700 / 250 = 2 percent, and the next report is due at (3
    // * 250 + 99) / 100 = 8, the first position that gives 3.
    int percent = int(position * 100 / size_);
    if (percent > 99) percent = 99;  // 100 is said once the reading is done
    // The first byte of the next percent.
    nextReport_ = percent >= 99 ? UINT64_MAX : (std::uint64_t(percent + 1) * size_ + 99) / 100;
    if (percent != lastPercent_) {
        lastPercent_ = percent;
        progress_(percent);
    }
}

bool TDxfGroupReader::Next(int& code, std::string_view& value, int& line)
{
    std::string_view codeLine;
    if (!NextLine(codeLine)) return false;
    line = lineNumber_;
    const std::string_view codeText = TrimBlanks(codeLine);
    if (codeText.empty()) {
        // Blank lines may trail the data; anywhere else a code is missing.
        std::string_view rest;
        while (NextLine(rest))
            if (!TrimBlanks(rest).empty())
                throw TDxfError(line, platform::Format("Line %d: a group code is expected, but the line is empty.", line));
        return false;
    }
    const char* first = codeText.data();
    const char* last = first + codeText.size();
    // std::from_chars accepts a minus sign but no plus, so a plus is stepped over first.
    if (*first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, code);
    if (error != std::errc() || end != last || first == last)
        throw TDxfError(line, platform::Format("Line %d: %s is not a group code.", line, Quoted(codeText).c_str()));
    // The code is already a number here, because reading the value line may overwrite the bytes
    // codeText points to. An empty value line is a valid value.
    if (!NextLine(value))
        throw TDxfError(line, platform::Format("Line %d: the file ends after group code %d, before its value; "
                                               "it may have been cut short.",
                                               line, code));
    return true;
}

bool TDxfRecord::Is(std::string_view keyword) const { return platform::SameTextNoCase(type_, keyword); }

std::string_view TDxfRecord::Value(int i) const
{
    // The index is not checked; it must lie in 0 ... Count() - 1. Groups hold offsets because
    // text_ may be reallocated while the record grows.
    const Group& group = groups_[i];
    return std::string_view(text_).substr(group.offset, group.length);
}

double TDxfRecord::Real(int i) const
{
    double value = 0;
    const std::string_view text = TrimBlanks(Value(i));
    // The group's line is that of its code; the value stands one line below, hence the + 1 in the
    // message.
    if (!platform::TryStrToFloat(text, value))
        throw TDxfError(LineOf(i) + 1, platform::Format("Line %d: %s is not a number (group code %d).", LineOf(i) + 1,
                                                    Quoted(text).c_str(), Code(i)));
    return value;
}

int TDxfRecord::Integer(int i) const
{
    const std::string_view text = TrimBlanks(Value(i));
    int value = 0;
    if (platform::TryStrToInt(text, value)) return value;
    // Some programs write whole numbers with a fraction of zero.
    double real = 0;
    // The range is tested before the cast, which is undefined for a double outside int. 7.0 passes
    // as 7, while 7.5 differs from its floor and is refused.
    if (platform::TryStrToFloat(text, real) && real == std::floor(real) && real >= INT_MIN && real <= INT_MAX)
        return int(real);
    throw TDxfError(LineOf(i) + 1, platform::Format("Line %d: %s is not a whole number (group code %d).", LineOf(i) + 1,
                                                Quoted(text).c_str(), Code(i)));
}

bool TDxfRecordReader::Next(TDxfRecord& record)
{
    int code = 0, line = 0;
    std::string_view value;
    if (finished_) return false;
    // Runs until the first code 0 of the file; later calls find one pending, or meet the end of
    // the data again.
    while (!pending_) {
        if (!groups_.Next(code, value, line)) return false;
        if (code == 0) {
            pendingType_ = std::string(TrimBlanks(value));
            pendingLine_ = line;
            pending_ = true;
        }
    }
    // The record is reused, so views taken from its previous contents end here.
    record.type_.swap(pendingType_);
    record.line_ = pendingLine_;
    record.groups_.clear();
    record.text_.clear();
    pending_ = false;
    // The file ends at EOF, whatever follows it.
    if (record.Is("EOF")) {
        // The EOF record itself is still delivered, without groups; the next call returns false.
        finished_ = true;
        return true;
    }
    while (groups_.Next(code, value, line)) {
        if (code == 0) {
            pendingType_ = std::string(TrimBlanks(value));
            pendingLine_ = line;
            pending_ = true;
            break;
        }
        // Offsets and lengths are stored in 32 bits, so the total is checked before it is
        // narrowed.
        if (record.text_.size() + value.size() > UINT32_MAX)
            throw TDxfError(record.line_, platform::Format("Line %d: the record is too large to be read.", record.line_));
        record.groups_.push_back({code, line, std::uint32_t(record.text_.size()), std::uint32_t(value.size())});
        record.text_.append(value);
    }
    // Also reached when the data ends without another code 0: the last record is delivered, and
    // with pending_ false the next call finds nothing.
    return true;
}
