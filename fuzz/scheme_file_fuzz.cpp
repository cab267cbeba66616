// Reads arbitrary bytes as a scheme file into a fresh scheme and checks what the reader
// built: every join recorded on both sides and naming live, listed wires and terminals,
// every net right, every signal link known to both its pins; then writes it again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/TPalette.h"
#include "editor/TSchemeFile.h"
#include "SchemeChecks.h"
#include "framework/TElementKinds.h"
#include "framework/TScheme.h"
#include "platform/RecordingMessages.h"
#include "platform/TStringList.h"
#include "platform/Text.h"

namespace {

const TElementKinds& Kinds()
{
    static const TElementKinds kinds = [] {
        TElementKinds k;
        RegisterPaletteKinds(k);
        return k;
    }();
    return kinds;
}

void Fail(const std::vector<std::string>& faults)
{
    if (faults.empty())
        return;
    for (const std::string& f : faults)
        std::fprintf(stderr, "%s\n", f.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TRecordingMessageService messages;
    static TScopedMessageService scope(messages);
    messages.Clear();
    TStringList lines;
    lines.SetText(Cp1251ToUtf8(std::string(reinterpret_cast<const char*>(data), size)));
    // Past the header, where the reader's work is.
    if (!IsSchemeFile(lines))
        lines.Lines.insert(lines.Lines.begin(), std::string(SchemeFileHeader));
    TScheme scheme;
    scheme.DataBaseFolder = "/nonexistent";
    LoadSchemeFromStrings(scheme, lines, Kinds());
    Fail(WiringFaults(scheme, false));
    Fail(NetFaults(scheme));
    Fail(LinkFaults(scheme));
    TStringList saved;
    SaveSchemeToStrings(scheme, saved);
    return 0;
}
