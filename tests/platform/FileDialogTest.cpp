/*
 * Checks how a bar-separated filter string is split into dialog filters, and how a file request is
 * answered without a user: empty by default, or by an installed handler.
 */
#include "platform/FileDialog.h"

#include <gtest/gtest.h>

using platform::DialogFilters;

TEST(FileDialog, FiltersTakeTheDialogsForm)
{
    // Descriptions and patterns alternate between the bars. Semicolons become spaces, and patterns
    // already in the description are not repeated.
    EXPECT_EQ(DialogFilters("Torvane Drawings (*.QRX)|*.QRX|All Drawing Files (*.QRX;*.DXF)|*.QRX;*.DXF|"
                            "All Files (*.*)|*.*"),
              (std::vector<std::string>{"Torvane Drawings (*.QRX)", "All Drawing Files (*.QRX *.DXF)",
                                        "All Files (*.*)"}));
    // A description without its patterns gets them; a lone description is dropped.
    EXPECT_EQ(DialogFilters("Programs|*.GCD;*.MAC|Orphan"), (std::vector<std::string>{"Programs (*.GCD *.MAC)"}));
    EXPECT_TRUE(DialogFilters("").empty());
}

TEST(FileDialog, UnattendedRunsCancelAndAHandlerAnswers)
{
    platform::FileDialogRequest request;
    request.title = "Open Program";
    // The test runner is unattended: no dialog waits for an answer.
    EXPECT_TRUE(platform::RunFileDialog(request).empty());

    std::string seen;
    auto previous = platform::SetFileDialogHandler([&](const platform::FileDialogRequest& r) {
        seen = r.title;
        return std::vector<std::string>{"/a.gcd", "/b.gcd"};
    });
    EXPECT_EQ(platform::RunFileDialog(request), (std::vector<std::string>{"/a.gcd", "/b.gcd"}));
    EXPECT_EQ(seen, "Open Program");
    // The handler refers to the local variable seen, so the previous one must be put back before
    // the test returns.
    platform::SetFileDialogHandler(std::move(previous));
}
