/*
 * Turns the settings a refusal recommends back into contour fields, so a test can try the advice
 * as a user would. FollowAdvice cuts the list out of the text and splits it at the commas; Apply
 * matches each item against one pattern per kind of field and writes the approach or escape
 * record.
 */
#include "contour/ContourWords.h"
#include "tests/contour/CompensatedContours.h"

#include <regex>

namespace comprun {

namespace {

int8_t SideNamed(const std::string& name) { return name == kSideNames[1] ? Right : Left; }

int8_t LeadTypeNamed(const std::string& name)
{
    // Starts at Tangent, so an item naming the type for no lead counts as a failure.
    for (int8_t type = Tangent; type <= ArcLead; ++type)
        if (name == kLeadTypeNames[type]) return type;
    ADD_FAILURE() << "no lead type \"" << name << "\"";
    return NoLead;
}

// One item of the advice into the contour's records; false for an item
// that names no field as the dialog does.
bool Apply(TContour& c, const std::string& item)
{
    static const std::regex tool(R"(Tool number (\d+) \(diameter [0-9.]+\))");
    static const std::regex offsetSide(R"(Tool offset side (Left|Right))");
    static const std::regex type(R"re((Approach|Escape) type "([^"]+)")re");
    static const std::regex side(R"((Approach|Escape) side (Left|Right))");
    static const std::regex size(R"((Approach|Escape) (tangent length|normal length|arc radius) ([0-9.]+))");
    std::smatch m;
    // Reads the groups of the latest match when called, so it may be used only after a pattern
    // whose first group is Approach or Escape has matched.
    auto record = [&]() -> TAutoApproachData& { return m[1] == "Approach" ? c.autoApproach : c.autoEscape; };
    if (std::regex_match(item, m, tool)) {
        c.autoApproach.tool_num = std::stoi(m[1]);
    } else if (std::regex_match(item, m, offsetSide)) {
        c.autoApproach.offset_side = SideNamed(m[1]);
    } else if (std::regex_match(item, m, type)) {
        record().type = LeadTypeNamed(m[2]);
    } else if (std::regex_match(item, m, side)) {
        record().normal_dir = SideNamed(m[2]);
    } else if (std::regex_match(item, m, size)) {
        record().param = std::stod(m[3]);
    } else {
        return false;
    }
    return true;
}

} // namespace

bool FollowAdvice(TContour& c, const std::string& refusal, bool otherSide)
{
    const std::string mark = otherSide ? "To cut it on its other side instead, these settings fit: "
                                       : "With these settings it fits: ";
    const std::size_t begin = refusal.find(mark);
    if (begin == std::string::npos) return false;
    // The list ends its sentence: at the next one, or at the text's end.
    std::size_t end = refusal.find(". To cut it", begin);
    // Leaves out the closing full stop; with it, a last item such as "Tool offset side Left."
    // would match no pattern.
    if (end == std::string::npos) end = refusal.size() - 1;
    const std::string list = refusal.substr(begin + mark.size(), end - begin - mark.size());
    const std::regex comma(", ");
    // The -1 picks the text between the commas. An unreadable item fails the test, but the rest
    // are still applied.
    for (auto item = std::sregex_token_iterator(list.begin(), list.end(), comma, -1);
         item != std::sregex_token_iterator(); ++item)
        EXPECT_TRUE(Apply(c, *item)) << "advice item \"" << item->str() << "\" names no field";
    // The leads are worked out from the records, so this must follow the last item.
    c.CalcApproach();
    c.CalcEscape();
    return true;
}

} // namespace comprun
