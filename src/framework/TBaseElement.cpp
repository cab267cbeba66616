#include "framework/TBaseElement.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <typeinfo>

#include "framework/FrameworkTexts.h"
#include "framework/TConnector.h"
#include "framework/TElectricLine.h"
#include "framework/TElementImage.h"
#include "framework/TFormData.h"
#include "framework/TInfoInput.h"
#include "framework/TInfoOutput.h"
#include "framework/TScheme.h"
#include "framework/TSchemeReading.h"
#include "framework/TSchemeView.h"
#include "platform/Messages.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/TIniFile.h"
#include "platform/TStringList.h"

namespace {

const TFormPart BaseElementParts[] = {
    ImagePart(0, 0, 57, 53),
};

// Reads an integer after skipping one separator (never past the text's end), clamped far
// beyond the drawing area so that no position or sum of positions overflows.
int NextInt(const char*& p)
{
    constexpr long Limit = 4L * SchemeExtent;
    if (*p)
        ++p;
    return static_cast<int>(std::clamp(StrToL(p, &p, 10), -Limit, Limit));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A point turned by k quarter turns clockwise on the screen.
TPoint Turn(TPoint p, int k)
{
    static constexpr int C[4] = {1, 0, -1, 0};
    static constexpr int S[4] = {0, 1, 0, -1};
    return {p.x * C[k] - p.y * S[k], p.x * S[k] + p.y * C[k]};
}

// The bounds of a part of a w x h box once the box is turned by k quarter turns about its
// centre. Centres are doubled, so that the halves stay exact and the turn reverses exactly.
TRect TurnedBounds(const TRect& part, int w, int h, int k)
{
    const bool odd = k % 2 != 0;
    const TPoint p{2 * part.Left + part.Width() - w, 2 * part.Top + part.Height() - h};
    const TPoint turned = Turn(p, k);
    const int pw = odd ? part.Height() : part.Width();
    const int ph = odd ? part.Width() : part.Height();
    const int tw = odd ? h : w;
    const int th = odd ? w : h;
    return Bounds((turned.x + tw - pw) / 2, (turned.y + th - ph) / 2, pw, ph);
}

// A pin of a w x h block on the edge that a direction points to: 0 right, 90 bottom,
// 180 left, 270 top; centred along the edge.
void PlaceOnEdge(TControl& pin, int direction, int w, int h)
{
    const int pw = pin.Width();
    const int ph = pin.Height();
    switch (direction) {
    case 90:
        pin.SetBounds(w / 2 - pw / 2, h - 14, pw, ph);
        break;
    case 180:
        pin.SetBounds(0, h / 2 - ph / 2, pw, ph);
        break;
    case 270:
        pin.SetBounds(w / 2 - pw / 2, 2, pw, ph);
        break;
    default:
        pin.SetBounds(w - pw, h / 2 - ph / 2, pw, ph);
        break;
    }
}

TRect Mirrored(const TRect& part, int w, int h, bool xflip, bool yflip)
{
    const int left = xflip ? w - part.Left - part.Width() : part.Left;
    const int top = yflip ? h - part.Top - part.Height() : part.Top;
    return Bounds(left, top, part.Width(), part.Height());
}

} // namespace

const TFormData BaseElementForm{.Parent = nullptr, .ObjectName = "BaseElement", .Width = 112, .Height = 99,
                                .Parts = BaseElementParts,
                                .PartCount = static_cast<int>(std::size(BaseElementParts))};

TBaseElement::TBaseElement(TScheme& scheme) : TControl(&scheme.Area()), Scheme(scheme)
{
    SetWindowed(true);
    SetCursor(crDrag);
    Scheme.Elements.Add(this);
}

TBaseElement::~TBaseElement()
{
    Scheme.SelectedElements.Remove(this);
    // The children go while the element is still whole: terminals and pins detach their
    // wires and links through it.
    Image = nullptr;
    Connectors.Clear();
    InfoInputs.Clear();
    InfoOutputs.Clear();
    DestroyControls();
    Scheme.Elements.Remove(this);
}

// --- own virtual operations

void TBaseElement::SetSelected(bool v)
{
    Selected = v;
    if (v) {
        if (!Scheme.SelectedElements.Contains(this))
            Scheme.SelectedElements.Add(this);
    } else {
        Scheme.SelectedElements.Remove(this);
    }
    if (Image) {
        Image->Picture.HighlightWidth = 2;
        Image->Picture.HighlightColor = clRed;
        Image->Picture.Highlight = v;
        Image->Invalidate();
    }
    if (Scheme.View)
        Scheme.View->EnableRotateItems(!Scheme.SelectedElements.Empty());
}

void TBaseElement::MoveBy(int dx, int dy)
{
    // Neither does it pass the area's right or bottom edge, where a file would not keep it.
    if (Left() + dx <= 0 || (dx > 0 && Left() + dx + Width() > SchemeExtent))
        dx = 0;
    if (Top() + dy <= 0 || (dy > 0 && Top() + dy + Height() > SchemeExtent))
        dy = 0;
    SetBounds(Left() + dx, Top() + dy, Width(), Height());
}

void TBaseElement::SaveToStrings(TStringList& lines)
{
    std::string header = Name + ":" + std::to_string(Left()) + "," + std::to_string(Top()) + "," +
                         std::to_string(FAngle) + "," + (XFlip() ? "1" : "0") + "," + (YFlip() ? "1" : "0");
    if (ModelParamDefs)
        header += std::string(",") + (AutoCalc ? "1" : "0");
    if (DataBase)
        header += std::string("(") + (ManualEntry ? "1" : "0") + "," + TypeMark + ")";
    if (ModelNames)
        header += "[" + std::to_string(ModelType) + "]";
    lines.Add(header);

    std::vector<bool> written(static_cast<std::size_t>(ParamCount), false);
    auto add = [&](int i) {
        std::string line = " ";
        line += Params[i].Def->Name;
        line += '=';
        line += ParamText(Params[i]);
        lines.Add(line);
        written[static_cast<std::size_t>(i)] = true;
    };
    for (int i = 0; i < ParamCount; ++i)
        if (FileRuleWrites(i))
            add(i);
    for (int i = 0; i < ParamCount; ++i)
        if (!written[static_cast<std::size_t>(i)] && WritesExtraParam(i))
            add(i);
}

bool TBaseElement::FileRuleWrites(int i) const
{
    if (i < CountParamDefs(RefParamDefs))
        return ManualEntry || !DataBase;
    if (AutoCalc)
        return false;
    const int mask = Params[i].Def->ModelMask;
    return ModelType >= 0 && ModelType < 32 && ((mask >> ModelType) & 1);
}

bool TBaseElement::WritesExtraParam(int) const
{
    return false;
}

bool TBaseElement::AcceptsModelType(int type) const
{
    // A model type the kind does not have would pick a table it does not have.
    int count = 0;
    while (ModelNames && ModelNames[count])
        ++count;
    return type >= 0 && type < count;
}

int TBaseElement::LoadFromStrings(const char* header, TStringList& lines, int index)
{
    const char* p = header;
    const int left = static_cast<int>(NextInt(p));
    const int top = static_cast<int>(NextInt(p));
    SetBounds(left, top, Width(), Height());
    SetAngle(static_cast<int>(NextInt(p)));
    SetXFlip(NextInt(p) != 0);
    SetYFlip(NextInt(p) != 0);
    if (*p == ',')
        AutoCalc = NextInt(p) != 0;
    if (*p == '(') {
        ManualEntry = NextInt(p) != 0;
        if (*p)
            ++p;
        const char* close = std::strchr(p, ')');
        if (!close)
            Scheme.ReportSkipped(std::string(ElementsLoadErrorText) + NoBracketAfterTypeText + Name, index);
        const std::string mark = close ? std::string(p, close) : std::string(p);
        p = close ? close + 1 : p + mark.size();
        if (ManualEntry)
            TypeMark = mark;
        else
            LoadTypeFromDatabase(mark);
    }
    if (*p == '[') {
        ModelType = static_cast<int>(NextInt(p));
        if (!AcceptsModelType(ModelType))
            ModelType = 0;
    }
    // A kind whose rows repeat a name (the amplifier's model rows, the converter's nameless
    // ones) writes a line for each row the file rule takes: the n-th line of a name belongs
    // to the n-th such row of that name, or else to the n-th row of that name.
    std::map<std::string, int> seen;
    auto rowOf = [this](const std::string& name, int occurrence) {
        for (int r = 0, n = 0; r < ParamCount; ++r)
            if (Params[r].Def->Name == name && FileRuleWrites(r) && n++ == occurrence)
                return &Params[r];
        return FindParamRow(name, occurrence);
    };
    int i = index + 1;
    for (; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] != ' ' || line == "EOE")
            break;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            Scheme.ReportSkipped(std::string(ParamsLoadErrorText) + LineWithoutEqualsText, i);
            continue;
        }
        const std::string name = line.substr(1, eq - 1);
        TParameter* parameter = rowOf(name, seen[name]++);
        if (parameter && !ParseParameterValue(*parameter, line.c_str() + eq + 1))
            Scheme.ReportSkipped(std::string(ParamsLoadErrorText) + ValueOutOfRangeText, i);
    }
    if (AutoCalc)
        CalculateModel();
    return i;
}

