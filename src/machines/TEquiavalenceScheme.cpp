#include "machines/TEquiavalenceScheme.h"

namespace {

std::vector<TPictureRecord> Resistor(int x, int y, const char* name)
{
    return {PicMoveTo(x, y), PicLineTo(x + 40, y), PicRectangle(x + 40, y - 14, x + 120, y + 14), PicMoveTo(x + 120, y),
            PicLineTo(x + 160, y), PicText(x + 62, y - 44, name)};
}

std::vector<TPictureRecord> Inductor(int x, int y, const char* name)
{
    std::vector<TPictureRecord> r{PicMoveTo(x, y), PicLineTo(x + 30, y)};
    for (int k = 0; k < 4; ++k)
        r.push_back(PicArc(x + 30 + 25 * k, y - 12, x + 55 + 25 * k, y + 12, x + 55 + 25 * k, y, x + 30 + 25 * k, y));
    r.insert(r.end(), {PicMoveTo(x + 130, y), PicLineTo(x + 160, y), PicText(x + 66, y - 44, name)});
    return r;
}

// A source on a vertical lead from (x, top) to (x, bottom), its arrow pointing up, or down
// for a current drawn off the upper lead.
std::vector<TPictureRecord> Source(int x, int top, int bottom, const char* name, bool current, bool down = false)
{
    const int mid = (top + bottom) / 2;
    std::vector<TPictureRecord> r{PicMoveTo(x, top), PicLineTo(x, mid - 40), PicEllipse(x - 40, mid - 40, x + 40, mid + 40),
                                  PicMoveTo(x, mid + 40), PicLineTo(x, bottom)};
    if (current)
        r.insert(r.end(), {PicMoveTo(x, mid + 28), PicLineTo(x, mid - 28)});
    else
        r.insert(r.end(), {PicMoveTo(x - 40, mid), PicLineTo(x + 40, mid)});
    const int tip = down ? mid + 32 : mid - 32, base = down ? mid + 16 : mid - 16;
    r.insert(r.end(), {PicBrush(clBlack), PicPolygon({{x, tip}, {x - 8, base}, {x + 8, base}}), PicBrush(clWhite),
                       PicText(x + 52, mid - 12, name)});
    return r;
}

std::vector<TPictureRecord> Capacitor(int x, int top, int bottom, const char* name)
{
    const int mid = (top + bottom) / 2;
    return {PicMoveTo(x, top), PicLineTo(x, mid - 8), PicMoveTo(x - 36, mid - 8), PicLineTo(x + 36, mid - 8),
            PicMoveTo(x - 36, mid + 8), PicLineTo(x + 36, mid + 8), PicMoveTo(x, mid + 8), PicLineTo(x, bottom),
            PicText(x + 48, mid - 12, name)};
}

TPictureData MakePicture()
{
    TPictureData picture{TEquiavalenceScheme::ImageWidth, TEquiavalenceScheme::ImageHeight, {}};
    auto add = [&picture](std::vector<TPictureRecord> records) {
        picture.Records.insert(picture.Records.end(), records.begin(), records.end());
    };
    add({PicPen(clBlack, 2), PicBrush(clWhite), PicFont(-22)});
    constexpr int top = 120, bottom = 440;
    // The armature: terminals, Ra, La and the EMF K·ω.
    add({PicEllipse(44, top - 6, 56, top + 6), PicEllipse(44, bottom - 6, 56, bottom + 6),
         PicText(20, top - 50, "+U"), PicMoveTo(56, top), PicLineTo(100, top)});
    add(Resistor(100, top, "Ra"));
    add(Inductor(260, top, "La"));
    add({PicMoveTo(420, top), PicLineTo(480, top)});
    add(Source(480, top, bottom, "E = Kem·ω", false));
    add({PicMoveTo(56, bottom), PicLineTo(480, bottom), PicText(200, bottom + 24, "i")});
    // The rotor: K·i into Jd, the load M drawn off, the node's potential being ω.
    constexpr int rotor = 700;
    add(Source(rotor, top, bottom, "Kem·i", true));
    add({PicMoveTo(rotor, top), PicLineTo(rotor + 440, top), PicMoveTo(rotor, bottom), PicLineTo(rotor + 440, bottom)});
    add(Capacitor(rotor + 220, top, bottom, "Jd"));
    add(Source(rotor + 440, top, bottom, "M", true, true));
    add({PicText(rotor + 180, top - 60, "ω")});
    // The tachogenerator: Koef·ω behind Rvn.
    constexpr int tacho = 1300;
    add(Source(tacho, top, bottom, "Koef·ω", false));
    add({PicMoveTo(tacho, top), PicLineTo(tacho + 20, top)});
    add(Resistor(tacho + 20, top, "Rvn"));
    add({PicEllipse(tacho + 180, top - 6, tacho + 192, top + 6), PicMoveTo(tacho, bottom), PicLineTo(tacho + 180, bottom),
         PicEllipse(tacho + 180, bottom - 6, tacho + 192, bottom + 6)});
    return picture;
}

} // namespace

const TPictureData EquivalenceCircuitPicture = MakePicture();
