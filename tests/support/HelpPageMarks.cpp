/*
 * Reads the marks in the help pages and holds them against the running menus. ReadHelpPageMarks
 * turns the marked elements of one page into mentions of commands, claims about fields, and faults
 * in the marking itself. CheckHelpMentions looks the mentions up among the actions of the given
 * menus and passes on neither the claims nor the reader's faults. LimitProbes turns the words of a
 * limits claim into values to try, and the reader calls it too, to find wording it cannot parse.
 * The message functions take quoted messages from a page and cut them into the parts that do not
 * vary.
 */
#include "tests/support/HelpPageMarks.h"

#include "tests/support/TempDir.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

const fs::path kHelp = fs::path(TORVANE_SOURCE_DIR) / "data" / "Help";
const char* const kDefaultProgram = "Plenwork";

// Writes one to three bytes, which covers codes up to 0xFFFF. For example 8722 (0x2212) becomes E2
// 88 92, the very bytes LimitProbes looks for as a minus.
void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The text as a reader sees it: entities decoded, runs of blanks one blank.
std::string Plain(const std::string& html)
{
    // Entities are decoded before blanks are merged, so a named entity that becomes a blank merges
    // with the blanks around it, and "&gt;" becomes the ">" that SplitPath cuts at.
    static const std::regex entity(R"(&(#\d+|[a-z]+);)");
    std::string decoded;
    auto from = html.cbegin();
    for (std::sregex_iterator it(html.begin(), html.end(), entity), end; it != end; ++it) {
        decoded.append(from, (*it)[0].first);
        const std::string name = (*it)[1];
        if (name[0] == '#') AppendUtf8(decoded, static_cast<unsigned>(std::stoul(name.substr(1))));
        else if (name == "gt") decoded += '>';
        else if (name == "lt") decoded += '<';
        else if (name == "amp") decoded += '&';
        else if (name == "quot") decoded += '"';
        else decoded += ' ';
        from = (*it)[0].second;
    }
    decoded.append(from, html.cend());
    std::string text;
    for (char c : decoded) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank) text += c;
        else if (!text.empty() && text.back() != ' ') text += ' ';
    }
    if (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The result has at least one part: text without " > ", even empty text, comes back whole as the
// only one. Callers tell a path from a single command by the count.
std::vector<std::string> SplitPath(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(" > ", from)) != std::string::npos; from = at + 3)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// An absent attribute and an empty one both give "". The name goes into the pattern as it is, so
// it must hold no characters special to a regex.
std::string Attribute(const std::string& attributes, const std::string& name)
{
    const std::regex pattern("\\b" + name + R"re(\s*=\s*"([^"]*)")re");
    std::smatch m;
    return std::regex_search(attributes, m, pattern) ? m[1].str() : std::string();
}

std::string Joined(const std::vector<std::string>& command)
{
    std::string text;
    for (const std::string& part : command) text += (text.empty() ? "" : " > ") + part;
    return text;
}

// A menu item as the user reads it.
std::string Caption(const QAction* action)
{
    const QString text = action->text();
    std::string caption;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A single "&" only marks the access key and is dropped, while "&&" stands for a real one:
        // "&Open" gives "Open" and "Cut && Paste" gives "Cut & Paste".
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        caption += QString(text[i]).toStdString();
    }
    return caption;
}

// The action belongs to its menu, so the items are good only while the menus live.
struct MenuItem {
    std::vector<std::string> path;
    const QAction* action;
};

// Gathers only the commands at the ends of the menu tree; a submenu adds its caption to the path
// but is no item itself. The path is taken by value, so what one submenu appends does not reach
// its siblings.
void Collect(const QMenu& menu, std::vector<std::string> path, std::vector<MenuItem>& items)
{
    path.push_back(Caption(menu.menuAction()));
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        if (const QMenu* sub = action->menu()) {
            Collect(*sub, path, items);
            continue;
        }
        std::vector<std::string> itemPath = path;
        itemPath.push_back(Caption(action));
        items.push_back({itemPath, action});
    }
}

} // namespace

