#pragma once
// The bundled ISO milling definition, loaded once for the wizards' tests.
#include "langdef/LangDefFile.h"

#include <gtest/gtest.h>

#include <string>

inline const TLangDefFile& Iso()
{
    static const TLangDefFile lang = [] {
        TLangDefFile l(std::string(TORVANE_SOURCE_DIR) + "/data/LangDef/IsoMilling.ldf");
        EXPECT_TRUE(l.Load(nullptr));
        return l;
    }();
    return lang;
}