void TBaseElement::EditParams()
{
    if (RefParamDefs && Scheme.View)
        Scheme.View->EditParams(*this);
}

bool TBaseElement::CalculateModel()
{
    return true;
}

void TBaseElement::PrepareSimulation() {}

void TBaseElement::AddInput()
{
    ShowMessage(NoAddInputText);
}

void TBaseElement::DeleteInput(TInfoInput*)
{
    ShowMessage(NoDeleteInputText);
}

void TBaseElement::AddOutput()
{
    ShowMessage(NoAddOutputText);
}

void TBaseElement::DeleteOutput(TInfoOutput*)
{
    ShowMessage(NoDeleteOutputText);
}

const TBranchTemplate* TBaseElement::GetBranches()
{
    return nullptr;
}

std::string TBaseElement::CheckBeforeRun()
{
    return {};
}

// --- parameters

TParameter* TBaseElement::FindParam(const std::string& name)
{
    for (int i = 0; i < ParamCount; ++i)
        if (Params[i].Def->Name == name)
            return &Params[i];
    AppMessageBox(NoParameterText(Name, name), MB_ICONERROR);
    return nullptr;
}

TParameter* TBaseElement::FindParamRow(const std::string& name, int occurrence)
{
    for (int i = 0, n = 0; i < ParamCount; ++i)
        if (Params[i].Def->Name == name && n++ == occurrence)
            return &Params[i];
    return FindParam(name);
}

