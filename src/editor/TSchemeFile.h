#pragma once
#include <string>
#include <string_view>

#include "editor/EditorTexts.h"

class TBaseElement;
class TElementKinds;
class TScheme;
class TStringList;

// The scheme file ("tmv"): simulation parameters, wires, wire-to-wire joins, one block per
// element and one link line per element, as text in code page 1251 with CR LF.

inline constexpr std::string_view SchemeFileHeader = "Tor_Mavix Ver 1.0";

// An element of a registered kind, or null after the creation message for any other name
// or a failure while it is made. The palette and the reader create elements through here.
TBaseElement* CreateNamedElement(TScheme& scheme, std::string_view className, const TElementKinds& kinds);

// The scheme as the lines of its file.
void SaveSchemeToStrings(TScheme& scheme, TStringList& lines);
// Writes the file whole or not at all; then Modified := 0. On failure an error box names
// the file and the reason, the old file stays and Modified keeps its value.
bool SaveScheme(TScheme& scheme, const std::string& fileName);

bool IsSchemeFile(const TStringList& lines);
// Reads the lines of a scheme file (IsSchemeFile) into the scheme, which is meant to be
// empty. Faults of the format are reported in boxes and reading goes on; nothing of a
// damaged file makes it fail.
void LoadSchemeFromStrings(TScheme& scheme, const TStringList& lines, const TElementKinds& kinds);
