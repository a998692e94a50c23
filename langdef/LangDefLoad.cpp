#include "langdef/LangDefFile.h"

#include "langdef/LdfParser.h"
#include "platform/MessageService.h"
#include "platform/ProgramText.h"
#include "platform/StringTable.h"
#include "platform/TextUtil.h"

#include <algorithm>

namespace {

// More digits than a double carries only make the picture long; a file that
// asks for millions must not make it huge.
constexpr int MaxPictureDigits = 30;

// "###0.###" for 4 digits before and 3 after the point. The digits before
// the point are never cut or padded, so only the point's side matters.
std::string MakeNumberFormat(int before, int after)
{
    before = std::clamp(before, 1, MaxPictureDigits);
    after = std::clamp(after, 0, MaxPictureDigits);
    return std::string(static_cast<std::size_t>(before - 1), '#') + "0." + std::string(static_cast<std::size_t>(after), '#');
}

} // namespace

bool TLangDefFile::Load(QWidget* owner)
{
    // Read into an object of its own, so that a file refused half way leaves
    // this one as it was.
    TLangDefFile loaded(FileName);
    TUnfitCharacter unfit;
    try {
        TLdfParser parser(&loaded, FileName);
        parser.Parse();
        unfit = parser.FirstUnfit();
    } catch (const ELdfParseError& e) {
        platform::ShowMessage(
            platform::Format(platform::LoadStr(1002).c_str(), e.what(), FileName.c_str(), static_cast<int>(e.Line)),
            platform::LoadStr(1000), platform::MB_OK | platform::MB_ICONEXCLAMATION, owner);
        return false;
    } catch (const ELdfInitException&) {
        platform::ShowMessage(platform::LoadStr(1001), platform::LoadStr(1000),
                              platform::MB_OK | platform::MB_ICONEXCLAMATION, owner);
        return false;
    }
    // The definition is used with '?' in place of a character that programs
    // cannot hold; one message for the file says where the first one stood.
    if (unfit.Character != 0)
        platform::ShowMessage(platform::Format(platform::LoadStr(1441).c_str(), static_cast<int>(unfit.Line),
                                               FileName.c_str(), platform::CharacterName(unfit.Character).c_str()),
                              {}, platform::MB_OK | platform::MB_ICONWARNING, owner);
    // Numbers are written with '.' whatever the locale, so nothing process-wide
    // needs switching here.
    loaded.NumberFormat = MakeNumberFormat(loaded.DecPointBefore, loaded.DecPointAfter);
    *this = std::move(loaded);
    return true;
}
