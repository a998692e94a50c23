/*
 * Checks how a help address is built from an installation folder, a book and a page, how it is
 * resolved to a page file on disk, and what the user is told when that fails. Addresses from
 * HelpTopicAddress go into LookUpHelpTopic, whose result carries a status, a path and a fragment.
 * HelpMissingText turns that result into text, and ShowHelpTopic sends the same text out as a
 * message, which a MessageScript records.
 */
#include "platform/Help.h"

#include "tests/support/MessageScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace platform;
using Status = HelpTopicLookup::Status;

TEST(Help, AddressIsBookAndPageBelowTheHelpFolder)
{
    EXPECT_EQ(HelpTopicAddress("/opt/torvane", "Plenwork.chm", "ProgFind.htm"),
              "/opt/torvane/Help/Plenwork.chm::/ProgFind.htm");
    // With no page the address still ends in "::/", the form that lookup resolves to the book's
    // contents.htm.
    EXPECT_EQ(HelpTopicAddress("/opt/torvane", "MacroLibrary.chm", ""), "/opt/torvane/Help/MacroLibrary.chm::/");
}

// A small installed tree: the workbench's book and the macro library's.
class HelpLookup : public testing::Test {
protected:
    HelpLookup()
    {
        // Pages lie in a folder named after the book without ".chm", and no .chm file is written.
        // Only Plenwork and ovra exist, so a lookup under any other book name succeeds only if it
        // is led to one of these two.
        for (const char* page : {"Help/Plenwork/contents.htm", "Help/Plenwork/ProgFind.htm",
                                 "Help/Plenwork/PE Registering Custom Macro.htm", "Help/ovra/contents.htm",
                                 "Help/ovra/o9100.htm"})
            dir.Write(page, "<html><body>page</body></html>");
    }
    std::string Address(const std::string& book, const std::string& page) const
    {
        return HelpTopicAddress(dir.Path().string(), book, page);
    }
    std::string Installed(const std::string& file) const { return dir.File("Help/" + file); }

    testsupport::TempDir dir;
};

TEST_F(HelpLookup, EachBookTheProgramsNameLeadsToItsPage)
{
    struct Case {
        const char* book;
        const char* page;
        const char* file;
        const char* fragment;
    };
    // For "o9100.htm#params" the text after "#" becomes the fragment "params" and the path stops
    // at o9100.htm. Paths are compared exactly, so "progfind.htm" must come back with the spelling
    // on disk, ProgFind.htm.
    const Case cases[] = {
        {"Plenwork.chm", "ProgFind.htm", "Plenwork/ProgFind.htm", ""},
        {"Plenwork.chm", "", "Plenwork/contents.htm", ""},   // Help > Contents
        {"plenwork.CHM", "progfind.htm", "Plenwork/ProgFind.htm", ""},   // any case, as other installed files
        {"ovra.chm", "o9100.htm#params", "ovra/o9100.htm", "params"},
        {"MacroLibrary.chm", "", "ovra/contents.htm", ""},   // the library's reference is the ovra book
        {"vedidide.chm", "PE Registering Custom Macro.htm", "Plenwork/PE Registering Custom Macro.htm", ""},
    };
    for (const Case& c : cases) {
        const HelpTopicLookup found = LookUpHelpTopic(Address(c.book, c.page));
        EXPECT_EQ(found.status, Status::Found) << c.book << " " << c.page;
        EXPECT_EQ(found.path, Installed(c.file)) << c.book << " " << c.page;
        EXPECT_EQ(found.fragment, c.fragment);
        EXPECT_EQ(HelpMissingText(found), "");
    }
}

TEST_F(HelpLookup, WhatIsMissingIsNamed)
{
    const HelpTopicLookup page = LookUpHelpTopic(Address("ovra.chm", "o120.htm"));
    EXPECT_EQ(page.status, Status::NoPage);
    EXPECT_EQ(HelpMissingText(page), "The help page o120.htm is missing.\n" + Installed("ovra/o120.htm"));

    // The first line of the message keeps the book's name with ".chm", while the path below it is
    // the folder looked for, Help/Drovet.
    const HelpTopicLookup book = LookUpHelpTopic(Address("Drovet.chm", "Start.htm"));
    EXPECT_EQ(book.status, Status::NoBook);
    EXPECT_EQ(HelpMissingText(book), "The help book Drovet.chm is not installed.\n" + Installed("Drovet"));

    // The script must be alive before ShowHelpTopic runs, or the message is not recorded.
    testsupport::MessageScript script;
    EXPECT_FALSE(ShowHelpTopic(Address("Plenwork.chm", "Nowhere.htm")));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, "The help page Nowhere.htm is missing.\n" + Installed("Plenwork/Nowhere.htm"));
}

TEST(Help, WithoutTheHelpFolderHelpIsNotInstalled)
{
    testsupport::TempDir dir;
    // This file makes the installation folder exist without a Help folder in it.
    dir.Write("Bin/Plenwork", "");
    const std::string address = HelpTopicAddress(dir.Path().string(), "Plenwork.chm", "ProgFind.htm");
    EXPECT_EQ(LookUpHelpTopic(address).status, Status::NoHelpFolder);
    testsupport::MessageScript script;
    EXPECT_FALSE(ShowHelpTopic(address));
    ASSERT_EQ(script.Requests().size(), 1u);
    // As before the pages came: the message names the book the dialog asked for.
    EXPECT_EQ(script.Requests()[0].text, "Help is not installed.\n" + dir.File("Help/Plenwork.chm"));
    EXPECT_EQ(script.Requests()[0].flags, MB_OK | MB_ICONINFORMATION);
    // An address that names nothing is not installed help either.
    EXPECT_EQ(LookUpHelpTopic("").status, Status::NoHelpFolder);
    EXPECT_EQ(LookUpHelpTopic("::/x.htm").status, Status::NoHelpFolder);
}
