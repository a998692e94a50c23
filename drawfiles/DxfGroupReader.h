#pragma once
// The lowest layer of DXF reading: the file is streamed in blocks and cut
// into lines, strictly in pairs of a group-code line and a value line, and
// the pairs are gathered into records, each starting at a group of code 0
// and running to the next one. Lines may end in CR LF, LF or CR. Reading
// reports the share of the file read so far whenever the percentage changes.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Percent of the file read: 0 ... 99 while reading, 100 when done.
using TDxfProgress = std::function<void(int percent)>;

// What makes a file unreadable, with the line where it was found (0 when
// the file as a whole is at fault).
class TDxfError : public std::runtime_error {
public:
    TDxfError(int line, const std::string& what) : std::runtime_error(what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

class TDxfGroupReader {
public:
    // Reads from an open file of the given size; the caller closes it.
    TDxfGroupReader(std::FILE* file, std::uint64_t size, TDxfProgress progress);

    // The next pair: its code, its value (without the line end; valid until
    // the next call) and the line number of the code. False at the end of
    // the data. A code that is not a whole number, or a code without a
    // value line, is an error.
    bool Next(int& code, std::string_view& value, int& line);

private:
    // The next line without its line end; false at the end of the data.
    bool NextLine(std::string_view& line);
    bool Refill();
    void ReportProgress();

    std::FILE* file_;
    std::uint64_t size_;
    TDxfProgress progress_;
    int lastPercent_ = -1;
    std::uint64_t nextReport_ = 0;  // no report is due before this position
    std::vector<char> buffer_;
    std::size_t begin_ = 0, end_ = 0;  // unread part of the buffer
    std::uint64_t consumed_ = 0;       // bytes of the file before begin_
    bool atEnd_ = false;
    char lineEnd_ = 0;  // '\n' (CR LF or LF files) or '\r'; 0 until seen
    int lineNumber_ = 0;
};

// One record: its type (the value of its code 0, without surrounding blanks)
// and the groups that follow up to the next code 0. Values are kept until
// the next record is read.
class TDxfRecord {
public:
    const std::string& Type() const { return type_; }
    // Case-blind comparison of the type with a keyword.
    bool Is(std::string_view keyword) const;
    int Line() const { return line_; }

    int Count() const { return int(groups_.size()); }
    int Code(int i) const { return groups_[i].code; }
    int LineOf(int i) const { return groups_[i].line; }
    std::string_view Value(int i) const;
    // The value as a name or text: exactly as written.
    std::string Text(int i) const { return std::string(Value(i)); }
    // The value as a finite number or a whole number; anything else is an
    // error naming the line.
    double Real(int i) const;
    int Integer(int i) const;

private:
    friend class TDxfRecordReader;
    struct Group {
        int code;
        int line;
        std::uint32_t offset, length;
    };
    std::string type_;
    int line_ = 0;
    std::vector<Group> groups_;
    std::string text_;  // the values one after another
};

class TDxfRecordReader {
public:
    explicit TDxfRecordReader(TDxfGroupReader& groups) : groups_(groups) {}

    // The next record; false at the end of the data. Groups before the
    // first code 0 belong to no record and are passed over. An EOF record
    // ends the data: nothing after its code 0 is read.
    bool Next(TDxfRecord& record);

private:
    TDxfGroupReader& groups_;
    bool pending_ = false;  // a code 0 has been read and starts the next record
    bool finished_ = false;  // the EOF record has been read
    std::string pendingType_;
    int pendingLine_ = 0;
};
