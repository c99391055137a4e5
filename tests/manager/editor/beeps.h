#pragma once
// Counts the editor windows' refusal beeps while it lives.
#include "manager/editor/editwidgets.h"

class Beeps final : public editui::Beeper {
public:
    void beep() override { ++count; }
    int count = 0;

private:
    Scoped installed_{this};
};