std::vector<fs::path> HelpPageFiles()
{
    std::vector<fs::path> pages;
    for (const auto& entry : fs::recursive_directory_iterator(kHelp))
        if (entry.is_regular_file() && entry.path().extension() == ".htm") pages.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of the reported faults the same from
    // run to run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Walks the page once as a run of tags and texts, with a stack of the open quotes, marks and
// spans. Text in a mark is gathered until its closing tag, text in a quote is ignored, and other
// text is searched for paths and keys that should have been marked. A fault does not stop the
// reading, so one call reports them all together.
HelpPageMarks ReadHelpPageMarks(const fs::path& page)
{
    static const std::regex token(R"(<[^>]*>|[^<]+)");
    static const std::regex tag(R"(<(/?)([A-Za-z0-9]+)([^>]*)>)");
    static const std::regex meta(R"re(<meta\s+name="program"\s+content="([^"]+)")re");
    // Group 1 takes the character before the key, as this regex grammar has no lookbehind; the key
    // itself is group 2. "Ctrl+S." gives "Ctrl+S", and "F13" gives nothing because a digit follows
    // "F1".
    static const std::regex key(
        R"((^|[^A-Za-z0-9_+])((?:(?:Ctrl|Alt|Shift)\+)+[^\s,.;:)]+|F(?:1[0-2]|[1-9]))(?![A-Za-z0-9_+]))");
    static const std::set<std::string> blocks{"p", "li", "tr", "dd", "dt", "h1", "h2", "h3", "table", "ul", "ol"};
    static const std::set<std::string> quoted{"code", "pre", "title", "style", "script"};
    static const std::set<std::string> programs{"Plenwork", "Lexwright"};

    HelpPageMarks marks;
    const std::string text = TempDir::Read(page.string());
    const std::string name = (page.parent_path().filename() / page.filename()).string();
    std::smatch m;
    const std::string pageProgram = std::regex_search(text, m, meta) ? m[1].str() : kDefaultProgram;
    const auto fault = [&](const std::string& what) { marks.faults.push_back(name + ": " + what); };

    // What the text is in: a quote (no check), a mark (collected), a plain span.
    enum class In { Quote, Menu, Command, Key, OtherKey, Limits, Unit, Span };
    std::vector<In> stack;
    // One set of variables serves whichever mark is open, so marks must not be nested: an inner
    // one would clear what the outer one had gathered.
    std::string collected, markProgram, claimField, claimWhen;
    // The command named last in this block, by its place in the mentions.
    constexpr std::size_t kNoCommand = static_cast<std::size_t>(-1);
    // Kept as an index, not a pointer, because the mentions vector may move its elements as it
    // grows.
    std::size_t command = kNoCommand;
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const std::string piece = (*it)[0];
        std::smatch t;
        if (piece[0] == '<' && std::regex_match(piece, t, tag)) {
            const bool closing = !t[1].str().empty();
            const std::string element = t[2];
            const std::string attributes = t[3];
            // A new block forgets the command, so a key is never matched to a command named in an
            // earlier paragraph, list item or table row.
            if (!closing && blocks.contains(element)) command = kNoCommand;
            if (quoted.contains(element)) {
                if (!closing) stack.push_back(In::Quote);
                else if (!stack.empty()) stack.pop_back();
            } else if (element == "span" || element == "kbd") {
                if (!closing) {
                    const std::string kind = Attribute(attributes, "class");
                    In in = In::Span;
                    // A kbd of class "key" is a key that belongs to no menu command: its text is
                    // gathered, so that it raises no fault as unmarked, and then dropped.
                    if (element == "kbd") in = kind == "key" ? In::OtherKey : In::Key;
                    else if (kind == "menu") in = In::Menu;
                    else if (kind == "cmd") in = In::Command;
                    else if (kind == "limits") in = In::Limits;
                    else if (kind == "unit") in = In::Unit;
                    if (in == In::Limits || in == In::Unit) {
                        collected.clear();
                        claimField = Attribute(attributes, "data-field");
                        claimWhen = Attribute(attributes, "data-when");
                    } else if (in != In::Span) {
                        collected.clear();
                        const std::string named = Attribute(attributes, "data-program");
                        markProgram = named.empty() ? pageProgram : named;
                        if (!programs.contains(markProgram)) fault("no program " + markProgram);
                    }
                    stack.push_back(in);
                    continue;
                }
                if (stack.empty()) continue;
                const In in = stack.back();
                stack.pop_back();
                const std::string said = Plain(collected);
                if (in == In::Limits || in == In::Unit) {
                    const bool unit = in == In::Unit;
                    // The claim is recorded below even when one of these faults is raised, so a
                    // reader of the claims may meet an empty field or limits that do not parse.
                    if (claimField.empty()) fault("a field's " + std::string(unit ? "unit" : "limits") +
                                                  " without the field: " + said);
                    else if (!unit && !LimitProbes(said)) fault("limits that say no range: " + said);
                    else if (unit && said.empty()) fault("an empty unit of " + claimField);
                    marks.claims.push_back({name, claimField, claimWhen, said, unit});
                } else if (in == In::Menu || in == In::Command) {
                    HelpMention mention{name, markProgram, SplitPath(said), {}};
                    if (in == In::Menu && mention.command.size() < 2) fault("menu mark without a path: " + said);
                    if (in == In::Command && mention.command.size() != 1) fault("command mark with a path: " + said);
                    marks.mentions.push_back(mention);
                    command = marks.mentions.size() - 1;
                } else if (in == In::Key) {
                    if (command == kNoCommand) {
                        fault("the key " + said + " follows no command");
                        continue;
                    }
                    // The command's mention is copied with the key added, and the one without a
                    // key stays. A second key in the same block therefore copies the keyless
                    // mention again and gives a mention of its own.
                    HelpMention mention = marks.mentions[command];
                    mention.key = said;
                    marks.mentions.push_back(mention);
                }
            }
            continue;
        }
        if (!stack.empty() && stack.back() != In::Span) {
            if (stack.back() != In::Quote) collected += piece;
            continue;
        }
        // The top of the stack can be a plain span that lies within a quote, so the whole stack is
        // searched before the text counts as ordinary.
        if (std::find(stack.begin(), stack.end(), In::Quote) != stack.end()) continue;
        const std::string plain = Plain(piece);
        // The excerpt starts at most 30 bytes before the separator and is at most 60 long: a
        // separator at 50 shows bytes 20 to 79.
        if (const auto at = plain.find(" > "); at != std::string::npos)
            fault("a menu path outside a menu mark: " + plain.substr(at > 30 ? at - 30 : 0, 60));
        if (std::regex_search(plain, m, key)) fault("a key outside a key mark: " + m[2].str());
    }
    return marks;
}

std::vector<std::string> QuotedMessages(const fs::path& page)
{
    // [\s\S] lets a message run over several lines, and \1 ends it at the first closing tag of the
    // element that opened it. The class must be the element's first attribute.
    static const std::regex mark(R"re(<(dt|span)\s+class="msg">([\s\S]*?)</\1>)re");
    static const std::regex tag(R"(<[^>]*>)");
    const std::string text = TempDir::Read(page.string());
    std::vector<std::string> messages;
    for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it)
        messages.push_back(Plain(std::regex_replace((*it)[2].str(), tag, "")));
    return messages;
}

// Cuts a message at what varies: "...", a lone n, a or b, and " / ". 'Tool n / b is missing
// (caption "Tools")' gives "Tools", "Tool " and " is missing". The article "a" is a cut as well,
// and the parts keep their outer blanks.
std::vector<std::string> MessageFixedParts(std::string message)
{
    static const std::regex caption(R"re( \(caption "([^"]*)"\)$)re");
    static const std::regex fillIn(R"(\.\.\.|\b[nab]\b| / )");
    std::vector<std::string> parts;
    std::smatch m;
    if (std::regex_search(message, m, caption)) {
        // The caption is copied out before the erase, since the match points into the message.
        parts.push_back(m[1]);
        message.erase(static_cast<std::size_t>(m.position(0)));
    }
    std::sregex_token_iterator it(message.begin(), message.end(), fillIn, -1), end;
    for (; it != end; ++it) {
        const std::string part = *it;
        const auto letters = std::count_if(part.begin(), part.end(), [](char c) { return c != ' '; });
        // Pieces with fewer than three characters other than blanks are dropped, as they would be
        // found in almost any text.
        if (letters >= 3) parts.push_back(part);
    }
    return parts;
}

std::optional<std::vector<LimitProbe>> LimitProbes(const std::string& limits)
{
    // The pages write a minus as U+2212.
    std::string text = limits;
    for (std::size_t at; (at = text.find("\xE2\x88\x92")) != std::string::npos;) text.replace(at, 3, "-");
    if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    // This piece brings two groups, the value and its decimals, each time it is used. The group
    // numbers read below depend on that count.
    static const std::string number = R"((-?\d+(?:\.(\d+))?))";
    static const std::regex range("^(whole number, )?" + number + " to " + number + "$");
    static const std::regex bound("^(whole number, )?(?:" + number + " or (more|less)|(above|below|not) " + number + ")$");
    std::smatch m;
    // One bound: the value, and whether the bound takes it.
    struct Bound {
        double value;
        bool taken;
    };
    std::optional<Bound> low, high, not_;
    bool whole = false;
    std::size_t decimals = 0;
    if (std::regex_match(text, m, range)) {
        whole = m[1].matched;
        low = Bound{std::stod(m[2]), true};
        high = Bound{std::stod(m[4]), true};
        decimals = static_cast<std::size_t>(std::max(m[3].length(), m[5].length()));
        if (low->value > high->value) return std::nullopt;
    } else if (std::regex_match(text, m, bound)) {
        whole = m[1].matched;
        if (m[2].matched) {
            (m[4] == "more" ? low : high) = Bound{std::stod(m[2]), true};
            decimals = static_cast<std::size_t>(m[3].length());
        } else {
            const Bound b{std::stod(m[6]), false};
            (m[5] == "above" ? low : m[5] == "below" ? high : not_) = b;
            decimals = static_cast<std::size_t>(m[7].length());
        }
    } else {
        return std::nullopt;
    }
    // A whole number written with decimals contradicts itself and counts as unreadable.
    if (whole && decimals > 0) return std::nullopt;
    const double step = std::pow(10.0, -static_cast<double>(decimals));
    // Rounding to the written decimals also removes binary noise: 0.3 less 0.1 is written "0.2",
    // not 0.19999999999999998.
    const auto written = [](double value, std::size_t places) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(places), value);
        return std::string(text);
    };
    std::vector<LimitProbe> probes;
    const auto probe = [&](double value, bool taken) { probes.push_back({written(value, decimals), taken}); };
    // The second probe lies on the other side of the limit from the first: outside a bound that is
    // taken, inside one that is not.
    if (low) probe(low->value, low->taken), probe(low->taken ? low->value - step : low->value + step, !low->taken);
    if (high) probe(high->value, high->taken), probe(high->taken ? high->value + step : high->value - step, !high->taken);
    if (not_) probe(not_->value, false), probe(not_->value - step, true), probe(not_->value + step, true);
    if (whole) {
        // Between the bounds, with a fraction.
        const auto taken = std::find_if(probes.begin(), probes.end(), [](const LimitProbe& p) { return p.taken; });
        const double first = std::stod(taken->value);
        // The half must fail only for its fraction, so it steps down where stepping up would pass
        // the upper bound: "whole number, 1 to 99" tries 1.5, "whole number, 5 or less" tries 4.5.
        const double half = high && first + 0.5 > high->value ? first - 0.5 : first + 0.5;
        probes.push_back({written(half, 1), false});
    }
    return probes;
}

