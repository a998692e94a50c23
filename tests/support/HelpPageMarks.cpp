#include "tests/support/HelpPageMarks.h"

#include "tests/support/TempDir.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

const fs::path kHelp = fs::path(TORVANE_SOURCE_DIR) / "data" / "Help";
const char* const kDefaultProgram = "Plenwork";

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

std::vector<std::string> SplitPath(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(" > ", from)) != std::string::npos; from = at + 3)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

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
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        caption += QString(text[i]).toStdString();
    }
    return caption;
}

struct MenuItem {
    std::vector<std::string> path;
    const QAction* action;
};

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
    std::sort(pages.begin(), pages.end());
    return pages;
}

HelpPageMarks ReadHelpPageMarks(const fs::path& page)
{
    static const std::regex token(R"(<[^>]*>|[^<]+)");
    static const std::regex tag(R"(<(/?)([A-Za-z0-9]+)([^>]*)>)");
    static const std::regex meta(R"re(<meta\s+name="program"\s+content="([^"]+)")re");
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
    enum class In { Quote, Menu, Command, Key, OtherKey, Span };
    std::vector<In> stack;
    std::string collected, markProgram;
    // The command named last in this block, by its place in the mentions.
    constexpr std::size_t kNoCommand = static_cast<std::size_t>(-1);
    std::size_t command = kNoCommand;
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const std::string piece = (*it)[0];
        std::smatch t;
        if (piece[0] == '<' && std::regex_match(piece, t, tag)) {
            const bool closing = !t[1].str().empty();
            const std::string element = t[2];
            const std::string attributes = t[3];
            if (!closing && blocks.contains(element)) command = kNoCommand;
            if (quoted.contains(element)) {
                if (!closing) stack.push_back(In::Quote);
                else if (!stack.empty()) stack.pop_back();
            } else if (element == "span" || element == "kbd") {
                if (!closing) {
                    const std::string kind = Attribute(attributes, "class");
                    In in = In::Span;
                    if (element == "kbd") in = kind == "key" ? In::OtherKey : In::Key;
                    else if (kind == "menu") in = In::Menu;
                    else if (kind == "cmd") in = In::Command;
                    if (in != In::Span) {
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
                if (in == In::Menu || in == In::Command) {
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
        if (std::find(stack.begin(), stack.end(), In::Quote) != stack.end()) continue;
        const std::string plain = Plain(piece);
        if (const auto at = plain.find(" > "); at != std::string::npos)
            fault("a menu path outside a menu mark: " + plain.substr(at > 30 ? at - 30 : 0, 60));
        if (std::regex_search(plain, m, key)) fault("a key outside a key mark: " + m[2].str());
    }
    return marks;
}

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
            std::set<const QAction*> found;
            for (const MenuItem& item : items) {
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
            const std::string shortcut = named((*found.begin())->shortcut());
            if (mention.key != shortcut)
                faults.push_back(where + ": the page gives " + mention.key + ", the shortcut is \"" + shortcut + "\"");
        }
    }
    return faults;
}

} // namespace testsupport
