#pragma once

namespace vz {
// The window font, set once on the application: 9-point 宋体 where installed, else the
// Song-style Noto Serif CJK SC, else any CJK face the system offers.
void ApplyProgramFont();
}  // namespace vz
