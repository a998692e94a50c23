#pragma once
// The splash window shown while a program starts. Its picture is the running
// program's resource "SplashBmp" and its name label the program's string 9998,
// so each program shows its own through this one window.
#include <QWidget>

class QLabel;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    TSplashForm();
    ~TSplashForm() override;

    QLabel* SplashImage;
    QLabel* ProgramNameLabel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

// The splash window while it exists; cleared when it is freed.
extern TSplashForm* SplashForm;