void TBaseElement::BuildParams()
{
    const int refCount = CountParamDefs(RefParamDefs);
    const int count = refCount + CountParamDefs(ModelParamDefs);
    ParamCount = count;
    Params.reset();
    if (count > 0) {
        Params = std::make_unique<TParameter[]>(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            Params[i].Def = i < refCount ? &RefParamDefs[i] : &ModelParamDefs[i - refCount];
    }
    ResetParams();
}

void TBaseElement::ResetParams()
{
    for (int i = 0; i < ParamCount; ++i) {
        Params[i].Value = Params[i].Def->Default;
        Params[i].Gain = Params[i].Def->Gain;
    }
    if (AutoCalc)
        CalculateModel();
}

std::string TBaseElement::DataBasePath() const
{
    const std::string folder = Scheme.DataBaseFolder.empty() ? ProgramFolder() : Scheme.DataBaseFolder;
    return JoinPath(folder, std::string(DataBase ? DataBase : "") + ".edb");
}

void TBaseElement::LoadTypeFromDatabase(const std::string& mark)
{
    if (mark.empty() || !DataBase)
        return;
    const TIniFile database(DataBasePath());
    if (!database.SectionExists(mark)) {
        AppMessageBox(TypeNotInDatabaseText(mark, DataBase), MB_ICONERROR);
        return;
    }
    TypeMark = mark;
    for (const std::string& key : database.ReadSection(mark)) {
        TParameter* parameter = FindParam(key);
        if (!parameter)
            continue;
        const std::string value = database.ReadString(mark, key, "0");
        if (!value.empty() && !ParseParameterValue(*parameter, value.c_str()))
            AppMessageBox(DatabaseValueOutOfRangeText(DataBase, mark, key), MB_ICONERROR);
    }
    if (AutoCalc)
        CalculateModel();
}

// --- branch tables

int TBaseElement::GetNodeIndex(const TNodeRef& ref)
{
    if (ref.Kind == nkInternal)
        return ref.InternalNode + NodeBase;
    TConnector* terminal = ref.Terminal ? this->*ref.Terminal : nullptr;
    if (!terminal || !terminal->IsConnected())
        return -1;
    return terminal->GetNodeID();
}

TValue TBaseElement::MakeValue(const TValueTemplate& value)
{
    switch (value.Kind) {
    case vkConstant:
        return TValue(value.Constant);
    case vkParameter: {
        // A missing name has been reported by FindParam; the branch then has no such term.
        TParameter* parameter = value.ParamName ? FindParam(value.ParamName) : nullptr;
        return TValue(parameter ? parameter->Value : 0.0);
    }
    case vkFunction:
        return TValue(value.Function ? (this->*value.Function)() : 0.0);
    case vkDynamic:
        if (value.Function)
            return TValue(this, value.Function);
        return TValue(0.0);
    default:
        return TValue(0.0);
    }
}

// --- link lines

void TBaseElement::SaveLinks(TStringList& lines)
{
    std::vector<std::string> fields;
    for (TConnector* terminal : Connectors)
        fields.push_back(terminal->Line ? std::to_string(Scheme.Lines.IndexOf(terminal->Line)) : "");
    for (TInfoInput* input : InfoInputs) {
        TInfoOutput* source = input->GetSource();
        if (!source) {
            fields.emplace_back();
            continue;
        }
        TBaseElement* owner = source->GetElement();
        std::string field = std::to_string(Scheme.Elements.IndexOf(owner));
        if (owner->InfoOutputs.Count() > 1) {
            field += ':';
            field += std::to_string(owner->InfoOutputs.IndexOf(source));
        }
        fields.push_back(field);
    }
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "," : "") + fields[i];
    lines.Add(line);
}

