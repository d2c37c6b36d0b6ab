#pragma once
// The drawing of the category update: the highlight frame around the current
// category's picture and the title picture with its four bars.

#include "platform/DeviceContext.h"
#include "shell/MainLayout.h"

namespace shell {
// previous 0: no old highlight to erase.
void DrawCategoryHighlight(TDC& dc, const TDrawingTools& tools, int previous, int current);
// The title picture of category c centred on x = 312 above its bars.
void DrawTitlePicture(TDC& dc, const TDrawingTools& tools, int c);
}  // namespace shell
