#pragma once
// Task options: how translation and the task list behave. Kept for the whole
// run and edited in place by the "Task Options" dialog.

struct TTranslateOptions {
    bool VerboseOutput = true;
    bool PromptDeleteTranslation = true;
    bool PromptDeleteTask = true;
    bool HighlightSelection = false;
};
