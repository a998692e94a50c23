#include "langdef/LangDefFile.h"

bool TLangDefFile::Load(QWidget* owner)
{
    return false;
}
