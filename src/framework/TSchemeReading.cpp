#include "framework/TSchemeReading.h"

#include <algorithm>

#include "framework/FrameworkTexts.h"
#include "platform/Messages.h"

void TFileReport::Add(const std::string& text, int line)
{
    auto it = std::find_if(Entries.begin(), Entries.end(), [&text](const TEntry& e) { return e.Text == text; });
    if (it == Entries.end())
        Entries.push_back({text, line, 1});
    else
        ++it->Count;
}

std::vector<std::string> TFileReport::Texts() const
{
    std::vector<std::string> texts;
    for (const TEntry& e : Entries)
        texts.push_back(LineFaultText(e.Text, e.FirstLine, e.Count));
    return texts;
}

void TFileReport::Show() const
{
    for (const std::string& text : Texts())
        AppMessageBox(text, ErrorCaptionText, MB_ICONERROR);
}
