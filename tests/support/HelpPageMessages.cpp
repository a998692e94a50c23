/*
 * Reads C++ sources as plain text to learn which messages a dialog can show, and compares them
 * both ways with the messages its help pages quote. SourceIndex cuts the sources into function
 * definitions, Reached gathers a dialog's files and the functions they lead to, MessagesOfCode
 * draws numbers and literals from those pieces, and CheckPageMessages turns the differences into
 * fault texts. A piece of code travels as two strings of equal length: bare, where patterns look
 * for calls and numbers, and text, from which the literals are read. Patterns do the work of a
 * parser here, so results depend on layout, such as definitions starting in the first column.
 */
#include "tests/support/HelpPageMessages.h"

#include "tests/support/HelpPageMarks.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
// The cast is needed because isalnum is undefined for a negative char, which a non-ASCII byte is
// where char is signed. Digits count as word characters, which is how 1'000 is told from a
// character literal below.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

std::string SingleBlanks(const std::string& text)
{
    // A blank is added only after a non-blank, so leading blanks vanish and at most one is left to
    // drop at the end: "  a \n b " becomes "a b".
    std::string out;
    for (char c : text) {
        if (!IsBlank(c)) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The source with its comments and the insides of its literals blanked, line
// breaks kept, so that what is left is code at the same places.
std::string Bare(const std::string& source)
{
    // Characters are overwritten, never removed: SourceIndex finds a definition in bare and cuts
    // the same range out of the original text, which works only while both have the same length.
    std::string bare = source;
    const auto blank = [&bare](std::size_t from, std::size_t to) {
        // The second bound is needed when a line comment ends the source without a line break: to
        // is then npos.
        for (std::size_t i = from; i < to && i < bare.size(); ++i)
            if (bare[i] != '\n') bare[i] = ' ';
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = source.find('\n', i);
            blank(i, end);
            i = end == std::string::npos ? source.size() : end;
        } else if (c == '/' && next == '*') {
            const std::size_t end = source.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? source.size() : end + 2;
            blank(i, stop);
            // One before the stop, since the loop's own step moves on to the first character after
            // the comment.
            i = stop - 1;
        } else if (c == 'R' && next == '"' && (i == 0 || !IsWordChar(source[i - 1]))) {
            const std::size_t paren = source.find('(', i + 2);
            if (paren == std::string::npos) break;
            // A raw literal ends at its own delimiter, so for R"re(x)re" the text searched for is
            // )re", and a plain quote inside does not end it.
            const std::string end = ")" + source.substr(i + 2, paren - i - 2) + "\"";
            const std::size_t stop = source.find(end, paren + 1);
            if (stop == std::string::npos) break;
            // The R and both quotes stay; the delimiter and its parentheses go too, so that the
            // patterns for calls and heads meet no parenthesis of a literal.
            blank(i + 2, stop + end.size() - 1);
            i = stop + end.size() - 1;
        } else if (c == '"' || (c == '\'' && (i == 0 || !IsWordChar(source[i - 1])))) {
            // A literal; a quote after a digit is a digit separator.
            std::size_t j = i + 1;
            // An unclosed quote stops at the line break, so it cannot swallow the code after it.
            // The step over a backslash keeps \" from ending the literal, and may carry j past the
            // end, which blank and the outer loop both allow for.
            for (; j < source.size() && source[j] != c && source[j] != '\n'; ++j)
                if (source[j] == '\\') ++j;
            blank(i + 1, j);
            i = j;
        }
    }
    return bare;
}

// The end of the braces opened at open (the place after the closing one).
std::size_t BlockEnd(const std::string& bare, std::size_t open)
{
    // open must be the place of a '{', so that depth returns to 0 at its partner. Braces in
    // literals and comments would upset the count, hence bare. Braces that never close give the
    // end of the source.
    int depth = 0;
    for (std::size_t i = open; i < bare.size(); ++i) {
        if (bare[i] == '{') ++depth;
        else if (bare[i] == '}' && --depth == 0) return i + 1;
    }
    return bare.size();
}

// The names a piece of code calls as free functions: a name followed by "(",
// not after "." or "->" (a member), perhaps after a namespace.
std::set<std::string> FreeCalls(const std::string& bare)
{
    // Keywords such as if and while match as well. They do no harm, since callers look the names
    // up among the definitions of the index and drop those not found.
    static const std::regex call(R"(([A-Za-z_]\w*)\s*\()");
    std::set<std::string> names;
    for (std::sregex_iterator it(bare.begin(), bare.end(), call), end; it != end; ++it) {
        const auto at = static_cast<std::size_t>(it->position(0));
        // A match can begin inside a token after a digit, as x1F does in 0x1F; that is no name.
        if (at > 0 && IsWordChar(bare[at - 1])) continue;
        if (at > 0 && bare[at - 1] == '.') continue;
        if (at > 1 && bare[at - 1] == '>' && bare[at - 2] == '-') continue;
        names.insert((*it)[1]);
    }
    return names;
}

// A printed text as a pattern: its fill-ins (%s, %d, %.3f...) stand for any
// text, its blanks are single.
std::regex TextPattern(const std::string& text)
{
    static const std::regex fillIn(R"(%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*))?(?:hh|h|ll|l|z)?[diufFeEgGxXcsp])");
    // Blanks are made single before the pattern is built, because the quoted messages it is held
    // against have single blanks too.
    const std::string plain = SingleBlanks(text);
    std::string pattern;
    const auto escaped = [](const std::string& part) {
        std::string out;
        for (std::size_t i = 0; i < part.size(); ++i) {
            // A doubled percent sign prints as one, so one is kept; the next line then escapes
            // what a regular expression would read as an operator, making "(y/n)?" into
            // "\(y/n\)\?".
            if (part[i] == '%' && i + 1 < part.size() && part[i + 1] == '%') ++i;
            if (std::string("\\^$.|?*+()[]{}").find(part[i]) != std::string::npos) out += '\\';
            out += part[i];
        }
        return out;
    };
    auto from = plain.cbegin();
    for (std::sregex_iterator it(plain.begin(), plain.end(), fillIn), end; it != end; ++it) {
        // At least one character must stand for a fill-in: "File %s is open" becomes "File .+ is
        // open", which the page's "File ... is open" matches.
        pattern += escaped(std::string(from, (*it)[0].first)) + ".+";
        from = (*it)[0].second;
    }
    pattern += escaped(std::string(from, plain.cend()));
    return std::regex(pattern);
}

std::string Relative(const fs::path& file)
{
    // A file outside the tree (a test's own) by its name.
    const fs::path relative = file.lexically_relative(TORVANE_SOURCE_DIR);
    return relative.empty() || *relative.begin() == ".." ? file.filename().string() : relative.generic_string();
}

} // namespace

