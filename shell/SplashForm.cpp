/*
 * Builds a fixed-size, frameless window centred on the primary screen, with a text label over a
 * picture. The constructor sets only the layout; showEvent has FormShow load the picture and the
 * name at each showing. The global SplashForm is set by whoever creates the window and cleared by
 * the destructor.
 */
#include "shell/SplashForm.h"

#include "shell/ProgramResources.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

TSplashForm* SplashForm = nullptr;

namespace {
constexpr int kWidth = 450;
constexpr int kHeight = 250;
} // namespace

TSplashForm::TSplashForm()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), SplashImage(new QLabel(this)),
      ProgramNameLabel(new QLabel(this))
{
    setFixedSize(kWidth, kHeight);
    SplashImage->setGeometry(0, 0, kWidth, kHeight);
    SplashImage->setScaledContents(true);
    ProgramNameLabel->setGeometry(5, 135, 202, 61);
    ProgramNameLabel->setWordWrap(true);
    ProgramNameLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont font("Tahoma");
    font.setBold(true);
    font.setPixelSize(21);
    ProgramNameLabel->setFont(font);
    ProgramNameLabel->setStyleSheet("color: white; background: transparent;");
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

TSplashForm::~TSplashForm()
{
    // Another splash window may have taken the global meanwhile; only the window it points to
    // clears it.
    if (SplashForm == this) SplashForm = nullptr;
}

void TSplashForm::showEvent(QShowEvent* event)
{
    // The contents are loaded before the base class handles the event, so the first painting
    // already has them.
    FormShow();
    QWidget::showEvent(event);
}

void TSplashForm::FormShow()
{
    setFixedSize(kWidth, kHeight);
    SplashImage->setPixmap(QPixmap(shell::ProgramResource("SplashBmp")));
    ProgramNameLabel->setText(shell::ProgramString(9998));
}
