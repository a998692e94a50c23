/*
 * An assignment opens an entry, a number from 1 to 999 writes its u16, and a message or the
 * closing step adds the length byte and counts it, so bytes_ and count_ agree whenever the state
 * is Idle.
 */
#include "gccomp/AlarmTable.h"

#include "gccomp/ByteWriter.h"

namespace GCComp {

void TAlarmTable::CloseWithoutMessage()
{
    if (state_ == State::AwaitMessage) {
        PutU8(bytes_, 0);
        ++count_;
    }
    state_ = State::Idle;
}

void TAlarmTable::Assignment()
{
    // A number still waiting for text gets its zero length byte before the state moves on.
    CloseWithoutMessage();
    state_ = State::AwaitNumber;
}

void TAlarmTable::Number(long long value)
{
    if (state_ != State::AwaitNumber) return;
    // Rejected before anything is written, so no half entry remains.
    if (value < 1 || value > 999) {
        state_ = State::Idle;
        return;
    }
    PutU16(bytes_, static_cast<std::uint16_t>(value));
    state_ = State::AwaitMessage;
}

void TAlarmTable::Message(std::string_view text)
{
    if (state_ != State::AwaitMessage) return;
    if (text.size() > kMaxMessage) text = text.substr(0, kMaxMessage);
    PutU8(bytes_, static_cast<std::uint8_t>(text.size()));
    bytes_ += text;
    ++count_;
    state_ = State::Idle;
}

void TAlarmTable::LineEnd() { CloseWithoutMessage(); }

} // namespace GCComp
