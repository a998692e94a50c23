#pragma once
// The messages a dialog or command can show, read from its code, and the
// check of the message list of its help page against them.
//
// A dialog's code is its own source files and the free functions they call,
// followed from call to call: a function is followed where the program
// defines free functions of that name in one file only (a member function,
// or a name defined in several files, is not: its call cannot be told apart
// by its name); member functions of shared code that the dialog reaches
// where no call names them are named as its own, and the members of their
// class that they call are followed. What the code can show is the
// string-table numbers it loads (LoadStr(n), or LoadStr(name) where the code gives the name numbers:
// const int name = cond ? n : m;) and the texts it writes as literals,
// wherever they stand (in the call that shows them or in a variable); a page
// must quote each of the numbers, and may quote any of them and the texts of
// numbers the code hands on (Warn(n), or Warn(name) for a name given n).
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// The string literals of a source text, adjacent literals joined as the
// compiler joins them, escapes read, runs of blanks and line breaks one blank.
std::vector<std::string> StringLiterals(const std::string& source);

// The functions of the program's sources, read once.
class SourceIndex {
public:
    explicit SourceIndex(const std::vector<std::filesystem::path>& files);

    struct Code {
        std::string where;               // "tasks/TaskNames.cpp", or "TaskNameFault in tasks/TaskNames.cpp"
        std::string text;                // as written
        std::string bare;                // comments and literals blanked, same length
        std::string file;                // "tasks/TaskNames.cpp"
    };

    // The code a dialog's files reach, each file and each followed function
    // once. members names member functions of shared code that the dialog
    // reaches where no call names them ("TMacrosDataModule::
    // MacrosTableBeforePost", called back by a table the dialog posts): they
    // are the dialog's code too, and so is what they call, the members of
    // their own class that they call by name included.
    std::vector<Code> Reached(const std::vector<std::filesystem::path>& files,
                              const std::vector<std::string>& members = {}) const;
    // Whether the sources define the member function ("Class::Name").
    bool DefinesMember(const std::string& member) const { return members_.contains(member); }

private:
    std::map<std::string, std::vector<Code>> functions_;  // free functions, by name
    std::map<std::string, std::vector<Code>> members_;    // member functions, by "Class::Name"
    std::filesystem::path root_;
};

struct ShownMessages {
    std::map<int, std::string> numbers;  // string-table number -> where the code loads it
    // Numbers the code may hand on to be loaded (Warn(201), return 221;): a
    // page may quote their texts, but as a number may be anything else, they
    // are not required of it.
    std::map<int, std::string> handed;
    std::vector<std::string> texts;      // the literals of the code reached
    std::vector<std::string> sources;    // what was read, for the faults
};

ShownMessages MessagesOfCode(const std::vector<SourceIndex::Code>& code);

// The faults of the message lists of a dialog's pages (its tabs, or the
// kinds of a command that share a dialog): a quoted message (each of its
// alternatives) that no text of the code holds, and a string-table number
// the code shows whose text no page quotes, unless it is one of unseen (a
// caption, a label); textOf gives a number's text.
// quotable is what the pages may quote besides: the code of the dialog they
// share with other pages, or of the command that opens it.
std::vector<std::string> CheckPageMessages(const std::vector<std::filesystem::path>& pages, const ShownMessages& shown,
                                           const ShownMessages& quotable, const std::set<int>& unseen,
                                           const std::function<std::string(int)>& textOf);

} // namespace testsupport
