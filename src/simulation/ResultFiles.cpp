#include "simulation/ResultFiles.h"

#include "platform/FileIO.h"
#include "simulation/TPointStore.h"
#include "simulation/TSimOutput.h"

namespace {

std::string CannotOpen(const char* name) { return std::string("Немогу открыть файл ") + name + "\n"; }
std::string CannotWrite(const char* name) { return std::string("Немогу записать в файл ") + name + "\n"; }

} // namespace

void TResultFiles::Begin(int nc, double T, double GS)
{
    TableOpen = WriteFileAtomic(TableFileName, std::string());
    if (!TableOpen)
        Output.Print(CannotOpen(TableFileName));
    GraphOpen = WriteFileAtomic(GraphFileName, TPointStore::GraphHeader(nc, T, GS));
    if (!GraphOpen) {
        // One message per header field, as when each write of an unopened file fails.
        Output.Print(CannotOpen(GraphFileName));
        for (int field = 0; field < 3; ++field)
            Output.Print(CannotWrite(GraphFileName));
    }
}

void TResultFiles::End(const TPointStore& points)
{
    if (TableOpen && !WriteFileAtomic(TableFileName, points.TableText()))
        Output.Print(CannotWrite(TableFileName));
    if (GraphOpen && !WriteFileAtomic(GraphFileName, points.GraphBytes()))
        Output.Print(CannotWrite(GraphFileName));
}
