// The results a modal dialog ends with, and the ids of its OK and Cancel buttons.
#pragma once

namespace vorlane {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

}  // namespace vorlane
