/*
 * Builds a dialog whose check boxes hold a working copy of the caller's options. The constructor
 * creates the widgets, lays them out, connects the buttons and then has FormCreate load the boxes.
 * Nothing is written back before OkBtnClick, so closing the dialog any other way changes nothing.
 * The options are held by reference and must outlive the dialog.
 */
#include "tasks/TranslateOptionsForm.h"

#include "platform/BitmapButtons.h"
#include "platform/Help.h"
#include "platform/Paths.h"
#include "platform/ScreenCentre.h"
#include "tasks/TranslateOptions.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TTranslateOptionsForm::TTranslateOptionsForm(QWidget* owner, TTranslateOptions& options)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      options_(options)
{
    setObjectName("TranslateOptionsForm");
    setWindowTitle("Task Options");
    HighlightCheckBox = new QCheckBox("&Highlight task translation in editor window", this);
    PromptDeleteTaskCheckBox = new QCheckBox("&Prompt user before deleting task in Task List", this);
    VerboseOutputCheckBox = new QCheckBox("&Generate remarks for task parts", this);
    PromptDeleteTranslationCheckBox = new QCheckBox("P&rompt user before deleting task translation", this);
    OkBtn = platform::NewKindButton(platform::ButtonKind::Ok, "OK", this);
    CancelBtn = platform::NewKindButton(platform::ButtonKind::Cancel, "Cancel", this);
    HelpBtn = platform::NewKindButton(platform::ButtonKind::Help, "Help", this);

    // The check boxes start as children of the dialog; adding them to this layout makes them
    // children of the group box, which Qt deletes along with the dialog.
    auto group = [this](const char* caption, QCheckBox* first, QCheckBox* second) {
        auto* box = new QGroupBox(caption, this);
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(first);
        layout->addWidget(second);
        return box;
    };
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* buttons = platform::NewButtonRow({OkBtn, CancelBtn, HelpBtn});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group("Task List", HighlightCheckBox, PromptDeleteTaskCheckBox));
    layout->addWidget(group("Task Translation", VerboseOutputCheckBox, PromptDeleteTranslationCheckBox));
    layout->addStretch();
    layout->addWidget(bevel);
    layout->addLayout(buttons);

    connect(OkBtn, &QPushButton::clicked, this, &TTranslateOptionsForm::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TTranslateOptionsForm::HelpBtnClick);
    // Comes after all the widgets are made, because it uses the button and check box pointers.
    FormCreate();
    // The size hint counts the whole layout only once it is filled. Each dimension takes the
    // larger value: a hint of 300 by 200 opens at 300 by 223.
    resize(std::max(282, sizeHint().width()), std::max(223, sizeHint().height()));
}

void TTranslateOptionsForm::FormCreate()
{
    platform::ApplyPlainButtonRule({OkBtn, CancelBtn, HelpBtn});
    VerboseOutputCheckBox->setChecked(options_.VerboseOutput);
    PromptDeleteTranslationCheckBox->setChecked(options_.PromptDeleteTranslation);
    PromptDeleteTaskCheckBox->setChecked(options_.PromptDeleteTask);
    HighlightCheckBox->setChecked(options_.HighlightSelection);
}

void TTranslateOptionsForm::OkBtnClick()
{
    // Stored before accept, so the new values are in place by the time the dialog reports that it
    // was accepted.
    options_.VerboseOutput = VerboseOutputCheckBox->isChecked();
    options_.PromptDeleteTranslation = PromptDeleteTranslationCheckBox->isChecked();
    options_.PromptDeleteTask = PromptDeleteTaskCheckBox->isChecked();
    options_.HighlightSelection = HighlightCheckBox->isChecked();
    accept();
}

void TTranslateOptionsForm::HelpBtnClick()
{
    platform::ShowHelpTopic(platform::HelpTopicAddress(platform::InstallDir(), "Plenwork.chm", "TransTaskOptions.htm"));
}

void TTranslateOptionsForm::showEvent(QShowEvent* event)
{
    // Done at each show rather than once in the constructor, so a dialog shown again is placed
    // afresh.
    platform::CentreOnScreen(this);
    QDialog::showEvent(event);
}
