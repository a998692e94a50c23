// The language definition file dialog: the history it lists, how a choice,
// a browse and a typed path reorder it, and what OK stores.
#include "langdef/LangDefFileForm.h"
#include "platform/Registry.h"
#include "tests/support/FileDialogScript.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

using Entries = std::vector<std::string>;

namespace {

// Every test here works on this one key, so each stores its own history before it opens the form.
const std::string kKey = std::string("\\") + platform::kBaseKey + "\\LDF History";

// Stores "Count" and the entries "0".."n-1".
void StoreHistory(int count, const Entries& entries)
{
    platform::Registry reg;
    // A failed ASSERT_TRUE leaves only this helper, not the test that called it.
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    // The count is written apart from the entries, so a test can claim more entries than it
    // stores.
    reg.WriteInteger("Count", count);
    for (std::size_t i = 0; i < entries.size(); ++i) reg.WriteString(std::to_string(i), entries[i]);
    reg.CloseKey();
}

// Reads as many entries as "Count" says, so values under higher numbers do not show. A missing
// value comes back as an empty string.
Entries Stored()
{
    platform::Registry reg;
    EXPECT_TRUE(reg.OpenKeyReadOnly(kKey));
    Entries entries;
    const int count = reg.ReadInteger("Count");
    for (int i = 0; i < count; ++i) entries.push_back(reg.ReadString(std::to_string(i)));
    return entries;
}

Entries Files(int n, const char* prefix = "/ldf/f")
{
    Entries files;
    for (int i = 0; i < n; ++i) files.push_back(prefix + std::to_string(i) + ".ldf");
    return files;
}

} // namespace

TEST(LangDefFileForm, ListsTenOfTwelveAndOkWritesTen)
{
    StoreHistory(12, Files(12));
    TLangDefFileForm form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Language Definition File");
    // The list stops at ten: f10 and f11 are stored but left out, and OK then writes 10 as the new
    // count.
    EXPECT_EQ(form.Entries(), Files(10));
    EXPECT_EQ(form.LDFileComboBox->currentText(), "/ldf/f0.ldf");
    form.OkBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(Stored(), Files(10));
}

TEST(LangDefFileForm, AChosenEntryMovesToTheTop)
{
    StoreHistory(5, Files(5));
    TLangDefFileForm form(nullptr);
    // Index 3 is f3. It goes to the front, f0 to f2 each move down one place, and f4 keeps its
    // place.
    form.LDFileComboBox->setCurrentIndex(3);
    form.OkBtnClick();
    EXPECT_EQ(Stored(), (Entries{"/ldf/f3.ldf", "/ldf/f0.ldf", "/ldf/f1.ldf", "/ldf/f2.ldf", "/ldf/f4.ldf"}));
}

TEST(LangDefFileForm, BrowsingToAListedFileMovesItUp)
{
    StoreHistory(4, Files(4));
    // The script holds a single answer, so the second browse below finds none and counts as
    // cancelled.
    testsupport::FileDialogScript dialogs({{"/ldf/f2.ldf"}});
    TLangDefFileForm form(nullptr);
    form.BrowseButtonClick();
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].title, "Browse");
    EXPECT_EQ(dialogs.Requests()[0].filter, "Language description file (*.ldf;*.xml)|*.ldf;*.xml|All files (*.*)|*.*");
    // The dialog starts in the folder of the entry on top, /ldf/f0.ldf.
    EXPECT_EQ(dialogs.Requests()[0].initialDir, "/ldf/");
    EXPECT_EQ(form.Entries(), (Entries{"/ldf/f2.ldf", "/ldf/f0.ldf", "/ldf/f1.ldf", "/ldf/f3.ldf"}));
    // A cancelled browse changes nothing.
    form.BrowseButtonClick();
    EXPECT_EQ(form.Entries(), (Entries{"/ldf/f2.ldf", "/ldf/f0.ldf", "/ldf/f1.ldf", "/ldf/f3.ldf"}));
}

TEST(LangDefFileForm, TypedPathsEmptyTextsAndLetterCases)
{
    // A new path with ten present drops the oldest.
    StoreHistory(10, Files(10));
    {
        TLangDefFileForm form(nullptr);
        form.LDFileComboBox->setEditText("/new/mill.ldf");
        form.OkBtnClick();
        // f0 to f8 stay behind the new path, which makes ten again; f9 is the one that falls out.
        Entries expected = Files(9);
        expected.insert(expected.begin(), "/new/mill.ldf");
        EXPECT_EQ(Stored(), expected);
    }
    // An empty text is an entry of its own; another letter case another entry.
    StoreHistory(1, {"/ldf/Mill.ldf"});
    {
        TLangDefFileForm form(nullptr);
        form.LDFileComboBox->setEditText("/ldf/mill.ldf");
        // Leaving the box takes the typed path into the list. Without this call the next
        // setEditText would replace it, and OK would see only the empty text.
        form.LDFileComboBoxExit();
        form.LDFileComboBox->setEditText("");
        form.OkBtnClick();
        EXPECT_EQ(Stored(), (Entries{"", "/ldf/mill.ldf", "/ldf/Mill.ldf"}));
    }
}

TEST(LangDefFileForm, CancelStoresNothingAndMissingEntriesListEmpty)
{
    // The count says 3 but only entry "0" exists, so "1" and "2" are listed as empty texts.
    StoreHistory(3, {"/ldf/a.ldf"});
    TLangDefFileForm form(nullptr);
    EXPECT_EQ(form.Entries(), (Entries{"/ldf/a.ldf", "", ""}));
    form.LDFileComboBox->setEditText("/ldf/b.ldf");
    // The form's own list takes in the new path first, so the last check shows that Cancel drops a
    // changed list.
    form.LDFileComboBoxExit();
    form.CancelBtn->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(Stored(), (Entries{"/ldf/a.ldf", "", ""}));
}
