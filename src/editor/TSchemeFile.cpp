#include "editor/TSchemeFile.h"

#include <algorithm>
#include <exception>

#include "editor/EditorTexts.h"
#include "framework/FrameworkTexts.h"
#include "framework/TBaseElement.h"
#include "framework/TElectricLine.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "framework/TSchemeReading.h"
#include "platform/Check.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/TStringList.h"
#include "simulation/TSimulator.h"

namespace {

constexpr std::string_view LinesMarker = "Lines:";
constexpr std::string_view LinesEnd = "EOL";
constexpr std::string_view ConnectionsMarker = "Connections:";
constexpr std::string_view ConnectionsEnd = "EOC";
constexpr std::string_view ElementsEnd = "EOE";
constexpr std::string_view LinksEnd = "EOT";

std::string Missing(std::string_view section, std::string_view marker)
{
    return std::string(section) + std::string(MissingLineText) + std::string(marker);
}

std::string Fault(std::string_view section, std::string_view skipped)
{
    return std::string(section) + std::string(skipped);
}

// Keeps the scheme's reading state for exactly as long as the file is read.
class TReadingScope {
public:
    TReadingScope(TScheme& scheme, TSchemeReading& reading) : Scheme(scheme) { Scheme.Reading = &reading; }
    ~TReadingScope() { Scheme.Reading = nullptr; }
    TReadingScope(const TReadingScope&) = delete;
    TReadingScope& operator=(const TReadingScope&) = delete;

private:
    TScheme& Scheme;
};

class TSchemeReader {
public:
    TSchemeReader(TScheme& scheme, const TStringList& lines, const TElementKinds& kinds)
        : Scheme(scheme), Lines(lines), Kinds(kinds), Count(lines.Count())
    {
    }

    void Read()
    {
        TReadingScope scope(Scheme, Reading);
        std::vector<int> refused;
        int i = Scheme.Simulator().LoadParams(Lines, 1, &refused);
        for (int line : refused)
            Skipped(std::string(ParamsLoadErrorText) + ValueOutOfRangeText, line);
        i = ReadWires(i);
        i = ReadConnections(i);
        i = ReadElements(i);
        ReadLinks(i);
        Reading.Report.Show();
    }

private:
    bool Is(int i, std::string_view marker) const { return i >= 0 && i < Count && Lines[i] == marker; }
    // A marker of a later section: a section whose end marker is missing ends there, or at
    // the first line that cannot belong to it.
    bool IsMarkerAfter(int i, std::initializer_list<std::string_view> markers) const
    {
        return std::any_of(markers.begin(), markers.end(), [&](std::string_view m) { return Is(i, m); });
    }
    // Records of wires and joins never hold a ":"; element headers and section markers do.
    bool EndsRecords(int i) const { return Lines[i].find(':') != std::string::npos; }
    // Element headers start with the component name; link lines with a digit, a "," or
    // nothing.
    bool EndsBlocks(int i) const
    {
        const std::string& line = Lines[i];
        return line.empty() || (line[0] >= '0' && line[0] <= '9') || line[0] == ',';
    }
    void Skipped(const std::string& text, int line) { Reading.Report.Add(text, line); }

    int ReadWires(int i)
    {
        if (!Is(i, LinesMarker)) {
            AppMessageBox(std::string(LinesLoadErrorText), ErrorCaptionText, MB_ICONERROR);
            return i + 2;
        }
        for (++i; i < Count && !Is(i, LinesEnd); ++i) {
            if (EndsRecords(i) || IsMarkerAfter(i, {ConnectionsEnd, ElementsEnd, LinksEnd}))
                break;
            TElectricLine::TRecord record;
            if (TElectricLine::ParseRecord(Lines[i].c_str(), record)) {
                Reading.Lines.push_back(new TElectricLine(Scheme, Lines[i].c_str()));
            } else {
                Reading.Lines.push_back(nullptr);
                Skipped(Fault(LinesLoadErrorText, WireOutsideText), i);
            }
        }
        if (!Is(i, LinesEnd)) {
            Skipped(Missing(LinesLoadErrorText, LinesEnd), i);
            return i;
        }
        return i + 1;
    }

    int ReadConnections(int i)
    {
        if (!Is(i, ConnectionsMarker)) {
            AppMessageBox(std::string(ConnectionsLoadErrorText), ErrorCaptionText, MB_ICONERROR);
            return i + 2;
        }
        for (++i; i < Count && !Is(i, ConnectionsEnd); ++i) {
            if (EndsRecords(i) || IsMarkerAfter(i, {ElementsEnd, LinksEnd}))
                break;
            const char* text = Lines[i].c_str();
            const char* end = text;
            const long index = StrToL(text, &end, 10);
            TElectricLine* wire = end != text ? Scheme.FileLine(index) : nullptr;
            if (!wire || !wire->LoadConnections(end))
                Skipped(Fault(ConnectionsLoadErrorText, JoinOffEndsText), i);
        }
        if (!Is(i, ConnectionsEnd)) {
            Skipped(Missing(ConnectionsLoadErrorText, ConnectionsEnd), i);
            return i;
        }
        return i + 1;
    }

