// The results a modal dialog ends with.
#pragma once

namespace vorlane {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

}  // namespace vorlane
