#pragma once
// The alarm messages a program defines by assigning a number to #3000: per
// alarm a u16 number (1 to 999), a length byte and that many characters of the
// message comment that follows the number on its line (length 0 without one).
// Only a well-formed entry is ever written: a message needs a number first.
#include <cstdint>
#include <string>
#include <string_view>

namespace GCComp {

class TAlarmTable {
public:
    static constexpr std::size_t kMaxMessage = 255;

    // "#3000" was met: a number is awaited.
    void Assignment();
    // A number token; taken only while a number is awaited.
    void Number(long long value);
    // A comment's text; taken only right after a number.
    void Message(std::string_view text);
    void LineEnd();

    bool Pending() const { return state_ != State::Idle; }
    bool AwaitingMessage() const { return state_ == State::AwaitMessage; }
    std::uint32_t Count() const { return count_; }
    const std::string& Bytes() const { return bytes_; }

private:
    enum class State { Idle, AwaitNumber, AwaitMessage };
    void CloseWithoutMessage();

    State state_ = State::Idle;
    std::uint32_t count_ = 0;
    std::string bytes_;
};

} // namespace GCComp
