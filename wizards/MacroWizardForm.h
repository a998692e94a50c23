#pragma once
// The macro-program wizard window: made once at start-up and kept for the
// whole run; its command shows and hides it. Its pages join as the wizard grows.
#include <QWidget>

class TMacroWizardForm : public QWidget {
    Q_OBJECT
public:
    explicit TMacroWizardForm(QWidget* owner = nullptr);
};

extern TMacroWizardForm* MacroWizardForm;
