#pragma once
// What the help pages say about the programs' menus, read from the marks the
// pages carry, and the check of it against a program's real menus:
//
//   <span class="menu">Tools &gt; Cutting Wizard...</span>   a menu path
//   <span class="cmd">Select Automatically</span>           a command by its caption
//   <kbd>Shift+F8</kbd>                                      the shortcut of the command
//                                                            named last in the same
//                                                            paragraph, item or row
//   <kbd class="key">F1</kbd>                                a key that is no menu
//                                                            command's (F1 in a dialog)
//
// A path or command belongs to the page's program (Plenwork, or the one its
// <meta name="program" content="..."> names) unless the mark names another
// with data-program="...". Text outside the marks (and outside code) holds no
// " > " and no key, so that nothing a page says escapes the check.
//
// What a page says about a field of the dialog it explains, marked where the
// dialog can be held to it:
//
//   <span class="limits" data-field="Cutting width">1 to 100</span>
//   <span class="unit" data-field="Cutting width">%</span>
//
// data-field is the caption of the field's label in the dialog, without its
// '&' and colon; data-when="Tension" names a button (radio button or check
// box) that is chosen first, where the field belongs to that choice. Limits
// read "A to B", "A or more", "above A", "A or less", "below A" or "not A",
// each perhaps after "whole number, ". A unit is the text the dialog shows
// beside the field.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QKeySequence;
class QMenu;

namespace testsupport {

struct HelpMention {
    std::string page;                 // "Plenwork/QuickGuide.htm"
    std::string program;              // "Plenwork" or "Lexwright"
    std::vector<std::string> command; // {"Tools", "Cutting Wizard..."}, or {"Select Automatically"}
    std::string key;                  // a <kbd> that goes with the command; empty for the command itself
};

struct HelpFieldClaim {
    std::string page;   // "Plenwork/TransPockPropsGen.htm"
    std::string field;  // "Cutting width"
    std::string when;   // a button chosen first, or empty
    std::string said;   // "1 to 100", or the unit "%"
    bool unit = false;
};

struct HelpPageMarks {
    std::vector<HelpMention> mentions;
    std::vector<HelpFieldClaim> claims;
    std::vector<std::string> faults;  // marks that cannot be checked, and text that escapes them
};

// The installed help pages of the source tree (data/Help, both books).
std::vector<std::filesystem::path> HelpPageFiles();

HelpPageMarks ReadHelpPageMarks(const std::filesystem::path& page);

// The messages a page quotes, <dt class="msg"> or <span class="msg">, as a
// reader sees them: tags dropped, entities decoded, blanks single. A page
// writes "..." for a text the program fills in, and n, a, b for numbers;
// " / " parts alternatives, and a closing (caption "...") names the caption.
std::vector<std::string> QuotedMessages(const std::filesystem::path& page);

// The parts of a quoted message that the program writes as they stand: the
// text between the fill-ins ("...", and n, a or b for a number), of each
// alternative, and the caption. Parts shorter than three letters say nothing.
std::vector<std::string> MessageFixedParts(std::string message);

// A number typed into a field, and whether the limits let it be taken.
struct LimitProbe {
    std::string value;
    bool taken;
};

// The numbers that hold a field to its limits: each bound, and the number
// one step beyond it, the step being the last decimal place the limits are
// written with (1 for whole numbers); for a whole number, also a number
// with a fraction between the bounds. Nothing when the text is no limits.
std::optional<std::vector<LimitProbe>> LimitProbes(const std::string& limits);

// The faults of the program's mentions on every page: paths that are no
// menu path of the menus, captions that name no command or more than one,
// keys that are not the command's shortcut. Captions are compared as the
// menu shows them, without the '&' of the accelerator; a shortcut as the
// program names it (keyText; Qt's portable text when none is given).
std::vector<std::string> CheckHelpMentions(const std::string& program, const std::vector<QMenu*>& menus,
                                           const std::function<std::string(const QKeySequence&)>& keyText = {});

} // namespace testsupport