int TBaseElement::LoadLinks(const char* text, TStringList&, int index)
{
    const char* p = text;
    bool linked = true;
    for (TConnector* terminal : Connectors) {
        if (!*p)
            break;
        if (IsDigit(*p)) {
            const long n = StrToL(p, &p, 10);
            TElectricLine* wire = Scheme.FileLine(n);
            terminal->JoinAsRead(wire);
            linked = linked && wire;
        }
        if (*p == ',')
            ++p;
    }
    for (TInfoInput* input : InfoInputs) {
        if (!*p)
            break;
        if (IsDigit(*p)) {
            const long b = StrToL(p, &p, 10);
            long c = 0;
            if (*p == ':') {
                ++p;
                c = StrToL(p, &p, 10);
            }
            // A position that names no element or no such output links nothing.
            TBaseElement* owner = Scheme.FileElement(b);
            TInfoOutput* source = owner && c >= 0 && c < owner->InfoOutputs.Count()
                                      ? owner->InfoOutputs[static_cast<int>(c)]
                                      : nullptr;
            input->SetSource(source);
            linked = linked && source;
        }
        if (*p == ',')
            ++p;
    }
    if (!linked)
        Scheme.ReportSkipped(std::string(LinksLoadErrorText) + LinkToNothingText, index);
    return index + 1;
}

// --- orientation

int TBaseElement::Angle() const
{
    return Image ? Image->Picture.Angle : 0;
}

bool TBaseElement::XFlip() const
{
    return Image && Image->Picture.XFlip;
}

bool TBaseElement::YFlip() const
{
    return Image && Image->Picture.YFlip;
}

TRotateableMetafile* TBaseElement::GetMetafile() const
{
    return Image ? &Image->Picture : nullptr;
}

bool TBaseElement::TurnsAsCircuit() const
{
    return !Connectors.Empty() && InfoInputs.Empty() && InfoOutputs.Empty();
}

bool TBaseElement::TurnsAsBlock() const
{
    if (!Connectors.Empty() || (InfoInputs.Empty() && InfoOutputs.Empty()))
        return false;
    const bool both = !InfoInputs.Empty() && !InfoOutputs.Empty();
    return !(both && (InfoInputs.Count() > 1 || InfoOutputs.Count() > 1));
}

