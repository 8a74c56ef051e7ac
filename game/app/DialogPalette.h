#pragma once
// The colours every modal dialog is drawn in: the screen shade behind it,
// its two-tone frame, the title band and text, shadowed white text and the
// idle and lit buttons.

#include "engine/util/Color.h"

namespace dialog {

inline const Color kScreenShade(0.0f, 0.0f, 0.0f, 0.75f);
inline const Color kFrameOuter(0.0f, 0.0f, 1.0f, 0.5f);
inline const Color kFrameInner(0.0f, 0.0f, 1.0f, 1.0f);
inline const Color kTitleBand(0.0f, 1.0f, 1.0f, 0.5f);
inline const Color kTitleText(1.0f, 1.0f, 0.0f, 1.0f);
inline const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
inline const Color kShadow(0.0f, 0.0f, 0.0f, 1.0f);
inline const Color kButtonLit(0.5f, 0.5f, 1.0f, 1.0f);
inline const Color kButtonIdle(0.0f, 0.0f, 0.5f, 0.75f);

}  // namespace dialog
