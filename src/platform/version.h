// The program's version as every title, message and dialog shows it. A macro, so that it joins
// the string literals around it.
#pragma once

#define QV_VERSION "2.19"
