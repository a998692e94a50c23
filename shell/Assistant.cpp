#include "shell/Assistant.h"

TAssistant::TAssistant(QWidget* owner) : QWidget(owner) {}

void TAssistant::ChangeState(int state)
{
    if (state == State_) return;
    State_ = state;
    update();
}