    // The lines of a block that follow its header: parameter lines (leading blank) and the
    // "key=value" lines of kinds. A header has its ":" before any "=".
    int SkipBlockLines(int i) const
    {
        for (; i < Count && !Is(i, ElementsEnd) && !Is(i, LinksEnd); ++i) {
            const std::string& line = Lines[i];
            const std::size_t equals = line.find('=');
            const bool parameter = !line.empty() && line[0] == ' ';
            const bool kindLine = equals != std::string::npos && line.find(':') > equals;
            if (!parameter && !kindLine)
                break;
        }
        return i;
    }

    int ReadElements(int i)
    {
        // LoadFromStrings takes the lines as the element base always has.
        TStringList lines = Lines;
        while (i < Count && !Is(i, ElementsEnd) && !Is(i, LinksEnd) && !EndsBlocks(i)) {
            const std::string& line = Lines[i];
            const std::size_t colon = std::min(line.find(':'), line.size());
            TBaseElement* element = CreateNamedElement(Scheme, "T" + line.substr(0, colon), Kinds);
            if (!element) {
                Reading.Elements.push_back(nullptr);
                i = SkipBlockLines(i + 1);
                continue;
            }
            const int next = std::max(element->LoadFromStrings(lines[i].c_str() + colon, lines, i), i + 1);
            // No editor ever left an element above or left of the area.
            const bool inside = element->Left() >= 0 && element->Top() >= 0 && WithinReach(element->Left()) &&
                                WithinReach(element->Top());
            if (!inside) {
                Scheme.DestroyElement(element);
                element = nullptr;
                Skipped(Fault(ElementsLoadErrorText, ElementOutsideText), i);
            }
            Reading.Elements.push_back(element);
            i = next;
        }
        if (!Is(i, ElementsEnd)) {
            Skipped(Missing(ElementsLoadErrorText, ElementsEnd), i);
            return i;
        }
        return i + 1;
    }

    void ReadLinks(int i)
    {
        TStringList lines = Lines;
        std::size_t k = 0;
        for (; i < Count && !Is(i, LinksEnd); ++i, ++k) {
            if (k >= Reading.Elements.size()) {
                Skipped(Fault(LinksLoadErrorText, LinkWithoutElementText), i);
                continue;
            }
            if (TBaseElement* element = Reading.Elements[k])
                element->LoadLinks(lines[i].c_str(), lines, i);
        }
        if (!Is(i, LinksEnd))
            Skipped(Missing(LinksLoadErrorText, LinksEnd), i);
    }

    TScheme& Scheme;
    const TStringList& Lines;
    const TElementKinds& Kinds;
    const int Count;
    TSchemeReading Reading;
};

} // namespace

TBaseElement* CreateNamedElement(TScheme& scheme, std::string_view className, const TElementKinds& kinds)
{
    const std::string name(className);
    try {
        const TElementKind* kind = kinds.Find(name);
        if (!kind)
            throw ERefusal(std::string(ClassText) + name + std::string(ClassNotFoundText));
        return CreateElement(scheme, *kind);
    } catch (...) {
        AppMessageBox(std::string(ElementNotCreatedText) + name + ":\n" + CurrentErrorText(), MB_ICONERROR);
    }
    return nullptr;
}

void SaveSchemeToStrings(TScheme& scheme, TStringList& lines)
{
    lines.Add(std::string(SchemeFileHeader));
    scheme.Simulator().SaveParams(lines);
    lines.Add(std::string(LinesMarker));
    for (TElectricLine* wire : scheme.Lines)
        wire->SaveLine(lines);
    lines.Add(std::string(LinesEnd));
    lines.Add(std::string(ConnectionsMarker));
    for (TElectricLine* wire : scheme.Lines)
        wire->SaveConnections(lines);
    lines.Add(std::string(ConnectionsEnd));
    for (TBaseElement* element : scheme.Elements)
        element->SaveToStrings(lines);
    lines.Add(std::string(ElementsEnd));
    for (TBaseElement* element : scheme.Elements)
        element->SaveLinks(lines);
    lines.Add(std::string(LinksEnd));
}

bool SaveScheme(TScheme& scheme, const std::string& fileName)
{
    TStringList lines;
    SaveSchemeToStrings(scheme, lines);
    std::string error;
    if (!lines.SaveToFile(fileName, &error)) {
        AppMessageBox(std::string(SchemeNotWrittenText) + fileName + ": " + error, MB_ICONERROR);
        return false;
    }
    scheme.Modified = 0;
    return true;
}

bool IsSchemeFile(const TStringList& lines)
{
    return lines.Count() > 0 && lines[0] == SchemeFileHeader;
}

void LoadSchemeFromStrings(TScheme& scheme, const TStringList& lines, const TElementKinds& kinds)
{
    TSchemeReader(scheme, lines, kinds).Read();
}