std::vector<std::string> StringLiterals(const std::string& source)
{
    std::vector<std::string> literals;
    std::string current;
    bool open = false;  // a literal ended, and only blanks or comments followed
    // Called at the first character of other code, so "Cannot " "save" gives the single text
    // "Cannot save". Without the test of open, every such character would add an empty text.
    // Unlike SingleBlanks, this keeps one trailing blank.
    const auto close = [&] {
        if (!open) return;
        std::string text;
        for (char c : current) {
            if (!IsBlank(c)) text += c;
            else if (!text.empty() && text.back() != ' ') text += ' ';
        }
        literals.push_back(text);
        current.clear();
        open = false;
    };
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (c == '/' && i + 1 < source.size() && source[i + 1] == '/') {
            while (i + 1 < source.size() && source[i + 1] != '\n') ++i;
        } else if (c == '/' && i + 1 < source.size() && source[i + 1] == '*') {
            // Comments do not call close, so two literals with a comment between them are still
            // joined.
            const std::size_t end = source.find("*/", i + 2);
            i = end == std::string::npos ? source.size() : end + 1;
        } else if (c == '\'' && (i == 0 || !IsWordChar(source[i - 1]))) {
            // A character literal, which may be a quote (not a digit separator).
            for (++i; i < source.size() && source[i] != '\''; ++i)
                if (source[i] == '\\') ++i;
        } else if (c == 'R' && i + 1 < source.size() && source[i + 1] == '"') {
            const std::size_t paren = source.find('(', i + 2);
            if (paren == std::string::npos) break;
            const std::string end = ")" + source.substr(i + 2, paren - i - 2) + "\"";
            const std::size_t stop = source.find(end, paren + 1);
            if (stop == std::string::npos) break;
            // Backslashes in a raw literal are ordinary characters, so its text is taken without
            // reading escapes.
            current += source.substr(paren + 1, stop - paren - 1);
            open = true;
            i = stop + end.size() - 1;
        } else if (c == '"') {
            for (++i; i < source.size() && source[i] != '"'; ++i) {
                if (source[i] != '\\' || i + 1 >= source.size()) {
                    current += source[i];
                    continue;
                }
                // Line breaks and tabs made here become blanks in close; an escaped quote or
                // backslash stands for itself and does not end the literal.
                const char escaped = source[++i];
                current += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
            }
            open = true;
        } else if (!IsBlank(c)) {
            close();
        }
    }
    // A literal at the very end of the source has no code after it to close it.
    close();
    return literals;
}

