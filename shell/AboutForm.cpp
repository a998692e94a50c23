/*
 * Builds the About dialog in two stages. The constructor places the controls at fixed positions
 * and reads the version of the given program file; the product name, picture and icon come from
 * the program's resources when the dialog is first shown. The window title is put together across
 * both stages, so the second must run just once.
 */
#include "shell/AboutForm.h"

#include "platform/BitmapButtons.h"
#include "platform/FileVersion.h"
#include "platform/Paths.h"
#include "shell/ProgramResources.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace shell {

std::string VersionCaption(const std::string& programPath)
{
    const auto version = platform::ReadFileVersion(programPath);
    // With no readable version the caption becomes "Version Information Unavailable".
    return "Version " + (version ? platform::FormatFileVersion(*version) : std::string("Information Unavailable"));
}

} // namespace shell

TAboutForm::TAboutForm(QWidget* owner, const std::string& programFile)
    : QDialog(owner), AboutImage(nullptr), NameLabel(new QLabel("Product Name", this)),
      VersionLabel(new QLabel("Version ", this)), IconImage(new QLabel(this)), OKBtn(nullptr)
{
    // The trailing blank stays: FormShow appends the product name directly to this title.
    setWindowTitle("About ");
    setFixedSize(372, 253);

    auto* imagePanel = new QFrame(this);
    imagePanel->setGeometry(5, 5, 362, 102);
    imagePanel->setFrameShape(QFrame::Panel);
    imagePanel->setFrameShadow(QFrame::Sunken);
    imagePanel->setAutoFillBackground(true);
    imagePanel->setStyleSheet("background: white;");
    AboutImage = new QLabel(imagePanel);
    // Inset by one pixel on each side of the 362 by 102 panel, which leaves room for its frame.
    AboutImage->setGeometry(1, 1, 360, 100);
    AboutImage->setScaledContents(true);

    NameLabel->move(10, 120);
    NameLabel->setMinimumWidth(310);
    VersionLabel->move(10, 135);
    VersionLabel->setMinimumWidth(310);
    IconImage->setGeometry(333, 120, 32, 32);

    auto* buttonPanel = new QWidget(this);
    buttonPanel->setGeometry(5, 170, 360, 80);
    OKBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", buttonPanel);
    // Centred in the 360 wide panel: (360 - 75) / 2 = 142.5, cut to 142.
    OKBtn->setGeometry(142, 45, 75, platform::kDialogButtonHeight);
    OKBtn->setFocus();
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    // The version of the program file in the installation's Bin folder.
    const std::string path = platform::ResolvePath(platform::InstallDir(), "Bin/" + programFile);
    VersionLabel->setText(QString::fromStdString(shell::VersionCaption(path)));
    VersionLabel->adjustSize();
    platform::ApplyPlainButtonRule({OKBtn});
}

void TAboutForm::showEvent(QShowEvent* event)
{
    // Qt sends a show event at every showing; without the flag a second one would append the
    // product name to the title again.
    if (!Shown_) {
        Shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TAboutForm::FormShow()
{
    const QString product = shell::ProgramString(9999);
    NameLabel->setText(product);
    NameLabel->adjustSize();
    setWindowTitle(windowTitle() + product);
    AboutImage->setPixmap(QPixmap(shell::ProgramResource("AboutBmp")));
    IconImage->setPixmap(QIcon(shell::ProgramResource("AMainIcon")).pixmap(32, 32));
}
