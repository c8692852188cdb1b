#pragma once
#include "core/text_table.h"

// A text table holding the English captions the input pages and the input
// summary use, independent of the built-in table's data.
TLanguageText InputTestTexts();