SourceIndex::SourceIndex(const std::vector<fs::path>& files)
{
    // A definition starts at the beginning of a line with its return type or
    // name, and its body is the braces after the parameters.
    static const std::regex head(
        R"(^[A-Za-z_][^;{}=]*?(?:\b([A-Za-z_]\w*)::)?\b([A-Za-z_]\w*)\s*\([^;{}]*\)[^;{}()]*\{)");
    // Compared with the first word of a line. Passing over the namespace line alone, rather than
    // its whole block, lets the definitions inside be found; likewise the line after a template
    // line is tried by itself.
    static const std::set<std::string> notFunctions{"namespace", "class", "struct", "enum", "union", "using",
                                                    "typedef", "extern", "static_assert", "template"};
    for (const fs::path& file : files) {
        const std::string text = TempDir::Read(file.string());
        const std::string bare = Bare(text);
        for (std::size_t line = 0; line < bare.size();) {
            const std::size_t next = bare.find('\n', line);
            const std::size_t lineEnd = next == std::string::npos ? bare.size() : next + 1;
            std::smatch m;
            // Bounds the work of the search at each line. A head must reach its opening brace
            // within these 2000 characters to be found.
            const std::string rest = bare.substr(line, std::min<std::size_t>(bare.size() - line, 2000));
            std::string first;
            for (std::size_t i = 0; i < rest.size() && IsWordChar(rest[i]); ++i) first += rest[i];
            // The test of the position is needed because some libraries let ^ match after any line
            // break, which would find a later definition and give it this line's place.
            if (!first.empty() && !notFunctions.contains(first) && std::regex_search(rest, m, head) && m.position(0) == 0) {
                // The match ends with the opening brace, so its last character is where BlockEnd
                // starts.
                const std::size_t open = line + static_cast<std::size_t>(m.length(0)) - 1;
                const std::size_t end = BlockEnd(bare, open);
                // Sorted by form alone: a name written with a qualifier, as in Class::Name, goes
                // to members_, any other to functions_. Overloads gather under one name.
                const std::string name = m[1].matched ? m[1].str() + "::" + m[2].str() : m[2].str();
                (m[1].matched ? members_ : functions_)[name].push_back(
                    {name + " in " + Relative(file), text.substr(line, end - line), bare.substr(line, end - line),
                     Relative(file)});
                // Going on after the closing brace keeps lines of the body from being taken for
                // heads.
                const std::size_t after = bare.find('\n', end);
                line = after == std::string::npos ? bare.size() : after + 1;
                continue;
            }
            line = lineEnd;
        }
    }
}

