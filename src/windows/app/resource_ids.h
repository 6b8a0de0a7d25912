#pragma once
// Resources of velorith.exe besides its icon (1) and version block, which
// the project's generated velorith.rc holds. Included by the resource script
// too, so plain numbers only.

#define VELORITH_RES_PLACEHOLDER 101    // RCDATA: the number-1 placeholder text, UTF-8
#define VELORITH_RES_ABOUT_PICTURE 102  // RCDATA: the About dialog's picture, a baseline JPEG
#define VELORITH_RES_ICON 1             // the program's icon
