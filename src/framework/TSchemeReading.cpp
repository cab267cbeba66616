#include "framework/TSchemeReading.h"

#include <algorithm>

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
    for (const TEntry& e : Entries) {
        std::string text = e.Text + " (строка " + std::to_string(e.FirstLine + 1);
        if (e.Count > 1)
            text += ", всего " + std::to_string(e.Count);
        texts.push_back(text + ")");
    }
    return texts;
}

void TFileReport::Show() const
{
    for (const std::string& text : Texts())
        AppMessageBox(text, "Ошибка", MB_ICONERROR);
}
