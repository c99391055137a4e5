#pragma once
// Drop-down lists that are chosen from, never typed into: a key that would type a character is
// discarded (arrows and the like still choose). Enter passes on to the window unless it is
// discarded too.
class QComboBox;

namespace ui {

enum class ComboEnter { Passes, Discarded };

void comboTakesNoKeys(QComboBox *combo, ComboEnter enter = ComboEnter::Passes);

} // namespace ui
