#pragma once

struct TPictureData;

// Two windings on a core, the like-polarity ends marked at the top.
extern const TPictureData TransformerPicture;