void TBaseElement::SetAngle(int v)
{
    if (TurnsAsBlock()) {
        TurnBlock(v);
        return;
    }
    if (!TurnsAsCircuit() || !Image)
        return;
    const int angle = NormalizeAngle(v);
    if (angle == Image->Picture.Angle)
        return;
    Image->Picture.Angle = angle;
    FAngle = angle;
    ApplyCircuitLayout();
}

void TBaseElement::SetXFlip(bool v)
{
    if (!Image || v == Image->Picture.XFlip)
        return;
    Image->Picture.XFlip = v;
    // Terminals mirror with the picture also on elements that have pins (which never turn
    // and so mirror their base layout); pins stay.
    if (!Connectors.Empty())
        ApplyCircuitLayout();
    else
        MirrorPicture(true);
}

void TBaseElement::SetYFlip(bool v)
{
    if (!Image || v == Image->Picture.YFlip)
        return;
    Image->Picture.YFlip = v;
    if (!Connectors.Empty())
        ApplyCircuitLayout();
    else
        MirrorPicture(false);
}

void TBaseElement::MirrorPicture(bool horizontal)
{
    // Without terminals only the picture mirrors, inside the element; pins stay.
    if (horizontal)
        Image->SetLeft(Width() - Image->Left() - Image->Width());
    else
        Image->SetTop(Height() - Image->Top() - Image->Height());
    Image->Invalidate();
}

void TBaseElement::TurnBlock(int v)
{
    if (v == Angle())
        return;
    const int w = Width();
    const int h = Height();
    // An output goes to the edge its direction points to, an input to the opposite one.
    auto turn = [&](TInfoConnector* pin, int edgeTurn) {
        const int a = NormalizeAngle(pin->CurrentAngleValue + v);
        pin->SetCurrentAngleValue(a);
        PlaceOnEdge(*pin, NormalizeAngle(a + edgeTurn), w, h);
    };
    for (TInfoOutput* pin : InfoOutputs)
        turn(pin, 0);
    for (TInfoInput* pin : InfoInputs)
        turn(pin, 180);
    FAngle = NormalizeAngle(FAngle + v);
}

int TBaseElement::QuarterTurns() const
{
    return Image ? NormalizeAngle(Image->Picture.Angle) / 90 : 0;
}

void TBaseElement::RecordBaseLayout()
{
    // The present layout is turned, then mirrored: undo the mirrors, then the turn.
    const int k = QuarterTurns();
    const int w = Width();
    const int h = Height();
    BaseWidth = k % 2 ? h : w;
    BaseHeight = k % 2 ? w : h;
    BaseParts.clear();
    auto take = [&](TControl* control) {
        const TRect present = Mirrored(control->BoundsRect(), w, h, XFlip(), YFlip());
        BaseParts.push_back({control, TurnedBounds(present, w, h, (4 - k) % 4)});
    };
    if (Image)
        take(Image);
    for (TConnector* terminal : Connectors)
        take(terminal);
}

void TBaseElement::ApplyCircuitLayout()
{
    const int k = QuarterTurns();
    const int w = k % 2 ? BaseHeight : BaseWidth;
    const int h = k % 2 ? BaseWidth : BaseHeight;
    TControl::SetBounds(Left(), Top(), w, h);
    for (const TBasePart& part : BaseParts) {
        const TRect r = Mirrored(TurnedBounds(part.Bounds, BaseWidth, BaseHeight, k), w, h, XFlip(), YFlip());
        if (part.Control == Image)
            Image->AutoSize = false;
        part.Control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    }
    Invalidate();
}

// --- mouse

void TBaseElement::FormMouseDown(TControl* sender, TMouseButton button, TShiftState shift, int x, int y)
{
    DragPressed = false;
    TEditGate& gate = Scheme.Gate;
    if (!gate.Open())
        return;
    if (button == mbRight) {
        EditParams();
        return;
    }
    if (button != mbLeft)
        return;
    const TPoint p = sender && sender != this ? sender->ClientToParent({x, y}, this) : TPoint{x, y};
    if (Scheme.PinMode()) {
        gate.Gesture([&] {
            const int pins = InfoInputs.Count() + InfoOutputs.Count();
            PinModeClick(p.x < Width() / 2);
            return InfoInputs.Count() + InfoOutputs.Count() != pins;
        });
        return;
    }
    if (shift.Contains(ssShift)) {
        gate.Edit(TEditMark::Keep, [&] { SetSelected(!Selected); });
        return;
    }
    BeginElementDrag(p.x, p.y);
    Moved = false;
    DragPressed = true;
}

