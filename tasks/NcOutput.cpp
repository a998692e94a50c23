/*
 * Turns numbers and codes into program text and inserts it through the editor. A writer gathers
 * one block's codes and words in a TNcBlock, then passes its text to TNcOutput::WriteBlock. Feeds
 * and modal words are judged by their printed form, not by their exact value. The held modal
 * values belong to the caller, so they carry over from block to block.
 */
#include "tasks/NcOutput.h"

#include "langdef/LangDefFile.h"
#include "platform/NumberFormat.h"
#include "progedit/ProgramEditModel.h"
#include "progedit/TaskMarkerText.h"

#include <algorithm>

namespace {

// The value a control reads from the number's text.
double AsRead(const TLangDefFile& lang, double value)
{
    double read = 0;
    return platform::TryStrToFloat(lang.FormatNumber(value), read) ? read : value;
}

} // namespace

double WritableFeed(const TLangDefFile& lang, double feed)
{
    // Zero, negative and NaN feeds pass unchanged. With three decimals, 0.0004 reads as 0, so the
    // loop steps from 1 down to 0.001 and stops there, because 0.0001 reads as 0.
    if (!(feed > 0) || AsRead(lang, feed) > 0) return feed;
    // The smallest power of ten the format still prints.
    double smallest = 1;
    while (smallest > 1e-12 && AsRead(lang, smallest / 10) > 0) smallest /= 10;
    return smallest;
}

double LengthAsRead(const TLangDefFile& lang, double value, bool inches)
{
    double read = 0;
    return platform::TryStrToFloat(lang.FormatLength(value, inches), read) ? read : value;
}

double TNcOutput::Feed(double feed)
{
    const double written = WritableFeed(lang, feed);
    // An exact comparison is enough, since an unraised feed comes back as the same value. The list
    // keeps the feed asked for, not the raised one.
    if (written != feed && std::find(raisedFeeds.begin(), raisedFeeds.end(), feed) == raisedFeeds.end())
        raisedFeeds.push_back(feed);
    return written;
}

void TNcOutput::Progress(long long done, long long total) const
{
    if (!setProgress) return;
    if (total < 1) total = 1;
    // Multiplied first, or the integer division would give 0 until the end: 5 of 8 gives 500 / 8 =
    // 62.
    const long long percent = done * 100 / total;
    setProgress(int(percent < 0 ? 0 : percent > 100 ? 100 : percent));
}

void TNcOutput::WriteBlock(const std::string& text, bool ownBlock, bool blockNumber)
{
    // The break ends the line of the block before; the new line stays open
    // for words that continue it.
    if (ownBlock) editor.InsertStringEx({}, true, false, false, false);
    editor.InsertStringEx(text, false, ownBlock && blockNumber && autoBlockNumbers, false, false);
}

void TNcOutput::WriteRemark(const std::string& text)
{
    WriteBlock(ProgEdit::RemarkText(&lang, text), true, false);
}

void TNcBlock::Code(const std::string& code)
{
    text_ += code;
    if (lang_.AddSpaces) text_ += ' ';
}

// Lets a writer choose the code after it knows which words the block got.
void TNcBlock::CodeFirst(const std::string& code) { text_.insert(0, lang_.AddSpaces ? code + ' ' : code); }

void TNcBlock::Word(const std::string& letter, double value) { AddWord(letter, lang_.FormatNumber(value)); }

void TNcBlock::LengthWord(const std::string& letter, double value)
{
    AddWord(letter, lang_.FormatLength(value, inches_));
}

bool TNcBlock::ModalWord(const std::string& letter, double value, double& held, bool always)
{
    return AddModal(letter, value, held, always, false);
}

bool TNcBlock::ModalLength(const std::string& letter, double value, double& held, bool always)
{
    return AddModal(letter, value, held, always, true);
}

bool TNcBlock::AddModal(const std::string& letter, double value, double& held, bool always, bool length)
{
    if (!always && value == held) return false;
    const auto written = [&](double v) { return length ? lang_.FormatLength(v, inches_) : lang_.FormatNumber(v); };
    // The value's text is made once: it is both compared and written.
    std::string text = written(value);
    // A skipped value leaves held alone, so small steps cannot add up unseen. With three decimals
    // and 1.0 held, 1.0004 is skipped, then 1.0008 prints as 1.001 and is written.
    if (!always && text == written(held)) return false;
    AddWord(letter, text);
    held = value;
    return true;
}

void TNcBlock::AddWord(const std::string& letter, const std::string& number)
{
    text_ += letter + number;
    if (lang_.AddSpaces) text_ += ' ';
    // Set only here, so codes alone leave HasWords false.
    hasWords_ = true;
}
