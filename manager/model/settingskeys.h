#pragma once
// Settings keys of the current user that the manager reads and writes (the main window, the
// editors).
namespace keys {
inline constexpr const char16_t *kManagerKey = u"Software\\Quillon\\TorvaneProVAZ1300";
} // namespace keys
