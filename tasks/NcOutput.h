#pragma once
// Where a translation writes and how: the program it writes into, the dialect
// it writes in, the options that shape it and the progress bar it drives.
// The translate command makes one for a run and hands it to each task's
// Translate; the writers keep in it what must outlive one block.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TLangDefFile;
namespace ProgEdit {
class TProgramEditModel;
}

struct TNcOutput {
    TNcOutput(ProgEdit::TProgramEditModel& editor, const TLangDefFile& lang) : editor(editor), lang(lang) {}

    ProgEdit::TProgramEditModel& editor;  // text goes in at its caret
    const TLangDefFile& lang;             // words, codes, letters, number format
    bool verboseOutput = false;           // section remarks in task output
    bool autoBlockNumbers = false;        // blocks of their own get block numbers
    // The program runs in inches: lengths and positions are written in the
    // language's length format for inches (TLangDefFile::LengthFormat).
    bool inches = false;
    // Percent of the run done, 0 to 99; 100 or more hides the bar. May be empty.
    std::function<void(int percent)> setProgress;

    // The built-in function (1 to 4) of the last motion code written within
    // the current task; 0 when none has been written yet.
    int8_t lastMotionCode = 0;
    // The feed of a move that went unwritten because it moves nowhere, for
    // the next move without a feed of its own to run at, as it would have;
    // 0 for none.
    double pendingFeed = 0;
    // The feeds the current task asked for that print as 0, each once, in
    // the order written: each was written raised (Feed). The translation
    // names them when the task is written, and empties the list.
    std::vector<double> raisedFeeds;

    // The feed a feed word writes for `feed` (WritableFeed), noting a feed
    // that is raised.
    double Feed(double feed);

    // Reports done of total as a percentage (integer division); a total
    // below 1 counts as 1.
    void Progress(long long done, long long total) const;

    // A block or remark of its own starts a new line (which gets a block
    // number when asked for and the option is on); without its own block the
    // text continues the line the caret stands on. The line is left open.
    void WriteBlock(const std::string& text, bool ownBlock, bool blockNumber = true);
    // remark begin + text + remark end on a line of its own, never numbered.
    void WriteRemark(const std::string& text);
};

// A feed as the language's number format lets a control read it: a positive
// feed that would print as 0, which a control refuses to feed at, is raised
// to the smallest the format prints (its last digit). Others are kept.
double WritableFeed(const TLangDefFile& lang, double feed);

// A length or position as a control reads it from the program: written in
// the language's length format of the unit, and read back.
double LengthAsRead(const TLangDefFile& lang, double value, bool inches);

// The words of one block as a writer chooses them: each followed by a blank
// when the language adds spaces, numbers in its number format.
class TNcBlock {
public:
    // Lengths in the length format of the output's unit.
    explicit TNcBlock(const TNcOutput& out) : lang_(out.lang), inches_(out.inches) {}

    void Code(const std::string& code);
    // The code ahead of the words already in the block.
    void CodeFirst(const std::string& code);
    // An address word: letter and value.
    void Word(const std::string& letter, double value);
    // The same for a length or a position (an end point, a centre offset, a
    // radius, a level).
    void LengthWord(const std::string& letter, double value);
    // An address the machine keeps until a block gives it again (an end
    // point, the feed); held is the value it holds from the word last
    // written. The word is written when the value prints otherwise than held
    // in the language's number format, or always; held then takes the value.
    // Two values that print alike are the same value to the machine, however
    // their last bits differ. Every writer decides by this whether a modal
    // address is written again. True when written.
    bool ModalWord(const std::string& letter, double value, double& held, bool always = false);
    // The same for a coordinate of an end point.
    bool ModalLength(const std::string& letter, double value, double& held, bool always = false);
    const std::string& Text() const { return text_; }
    // Whether an address word was added: a code alone is no block.
    bool HasWords() const { return hasWords_; }

private:
    void AddWord(const std::string& letter, const std::string& number);
    bool AddModal(const std::string& letter, double value, double& held, bool always, bool length);

    const TLangDefFile& lang_;
    bool inches_ = false;
    std::string text_;
    bool hasWords_ = false;
};
