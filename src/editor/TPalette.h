#pragma once
#include <span>
#include <string_view>

// One entry of the element palette: the submenu that shows it (by its caption), the class
// that it creates by name and the caption of its menu item.
struct TPaletteRow {
    std::string_view Submenu;
    std::string_view ClassName;
    std::string_view Caption;
};

// Every element kind the user can place, in the order the palette menus show them.
std::span<const TPaletteRow> PaletteRows();

class TElementKinds;

// Registers every element kind that is built, so that palette rows and scheme files can
// create them by class name.
void RegisterPaletteKinds(TElementKinds& kinds);

struct TPlacement {
    int Left = 0;
    int Top = 0;
};

// Where a new element of the given size goes so that its centre lies under the cursor
// (scheme-area coordinates); it never starts left of or above the area's origin.
TPlacement PaletteDropPlacement(int cursorX, int cursorY, int width, int height);
