/*
 * Decides whether a task's name or description can be used, and finds free names for copies. The
 * two fault checks return the message itself, so an empty string means accepted. TaskNameFault
 * relies on MarkerBreakingText and UniqueCopyName on FindTask; no function here changes a task.
 */
#include "tasks/TaskNames.h"

#include "langdef/LangDefFile.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"
#include "tasks/Task.h"

int FindTask(const TTaskArray& tasks, const std::string& name)
{
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i]->name == name) return static_cast<int>(i);
    return -1;
}

std::string MarkerBreakingText(const std::string& name, const TLangDefFile* lang)
{
    const std::string begin = lang ? lang->RemarkBegin : "(";
    const std::string end = lang ? lang->RemarkEnd : ")";
    // The first match is reported: for "a(^" that is "^", though the bracket comes earlier in the
    // name. Empty marks are skipped, since searching for an empty string succeeds in every name.
    for (const std::string& text : {std::string("^"), begin, end})
        if (!text.empty() && name.find(text) != std::string::npos) return text;
    return {};
}

std::string TaskNameFault(const std::string& name, const TLangDefFile* lang)
{
    if (name.empty()) return platform::LoadStr(1301);
    if (name.find('&') != std::string::npos) return platform::LoadStr(272);
    const std::string breaking = MarkerBreakingText(name, lang);
    if (!breaking.empty()) return platform::Format(platform::LoadStr(1302).c_str(), breaking.c_str());
    if (const char32_t unfit = platform::FirstUnfitCharacter(name))
        return platform::Format(platform::LoadStr(1303).c_str(), platform::CharacterName(unfit).c_str());
    return {};
}

std::string TaskDescriptionFault(const std::string& description)
{
    if (description.find('&') != std::string::npos) return platform::LoadStr(273);
    if (const char32_t unfit = platform::FirstUnfitCharacter(description))
        return platform::Format(platform::LoadStr(1304).c_str(), platform::CharacterName(unfit).c_str());
    return {};
}

std::string UniqueCopyName(const TTaskArray& tasks, const std::string& sourceName)
{
    const std::string base = platform::LoadStr(217) + sourceName;
    // With "Copy of A" and "Copy of A 2" taken, n = 2 fails and n = 3 gives "Copy of A 3".
    std::string name = base;
    // A number alone: brackets would be remark marks in many dialects, and
    // the copy's markers would end their remark early.
    for (int n = 2; FindTask(tasks, name) != -1; ++n) name = base + " " + std::to_string(n);
    return name;
}
