#pragma once
// Texts of a drawing's program that no task claims, as a user leaves them:
// a rename saved in the program alone (also after Add Block Numbers), a
// hand that changed a letter in both of a task's markers, a deleted task's
// text that a task took the name of, and one that a copy never translated
// took the name of. For the tests that run them without windows and on the
// workbench: the steps, the questions the last translation asks, and the
// square's feed moves rs274 then makes of the program.
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "progedit/ProgramEditModel.h"
#include "tests/shell/HandChangedMarks.h"
#include "tests/shell/TaskTextSequence.h"

#include <functional>
#include <string>
#include <vector>

namespace kepttexts {

using handchangedmarks::Lines;
using tasktextseq::Op;
using tasktextseq::Step;

inline Step Do(Op op, int row = 0, std::string name = {})
{
    Step step;
    step.op = op;
    step.row = row;
    step.name = std::move(name);
    return step;
}

// What a case leaves after its last translation.
enum class TSquare { Once, None };

struct Case {
    const char* what;
    std::vector<Step> steps;  // on the drawing of handchangedmarks::ThreeTasks: Start, Square, Park
    // A hand's change in the open program before the last step; may be empty.
    std::function<bool(ProgEdit::TProgramEditModel&)> hand;
    Step last;                          // a translation
    std::vector<std::string> asked;     // by it
    std::vector<int> answers;           // to its questions; none: the default buttons
    TSquare square;
};

inline std::string Question(int n, const std::string& list)
{
    return platform::Format(platform::LoadStr(n).c_str(), list.c_str());
}

inline std::string Earlier(const std::string& name)
{
    return platform::Format(platform::LoadStr(1543).c_str(), name.c_str());
}

// Every line reading as from (a marker) reads as to.
inline bool Retyped(ProgEdit::TProgramEditModel& program, const std::string& from, const std::string& to)
{
    int changed = 0;
    for (unsigned line = 0; line < program.LineCount(); ++line)
        if (program.LineText(line) == from) {
            program.ReplaceAt(1, line, static_cast<unsigned>(from.size()), to);
            ++changed;
        }
    return changed == 1;
}

inline std::vector<Case> Cases()
{
    const std::vector<Step> saved = {Do(Op::TranslateAll), Do(Op::SaveProgram), Do(Op::SaveDrawing)};
    const auto join = [](std::vector<Step> a, const std::vector<Step>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Step> renamedInProgramAlone = {Do(Op::RenameInList, 1, "SquareA"), Do(Op::SaveProgram),
                                                     Do(Op::CloseBoth)};
    const std::string repeat = Question(1542, "\"SquareA\" (a repeat of \"Square\")");
    return {
        {"a rename the program alone kept", join(saved, renamedInProgramAlone), {}, Do(Op::TranslateOne, 1), {repeat},
         {}, TSquare::Once},
        {"the same after Add Block Numbers",
         join({Do(Op::TranslateAll), Do(Op::AddBlockNumbers), Do(Op::SaveProgram), Do(Op::SaveDrawing)},
              renamedInProgramAlone),
         {}, Do(Op::TranslateOne, 1), {repeat}, {}, TSquare::Once},
        {"a letter gone from both of a task's markers",
         {Do(Op::TranslateAll)},
         [](ProgEdit::TProgramEditModel& program) {
             return Retyped(program, "(^Task Start: Square^)", "(^Task Start: Squre^)") &&
                    Retyped(program, "(^Task End: Square^)", "(^Task End: Squre^)");
         },
         Do(Op::TranslateOne, 1), {Question(1542, "\"Squre\" (a repeat of \"Square\")")}, {}, TSquare::Once},
        // Its text stays in the program's file; the rename puts it aside.
        {"a deleted task's name taken by another",
         join(saved, {Do(Op::Delete, 2), Do(Op::CloseProgram), Do(Op::RenameInList, 0, "Park")}), {},
         Do(Op::TranslateOne, 0), {Question(1540, Earlier("Park"))}, {}, TSquare::Once},
        // The copy, never translated, has no text of its own: the text under
        // its name is the deleted task's, which the default removes.
        {"a deleted task's name taken by a copy",
         join(saved, {Do(Op::Delete, 1), Do(Op::CloseProgram), Do(Op::Copy, 0), Do(Op::RenameInList, 1, "Square"),
                      Do(Op::SaveDrawing), Do(Op::CloseBoth)}),
         {}, Do(Op::TranslateOne, 0), {Question(1743, "\"Square\"")}, {}, TSquare::None},
    };
}

// Answers the boxes the steps raise: No to saving a changed program or
// drawing as it closes, Yes to deleting a task with its text; the scripted
// answers to the last step's questions, else their default buttons. Records
// the texts of the last step's boxes, and any other box.
class Answers {
public:
    Answers()
    {
        previous_ = platform::SetMessageHandler([this](const platform::MessageRequest& r) -> int {
            if (!last_) {
                if (tasktextseq::IsMessage(r.text, 916)) return platform::IDNO;
                if (tasktextseq::IsMessage(r.text, 258) || tasktextseq::IsMessage(r.text, 259)) return platform::IDYES;
                unexpected.push_back(r.text);
                return platform::DefaultButton(r.flags);
            }
            asked.push_back(r.text);
            if (next_ < answers_.size()) return answers_[next_++];
            return platform::DefaultButton(r.flags);
        });
    }
    ~Answers() { platform::SetMessageHandler(previous_); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    void Last(const std::vector<int>& answers)
    {
        last_ = true;
        answers_ = answers;
    }

    std::vector<std::string> asked, unexpected;

private:
    platform::MessageHandler previous_;
    bool last_ = false;
    std::vector<int> answers_;
    std::size_t next_ = 0;
};

// The square's feed moves in the program; the program holds no square when
// square is None.
inline void ExpectSquare(const Lines& program, TSquare square, int once)
{
    EXPECT_EQ(handchangedmarks::FeedMoves(program), square == TSquare::Once ? once : 0);
}

} // namespace kepttexts
