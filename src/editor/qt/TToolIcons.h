#pragma once
#include <QIcon>

#include "editor/TCommandRules.h"

// Our own glyphs for the tool bar, drawn in code; an empty icon for commands without one.
QIcon ToolIcon(TCommand command);

// The window's icon.
QIcon ApplicationIcon();
