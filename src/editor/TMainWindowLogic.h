#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "editor/TCommandRules.h"
#include "editor/TRunController.h"
#include "framework/TSchemeView.h"
#include "platform/TControl.h"
#include "platform/TGraphics.h"

class TBaseElement;
class TScheme;

// The main window without its widgets: what the commands do to the scheme, the run, the
// node hint and the previews that terminals and pins ask the window for.
class TMainWindowLogic : public TSchemeView {
public:
    // post queues a call to the GUI thread (see TRunController).
    TMainWindowLogic(TScheme& scheme, TRunController::TPoster post);
    ~TMainWindowLogic() override;
    TMainWindowLogic(const TMainWindowLogic&) = delete;
    TMainWindowLogic& operator=(const TMainWindowLogic&) = delete;

    TScheme& Scheme;
    TRunController Run;
    // The current file exists, so Save needs no dialog.
    bool SaveEnabled = false;
    // The last Save As wrote a file.
    bool Saved = false;

    TWindowState State() const;
    // A run exists: nothing may change the scheme.
    bool Locked() const;

    // An element of a registered kind, a child of the scheme area; null (after the creation
    // message) for any other name or a failure while it is made.
    TBaseElement* CreateElement(std::string_view className);
    // A palette click with the cursor at `cursor` (scheme coordinates): the new element is
    // centred there, kept inside the area and follows the mouse until the next click.
    TBaseElement* PaletteItemClick(std::string_view className, TPoint cursor);

    // The hint over a wire: its net's number and, for a net of the last build, its potential.
    void ShowNodeHint(THintInfo& info) const;

    // Editing commands.
    // The scheme emptied (New), then what load reads into it (Open); the scheme is then
    // unmodified. Refused, and false, while a run exists.
    bool ReplaceScheme(const std::function<void()>& load = {});
    void DeleteSelected();
    void EnterPinMode(bool add);
    void RotateSelected();
    void FlipSelected(bool leftRight);
    void Refresh();
    // Mouse on the empty scheme area: pin mode ends, the rubber band selects.
    void AreaMouseDown(TMouseButton button, TShiftState shift, int x, int y);
    void AreaMouseMove(TShiftState shift, int x, int y);
    void AreaMouseUp(TMouseButton button, TShiftState shift, int x, int y);
    void SelectInBand();

    // What the framework asks of the window.
    void DrawWirePreview(TColor color, TPenMode mode, TPoint from, TPoint to) override;
    void TrackSignalLine(bool show, TPoint point) override;
    bool AddPinMode() const override;
    void EnableRotateItems(bool enabled) override;
    void EditParams(TBaseElement& element) override;

    // The enabled state of some command may have changed: the window refreshes them.
    std::function<void()> OnCommandsChanged;

    // Band and link preview state, as the window keeps them.
    TPoint BandStart;
    TPoint BandEnd;
    bool Banding = false;
    // A band rectangle is on the screen.
    bool BandShown = false;
    bool FAddPinMode = false;
    TPoint LinkStart;
    TPoint LinkEnd;
    bool LinkShown = false;

private:
    void CommandsChanged();
    void DrawFocus(TPoint a, TPoint b);
    void SelectBand();
    // The rotate and flip commands: change on each selected element, wires kept on terminals.
    void ChangeSelected(const std::function<void(TBaseElement&)>& change);
    // The scheme's parts that a run reads must not change under it; a drag in progress ends.
    void RunStateChanged();
};
