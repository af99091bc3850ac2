// The results a modal dialog ends with (kept with the dialog base in the platform layer).
#pragma once

#include "platform/DialogResult.h"
