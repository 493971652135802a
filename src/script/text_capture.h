// Reading text out of other programs: the text shown at a screen point and the address a
// web browser shows.
#pragma once

#include <string>

#include "platform/platform.h"

namespace qv {

// The line of a list box under `p`, the selected item of a combo box, or else the window's
// own text; "なし" below a list box's last line; empty when there is no window there.
std::string GetContText(Platform& platform, Point p);

// The address a browser shows, asked over DDE from `service` ("Iexplore", "netscape");
// empty when the browser does not answer.
std::string GetBrowserURL(Platform& platform, const std::string& service);

}  // namespace qv