void TBaseElement::PinModeClick(bool inputHalf)
{
    if (inputHalf) {
        if (Scheme.AddPinMode())
            AddInput();
        else if (!InfoInputs.Empty())
            DeleteInput(InfoInputs.First());
    } else {
        if (Scheme.AddPinMode())
            AddOutput();
        else if (!InfoOutputs.Empty())
            DeleteOutput(InfoOutputs.First());
    }
}

void TBaseElement::FormMouseMove(TControl*, TShiftState, int x, int y)
{
    if (!HasCapture() || (x == GrabPoint.x && y == GrabPoint.y))
        return;
    const int dx = x - GrabPoint.x;
    const int dy = y - GrabPoint.y;
    if (Selected)
        Scheme.MoveSelected(dx, dy);
    else if (!Scheme.Gate.Gesture([&] {
                 const TPoint before = BoundsRect().TopLeft();
                 Scheme.MoveElements({this}, dx, dy);
                 return BoundsRect().TopLeft() != before;
             }))
        return;
    Moved = true;
}

void TBaseElement::FormMouseUp(TControl*, TMouseButton button, TShiftState shift, int, int)
{
    const bool pressed = DragPressed;
    DragPressed = false;
    // Only a click that began a drag selects: a pin-mode click or a Shift-click does not.
    if (button != mbLeft || shift.Contains(ssShift) || Moved || !pressed)
        return;
    Scheme.Gate.Edit(TEditMark::Keep, [&] {
        Scheme.ClearSelection();
        SetSelected(true);
    });
}

void TBaseElement::BeginElementDrag(int x, int y)
{
    SetCapture();
    GrabPoint = {x, y};
}

void TBaseElement::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FormMouseDown(this, button, shift, x, y);
}

void TBaseElement::MouseMove(TShiftState shift, int x, int y)
{
    FormMouseMove(this, shift, x, y);
}

void TBaseElement::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FormMouseUp(this, button, shift, x, y);
}

void TBaseElement::SetBounds(int left, int top, int width, int height)
{
    const bool moved = left != Left() || top != Top();
    TControl::SetBounds(left, top, width, height);
    if (moved)
        FollowChildren();
}

void TBaseElement::FollowChildren()
{
    // A terminal-held wire end goes to the terminal's new link point rather than by the
    // move, so a wire between two elements that move together moves once.
    for (TConnector* terminal : Connectors)
        terminal->FollowWire();
    for (TInfoInput* input : InfoInputs)
        input->RedrawConnection();
    for (TInfoOutput* output : InfoOutputs)
        output->RedrawConnections();
}

// --- form data

TControl* TBaseElement::FindChild(const char* name) const
{
    if (!name)
        return nullptr;
    for (int i = 0; i < ControlCount(); ++i)
        if (Controls(i)->Name() == name)
            return Controls(i);
    return nullptr;
}

void TBaseElement::ApplyFormData(const TFormData& form)
{
    if (form.ObjectName)
        Name = form.ObjectName;
    if (form.Width != fdKeep || form.Height != fdKeep)
        TControl::SetBounds(Left(), Top(), form.Width != fdKeep ? form.Width : Width(),
                            form.Height != fdKeep ? form.Height : Height());
    for (int i = 0; i < form.PartCount; ++i)
        ApplyPart(form.Parts[i]);
}

