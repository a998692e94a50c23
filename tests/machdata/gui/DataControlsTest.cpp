// The data-aware picture and memo over the macro-program library: they show
// the current record's field and follow the cursor.
#include "machdata/MacrosDataModule.h"
#include "machdata/dbctrls/DBImage.h"
#include "machdata/dbctrls/DBMemo.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>

#include <filesystem>

namespace fs = std::filesystem;
using namespace machdata;

namespace {

// Each test works on its own copy of the library in a temporary folder, so its edits do not reach
// the source tree. The folder is declared before the module and therefore outlives it: members are
// destroyed in reverse order.
class DataControls : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy(fs::path(TORVANE_SOURCE_DIR) / "data/Macros", dir.Path() / "Macros", fs::copy_options::recursive);
        module = std::make_unique<TMacrosDataModule>(nullptr, dir.Path().string());
    }
    // Stores user macro-program 120 with picture (the standard rows refuse
    // edits).
    bool PostUserMacro(const Blob& picture)
    {
        // Append opens the new record, the setters fill it and Post stores it. A refused Post
        // comes back as false, so callers assert the result before they look for number 120.
        module->MacrosTable->Append();
        module->MacrosTableNumber->SetAsInteger(120);
        module->MacrosTableName->SetAsString("Mine");
        module->MacrosTableGroupNo->SetAsInteger(6);
        module->MacrosTableSmallPicture->SetAsBlob(picture);
        return module->MacrosTable->Post();
    }
    testsupport::TempDir dir;
    std::unique_ptr<TMacrosDataModule> module;
};

// The picture is encoded in memory and the encoded bytes are returned, so what the tests store is
// a complete PNG whose size can be read back from it.
Blob PngBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Blob(bytes.begin(), bytes.end());
}

TEST_F(DataControls, MemoShowsTheCurrentDescriptionAndFollowsTheCursor)
{
    Table& macros = *module->MacrosTable;
    DBMemo memo;
    memo.setReadOnly(true);
    memo.SetDataSource(&module->MacrosDataSource);
    memo.SetDataField("Description");
    macros.First();
    EXPECT_EQ(memo.toPlainText().toStdString(), module->MacrosTableDescription->AsString());
    // Only the table's cursor is moved; nothing is called on the memo, which has to refresh itself
    // through its data source.
    ASSERT_TRUE(macros.Locate("Number", FieldValue{std::int64_t{9010}}));
    EXPECT_TRUE(memo.toPlainText().startsWith("X - Centre X\nY - Centre Y\nD - "));
    // Typing into a read-only memo starts no edit.
    memo.setPlainText("changed");
    // setPlainText changes the text even of a read-only widget, so the table's state is checked
    // here and not the memo's text.
    EXPECT_EQ(macros.State(), DataSetState::Browse);
    // Moving on must replace the "changed" text with the next row's description.
    macros.Next();
    EXPECT_EQ(memo.toPlainText().toStdString(), module->MacrosTableDescription->AsString());
}

TEST_F(DataControls, ImageShowsAPictureAndNothingForBytesThatAreNone)
{
    Table& macros = *module->MacrosTable;
    DBImage image;
    image.SetDataSource(&module->MacrosDataSource);
    image.SetDataField("SmallPicture");
    ASSERT_TRUE(macros.Locate("Number", FieldValue{std::int64_t{9090}}));
    EXPECT_FALSE(image.HasPicture());

    // The standard rows refuse edits; a user row takes a picture.
    ASSERT_TRUE(PostUserMacro(PngBytes(16, 12)));
    ASSERT_TRUE(macros.Locate("Number", FieldValue{std::int64_t{120}}));
    ASSERT_TRUE(image.HasPicture());
    EXPECT_EQ(image.pixmap().size(), QSize(16, 12));

    ASSERT_TRUE(macros.Edit());
    // Three bytes that form no picture are still accepted by Post; the control then shows nothing
    // instead of keeping the earlier 16 x 12 picture.
    module->MacrosTableSmallPicture->SetAsBlob({1, 2, 3});
    ASSERT_TRUE(macros.Post());
    EXPECT_FALSE(image.HasPicture());
}

TEST_F(DataControls, ImageShowsAPictureLargerThanItsBoxWholeAndCopiesItAsStored)
{
    Table& macros = *module->MacrosTable;
    ASSERT_TRUE(PostUserMacro(PngBytes(300, 180)));
    DBImage image;
    image.resize(80, 80);
    image.show();
    image.SetDataSource(&module->MacrosDataSource);
    image.SetDataField("SmallPicture");
    ASSERT_TRUE(macros.Locate("Number", FieldValue{std::int64_t{120}}));
    ASSERT_TRUE(image.HasPicture());
    // The width limits the scale: 80/300 is smaller than 80/180, and 180 * 80/300 gives a height
    // of 48.
    EXPECT_EQ(image.pixmap().size(), QSize(80, 48));
    EXPECT_EQ(image.Picture().size(), QSize(300, 180));
    // A layout is offered the whole picture.
    EXPECT_EQ(image.sizeHint(), QSize(300, 180));
    // Given room, it is shown at its own size, never larger.
    image.resize(400, 300);
    EXPECT_EQ(image.pixmap().size(), QSize(300, 180));
    image.resize(150, 300);
    // The width limits it again: 150/300 halves the picture to 150 x 90, although the box is 300
    // high.
    EXPECT_EQ(image.pixmap().size(), QSize(150, 90));
    // Emptied first, so that an image found afterwards can only come from the copy. It must be the
    // stored 300 x 180 one, not the 150 x 90 one on show.
    QApplication::clipboard()->clear();
    image.CopyToClipboard();
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(300, 180));
    QApplication::clipboard()->clear();
}

} // namespace