std::vector<SourceIndex::Code> SourceIndex::Reached(const std::vector<fs::path>& files,
                                                    const std::vector<std::string>& members) const
{
    std::vector<Code> reached;
    std::set<std::string> own;  // the names the dialog's files define themselves
    std::vector<std::string> calls;
    for (const fs::path& file : files) {
        const std::string text = TempDir::Read(file.string());
        reached.push_back({Relative(file), text, Bare(text), Relative(file)});
        for (const auto& [name, definitions] : functions_)
            for (const Code& code : definitions)
                if (code.file == Relative(file)) own.insert(name);
        for (const std::string& name : FreeCalls(reached.back().bare)) calls.push_back(name);
    }
    // A member calls the members of its class by their bare names.
    std::vector<std::string> memberCalls = members;
    // The set of names taken ends the walk when members call each other in a circle, and keeps a
    // member from being added twice.
    for (std::set<std::string> taken; !memberCalls.empty();) {
        const std::string name = memberCalls.back();
        memberCalls.pop_back();
        if (!taken.insert(name).second) continue;
        const auto found = members_.find(name);
        if (found == members_.end()) continue;
        // "TMacrosDataModule::MacrosTableBeforePost" gives "TMacrosDataModule::". The name was
        // found in members_, so it does hold a "::".
        const std::string scope = name.substr(0, name.rfind("::") + 2);
        for (const Code& code : found->second) {
            reached.push_back(code);
            for (const std::string& called : FreeCalls(code.bare)) {
                // The class is asked first, as C++ looks a bare name up in the class before the
                // namespace around it; what it lacks may be a free function.
                if (members_.contains(scope + called))
                    memberCalls.push_back(scope + called);
                else
                    calls.push_back(called);
            }
        }
    }
    // The dialog's files were added whole, so following their own functions would add that code
    // again. It also settles a name another file defines too: the dialog's own is meant.
    std::set<std::string> followed = own;
    while (!calls.empty()) {
        const std::string name = calls.back();
        calls.pop_back();
        if (!followed.insert(name).second) continue;
        // Overloads of one file are followed together; one name defined in
        // several files could be any of them.
        const auto found = functions_.find(name);
        if (found == functions_.end()) continue;
        const std::vector<Code>& definitions = found->second;
        if (std::any_of(definitions.begin(), definitions.end(),
                        [&](const Code& code) { return code.file != definitions.front().file; }))
            continue;
        for (const Code& code : definitions) {
            reached.push_back(code);
            for (const std::string& called : FreeCalls(code.bare)) calls.push_back(called);
        }
    }
    return reached;
}

namespace {

// The numbers a piece of code gives each name: int message = fine ? 1330 :
// 1331;, message = 1310;, const int kRefusals[] = {236, 273};
std::map<std::string, std::set<int>> NumbersOfNames(const std::string& bare)
{
    static const std::regex given(R"(\b([A-Za-z_]\w*)\s*(?:\[[^\]]*\]\s*)?(?:=(?!=)|\{)([^;]*))");
    static const std::regex number(R"(\b\d{3,5}\b)");
    std::map<std::string, std::set<int>> numbers;
    for (std::sregex_iterator it(bare.begin(), bare.end(), given), end; it != end; ++it) {
        // A named copy, because the iterators below point into the string and a temporary would be
        // gone before they are used.
        const std::string value = (*it)[2];
        for (std::sregex_iterator n(value.begin(), value.end(), number); n != end; ++n)
            numbers[(*it)[1]].insert(std::stoi((*n)[0]));
    }
    return numbers;
}

} // namespace

ShownMessages MessagesOfCode(const std::vector<SourceIndex::Code>& code)
{
    // LoadStr(236), and LoadStr(fillet ? 257 : 256) for both.
    static const std::regex load(R"(\bLoadStr\s*\(([^()]*)\))");
    static const std::regex number(R"(\b\d+\b)");
    static const std::regex name(R"(\b[A-Za-z_]\w*\b)");
    // The closing sign is looked at but not consumed, as it may open the next match: in
    // warn(fillet ? 209 : 208) the colon ends 209 and introduces 208, which would otherwise be
    // missed.
    static const std::regex handed(R"((?:\(|,|\?|:|\breturn)\s*(\d{3,5})\s*(?=[),:;]))");
    // A name handed on as an argument: Warn(message), Format(text, refusal).
    static const std::regex handedName(R"((?:\(|,)\s*([A-Za-z_]\w*)\s*(?=[),]))");
    ShownMessages shown;
    for (const SourceIndex::Code& piece : code) {
        shown.sources.push_back(piece.where);
        // Names are resolved within one piece, so a variable of the same name in another followed
        // function lends it no numbers.
        const std::map<std::string, std::set<int>> named = NumbersOfNames(piece.bare);
        const auto numbersOf = [&named](const std::string& identifier) {
            const auto found = named.find(identifier);
            return found == named.end() ? std::set<int>{} : found->second;
        };
        for (std::sregex_iterator it(piece.bare.begin(), piece.bare.end(), load), end; it != end; ++it) {
            const std::string argument = (*it)[1];
            // emplace keeps the first place recorded for a number. Reached lists the dialog's
            // files first, so a fault names these before the shared functions.
            for (std::sregex_iterator n(argument.begin(), argument.end(), number); n != end; ++n)
                shown.numbers.emplace(std::stoi((*n)[0]), piece.where);
            // LoadStr(message), the number given to the name before.
            for (std::sregex_iterator n(argument.begin(), argument.end(), name); n != end; ++n)
                for (int given : numbersOf((*n)[0])) shown.numbers.emplace(given, piece.where);
        }
        // A number handed on to be loaded: Warn(201), warn(fillet ? 209 : 208), return 221;
        for (std::sregex_iterator it(piece.bare.begin(), piece.bare.end(), handed), end; it != end; ++it)
            shown.handed.emplace(std::stoi((*it)[1]), piece.where);
        // ... or in a name: const int message = 1310; Warn(message);
        for (std::sregex_iterator it(piece.bare.begin(), piece.bare.end(), handedName), end; it != end; ++it)
            for (int given : numbersOf((*it)[1])) shown.handed.emplace(given, piece.where);
        // Literals must come from text, as they are blanked in bare; numbers come from bare, so
        // that digits in a comment or literal do not count.
        for (std::string& literal : StringLiterals(piece.text)) shown.texts.push_back(std::move(literal));
    }
    return shown;
}

