#pragma once
// The program's version, set in one place: the project version of the top CMakeLists.txt.

#include <QString>

namespace vz {

inline QString ProgramVersion() { return QStringLiteral(VIZEZUV_VERSION); }

}  // namespace vz