// Checks the mentions of one program and returns a line for each that fails. Without keyText a
// shortcut is compared in Qt's portable form, such as "Ctrl+O".
std::vector<std::string> CheckHelpMentions(const std::string& program, const std::vector<QMenu*>& menus,
                                           const std::function<std::string(const QKeySequence&)>& keyText)
{
    const auto named = [&keyText](const QKeySequence& shortcut) {
        return keyText ? keyText(shortcut) : shortcut.toString(QKeySequence::PortableText).toStdString();
    };
    std::vector<MenuItem> items;
    for (const QMenu* menu : menus) Collect(*menu, {}, items);
    std::vector<std::string> faults;
    for (const fs::path& page : HelpPageFiles()) {
        for (const HelpMention& mention : ReadHelpPageMarks(page).mentions) {
            if (mention.program != program) continue;
            const std::string where = mention.page + ": " + Joined(mention.command);
            // A set of actions, so one action placed in several menus still counts as one command;
            // only different actions make a mention ambiguous.
            std::set<const QAction*> found;
            for (const MenuItem& item : items) {
                // A single name may match a command at any depth, while a path must match in full
                // from the top menu down.
                const bool match = mention.command.size() == 1 ? item.path.back() == mention.command.front()
                                                               : item.path == mention.command;
                if (match) found.insert(item.action);
            }
            if (found.empty()) {
                faults.push_back(where + " is not in the menus of " + program);
                continue;
            }
            if (found.size() > 1) {
                faults.push_back(where + " names more than one command of " + program);
                continue;
            }
            if (mention.key.empty()) continue;
            // A command without a shortcut gives an empty text here, so any key the page names for
            // it is reported.
            const std::string shortcut = named((*found.begin())->shortcut());
            if (mention.key != shortcut)
                faults.push_back(where + ": the page gives " + mention.key + ", the shortcut is \"" + shortcut + "\"");
        }
    }
    return faults;
}

} // namespace testsupport