std::vector<std::string> CheckPageMessages(const std::vector<fs::path>& pages, const ShownMessages& shown,
                                           const ShownMessages& quotable, const std::set<int>& unseen,
                                           const std::function<std::string(int)>& textOf)
{
    static const std::regex caption(R"re( \(caption "[^"]*"\)$)re");
    std::vector<std::string> texts;
    // A handed number may be no message at all, so textOf has to accept any number.
    for (const ShownMessages* code : {&shown, &quotable}) {
        texts.insert(texts.end(), code->texts.begin(), code->texts.end());
        for (const auto& [number, where] : code->numbers) texts.push_back(SingleBlanks(textOf(number)));
        for (const auto& [number, where] : code->handed) texts.push_back(SingleBlanks(textOf(number)));
    }

    // A guide that explains no dialog of its own quotes what others show.
    const std::vector<std::string>& sources = shown.sources.empty() ? quotable.sources : shown.sources;
    const std::string code = sources.empty() ? std::string("the code") : sources.front();
    std::vector<std::string> faults;
    std::vector<std::string> alternatives;
    std::string names;
    for (const fs::path& page : pages) {
        const std::string name = page.filename().string();
        names += (names.empty() ? "" : " or ") + name;
        for (const std::string& message : QuotedMessages(page)) {
            // Every fixed part has to occur in some text, though not all in the same one. The
            // first that fails gives the fault, so a message is reported once at most.
            for (const std::string& part : MessageFixedParts(message)) {
                const bool found = std::any_of(texts.begin(), texts.end(), [&part](const std::string& text) {
                    return text.find(part) != std::string::npos;
                });
                if (found) continue;
                faults.push_back(name + " lists \"" + message + "\", which its dialog cannot show: no text of " +
                                 code + " or what it calls holds \"" + part + "\"");
                break;
            }
            // The caption is cut off first so that it does not cling to the last alternative: "Too
            // small / Too large (caption "Error")" leaves "Too small" and "Too large".
            const std::string bare = std::regex_replace(message, caption, "");
            std::size_t from = 0;
            for (std::size_t at; (at = bare.find(" / ", from)) != std::string::npos; from = at + 3)
                alternatives.push_back(bare.substr(from, at - from));
            alternatives.push_back(bare.substr(from));
        }
    }
    // Runs after all pages are read, so a message quoted on one tab's page counts for the others.
    // Numbers of quotable and handed ones are not demanded.
    for (const auto& [number, where] : shown.numbers) {
        if (unseen.contains(number) || textOf(number).empty()) continue;
        const std::regex pattern = TextPattern(textOf(number));
        // A search, not a full match: the alternative may say more than the program's text, but
        // must hold all of it, in one alternative.
        const bool quoted = std::any_of(alternatives.begin(), alternatives.end(),
                                        [&pattern](const std::string& said) { return std::regex_search(said, pattern); });
        if (!quoted)
            faults.push_back(names + " leaves out message " + std::to_string(number) + " \"" +
                             SingleBlanks(textOf(number)) + "\", which " + where + " can show");
    }
    return faults;
}

} // namespace testsupport
