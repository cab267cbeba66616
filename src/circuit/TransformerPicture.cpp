#include "circuit/TransformerPicture.h"

#include "framework/TRotateableMetafile.h"

const TPictureData TransformerPicture{
    41, 41,
    {PicPen(clBlack), PicMoveTo(0, 0), PicLineTo(8, 0), PicArc(2, 2, 14, 14, 8, 14, 8, 2),
     PicArc(2, 14, 14, 26, 8, 26, 8, 14), PicArc(2, 26, 14, 38, 8, 38, 8, 26), PicMoveTo(8, 38), PicLineTo(0, 40),
     PicMoveTo(40, 0), PicLineTo(32, 0), PicArc(26, 2, 38, 14, 32, 2, 32, 14), PicArc(26, 14, 38, 26, 32, 14, 32, 26),
     PicArc(26, 26, 38, 38, 32, 26, 32, 38), PicMoveTo(32, 38), PicLineTo(40, 40), PicMoveTo(18, 1), PicLineTo(18, 40),
     PicMoveTo(22, 1), PicLineTo(22, 40), PicBrush(clBlack), PicEllipse(11, 3, 15, 7), PicEllipse(25, 3, 29, 7)}};
