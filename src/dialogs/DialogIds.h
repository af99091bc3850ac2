// The numbers of the dialog templates and of their controls, for the resource file and the code.
//
// The resource compiler reads this file too: it holds nothing but the macros.
#pragma once

// Templates.
#define IDD_DATA_NAME 8000       // the data name of a quick import
#define IDD_CURVE_PASTE 8001     // the curve paste dialog
#define IDD_DISCRETE_PASTE 8003  // the discrete paste dialog
#define IDD_TEXT_PASTE 8005      // the text paste dialog

// Controls of the data-name dialog.
#define IDC_DATA_NAME 8000  // the name's edit box
#define IDC_CONTINUE 8001   // "go on loading"

// Controls of the paste dialogs (the interval in the curve dialog only).
#define IDC_GRID 8006
#define IDC_START_DEPTH 8007
#define IDC_END_DEPTH 8008
#define IDC_START_ROW 8009
#define IDC_INTERVAL 8010
