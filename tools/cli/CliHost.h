// The command-line host: imports as a host would and prints what reached the clipboard.
#pragma once

#include <string>

namespace vorlane::cli {

// The clipboard's kit formats decoded and its CF_TEXT, printed as UTF-8 text. Returns the
// number of kit objects found.
int PrintClipboard();

// Code page 936 bytes as UTF-8, for the terminal (each platform has its own).
std::string ToUtf8(const std::string& cp936);

}  // namespace vorlane::cli
