#pragma once
#include <climits>
#include <cstdint>

class TBaseElement;
class TConnector;
struct TPictureData;
class TInfoInput;
class TInfoOutput;

// Form data without form resources: each class declares, as constant data in its own unit,
// the size it gives the element and the children it adds or changes by published name.
// The factory applies the data of every ancestor first, then the class's own, then Loaded.

// A coordinate or size that the data leaves as it was.
inline constexpr int fdKeep = INT_MIN;

enum TFormPartKind : std::uint8_t { fpImage, fpConnector, fpInput, fpOutput };

struct TFormPart {
    TFormPartKind Kind = fpImage;
    // Published name; a child of this name that an ancestor's data made is changed, not added.
    const char* Name = nullptr;
    int Left = fdKeep;
    int Top = fdKeep;
    int Width = fdKeep;
    int Height = fdKeep;
    // The pin's direction (CurrentAngleValue) for pins.
    int Angle = fdKeep;
    // The element's field that publishes the child, for terminals and pins.
    TConnector* TBaseElement::*Terminal = nullptr;
    TInfoInput* TBaseElement::*InputPin = nullptr;
    TInfoOutput* TBaseElement::*OutputPin = nullptr;
    // The picture, for the image.
    const TPictureData* Picture = nullptr;
    // The terminal's Net text.
    const char* Net = nullptr;
};

struct TFormData {
    // The data of the parent class, applied before this one; null for the element base.
    const TFormData* Parent = nullptr;
    // The class name without the leading T: the element's Name and its key in scheme files.
    const char* ObjectName = nullptr;
    int Width = fdKeep;
    int Height = fdKeep;
    const TFormPart* Parts = nullptr;
    int PartCount = 0;
};

// A pin or terminal at (left, top); on its own an unpublished pin (extra pins that a block's
// data adds without a field of their own).
inline TFormPart PinPart(TFormPartKind kind, const char* name, int left, int top, int angle = fdKeep)
{
    TFormPart part;
    part.Kind = kind;
    part.Name = name;
    part.Left = left;
    part.Top = top;
    part.Angle = angle;
    return part;
}

template <class C>
TFormPart TerminalPart(TConnector* C::*field, const char* name, int left, int top)
{
    TFormPart part = PinPart(fpConnector, name, left, top);
    part.Terminal = static_cast<TConnector* TBaseElement::*>(field);
    return part;
}

template <class C>
TFormPart InputPart(TInfoInput* C::*field, const char* name, int left, int top, int angle = fdKeep)
{
    TFormPart part = PinPart(fpInput, name, left, top, angle);
    part.InputPin = static_cast<TInfoInput* TBaseElement::*>(field);
    return part;
}

template <class C>
TFormPart OutputPart(TInfoOutput* C::*field, const char* name, int left, int top, int angle = fdKeep)
{
    TFormPart part = PinPart(fpOutput, name, left, top, angle);
    part.OutputPin = static_cast<TInfoOutput* TBaseElement::*>(field);
    return part;
}

// The image of the element base, moved or resized; a picture sizes it to the picture.
inline TFormPart ImagePart(int left, int top, int width = fdKeep, int height = fdKeep)
{
    TFormPart part;
    part.Kind = fpImage;
    part.Name = "Image";
    part.Left = left;
    part.Top = top;
    part.Width = width;
    part.Height = height;
    return part;
}

inline TFormPart PicturePart(const TPictureData* picture, int left = fdKeep, int top = fdKeep)
{
    TFormPart part = ImagePart(left, top);
    part.Picture = picture;
    return part;
}

// A part of the given height (a pin or terminal drawn smaller than its kind's default).
inline TFormPart WithHeight(TFormPart part, int height)
{
    part.Height = height;
    return part;
}

// A part of the given width and height (fdKeep: the kind's default).
inline TFormPart WithSize(TFormPart part, int width, int height)
{
    part.Width = width;
    part.Height = height;
    return part;
}

inline TFormPart WithWidth(TFormPart part, int width)
{
    part.Width = width;
    return part;
}