void TBaseElement::ApplyPart(const TFormPart& part)
{
    TControl* child = FindChild(part.Name);
    if (!child) {
        switch (part.Kind) {
        case fpImage:
            child = Image = new TElementImage(*this);
            break;
        case fpConnector:
            child = new TConnector(*this);
            break;
        case fpInput:
            child = new TInfoInput(*this);
            break;
        case fpOutput:
            child = new TInfoOutput(*this);
            break;
        }
        if (part.Name)
            child->SetName(part.Name);
    }
    auto* terminal = dynamic_cast<TConnector*>(child);
    auto* input = dynamic_cast<TInfoInput*>(child);
    auto* output = dynamic_cast<TInfoOutput*>(child);
    if (part.Terminal && terminal)
        this->*part.Terminal = terminal;
    if (part.InputPin && input)
        this->*part.InputPin = input;
    if (part.OutputPin && output)
        this->*part.OutputPin = output;
    if (terminal && part.Net)
        terminal->Net = part.Net;
    if (part.Angle != fdKeep) {
        if (auto* pin = dynamic_cast<TInfoConnector*>(child))
            pin->SetCurrentAngleValue(part.Angle);
    }
    auto* image = dynamic_cast<TElementImage*>(child);
    if (image && part.Picture)
        image->SetPicture(part.Picture);
    child->SetBounds(part.Left != fdKeep ? part.Left : child->Left(), part.Top != fdKeep ? part.Top : child->Top(),
                     part.Width != fdKeep ? part.Width : child->Width(),
                     part.Height != fdKeep ? part.Height : child->Height());
}

void TBaseElement::Loaded()
{
    BuildParams();
    Connectors.Clear();
    InfoInputs.Clear();
    InfoOutputs.Clear();
    int right = 0;
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        right = std::max(right, child->Left() + child->Width());
        bottom = std::max(bottom, child->Top() + child->Height());
        const std::type_info& type = typeid(*child);
        if (type == typeid(TConnector))
            Connectors.Add(static_cast<TConnector*>(child));
        else if (type == typeid(TInfoInput))
            InfoInputs.Add(static_cast<TInfoInput*>(child));
        else if (type == typeid(TInfoOutput))
            InfoOutputs.Add(static_cast<TInfoOutput*>(child));
    }
    TControl::SetBounds(Left(), Top(), right, bottom);
    LayOutPins();
}

void TBaseElement::LayOutPins()
{
    if (InfoInputs.Empty() && InfoOutputs.Empty())
        return;
    if (!Connectors.Empty())
        return;
    if (!InfoInputs.Empty() && !InfoOutputs.Empty() && (InfoInputs.Count() > 1 || InfoOutputs.Count() > 1))
        return;
    int w = Width();
    const int h = Height() + 24;
    if (Image)
        Image->SetTop(Image->Top() + 12);
    if (InfoOutputs.Empty())
        w += 10;
    if (InfoInputs.Empty()) {
        w += 10;
        if (Image)
            Image->SetLeft(Image->Left() + 10);
        for (TInfoOutput* pin : InfoOutputs)
            pin->SetLeft(pin->Left() + 10);
    }
    for (TInfoOutput* pin : InfoOutputs)
        pin->SetTop(pin->Top() + 13);
    for (TInfoInput* pin : InfoInputs)
        pin->SetTop(pin->Top() + 13);
    TControl::SetBounds(Left(), Top(), w, h);
}

// --- pins added and removed by blocks

TInfoInput* TBaseElement::NewInput()
{
    auto* pin = new TInfoInput(*this);
    InfoInputs.Add(pin);
    return pin;
}

TInfoOutput* TBaseElement::NewOutput()
{
    auto* pin = new TInfoOutput(*this);
    InfoOutputs.Add(pin);
    return pin;
}

void TBaseElement::DestroyInput(TInfoInput* pin)
{
    if (!pin || InfoInputs.Remove(pin) < 0)
        return;
    pin->SetSource(nullptr);
    Scheme.AllInputs.Remove(pin);
    DisposePin(pin);
}

void TBaseElement::DestroyOutput(TInfoOutput* pin)
{
    if (!pin || InfoOutputs.Remove(pin) < 0)
        return;
    while (!pin->Inputs.Empty())
        pin->Inputs.First()->SetSource(nullptr);
    Scheme.AllOutputs.Remove(pin);
    DisposePin(pin);
}

void TBaseElement::DisposePin(TControl* pin)
{
    // The pin may be the one whose handler is running: it goes once the event is done.
    if (Scheme.InHandler()) {
        pin->Hide();
        pin->DeleteLater();
    } else {
        delete pin;
    }
}
